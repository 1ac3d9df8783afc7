#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"

class AllLevels;
class UILevelPoint;

// The in-game screen's strip of five levels: the five levels of the current run of five
// between the picture of the current level's group and that of the group five levels on.
class UILevelProgress : public engine::ComponentBase<UILevelProgress> {
  public:
    // The pictures are plain images labelled with their group's preview name.
    engine::Ref<engine::ui::Image> StartLevelImage;
    engine::Ref<engine::ui::Image> EndLevelImage;
    engine::Ref<engine::ui::Text> StartLevelName;
    engine::Ref<engine::ui::Text> EndLevelName;
    std::vector<engine::Ref<UILevelPoint>> LevelPoints;
    // The level catalogue; the level manager's when unset.
    std::shared_ptr<AllLevels> rewardedAllLeves;

    void SetLevel(int levelNum);

    void visit_refs(engine::RefVisitor& v) override;
};
