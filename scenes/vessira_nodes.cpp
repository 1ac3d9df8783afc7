/*
 * Wraps object creation and rect setup so that builders make a UI element in one call. Node and
 * FullNode go through Create, which settles whether the object is a template, and then lay out its
 * rect. The Add functions put components on an object that already exists and return them for
 * further tuning.
 */
#include "scenes/vessira_nodes.hpp"

#include "engine/scene/world.hpp"

namespace vessira_ui {

using engine::GameObject;
using engine::Vec2;
using engine::ui::Color;
using engine::ui::RectTransform;

namespace {

// A node under a template is part of that template.
GameObject& Create(const std::string& name, engine::Transform* parent, bool isTemplate) {
    engine::World& world = engine::World::current();
    // The parent counts as well as the flag: a child made with isTemplate false under a template
    // still becomes a template. With a null parent the flag alone decides.
    const bool inTemplate =
        isTemplate || (parent != nullptr && parent->game_object().is_template());
    return inTemplate ? world.create_template_with<RectTransform>(name, parent)
                      : world.create_object_with<RectTransform>(name, parent);
}

}  // namespace

RectTransform& RectOf(GameObject& object) {
    return *engine::ui::rect_transform_of(object);
}

GameObject& Node(const std::string& name, engine::Transform* parent, Vec2 size, Vec2 anchor,
                 Vec2 position, Vec2 pivot, bool isTemplate) {
    GameObject& object = Create(name, parent, isTemplate);
    RectTransform& rect = RectOf(object);
    rect.set_anchors(anchor, anchor);
    rect.set_pivot(pivot);
    rect.set_size_delta(size);
    rect.set_anchored_position(position);
    return object;
}

GameObject& FullNode(const std::string& name, engine::Transform* parent, bool isTemplate) {
    GameObject& object = Create(name, parent, isTemplate);
    RectOf(object).stretch_to_parent();
    return object;
}

engine::ui::Image& AddImage(GameObject& object, Color color, bool raycast) {
    auto& image = object.add_component<engine::ui::Image>();
    image.set_color(color);
    image.set_raycast_target(raycast);
    return image;
}

engine::ui::Button& AddButton(GameObject& object, Color color) {
    // The image keeps its default raycast flag, which gives the button an area to touch.
    AddImage(object, color);
    return object.add_component<engine::ui::Button>();
}

engine::ui::Text& AddText(GameObject& object, const std::string& text, int size) {
    auto& label = object.add_component<engine::ui::Text>();
    label.set_text(text);
    label.set_font_size(size);
    label.set_alignment(engine::ui::Alignment::MiddleCenter);
    // Text lets touches through, so a label lying over a button does not take its clicks.
    label.set_raycast_target(false);
    return label;
}

GameObject& Dialog(GameObject& mask, Vec2 size, const std::string& title, int titleSize, float y) {
    AddImage(mask, kDim);
    GameObject& panel = Node("Panel", &mask.transform(), size, {0.5f, 0.5f}, {0.0f, y});
    AddImage(panel, kPanel, false);
    // The heading is 20 units short of the panel on each side, so a panel 560 wide gets 520. With
    // its centre 65 below the top edge and a height of 80, it covers 25 to 105 below that edge.
    GameObject& heading =
        Node("Title", &panel.transform(), {size.x - 40.0f, 80.0f}, {0.5f, 1.0f}, {0.0f, -65.0f});
    AddText(heading, title, titleSize).set_color(kInk);
    return panel;
}

engine::ui::Text& AddLabel(GameObject& button, const std::string& text, int size) {
    GameObject& label = FullNode("Label", &button.transform());
    auto& out = AddText(label, text, size);
    out.set_color(kInk);
    return out;
}

}  // namespace vessira_ui
