#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/selectable.hpp"

class LevelItem;

// The hall: the level to play with a button that plays it, a page of level cells holding the
// next level, the settings button and the sound and vibration switches.
class MainScreen : public engine::ComponentBase<MainScreen> {
  public:
    static constexpr int kCellCount = 12;

    // Cleared when the game layout opens; read nowhere else.
    bool NeedClickToStart = false;
    engine::Ref<engine::ui::Button> PlayButton;
    engine::Ref<engine::ui::Button> SettingButton;
    engine::Ref<engine::ui::Text> LevelText;
    std::vector<engine::Ref<LevelItem>> LevelItems;

    void start() override;
    void on_enable() override;
    void visit_refs(engine::RefVisitor& v) override;

    void OnClickPlay();
    // Starts level `lv` when it was played or is the next one; a locked level does nothing.
    void OnClickLevel(int lv);
    void ClickSetting();

    // The first level of the page of `count` cells that holds `level`.
    static int FirstLevelOfPage(int level, int count);

    // The hall layer under `parent`, hidden.
    static MainScreen& Build(engine::Transform& parent);
};
