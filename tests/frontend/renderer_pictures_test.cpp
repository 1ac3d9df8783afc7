// Small scenes that use every path of the renderer (perspective and orthographic cameras,
// turned, overlapping and see-through boxes, two cameras in rects, camera and overlay UI,
// partial fills, text), pinned pixel for pixel.

#include <functional>
#include <string>
#include <vector>

#include "frontend/scene_hash.hpp"
#include "render_fixture.hpp"

namespace frontend {
namespace {

// One scene of the table: the fixture's world and helpers, built by a case.
struct PictureScene : RenderFixture {
    // The base class leaves TestBody pure virtual; this empty one lets a scene be constructed by
    // hand inside a plain TEST. The using lines below make protected members public for the case
    // lambdas.
    void TestBody() override {}
    using RenderFixture::draw;
    using RenderFixture::make_box;
    using RenderFixture::make_camera;
    using RenderFixture::make_canvas;
    using RenderFixture::make_image;
    using RenderFixture::make_text;
    using RenderFixture::world;
};

TEST(RendererPictures, EveryPathDrawsAsBefore) {
    // Loaded once for all cases. In update mode the file is written by the destructor, after the
    // last check.
    PictureHashes references(std::string(KELVADON_TESTS_DIR) +
                             "/frontend/data/renderer_pictures.txt");
    struct Case {
        std::string name;
        std::function<void(PictureScene&)> build;
    };
    // Shared with the orthographic case. Box 5, for example, sits at (2.3, 0.5, 5), measures 1.5 x
    // 2 x 2 and is turned by (75, 130, 25) degrees.
    auto turned_boxes = [](PictureScene& f) {
        f.make_camera();
        for (int i = 0; i < 6; ++i) {
            const float t = static_cast<float>(i);
            auto& box = f.make_box("box" + std::to_string(i), {t * 0.9f - 2.2f, 0.3f * t - 1.0f, t},
                                   {1.5f, 1.0f + 0.2f * t, 2.0f},
                                   {0.2f + 0.1f * t, 0.8f - 0.1f * t, 0.5f, 1.0f});
            box.transform().set_euler_angles({15.0f * t, 30.0f + 20.0f * t, 5.0f * t});
        }
    };
    const std::vector<Case> cases = {
        {"turned_boxes", turned_boxes},
        {"coplanar_boxes",
         [](PictureScene& f) {
             f.make_camera();
             // Faces that share planes: the later box wins the ties.
             f.make_box("a", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, {1, 0, 0, 1});
             // Box a spans x -1 to 1 and this one 0 to 2, with equal y and z extents, so their
             // front faces tie over x 0 to 1.
             f.make_box("b", {1.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, {0, 1, 0, 1});
             // Spans x 0 to 1 and y 0 to 2, so for y 0 to 1 all three front faces lie in the plane
             // z = -1.
             f.make_box("c", {0.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 2.0f}, {0, 0, 1, 1});
         }},
        {"see_through_boxes",
         [](PictureScene& f) {
             f.make_camera();
             f.make_box("back", {0.0f, 0.0f, 4.0f}, {6.0f, 4.0f, 1.0f}, {0.9f, 0.9f, 0.1f, 1.0f});
             auto& glass = f.make_box("glass", {-0.5f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f},
                                      {0.2f, 0.4f, 1.0f, 0.5f});
             glass.transform().set_euler_angles({20.0f, 35.0f, 0.0f});
             // Spans x 0 to 2 and z -0.5 to 2.5, so it cuts into the turned glass box: the
             // see-through colours meet each other as well as the opaque box behind.
             f.make_box("glass2", {1.0f, 0.5f, 1.0f}, {2.0f, 1.0f, 3.0f}, {1.0f, 0.2f, 0.2f, 0.3f});
         }},
        {"inside_a_box",
         [](PictureScene& f) {
             // The camera stands at z = -10, and the room runs from z = -13 to -5 around it.
             f.make_camera();
             // The camera inside: only the far faces are seen, and the near plane cuts.
             f.make_box("room", {0.0f, 0.0f, -9.0f}, {6.0f, 5.0f, 8.0f}, {0.7f, 0.6f, 0.5f, 1.0f});
             // Its front is 2.5 units ahead of the camera, nearer than the room's far wall at 5.
             f.make_box("thing", {1.0f, -1.0f, -7.0f}, {1.0f, 1.0f, 1.0f},
                        {0.1f, 0.6f, 0.2f, 1.0f});
         }},
        {"orthographic",
         [turned_boxes](PictureScene& f) {
             turned_boxes(f);
             // Never null here, since turned_boxes has just made the camera.
             auto& camera = *f.world.find_object_of_type<engine::Camera>();
             camera.set_orthographic(true);
             // The size is half the visible height: 8 units over 48 pixels make 6 pixels a unit.
             camera.set_orthographic_size(4.0f);
         }},
        {"two_cameras",
         [](PictureScene& f) {
             f.make_box("box", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, {0.8f, 0.3f, 0.3f, 1.0f});
             auto& first = f.make_camera({0.1f, 0.1f, 0.1f, 1.0f});
             first.transform().set_euler_angles({10.0f, 20.0f, 0.0f});
             auto& second = f.make_camera({0.3f, 0.3f, 0.0f, 1.0f});
             second.set_depth(1.0f);
             second.set_rect({0.5f, 0.5f, 0.5f, 0.5f});
             auto& third = f.make_camera();
             third.set_depth(2.0f);
             third.set_clear_flags(engine::CameraClear::DepthOnly);
             // 0.4 of 64 x 48 is 25.6 x 19.2, so the rect's edges fall between pixels and their
             // rounding is pinned too. It stays clear of the second camera's rect, which starts at
             // 0.5.
             third.set_rect({0.0f, 0.0f, 0.4f, 0.4f});
         }},
        {"camera_ui",
         [](PictureScene& f) {
             auto& camera = f.make_camera();
             f.make_box("near", {1.0f, 0.0f, -6.0f}, {1.0f, 1.0f, 1.0f}, {0.1f, 0.9f, 0.1f, 1.0f});
             auto& canvas = f.make_canvas();
             canvas.set_render_mode(engine::ui::RenderMode::ScreenSpaceCamera);
             canvas.set_world_camera(&camera);
             auto& root = canvas.transform();
             f.make_image("panel", root, {4, 4, 56, 40}, {0.9f, 0.5f, 0.1f, 0.8f});
             auto& ring = f.make_image("ring", root, {10, 8, 30, 30}, {1, 1, 1, 1});
             ring.set_type(engine::ui::ImageType::Filled);
             ring.set_fill_method(engine::ui::FillMethod::Radial360);
             // 0.65 of a full turn is 234 degrees.
             ring.set_fill_amount(0.65f);
         }},
        {"overlay_ui",
         [](PictureScene& f) {
             f.make_camera();
             f.make_box("box", {0.0f, 0.0f, 0.0f}, {3.0f, 3.0f, 3.0f}, {0.4f, 0.4f, 0.9f, 1.0f});
             auto& root = f.make_canvas().transform();
             // Covers the whole 64 x 48 screen; black at alpha 0.4 leaves 60% of a colour beneath
             // it.
             f.make_image("veil", root, {0, 0, 64, 48}, {0.0f, 0.0f, 0.0f, 0.4f});
             auto& bar = f.make_image("bar", root, {6, 4, 50, 8}, {0.2f, 1.0f, 0.2f, 1.0f});
             bar.set_type(engine::ui::ImageType::Filled);
             bar.set_fill_method(engine::ui::FillMethod::Horizontal);
             // Fills 15 of the bar's 50 pixels.
             bar.set_fill_amount(0.3f);
             f.make_text("label", root, {2, 20, 60, 24}, "Kelvadon 42", 12);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so no objects or cameras carry over to the next.
        PictureScene scene;
        c.build(scene);
        // A missing reference ends only that check() call, so the other cases still run.
        references.check(c.name, scene.draw());
        // Steps the world once more and draws at 192 x 144 while the screen size stays 64 x 48.
        references.check(c.name + "_large",
                         scene.draw(RenderFixture::kWidth * 3, RenderFixture::kHeight * 3));
    }
}

}  // namespace
}  // namespace frontend
