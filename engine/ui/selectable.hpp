#pragma once

#include <vector>

#include "engine/ui/event_data.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::ui {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class Transition { None, ColorTint, SpriteSwap };

// The tints of a control's target graphic in each state. They multiply the graphic's own
// colour (as its tint), so game code keeps control of the colour.
struct ColorBlock {
    Color normal = kWhite;
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float color_multiplier = 1.0f;
    // Seconds over which a control that cross-fades its colours fades to a new state's.
    float fade_duration = 0.1f;
};

// The sprites a SpriteSwap control shows in place of its image's own sprite.
struct SpriteState {
    Sprite highlighted;
    Sprite pressed;
    Sprite disabled;
};

// Base of the controls: a pointer-driven state (normal, highlighted while a pointer is over it,
// pressed while a pointer that went down on it is held, disabled while not interactable) shown
// on a target graphic by a colour tint or a sprite swap, at once. Without a target graphic set,
// the first graphic on the object is used.
class Selectable : public ComponentBase<Selectable>,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    bool interactable() const { return interactable_; }
    void set_interactable(bool value);
    // Interactable, active and enabled, and allowed by every canvas group above.
    bool is_interactable() const;

    Transition transition() const { return transition_; }
    void set_transition(Transition transition) { transition_ = transition; }
    const ColorBlock& colors() const { return colors_; }
    void set_colors(const ColorBlock& colors) { colors_ = colors; }
    const SpriteState& sprite_state() const { return sprite_state_; }
    void set_sprite_state(const SpriteState& state) { sprite_state_ = state; }
    Graphic* target_graphic() const;
    void set_target_graphic(Graphic* graphic) { target_graphic_ = graphic; }

    SelectionState current_state() const;

    void on_pointer_down(const PointerEventData& data) override;
    void on_pointer_up(const PointerEventData& data) override;
    void on_pointer_enter(const PointerEventData& data) override;
    void on_pointer_exit(const PointerEventData& data) override;

    void on_enable() override { show_state(); }
    void on_disable() override;
    // Picks up changes of the canvas groups above.
    void late_update() override { show_state(); }
    void visit_refs(RefVisitor& visitor) override { visitor(target_graphic_); }

  protected:
    void show_state();

  private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState sprite_state_;
    Ref<Graphic> target_graphic_;
    std::vector<int> pointers_down_;    // ids of pointers pressed on this control
    std::vector<int> pointers_inside_;  // ids of pointers over it
};

// Invokes on_click when tapped: pressed and released on it while interactable.
class Button : public ComponentBase<Button, Selectable>, public IPointerClickHandler {
  public:
    UiEvent<> on_click;

    void on_pointer_click(const PointerEventData& data) override;
    // Clicks it as a tap would: nothing unless active and interactable.
    void press();

    void visit_refs(RefVisitor& visitor) override {
        Selectable::visit_refs(visitor);
        on_click.visit_refs(visitor);
    }
};

class ToggleGroup;

// An on/off control flipped by a tap. In a toggle group, at most one is on (exactly one
// unless the group allows switching off). The checkmark graphic shows while on.
class Toggle : public ComponentBase<Toggle, Selectable>, public IPointerClickHandler {
  public:
    UiEvent<bool> on_value_changed;

    bool is_on() const { return is_on_; }
    // Notifies on_value_changed if the value changes. In a group that does not allow
    // switching off, the toggle that is on stays on.
    void set_is_on(bool on) { set(on, true); }
    void set_is_on_without_notify(bool on) { set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    void set_group(ToggleGroup* group);
    Graphic* graphic() const { return graphic_.get(); }
    void set_graphic(Graphic* graphic);

    void on_pointer_click(const PointerEventData& data) override;

    void on_enable() override;
    void on_disable() override;
    void visit_refs(RefVisitor& visitor) override;

  private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void show_checkmark();

    bool is_on_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
};

// Keeps its toggles to one on at a time.
class ToggleGroup : public ComponentBase<ToggleGroup> {
  public:
    ToggleGroup() = default;
    // A copy has no toggles yet: the copies of the toggles join it as they are enabled.
    ToggleGroup(const ToggleGroup& other)
        : ComponentBase(other), allow_switch_off_(other.allow_switch_off_) {}

    bool allow_switch_off() const { return allow_switch_off_; }
    void set_allow_switch_off(bool value) { allow_switch_off_ = value; }

    bool any_toggles_on() const;
    // The toggles that are on, in the order they joined.
    std::vector<Toggle*> active_toggles() const;
    void set_all_toggles_off(bool notify = true);
    // Turns the other toggles off.
    void notify_toggle_on(Toggle& toggle, bool notify = true);
    // With switching off not allowed: turns the first toggle on if none is, and all but the
    // first of those on off.
    void ensure_valid_state();

    void register_toggle(Toggle& toggle);
    void unregister_toggle(Toggle& toggle);

    void start() override { ensure_valid_state(); }

  private:
    std::vector<Toggle*> live_toggles() const;

    bool allow_switch_off_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between min and max set by pressing or dragging along it. The fill rect stretches
// from the start to the value; the handle rect sits at the value; both are positioned by their
// anchors within their parents, along whose rect the pointer is measured.
class Slider : public ComponentBase<Slider, Selectable>,
               public IDragHandler,
               public IInitializePotentialDragHandler {
  public:
    UiEvent<float> on_value_changed;

    float min_value() const { return min_; }
    float max_value() const { return max_; }
    void set_range(float min, float max);
    bool whole_numbers() const { return whole_numbers_; }
    void set_whole_numbers(bool value);
    float value() const { return value_; }
    void set_value(float value) { set(value, true); }
    void set_value_without_notify(float value) { set(value, false); }
    // 0..1 between min and max.
    float normalized_value() const;
    void set_normalized_value(float value);
    SliderDirection direction() const { return direction_; }
    void set_direction(SliderDirection direction);
    RectTransform* fill_rect() const { return fill_rect_.get(); }
    void set_fill_rect(RectTransform* rect);
    RectTransform* handle_rect() const { return handle_rect_.get(); }
    void set_handle_rect(RectTransform* rect);

    void on_pointer_down(const PointerEventData& data) override;
    void on_drag(const PointerEventData& data) override;
    void on_initialize_potential_drag(const PointerEventData& /*data*/) override {}

    void on_enable() override;
    void visit_refs(RefVisitor& visitor) override;

  private:
    void set(float value, bool notify);
    float clamp_value(float value) const;
    void follow_pointer(const PointerEventData& data);
    void show_value();

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool whole_numbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fill_rect_;
    Ref<RectTransform> handle_rect_;
};

}  // namespace engine::ui
