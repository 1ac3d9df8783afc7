#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/selectable.hpp"

// The hall in its least form: the level to play and a button that plays it. The level strip,
// settings and side buttons come with the full hall.
class MainScreen : public engine::ComponentBase<MainScreen> {
  public:
    // Cleared when the game layout opens; read nowhere else.
    bool NeedClickToStart = false;
    engine::Ref<engine::ui::Button> PlayButton;
    engine::Ref<engine::ui::Text> LevelText;

    void start() override;
    void on_enable() override;
    void OnClickPlay();
    void visit_refs(engine::RefVisitor& v) override {
        v(PlayButton);
        v(LevelText);
    }

    // The hall layer under `parent`, hidden.
    static MainScreen& Build(engine::Transform& parent);
};
