/*
 * Gives the rendering tests a world, a fixed-step clock and a renderer, with builders that fill
 * the world with cameras, boxes and UI nodes. A test builds its scene, then draw() advances the
 * world and renders it into a framebuffer whose pixels can be probed. The screen size is shared
 * global state, set when a fixture is constructed and reset when it is destroyed, so fixtures
 * should not overlap in time.
 */
#pragma once

#include <cstdlib>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/host/fixed_step.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui.hpp"
#include "frontend/renderer.hpp"

namespace frontend {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Rgba8.
// The int conversions print channels as numbers, not characters.
inline void PrintTo(const Rgba8& c, std::ostream* os) {
    *os << "rgba(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}

// Channels within `tolerance` of each other (alpha included).
inline ::testing::AssertionResult near_color(const Rgba8& actual, const Rgba8& expected,
                                             int tolerance = 1) {
    // The channels promote to int, so 0 - 255 is -255 and does not wrap.
    const int d[4] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b,
                      actual.a - expected.a};
    for (int v : d) {
        // The bound is inclusive: with a tolerance of 1, 179 passes for 178 and 180 fails.
        if (std::abs(v) > tolerance) {
            return ::testing::AssertionFailure()
                   << ::testing::PrintToString(actual) << " is not within " << tolerance << " of "
                   << ::testing::PrintToString(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

// A world on a small screen (64 x 48 pixels) with helpers for cameras, boxes and overlay UI
// laid out in screen pixels.
class RenderFixture : public ::testing::Test {
  public:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

  protected:
    // Matches the default size of draw(), so one unit of overlay layout is one framebuffer pixel.
    // Drawing at another size leaves the screen size as it is.
    RenderFixture() { engine::Screen::set_size(kWidth, kHeight); }
    ~RenderFixture() override { engine::Screen::reset(); }

    // A perspective camera at z = -10 looking along +z, clearing to `clear`.
    engine::Camera& make_camera(engine::Vec4 clear = {0.0f, 0.0f, 0.2f, 1.0f}) {
        engine::GameObject& object = world.create_object("Camera");
        object.transform().set_position({0.0f, 0.0f, -10.0f});
        engine::Camera& camera = object.add_component<engine::Camera>();
        camera.set_clear_color(clear);
        return camera;
    }
    engine::MeshRenderer& make_box(const std::string& name, engine::Vec3 position,
                                   engine::Vec3 scale, engine::Vec4 color) {
        engine::GameObject& object = world.create_object(name);
        object.transform().set_position(position);
        object.transform().set_local_scale(scale);
        return object.add_component<engine::MeshRenderer>(color);
    }

    engine::ui::Canvas& make_canvas() {
        engine::GameObject& object = world.create_object_with<engine::ui::RectTransform>("Canvas");
        return object.add_component<engine::ui::Canvas>();
    }
    // A node covering x, y, width, height of its parent's rect from its bottom-left corner.
    engine::ui::RectTransform& make_rect(const std::string& name, engine::Transform& parent,
                                         engine::ui::Rect at) {
        engine::GameObject& object =
            world.create_object_with<engine::ui::RectTransform>(name, &parent);
        // The cast holds because the object was created with a RectTransform as its transform.
        auto& node = static_cast<engine::ui::RectTransform&>(object.transform());
        // With both anchors on the parent's bottom-left corner, the size delta is the full size
        // and the position is the offset from that corner. {2, 2, 20, 10} covers x 2 to 22 and y 2
        // to 12.
        node.set_anchors(engine::Vec2(0.0f), engine::Vec2(0.0f));
        node.set_pivot(engine::Vec2(0.0f));
        node.set_size_delta(at.size());
        node.set_anchored_position(at.min());
        return node;
    }
    engine::ui::Image& make_image(const std::string& name, engine::Transform& parent,
                                  engine::ui::Rect at, engine::ui::Color color) {
        auto& image = make_rect(name, parent, at).game_object().add_component<engine::ui::Image>();
        image.set_color(color);
        return image;
    }
    engine::ui::Text& make_text(const std::string& name, engine::Transform& parent,
                                engine::ui::Rect at, const std::string& text, int size) {
        auto& label = make_rect(name, parent, at).game_object().add_component<engine::ui::Text>();
        label.set_text(text);
        label.set_font_size(size);
        label.set_alignment(engine::ui::Alignment::MiddleCenter);
        return label;
    }

    // Runs a frame and draws it at the screen's size (or the size given).
    const Framebuffer& draw(int width = kWidth, int height = kHeight) {
        // Every call moves the world on by one step, even when only the size differs. The result
        // is a reference, so a test that compares two frames copies the first.
        world.step(clock.next_delta());
        return renderer.render(world, width, height);
    }

    engine::World world;
    engine::FixedStep clock{60};
    Renderer renderer;
};

}  // namespace frontend
