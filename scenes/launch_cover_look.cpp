#include "scenes/launch_cover_look.hpp"

#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_builder.hpp"

namespace {

using engine::Vec2;
using engine::ui::Color;
using engine::ui::Place;

constexpr Vec2 kReference{1080.0f, 1920.0f};
// Over the game's screens and loading screens, under the ad stand-in.
constexpr int kSortOrder = 29000;

}  // namespace

void BuildLaunchCoverLook(engine::GameObject& cover) {
    using namespace engine::ui;
    engine::World& world = engine::World::current();
    engine::GameObject& root = world.create_object_with<RectTransform>("Look", &cover.transform());
    make_overlay_canvas(root, kSortOrder, kReference);
    engine::Transform& r = root.transform();

    // A picture only: touches reach the game behind it, as they did before it had a look.
    make_image("Backdrop", r, Place::stretch(), Color(0.96f, 0.62f, 0.38f, 1.0f));
    make_image("Floor", r, {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 700.0f}, {}},
               Color(0.9f, 0.52f, 0.32f, 1.0f));

    // A fridge: body, the line between the freezer and the main door, two handles.
    engine::Transform& fridge = make_image("Fridge", r, Place::at({0.4f, 0.53f}, {360.0f, 620.0f}),
                                           Color(0.94f, 0.97f, 1.0f, 1.0f))
                                    .transform();
    make_image("Split", fridge, Place::at({0.5f, 0.68f}, {360.0f, 10.0f}),
               Color(0.62f, 0.7f, 0.78f, 1.0f));
    make_image("UpperHandle", fridge, Place::at({0.85f, 0.82f}, {18.0f, 90.0f}),
               Color(0.55f, 0.62f, 0.7f, 1.0f));
    make_image("LowerHandle", fridge, Place::at({0.85f, 0.5f}, {18.0f, 160.0f}),
               Color(0.55f, 0.62f, 0.7f, 1.0f));
    make_image("Feet", fridge, Place::at({0.5f, 0.0f}, {300.0f, 24.0f}, {0.0f, -12.0f}),
               Color(0.35f, 0.38f, 0.42f, 1.0f));

    // A bottle of sorted water beside it.
    engine::Transform& bottle = make_image("Bottle", r, Place::at({0.74f, 0.46f}, {130.0f, 360.0f}),
                                           Color(0.9f, 0.96f, 1.0f, 0.9f))
                                    .transform();
    const Color layers[] = {
        {0.16f, 0.42f, 0.95f, 1.0f}, {0.92f, 0.18f, 0.2f, 1.0f}, {0.98f, 0.84f, 0.18f, 1.0f}};
    for (int i = 0; i < 3; ++i) {
        make_image(
            "Layer" + std::to_string(i), bottle,
            Place::at({0.5f, 0.0f}, {106.0f, 80.0f}, {0.0f, 52.0f + 82.0f * static_cast<float>(i)}),
            layers[i]);
    }

    make_text("Title", r, Place::at({0.5f, 0.83f}, {1000.0f, 180.0f}), "Kelvadon", 150,
              Color(1.0f, 1.0f, 1.0f, 1.0f));
    make_text("Loading", r, Place::at({0.5f, 0.15f}, {1000.0f, 80.0f}), "Loading…", 56,
              Color(1.0f, 1.0f, 1.0f, 0.9f));
}
