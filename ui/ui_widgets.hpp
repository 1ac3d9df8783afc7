#pragma once

#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"

// Small builders for screens made in code: every screen is laid out on the portrait reference
// resolution below and scaled to the screen by its canvas.
namespace ui_widgets {

inline constexpr engine::ui::Vec2 kReference{720.0f, 1280.0f};

engine::ui::RectTransform& RectOf(engine::GameObject& object);

// A UI node of a fixed size, anchored at `anchor` of its parent with its pivot at `pivot`.
engine::GameObject& Node(const std::string& name, engine::Transform* parent, engine::ui::Vec2 size,
                         engine::ui::Vec2 anchor = {0.5f, 0.5f},
                         engine::ui::Vec2 position = {0.0f, 0.0f},
                         engine::ui::Vec2 pivot = {0.5f, 0.5f});
// A UI node that fills its parent.
engine::GameObject& FullNode(const std::string& name, engine::Transform* parent);
// The same as a template (not live until instantiated).
engine::GameObject& TemplateNode(const std::string& name, engine::ui::Vec2 size);

engine::ui::Image& AddImage(engine::GameObject& object, engine::ui::Color color,
                            bool raycast = false);
engine::ui::Text& AddText(engine::GameObject& object, const std::string& text, int size,
                          engine::ui::Color color = engine::ui::Color(1.0f));
// A button with a coloured face and a dark label over it.
engine::ui::Button& AddButton(engine::GameObject& object, engine::ui::Color color,
                              const std::string& label, int labelSize = 26);
// A pop-up template: a dimmed backdrop over the whole screen that takes every touch, a panel in
// the middle and a title on it.
struct PopupParts {
    engine::GameObject* Root = nullptr;
    engine::Transform* Panel = nullptr;
    engine::ui::Text* Title = nullptr;
};
PopupParts PopupTemplate(const std::string& name, const std::string& title);
// A button on a pop-up's panel, `position` from the panel's centre.
engine::ui::Button& PanelButton(engine::Transform& panel, const std::string& name,
                                const std::string& label, engine::ui::Vec2 position);

// Makes a text show the current language's string for `key` (the text given stays as the
// fallback) and turn right-to-left with the language.
engine::ui::Text& Localize(engine::ui::Text& text, const std::string& key);
// The same for the label of a button made by AddButton or PanelButton.
engine::ui::Button& LocalizeLabel(engine::ui::Button& button, const std::string& key);

// A full-screen canvas root drawn over the game, at `sortOrder`.
engine::GameObject& CanvasRoot(const std::string& name, int sortOrder, bool isTemplate = false);

}  // namespace ui_widgets
