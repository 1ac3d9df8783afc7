/*
 * Turns pointer events into the looks and values of buttons, toggles and sliders. Selectable keeps
 * the ids of the pointers pressing it and over it, derives one state from them, and show_state()
 * paints that state on the target graphic. Toggle and ToggleGroup call each other: a toggle going
 * on makes its group switch the others off through Toggle::set(), which asks the group whether
 * going off is allowed. Slider passes pointer positions through a normalized value to set(), then
 * shows the result by moving anchors.
 */
#include "engine/ui/selectable.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/ui/event_system.hpp"

namespace engine::ui {

namespace {

// Keeps ids unique, so a repeated down or enter for one pointer still counts as one.
void add_id(std::vector<int>& ids, int id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
        ids.push_back(id);
    }
}

}  // namespace

// --- Selectable -------------------------------------------------------------------------------

void Selectable::set_interactable(bool value) {
    interactable_ = value;
    show_state();
}

bool Selectable::is_interactable() const {
    return interactable_ && is_active_and_enabled() && group_state_of(game_object()).interactable;
}

Graphic* Selectable::target_graphic() const {
    if (Graphic* g = target_graphic_.get()) {
        return g;
    }
    return game_object().get_component<Graphic>();
}

// The order of the checks is the priority: a control that cannot be used looks disabled even while
// held, and a press outranks hovering. With two pointers down, lifting one leaves the state
// Pressed, because the list is not yet empty.
SelectionState Selectable::current_state() const {
    if (!is_interactable()) {
        return SelectionState::Disabled;
    }
    if (!pointers_down_.empty()) {
        return SelectionState::Pressed;
    }
    if (!pointers_inside_.empty()) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::on_pointer_down(const PointerEventData& data) {
    add_id(pointers_down_, data.pointer_id);
    show_state();
}

void Selectable::on_pointer_up(const PointerEventData& data) {
    std::erase(pointers_down_, data.pointer_id);
    show_state();
}

void Selectable::on_pointer_enter(const PointerEventData& data) {
    add_id(pointers_inside_, data.pointer_id);
    show_state();
}

void Selectable::on_pointer_exit(const PointerEventData& data) {
    std::erase(pointers_inside_, data.pointer_id);
    show_state();
}

void Selectable::on_disable() {
    // The lists are emptied because a pointer's up or exit may not arrive while disabled; a
    // leftover id would show the control as pressed or highlighted once enabled again.
    pointers_down_.clear();
    pointers_inside_.clear();
    show_state();
}

void Selectable::show_state() {
    Graphic* graphic = target_graphic();
    if (graphic == nullptr) {
        return;
    }
    // A disabled component shows its normal look; a disabled object is not drawn anyway.
    const SelectionState state = enabled() ? current_state() : SelectionState::Normal;
    if (transition_ == Transition::ColorTint) {
        Color tint = colors_.normal;
        switch (state) {
            case SelectionState::Normal:
                tint = colors_.normal;
                break;
            case SelectionState::Highlighted:
                tint = colors_.highlighted;
                break;
            case SelectionState::Pressed:
                tint = colors_.pressed;
                break;
            case SelectionState::Disabled:
                tint = colors_.disabled;
                break;
        }
        // The multiplier can push a channel past 1, so the product is clamped: 0.8 with a
        // multiplier of 2 gives 1.6, stored as 1.
        graphic->set_tint(glm::clamp(tint * colors_.color_multiplier, Color(0.0f), Color(1.0f)));
    } else if (transition_ == Transition::SpriteSwap) {
        if (auto* image = dynamic_cast<Image*>(graphic)) {
            switch (state) {
                case SelectionState::Normal:
                    // An empty override removes the one set by an earlier state, so the image goes
                    // back to its own sprite.
                    image->set_override_sprite({});
                    break;
                case SelectionState::Highlighted:
                    image->set_override_sprite(sprite_state_.highlighted);
                    break;
                case SelectionState::Pressed:
                    image->set_override_sprite(sprite_state_.pressed);
                    break;
                case SelectionState::Disabled:
                    image->set_override_sprite(sprite_state_.disabled);
                    break;
            }
        }
    }
}

// --- Button -----------------------------------------------------------------------------------

void Button::on_pointer_click(const PointerEventData& /*data*/) {
    press();
}

void Button::press() {
    if (!is_active_and_enabled() || !is_interactable()) {
        return;
    }
    on_click.invoke();
}

// --- Toggle -----------------------------------------------------------------------------------

void Toggle::set(bool on, bool notify) {
    const bool before = is_on_;
    // Stored before the group is asked anything: any_toggles_on() must already see the new value,
    // both here and in the nested set(false) calls that notify_toggle_on() makes on the others.
    is_on_ = on;
    ToggleGroup* g = group_.get();
    if (g != nullptr && g->is_active_and_enabled() && is_active_and_enabled()) {
        // In a group that does not allow it, the last toggle on cannot be switched off.
        if (is_on_ || (!g->any_toggles_on() && !g->allow_switch_off())) {
            // Switching off the only toggle that is on comes here with is_on_ false and no other
            // on; it is put back to true, equals `before` again, and no event fires. When a toggle
            // really goes on, the others are switched off first, so their events come before this
            // one's.
            is_on_ = true;
            g->notify_toggle_on(*this, notify);
        }
    }
    show_checkmark();
    if (notify && is_on_ != before) {
        on_value_changed.invoke(is_on_);
    }
}

void Toggle::set_group(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) {
        old->unregister_toggle(*this);
    }
    // Must precede register_toggle(): live_toggles() skips a toggle whose group() is not this
    // group, and registration may call set(), which reads group_. An inactive toggle is not
    // registered here; on_enable() does that later.
    group_ = group;
    if (group != nullptr && is_active_and_enabled()) {
        group->register_toggle(*this);
        if (is_on_) {
            group->notify_toggle_on(*this);
        }
    }
}

