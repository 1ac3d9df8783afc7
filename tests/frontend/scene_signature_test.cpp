/*
 * Pins scene_signature() to what a scene shows, by making a row of edits to one small world and
 * comparing the values before and after each. The edits pile up, so each is judged against the
 * state the previous one left.
 */
#include <functional>

#include <gtest/gtest.h>

#include "frontend/scene_signature.hpp"
#include "render_fixture.hpp"

namespace frontend {
namespace {

using SceneSignature = RenderFixture;

// Frames that would draw the same picture have one signature; any change that shows on the
// screen gives another, so the window draws exactly the frames that differ.
TEST_F(SceneSignature, StaysWhileNothingChangesAndMovesWithWhatIsDrawn) {
    make_camera();
    engine::MeshRenderer& box = make_box("Box", {0, 0, 0}, {2, 2, 2}, {1, 0, 0, 1});
    engine::ui::Canvas& canvas = make_canvas();
    engine::ui::Image& panel =
        make_image("Panel", *canvas.rect_transform(), {4, 4, 10, 10}, {0, 1, 0, 1});
    engine::ui::Text& label =
        make_text("Label", *canvas.rect_transform(), {20, 4, 30, 10}, "12", 8);

    // Steps before hashing, so an edit has been through a frame, and passing time alone must not
    // alter the value.
    auto next = [&] {
        world.step(clock.next_delta());
        return scene_signature(world);
    };
    const std::uint64_t still = next();
    EXPECT_EQ(next(), still);
    EXPECT_EQ(next(), still);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // Order matters: the box is edited before it is disabled and the panel before it goes
    // inactive, as edits to something no longer drawn need not show.
    const Change changes[] = {
        {"a mesh moves",
         [&] {
             box.transform().set_position({0.5f, 0, 0});
         }},
        {"a mesh changes colour",
         [&] {
             box.set_color({0, 0, 1, 1});
         }},
        {"a mesh is hidden", [&] { box.set_enabled(false); }},
        {"an image changes colour",
         [&] {
             panel.set_color({1, 1, 0, 1});
         }},
        {"an image moves",
         [&] {
             panel.rect_transform()->set_anchored_position({6, 6});
         }},
        {"a text changes", [&] { label.set_text("13"); }},
        {"a graphic goes", [&] { panel.game_object().set_active(false); }},
    };
    std::uint64_t last = still;
    for (const Change& change : changes) {
        change.apply();
        const std::uint64_t now = next();
        EXPECT_NE(now, last) << change.what;
        // A second step without an edit must repeat the value, so a change settles within one
        // frame.
        EXPECT_EQ(next(), now) << change.what << ", then nothing";
        last = now;
    }
}

}  // namespace
}  // namespace frontend
