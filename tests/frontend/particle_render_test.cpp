#include <gtest/gtest.h>

#include "engine/anim/particle_renderer.hpp"
#include "engine/anim/particle_system.hpp"
#include "render_fixture.hpp"

namespace frontend {
namespace {

using engine::Vec3;
using engine::Vec4;

// An orthographic camera showing one world unit per pixel, world (0, 0) at the screen's
// centre, and one still 8-unit particle a second living 1 s at world (0, 0), red through its
// renderer's material.
class ParticleRender : public RenderFixture {
  protected:
    ParticleRender() {
        engine::Camera& camera = make_camera();
        camera.set_orthographic(true);
        camera.set_orthographic_size(kHeight / 2.0f);
        clear = draw().pixel(kWidth / 2, kHeight / 2);

        engine::GameObject& object = world.create_object("Sparkle");
        particles = &object.add_component<engine::ParticleSystem>();
        particles->set_loop(false);
        particles->set_duration(1.0f);
        particles->set_rate_over_time(1.0f);
        particles->set_start_lifetime(1.0f);
        particles->set_start_speed(0.0f);
        particles->set_shape_radius(0.0f);
        particles->set_start_size(8.0f);
        object.add_component<engine::ParticleSystemRenderer>().material().set_color({1, 0, 0, 1});
    }
    Rgba8 at(int x, int y) const {
        return renderer.framebuffer().pixel(kWidth / 2 + x, kHeight / 2 + y);
    }
    // Frames at 60 a second until the particle is `seconds` old (it is due at the first step).
    void age_to(double seconds) {
        while (particles->particles().empty() ||
               particles->particles().front().age < engine::seconds_to_micros(seconds)) {
            draw();
        }
    }
    // Straight-alpha red over the clear colour.
    Rgba8 red_over_clear(float alpha) const {
        auto mix = [&](int s, int d) {
            return static_cast<std::uint8_t>(static_cast<float>(s) * alpha +
                                             static_cast<float>(d) * (1.0f - alpha) + 0.5f);
        };
        return {mix(255, clear.r), mix(0, clear.g), mix(0, clear.b), 255};
    }

    Rgba8 clear;
    engine::ParticleSystem* particles = nullptr;
};

TEST_F(ParticleRender, ParticleIsASquareThatFadesAndGoes) {
    age_to(0.25);
    const float alpha =
        1.0f - static_cast<float>(engine::micros_to_seconds(particles->particles().front().age));
    EXPECT_TRUE(near_color(at(0, 0), red_over_clear(alpha)));
    EXPECT_TRUE(near_color(at(-4, -4), red_over_clear(alpha)));  // its corners
    EXPECT_TRUE(near_color(at(3, 3), red_over_clear(alpha)));
    EXPECT_EQ(at(4, 0), clear);  // and no further
    EXPECT_EQ(at(0, -5), clear);

    age_to(0.75);
    EXPECT_TRUE(near_color(at(0, 0), red_over_clear(0.25f), 3));

    // Its lifetime is over: nothing is left.
    while (particles->is_alive()) {
        draw();
    }
    EXPECT_EQ(at(0, 0), clear);
}

TEST_F(ParticleRender, HiddenBehindNearerMeshesWithoutHidingFartherOnes) {
    // A box between camera and particle over x >= 0, another behind the particle over x < 0.
    make_box("Front", {8, 0, -2}, {16, 16, 1}, {0, 1, 0, 1});
    make_box("Back", {-8, 0, 2}, {16, 16, 1}, {0, 0, 1, 1});
    // A disabled renderer draws nothing.
    auto* look = particles->game_object().get_component<engine::ParticleSystemRenderer>();
    look->set_enabled(false);
    age_to(0.5);
    const Rgba8 front = at(2, 0);
    const Rgba8 back = at(-2, 0);
    EXPECT_EQ(front, (Rgba8{0, 178, 0, 255}));  // the lit boxes alone
    EXPECT_EQ(back, (Rgba8{0, 0, 178, 255}));

    look->set_enabled(true);
    draw();
    EXPECT_EQ(at(2, 0), front);
    EXPECT_GT(at(-2, 0).r, 100);
}

}  // namespace
}  // namespace frontend
