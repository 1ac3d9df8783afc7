#pragma once

#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"

// The small pieces the water scene's builders make their UI of, on the 720 × 1280 reference
// canvas.
namespace vessira_ui {

// The colours the water scene's panels share.
inline constexpr engine::ui::Color kGold{1.0f, 0.8f, 0.15f, 1.0f};
inline constexpr engine::ui::Color kInk{0.1f, 0.12f, 0.2f, 1.0f};  // text on light panels
inline constexpr engine::ui::Color kPanel{0.98f, 0.96f, 0.9f, 1.0f};
inline constexpr engine::ui::Color kDim{0.0f, 0.0f, 0.0f, 0.65f};  // a mask over the screen

engine::ui::RectTransform& RectOf(engine::GameObject& object);

// A UI node, fixed size, anchored at `anchor` of its parent, its pivot at `pivot`. A node is a
// template when asked, or when its parent is one.
engine::GameObject& Node(const std::string& name, engine::Transform* parent, engine::Vec2 size,
                         engine::Vec2 anchor = {0.5f, 0.5f}, engine::Vec2 position = {0.0f, 0.0f},
                         engine::Vec2 pivot = {0.5f, 0.5f}, bool isTemplate = false);
// A node that fills its parent.
engine::GameObject& FullNode(const std::string& name, engine::Transform* parent,
                             bool isTemplate = false);

engine::ui::Image& AddImage(engine::GameObject& object, engine::ui::Color color,
                            bool raycast = true);
engine::ui::Button& AddButton(engine::GameObject& object, engine::ui::Color color);
engine::ui::Text& AddText(engine::GameObject& object, const std::string& text, int size);
// Makes `mask` a dimmed layer that takes every touch below it, with a light panel of `size` in
// its middle (raised by `y`) that has `title` along its top; returns the panel.
engine::GameObject& Dialog(engine::GameObject& mask, engine::Vec2 size, const std::string& title,
                           int titleSize, float y = 0.0f);
// A label over a button, in dark text.
engine::ui::Text& AddLabel(engine::GameObject& button, const std::string& text, int size = 24);

}  // namespace vessira_ui
