#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture2d.hpp"
#include "framework/extensions/c_utils.hpp"
#include "framework/extensions/engine_extension.hpp"
#include "render_fixture.hpp"

namespace frontend {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// An orthographic camera showing one world unit per pixel, world (0, 0) at the screen's
// centre: the pixel at world (x, y) has its centre at (x + 0.5, y + 0.5).
class SpriteRender : public RenderFixture {
  protected:
    SpriteRender() {
        engine::Camera& camera = make_camera();
        camera.set_orthographic(true);
        camera.set_orthographic_size(kHeight / 2.0f);
    }
    engine::SpriteRenderer& make_sprite(const std::string& name, Vec3 position, Vec2 size,
                                        Vec4 color, int order = 0,
                                        engine::Transform* parent = nullptr) {
        engine::GameObject& object = world.create_object(name, parent);
        object.transform().set_position(position);
        auto& sprite = object.add_component<engine::SpriteRenderer>();
        sprite.set_size(size);
        sprite.set_color(color);
        sprite.set_sorting_order(order);
        return sprite;
    }
    Rgba8 at(int x, int y) const {
        return renderer.framebuffer().pixel(kWidth / 2 + x, kHeight / 2 + y);
    }
};

// Straight-alpha "over" of a colour onto a pixel.
Rgba8 over(Rgba8 src, float alpha, Rgba8 dst) {
    auto mix = [&](int s, int d) {
        return static_cast<std::uint8_t>(static_cast<float>(s) * alpha +
                                         static_cast<float>(d) * (1.0f - alpha) + 0.5f);
    };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), 255};
}

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kYellow{255, 255, 0, 255};

TEST_F(SpriteRender, SpritesSortBlendAndHideBehindMeshes) {
    // A box covering world x, y in -8..8 at z = 0.
    make_box("Box", Vec3(0), Vec3(16, 16, 1), {0.2f, 0.6f, 0.4f, 1.0f});
    draw();
    const Rgba8 clear = at(-30, 20);
    const Rgba8 box = at(0, 0);
    ASSERT_NE(box, clear);

    // Red sorts above blue although blue is created later and is nearer the camera; they
    // overlap at x in -6..-2.
    make_sprite("Red", {-6, 2, -2}, {8, 8}, {1, 0, 0, 1}, 2);
    make_sprite("Blue", {-2, 2, -3}, {8, 8}, {0, 0, 1, 1}, 1);
    // Half-transparent white over the box, x 1..7, y -7..-1.
    engine::SpriteRenderer& veil = make_sprite("Veil", {4, -4, -2}, {6, 6}, {1, 1, 1, 0.5f});
    // Yellow behind the box (and sorted last), reaching out of it at x 8..11.
    make_sprite("Behind", {8, 6, 2}, {6, 6}, {1, 1, 0, 1}, 10);
    // Two sprites of the same order: the later one is on top where they overlap.
    make_sprite("First", {20, -14, -1}, {6, 6}, {1, 0, 0, 1});
    make_sprite("Second", {24, -14, -2}, {6, 6}, {0, 0, 1, 1});
    draw();

    EXPECT_EQ(at(-4, 2), kRed);  // the overlap
    EXPECT_EQ(at(0, 2), kBlue);  // blue alone, over the box
    EXPECT_EQ(at(-9, 2), kRed);  // red alone, over the clear colour
    EXPECT_EQ(at(-4, -4), box);  // below both
    EXPECT_TRUE(near_color(at(5, -5), over(kWhite, 0.5f, box)));
    EXPECT_EQ(at(6, 5), box);      // yellow is hidden by the nearer box...
    EXPECT_EQ(at(9, 5), kYellow);  // ...and shows beside it
    EXPECT_EQ(at(17, -14), kRed);
    EXPECT_EQ(at(22, -14), kBlue);
    EXPECT_EQ(at(26, -14), kBlue);

    // The framework's opacity helper reaches the picture.
    CUtils::SetOpacity(veil, 0.25f);
    draw();
    EXPECT_TRUE(near_color(at(5, -5), over(kWhite, 0.25f, box)));
}

TEST_F(SpriteRender, TexturedSpriteShowsNearestTexelsTinted) {
    // 2 x 2 texels, rows from the bottom: red, green / blue, white.
    auto texture = std::make_shared<engine::Texture2D>("checker", 2, 2);
    texture->set_pixels32(
        {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
    world.system<engine::Textures>().add(texture);
    // x -24..-16, y -18..-10, green halved by the tint.
    make_sprite("Checker", {-20, -14, 0}, {8, 8}, {1, 0.5f, 1, 1}).set_sprite("checker");
    // A name no texture has: the tint alone.
    make_sprite("Plain", {20, 14, 0}, {4, 4}, {1, 0.5f, 1, 1}).set_sprite("missing");
    draw();

    EXPECT_EQ(at(-24, -18), kRed);  // the corner texel up to the quad's edge
    EXPECT_TRUE(near_color(at(-17, -17), Rgba8{0, 128, 0, 255}));
    EXPECT_EQ(at(-21, -11), kBlue);
    EXPECT_TRUE(near_color(at(-17, -11), Rgba8{255, 128, 255, 255}));
    EXPECT_EQ(at(-21, -15), kRed);  // just below and left of the centre
    EXPECT_TRUE(near_color(at(-20, -14), Rgba8{255, 128, 255, 255}));  // just above and right of it
    EXPECT_TRUE(near_color(at(20, 14), Rgba8{255, 128, 255, 255}));
}

TEST_F(SpriteRender, FrameworkHelpersChangeWhatIsDrawn) {
    // A parent sprite at x 18..22, y 12..16 and a child below it at y 6..10.
    engine::SpriteRenderer& parent = make_sprite("Parent", {20, 14, 0}, {4, 4}, {1, 0, 0, 1});
    make_sprite("Child", {20, 8, 0}, {4, 4}, {1, 0, 0, 1}, 0, &parent.transform());
    draw();
    const Rgba8 clear = at(-30, 20);
    EXPECT_EQ(at(20, 14), kRed);
    EXPECT_EQ(at(20, 8), kRed);
    EXPECT_EQ(at(23, 14), clear);

    CUtils::SetSpriteOpacityWithChildren(&parent.game_object(), 0.5f);
    EngineExtension::SetWidth(parent, 8.0f);  // now x 16..24
    draw();
    EXPECT_TRUE(near_color(at(20, 14), over(kRed, 0.5f, clear)));
    EXPECT_TRUE(near_color(at(20, 8), over(kRed, 0.5f, clear)));
    EXPECT_TRUE(near_color(at(23, 14), over(kRed, 0.5f, clear)));
    EXPECT_EQ(at(22, 8), clear);  // the child keeps its width
}

}  // namespace
}  // namespace frontend
