#pragma once

#include <string>

#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"

namespace engine::ui {

// Small helpers for building UI trees in code.

// Where a node sits in its parent: the anchors (0..1 of the parent's rect), its pivot, its
// size past the anchors' span and the pivot's offset from the anchors.
struct Place {
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100.0f, 100.0f};
    Vec2 position{0.0f, 0.0f};

    // Covering the parent's rect.
    static Place stretch() { return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {}}; }
    // A fixed size at one point of the parent (`anchor`), its pivot there too.
    static Place at(Vec2 anchor, Vec2 size, Vec2 position = {0.0f, 0.0f}) {
        return {anchor, anchor, anchor, size, position};
    }
};

// A root canvas drawn over everything else (higher sort orders on top), scaling a reference
// resolution to the screen by its width.
Canvas& make_overlay_canvas(GameObject& object, int sort_order, Vec2 reference);

GameObject& make_node(const std::string& name, Transform& parent, const Place& place);
Image& make_image(const std::string& name, Transform& parent, const Place& place, Color color,
                  bool raycast_target = false);
Text& make_text(const std::string& name, Transform& parent, const Place& place,
                const std::string& text, int font_size, Color color,
                Alignment alignment = Alignment::MiddleCenter);

}  // namespace engine::ui
