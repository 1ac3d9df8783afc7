/*
 * Canvas state is worked out on demand by walking up the transform parents, so nothing here needs
 * telling when the hierarchy changes. The canvas queries start at the parent and skip disabled
 * canvases; the outermost enabled one supplies the scale factor for every canvas nested in its
 * tree. Group state is gathered from an object upwards and then folded from the top down. The one
 * result kept between calls is the scaler's last blend, which is checked against its inputs before
 * reuse.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/screen.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {

namespace {

const Canvas* enabled_canvas(const GameObject& object) {
    const Canvas* canvas = object.get_component<Canvas>();
    return canvas != nullptr && canvas->enabled() ? canvas : nullptr;
}

}  // namespace

Vec2 Canvas::screen_size() {
    return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void Canvas::awake() {
    // A canvas brings the UI systems into being, the event system after the pointer input it
    // reads from.
    world().system<UiSystem>();
    world().system<EventSystem>();
    if (RectTransform* node = rect_transform()) {
        node->refresh();
    }
}

bool Canvas::is_root_canvas() const {
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (enabled_canvas(t->game_object()) != nullptr) {
            return false;
        }
    }
    return true;
}

const Canvas& Canvas::root_canvas() const {
    const Canvas* root = this;
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (const Canvas* c = enabled_canvas(t->game_object())) {
            root = c;
        }
    }
    return *root;
}

// Canvases in between that neither override sorting nor are roots are passed over. With root A, B
// overriding below it and C plain below B, C sorts with B; without the override on B it sorts with
// A. The final return is reached when no enabled canvas lies above, so this one is the root.
const Canvas& Canvas::sorting_canvas() const {
    if (override_sorting_) {
        return *this;
    }
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (const Canvas* c = enabled_canvas(t->game_object())) {
            if (c->override_sorting_ || c->is_root_canvas()) {
                return *c;
            }
        }
    }
    return *this;
}

float Canvas::scale_factor() const {
    const Canvas& root = root_canvas();
    // The recursion is one level deep, as the outermost canvas is its own root. A scaler or factor
    // set on a nested canvas therefore has no effect while an enabled canvas is above it.
    if (&root != this) {
        return root.scale_factor();
    }
    const auto* scaler = game_object().get_component<CanvasScaler>();
    if (scaler != nullptr && scaler->enabled()) {
        return scaler->compute_scale_factor(screen_size());
    }
    return scale_factor_;
}

// A 1600 by 1200 screen at factor 2 gives 800 by 600 units.
Vec2 Canvas::size() const {
    return screen_size() / scale_factor();
}

// --- CanvasScaler -----------------------------------------------------------------------------

void CanvasScaler::set_match_width_or_height(float match) {
    ChangeSerial::assign(match_, std::clamp(match, 0.0f, 1.0f));
}

float CanvasScaler::compute_scale_factor(Vec2 screen) const {
    if (mode_ == ScaleMode::ConstantPixelSize) {
        return scale_factor_;
    }
    const Vec2 ref = reference_resolution_;
    // A zero or negative size would give a division by zero or a logarithm without a finite
    // result, so the scale stays neutral.
    if (ref.x <= 0.0f || ref.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return 1.0f;
    }
    const Vec2 ratio = screen / ref;
    switch (match_mode_) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blended on a log scale, so that matching halfway between a screen twice as wide
            // and one half as high gives 1, not 1.25.
            if (last_blend_.ratio != ratio || last_blend_.match != match_) {
                // For a reference of 800 by 600 on a screen of 1600 by 600 the logs are 1 and 0; a
                // match of 0.5 gives 2 to the power 0.5, about 1.41.
                const float log_width = std::log2(ratio.x);
                const float log_height = std::log2(ratio.y);
                last_blend_ = {ratio, match_,
                               std::exp2(log_width + (log_height - log_width) * match_)};
            }
            return last_blend_.factor;
        }
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps both reference sides within the screen: ratios 2 and 1 give
            // 1 here and 2 for Shrink.
            return std::min(ratio.x, ratio.y);
        case ScreenMatchMode::Shrink:
            return std::max(ratio.x, ratio.y);
    }
    return 1.0f;
}

// --- CanvasGroup ------------------------------------------------------------------------------

void CanvasGroup::set_alpha(float alpha) {
    ChangeSerial::assign(alpha_, std::clamp(alpha, 0.0f, 1.0f));
}

// Alpha multiplies, so 0.5 below 0.5 shows at 0.25, while the two flags can only be switched off
// on the way down, not back on, except by a group that ignores its parents.
GroupState GroupState::under(const CanvasGroup& group) const {
    if (group.ignore_parent_groups()) {
        return {group.alpha(), group.interactable(), group.blocks_raycasts()};
    }
    return {alpha * group.alpha(), interactable && group.interactable(),
            blocks_raycasts && group.blocks_raycasts()};
}

GroupState group_state_of(const GameObject& object) {
    // The groups from the object up, applied from the top down; a group that ignores its
    // parents cuts the chain there.
    std::vector<const CanvasGroup*> chain;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        bool cut = false;
        for (const CanvasGroup* g : t->game_object().get_components<CanvasGroup>()) {
            if (g->enabled()) {
                chain.push_back(g);
                cut = cut || g->ignore_parent_groups();
            }
        }
        // Checked only after the object's whole component list, so other enabled groups on the
        // same object still join the chain.
        if (cut) {
            break;
        }
    }
    GroupState state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        state = state.under(**it);
    }
    return state;
}

}  // namespace engine::ui
