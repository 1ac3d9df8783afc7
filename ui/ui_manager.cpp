#include "ui/ui_manager.hpp"

#include "engine/scene/world.hpp"
#include "engine/ui/ui.hpp"
#include "ui/loading_screen.hpp"

namespace {

// Above every other canvas of the game.
constexpr int kLoadingSortOrder = 1000;
constexpr engine::ui::Vec2 kReference{720.0f, 1280.0f};

engine::ui::RectTransform& RectOf(engine::GameObject& object) {
    return *engine::ui::rect_transform_of(object);
}

}  // namespace

LoadingScreen* UIManager::ShowLoadingScreen(const std::string& name) {
    using engine::ui::RectTransform;
    engine::World& w = world();
    engine::GameObject& root = w.create_object_with<RectTransform>(name);
    auto& canvas = root.add_component<engine::ui::Canvas>();
    canvas.set_sort_order(kLoadingSortOrder);
    auto& scaler = root.add_component<engine::ui::CanvasScaler>();
    scaler.set_ui_scale_mode(engine::ui::ScaleMode::ScaleWithScreenSize);
    scaler.set_reference_resolution(kReference);

    engine::GameObject& background =
        w.create_object_with<RectTransform>("Background", &root.transform());
    RectOf(background).stretch_to_parent();
    // It takes the pointer too, so nothing under it is tapped while the scene loads.
    background.add_component<engine::ui::Image>().set_color(
        engine::ui::Color(0.1f, 0.12f, 0.2f, 1.0f));

    engine::GameObject& label = w.create_object_with<RectTransform>("Label", &root.transform());
    RectOf(label).stretch_to_parent();
    auto& text = label.add_component<engine::ui::Text>();
    text.set_text("Loading...");
    text.set_font_size(40);
    text.set_alignment(engine::ui::Alignment::MiddleCenter);

    w.dont_destroy_on_load(root);
    return &root.add_component<LoadingScreen>();
}
