/*
 * Tints the graphics under the button by its selection state. late_update compares the state with
 * m_shown, the state last faded to, and starts a CrossFade only on a difference; on_enable sets
 * the colour outright. The base class's own transition is turned off in the constructor, so it
 * does not write colours as well.
 */
#include "ui/widgets/multi_image_button.hpp"

#include "engine/scene/world.hpp"

using engine::ui::SelectionState;

engine::ui::Color MultiImageButton::StateColor(const engine::ui::ColorBlock& colors,
                                               SelectionState state) {
    switch (state) {
        case SelectionState::Normal:
            return colors.normal;
        case SelectionState::Highlighted:
            return colors.highlighted;
        case SelectionState::Pressed:
            return colors.pressed;
        case SelectionState::Disabled:
            return colors.disabled;
    }
    // Reached only by a state not listed above; a white tint leaves the graphics' own colours as
    // they are.
    return engine::ui::kWhite;
}

void MultiImageButton::on_enable() {
    Button::on_enable();
    m_shown = current_state();
    CrossFade(true);
}

void MultiImageButton::late_update() {
    Button::late_update();
    if (current_state() != m_shown) {
        m_shown = current_state();
        CrossFade(false);
    }
}

void MultiImageButton::CrossFade(bool instant) {
    // Old fades go first, or two tweens would write to the same tint when the state changes
    // mid-fade.
    for (const engine::TweenHandle& fade : m_fades) {
        fade.kill();
    }
    m_fades.clear();
    const engine::ui::Color target = StateColor(colors(), m_shown);
    const float duration = instant ? 0.0f : colors().fade_duration;
    for (engine::ui::Graphic* graphic :
         game_object().get_components_in_children<engine::ui::Graphic>()) {
        // Covers both enabling and a colour block without a fade duration; no tween is made.
        if (duration <= 0.0f) {
            graphic->set_tint(target);
            continue;
        }
        engine::Ref<engine::ui::Graphic> faded(graphic);
        m_fades.push_back(engine::tween::tween_to<engine::Vec4>(
                              [faded] { return faded->tint(); },
                              [faded](engine::Vec4 tint) { faded->set_tint(tint); }, target,
                              duration)
                              .set_unscaled()
                              .set_target(*graphic)
                              .set_ease(engine::Ease::Linear));
    }
}