void Toggle::set_graphic(Graphic* graphic) {
    graphic_ = graphic;
    show_checkmark();
}

void Toggle::show_checkmark() {
    if (Graphic* g = graphic_.get()) {
        // Only the alpha changes, so the mark is hidden without deactivating its object, and its
        // tint colour is kept.
        g->set_tint(Color(Vec3(g->tint()), is_on_ ? 1.0f : 0.0f));
    }
}

void Toggle::on_pointer_click(const PointerEventData& /*data*/) {
    if (!is_active_and_enabled() || !is_interactable()) {
        return;
    }
    set_is_on(!is_on_);
}

void Toggle::on_enable() {
    Selectable::on_enable();
    if (ToggleGroup* g = group_.get()) {
        g->register_toggle(*this);
        // A toggle that comes back already on wins over whichever one was on in the meantime.
        if (is_on_) {
            g->notify_toggle_on(*this);
        }
    }
    show_checkmark();
}

void Toggle::on_disable() {
    Selectable::on_disable();
    if (ToggleGroup* g = group_.get()) {
        g->unregister_toggle(*this);
    }
}

void Toggle::visit_refs(RefVisitor& visitor) {
    Selectable::visit_refs(visitor);
    visitor(group_);
    visitor(graphic_);
    on_value_changed.visit_refs(visitor);
}

// --- ToggleGroup ------------------------------------------------------------------------------

std::vector<Toggle*> ToggleGroup::live_toggles() const {
    // Builds a separate list, so loops over it keep valid iterators when a value-changed handler
    // registers or unregisters toggles. Toggles awaiting destruction or since moved to another
    // group are left out.
    std::vector<Toggle*> out;
    for (const auto& ref : toggles_) {
        if (Toggle* t = ref.get(); t != nullptr && !t->is_destroy_pending() && t->group() == this) {
            out.push_back(t);
        }
    }
    return out;
}

bool ToggleGroup::any_toggles_on() const {
    const auto toggles = live_toggles();
    return std::any_of(toggles.begin(), toggles.end(), [](const Toggle* t) { return t->is_on(); });
}

std::vector<Toggle*> ToggleGroup::active_toggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : live_toggles()) {
        if (t->is_on()) {
            out.push_back(t);
        }
    }
    return out;
}

void ToggleGroup::set_all_toggles_off(bool notify) {
    const bool allowed = allow_switch_off_;
    // Without this, set(false) on the last toggle still on would turn it straight back on. The
    // group's own setting is restored after the loop.
    allow_switch_off_ = true;
    for (Toggle* t : live_toggles()) {
        t->set(false, notify);
    }
    allow_switch_off_ = allowed;
}

void ToggleGroup::notify_toggle_on(Toggle& toggle, bool notify) {
    for (Toggle* t : live_toggles()) {
        if (t != &toggle && t->is_on()) {
            t->set(false, notify);
        }
    }
}

void ToggleGroup::ensure_valid_state() {
    const auto toggles = live_toggles();
    if (!allow_switch_off_ && !toggles.empty() && !any_toggles_on()) {
        toggles.front()->set(true, true);
    }
    // Queried again because the step above may have switched one on. The earliest registered
    // toggle that is on stays on; it also lets the later ones go off where the group insists on
    // one.
    const auto on = active_toggles();
    for (std::size_t i = 1; i < on.size(); ++i) {
        on[i]->set(false, true);
    }
}

void ToggleGroup::register_toggle(Toggle& toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& ref) { return !ref; });
    // set_group() and on_enable() can both register the same toggle, so an entry already present
    // is not added twice.
    if (std::none_of(toggles_.begin(), toggles_.end(),
                     [&](const Ref<Toggle>& ref) { return ref.get() == &toggle; })) {
        toggles_.emplace_back(&toggle);
    }
    if (!allow_switch_off_ && !any_toggles_on() && is_active_and_enabled() &&
        toggle.is_active_and_enabled()) {
        // A group that requires a choice and has none takes the newcomer, with notification. The
        // toggle has to be in the list by now, or the group would not count it as on.
        toggle.set(true, true);
    }
}

void ToggleGroup::unregister_toggle(Toggle& toggle) {
    // The leaving toggle keeps its own is_on_, and no other toggle is switched on in its place.
    std::erase_if(toggles_, [&](const Ref<Toggle>& ref) { return !ref || ref.get() == &toggle; });
}

