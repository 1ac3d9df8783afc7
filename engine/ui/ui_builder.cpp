/*
 * Builds UI objects in code, either by setting up a canvas on an existing object or by creating
 * child nodes under a parent. Images and labels both start from make_node, which places the new
 * object in the current world, and then get their component and its settings.
 */
#include "engine/ui/ui_builder.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace engine::ui {

Canvas& make_overlay_canvas(GameObject& object, int sort_order, Vec2 reference) {
    Canvas& canvas = object.add_component<Canvas>();
    canvas.set_render_mode(RenderMode::ScreenSpaceOverlay);
    canvas.set_sort_order(sort_order);
    auto& scaler = object.add_component<CanvasScaler>();
    scaler.set_ui_scale_mode(ScaleMode::ScaleWithScreenSize);
    scaler.set_reference_resolution(reference);
    // A match of 0 scales by width alone: a reference 1080 wide on a screen 2160 wide gives a
    // scale of 2, whatever the height.
    scaler.set_match_width_or_height(0.0f);
    return canvas;
}

GameObject& make_node(const std::string& name, Transform& parent, const Place& place) {
    GameObject& object = World::current().create_object_with<RectTransform>(name, &parent);
    RectTransform& rect = *rect_transform_of(object);
    rect.set_anchors(place.anchor_min, place.anchor_max);
    rect.set_pivot(place.pivot);
    // Added to the anchors' span: in a parent 400 wide, anchors 0 to 1 with size 0 give 400, and
    // both anchors at 0.5 with size 100 give 100.
    rect.set_size_delta(place.size);
    rect.set_anchored_position(place.position);
    return object;
}

Image& make_image(const std::string& name, Transform& parent, const Place& place, Color color,
                  bool raycast_target) {
    Image& image = make_node(name, parent, place).add_component<Image>();
    image.set_color(color);
    image.set_raycast_target(raycast_target);
    return image;
}

Text& make_text(const std::string& name, Transform& parent, const Place& place,
                const std::string& text, int font_size, Color color, Alignment alignment) {
    Text& label = make_node(name, parent, place).add_component<Text>();
    label.set_text(text);
    label.set_font_size(font_size);
    label.set_color(color);
    label.set_alignment(alignment);
    // Lets a tap on a label reach the graphic beneath it, such as a button's image.
    label.set_raycast_target(false);
    return label;
}

}  // namespace engine::ui
