/*
 * Makes UI nodes and puts the graphics, labels and buttons of a screen on them. Every object comes
 * from Make, in the current world, with a RectTransform from the start. Whether a node is live or
 * part of a template is chosen at the root and inherited by what Node and FullNode build below it,
 * so the same calls serve both. PopupTemplate and PanelButton combine the smaller builders, and
 * Localize is applied afterwards to a finished text.
 */
#include "ui/ui_widgets.hpp"

#include "engine/scene/world.hpp"
#include "ui/widgets/localized_text.hpp"
#include "ui/widgets/rtl_language_localization.hpp"

namespace ui_widgets {

using engine::GameObject;
using engine::ui::Color;
using engine::ui::RectTransform;
using engine::ui::Vec2;

// The object must carry a RectTransform; everything made by Make does.
RectTransform& RectOf(GameObject& object) {
    return *engine::ui::rect_transform_of(object);
}

namespace {

GameObject& Make(const std::string& name, engine::Transform* parent, bool isTemplate) {
    engine::World& world = engine::World::current();
    return isTemplate ? world.create_template_with<RectTransform>(name, parent)
                      : world.create_object_with<RectTransform>(name, parent);
}

// No parent gives a live root here; builders of template roots ask Make for a template outright.
bool IsTemplate(const engine::Transform* parent) {
    return parent != nullptr && parent->game_object().is_template();
}

}  // namespace

GameObject& Node(const std::string& name, engine::Transform* parent, Vec2 size, Vec2 anchor,
                 Vec2 position, Vec2 pivot) {
    GameObject& object = Make(name, parent, IsTemplate(parent));
    RectTransform& rect = RectOf(object);
    // With both anchors on one point the size delta is the node's real size and the position is
    // the pivot's offset from that point: the pop-up title, anchored at (0.5, 1) and placed at -70
    // with height 90, spans 25 to 115 below the panel's top.
    rect.set_anchors(anchor, anchor);
    rect.set_pivot(pivot);
    rect.set_size_delta(size);
    rect.set_anchored_position(position);
    return object;
}

GameObject& FullNode(const std::string& name, engine::Transform* parent) {
    GameObject& object = Make(name, parent, IsTemplate(parent));
    RectOf(object).stretch_to_parent();
    return object;
}

GameObject& TemplateNode(const std::string& name, Vec2 size) {
    GameObject& object = Make(name, nullptr, true);
    RectOf(object).set_size_delta(size);
    return object;
}

engine::ui::Image& AddImage(GameObject& object, Color color, bool raycast) {
    auto& image = object.add_component<engine::ui::Image>();
    image.set_color(color);
    image.set_raycast_target(raycast);
    return image;
}

engine::ui::Text& AddText(GameObject& object, const std::string& text, int size, Color color) {
    auto& label = object.add_component<engine::ui::Text>();
    label.set_text(text);
    label.set_font_size(size);
    label.set_color(color);
    label.set_alignment(engine::ui::Alignment::MiddleCenter);
    // Labels let touches through, so a click on a button's text reaches the button's face under
    // it.
    label.set_raycast_target(false);
    return label;
}

engine::ui::Button& AddButton(GameObject& object, Color color, const std::string& label,
                              int labelSize) {
    AddImage(object, color, true);
    auto& button = object.add_component<engine::ui::Button>();
    if (!label.empty()) {
        GameObject& text = FullNode("Label", &object.transform());
        AddText(text, label, labelSize, Color(0.1f, 0.12f, 0.2f, 1.0f));
    }
    return button;
}

PopupParts PopupTemplate(const std::string& name, const std::string& title) {
    PopupParts parts;
    GameObject& root = Make(name, nullptr, true);
    RectOf(root).stretch_to_parent();
    AddImage(root, Color(0.0f, 0.0f, 0.0f, 0.55f), true);
    GameObject& panel = Node("Panel", &root.transform(), {560.0f, 520.0f});
    AddImage(panel, Color(0.96f, 0.95f, 0.9f, 1.0f), true);
    GameObject& heading =
        Node("Title", &panel.transform(), {520.0f, 90.0f}, {0.5f, 1.0f}, {0.0f, -70.0f});
    parts.Root = &root;
    parts.Panel = &panel.transform();
    parts.Title = &AddText(heading, title, 40, Color(0.15f, 0.17f, 0.25f, 1.0f));
    return parts;
}

engine::ui::Button& PanelButton(engine::Transform& panel, const std::string& name,
                                const std::string& label, Vec2 position) {
    GameObject& object = Node(name, &panel, {240.0f, 96.0f}, {0.5f, 0.5f}, position);
    return AddButton(object, Color(0.55f, 0.85f, 0.5f, 1.0f), label, 30);
}

engine::ui::Text& Localize(engine::ui::Text& text, const std::string& key) {
    GameObject& object = text.game_object();
    // LocalizedText keeps the text it finds on awakening as its fallback, so the label must have
    // its text before this point.
    object.add_component<LocalizedText>(key);
    object.add_component<RTLLanguageLocalization>(LanguageConfig::Shared());
    return text;
}

engine::ui::Button& LocalizeLabel(engine::ui::Button& button, const std::string& key) {
    // Only direct children are looked at, which is where AddButton puts its label; a button built
    // with an empty label has none and comes back unchanged.
    for (engine::Transform* child : button.transform().children()) {
        if (auto* label = child->game_object().get_component<engine::ui::Text>()) {
            Localize(*label, key);
        }
    }
    return button;
}

GameObject& CanvasRoot(const std::string& name, int sortOrder, bool isTemplate) {
    GameObject& root = Make(name, nullptr, isTemplate);
    auto& canvas = root.add_component<engine::ui::Canvas>();
    canvas.set_sort_order(sortOrder);
    auto& scaler = root.add_component<engine::ui::CanvasScaler>();
    scaler.set_ui_scale_mode(engine::ui::ScaleMode::ScaleWithScreenSize);
    scaler.set_reference_resolution(kReference);
    // Zero matches the width alone: a screen 1080 wide scales by 1080 / 720 = 1.5, and a taller
    // screen only gains canvas height.
    scaler.set_match_width_or_height(0.0f);
    return root;
}

}  // namespace ui_widgets