// --- Slider -----------------------------------------------------------------------------------

void Slider::set_range(float min, float max) {
    min_ = min;
    max_ = max;
    set(value_, true);
    // set() returns early when the value is unchanged, yet the position may differ: a value of 5
    // sits at 0.5 in 0..10 but at 0.25 in 0..20.
    show_value();
}

void Slider::set_whole_numbers(bool value) {
    whole_numbers_ = value;
    set(value_, true);
}

float Slider::clamp_value(float value) const {
    // std::clamp needs its lower bound first, so the ends are sorted; a range given as 10 to 0
    // limits values just like 0 to 10.
    float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (whole_numbers_) {
        v = std::round(v);
    }
    return v;
}

float Slider::normalized_value() const {
    // Equal ends would divide by zero below. A reversed range works: with min 10, max 0 and value
    // 8, -2 / -10 gives 0.2.
    if (max_ == min_) {
        return 0.0f;
    }
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::set_normalized_value(float value) {
    set(min_ + (max_ - min_) * std::clamp(value, 0.0f, 1.0f), true);
}

void Slider::set(float value, bool notify) {
    const float v = clamp_value(value);
    if (v == value_) {
        return;
    }
    value_ = v;
    // The fill and handle are moved before the event, so handlers find them matching the new
    // value.
    show_value();
    if (notify) {
        on_value_changed.invoke(value_);
    }
}

void Slider::set_direction(SliderDirection direction) {
    direction_ = direction;
    show_value();
}

void Slider::set_fill_rect(RectTransform* rect) {
    fill_rect_ = rect;
    show_value();
}

void Slider::set_handle_rect(RectTransform* rect) {
    handle_rect_ = rect;
    show_value();
}

void Slider::show_value() {
    const float n = normalized_value();
    const bool reverse =
        direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    const int axis =
        direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft
            ? 0
            : 1;
    if (RectTransform* fill = fill_rect_.get()) {
        Vec2 anchor_min(0.0f);
        Vec2 anchor_max(1.0f);
        auto* image = fill->game_object().get_component<Image>();
        if (image != nullptr && image->type() == ImageType::Filled) {
            // A Filled image shows the amount itself, so its rect keeps the full anchors;
            // shrinking those too would apply the value twice.
            image->set_fill_amount(n);
        } else if (reverse) {
            // At n = 0.3 a reversed fill spans 0.7..1 of its parent, a forward one 0..0.3.
            anchor_min[axis] = 1.0f - n;
        } else {
            anchor_max[axis] = n;
        }
        fill->set_anchors(anchor_min, anchor_max);
    }
    if (RectTransform* handle = handle_rect_.get()) {
        Vec2 anchor_min(0.0f);
        Vec2 anchor_max(1.0f);
        // Both anchors meet at one point along the axis, so the handle keeps its length there,
        // while across the axis it stays anchored to both sides of its parent.
        anchor_min[axis] = anchor_max[axis] = reverse ? 1.0f - n : n;
        handle->set_anchors(anchor_min, anchor_max);
    }
}

void Slider::follow_pointer(const PointerEventData& data) {
    // Measured along the area the handle (or the fill) moves in.
    const RectTransform* area = nullptr;
    // The handle's parent is tried before the fill's, and the slider's own rect comes last. The
    // parent is measured because the parts themselves move with the value.
    for (const RectTransform* part : {handle_rect_.get(), fill_rect_.get()}) {
        if (area == nullptr && part != nullptr) {
            area = component_cast<RectTransform>(part->parent());
        }
    }
    if (area == nullptr) {
        area = rect_transform_of(game_object());
    }
    Vec2 local;
    if (area == nullptr || !screen_point_to_local_point(*area, data.position, local)) {
        return;
    }
    const int axis =
        direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft
            ? 0
            : 1;
    const Rect r = area->rect();
    const float length = r.size()[axis];
    if (length <= 0.0f) {
        return;
    }
    // For an area of -100..100 and a pointer at 50, t is 150 / 200 = 0.75; a reversed direction
    // turns that into 0.25. A pointer beyond either end gives 0 or 1.
    float t = std::clamp((local[axis] - r.min()[axis]) / length, 0.0f, 1.0f);
    if (direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom) {
        t = 1.0f - t;
    }
    set_normalized_value(t);
}

void Slider::on_pointer_down(const PointerEventData& data) {
    Selectable::on_pointer_down(data);
    if (is_interactable()) {
        // The value jumps to the pointer on the press itself, without waiting for a drag.
        follow_pointer(data);
    }
}

void Slider::on_drag(const PointerEventData& data) {
    if (is_interactable()) {
        follow_pointer(data);
    }
}

void Slider::on_enable() {
    Selectable::on_enable();
    // Written directly instead of through set(), so bringing a stored value into range on enabling
    // raises no event.
    value_ = clamp_value(value_);
    show_value();
}

void Slider::visit_refs(RefVisitor& visitor) {
    Selectable::visit_refs(visitor);
    visitor(fill_rect_);
    visitor(handle_rect_);
    on_value_changed.visit_refs(visitor);
}

}  // namespace engine::ui
