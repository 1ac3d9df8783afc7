#pragma once

#include <vector>

#include "engine/tween/tween.hpp"
#include "engine/ui/selectable.hpp"

// A button whose every graphic, its own and its children's, takes the colour of the button's
// state: cross-faded over the colour block's fade duration in real time, alpha included, or
// at once when the button is enabled.
class MultiImageButton : public engine::ComponentBase<MultiImageButton, engine::ui::Button> {
  public:
    MultiImageButton() { set_transition(engine::ui::Transition::None); }
    MultiImageButton(const MultiImageButton& other) : ComponentBase(other) {}

    // The colour of the block for a state.
    static engine::ui::Color StateColor(const engine::ui::ColorBlock& colors,
                                        engine::ui::SelectionState state);

    void on_enable() override;
    void late_update() override;

  private:
    void CrossFade(bool instant);

    engine::ui::SelectionState m_shown = engine::ui::SelectionState::Normal;
    std::vector<engine::TweenHandle> m_fades;
};
