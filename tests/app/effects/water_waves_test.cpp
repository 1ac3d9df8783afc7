/*
 * Covers two water surfaces. The first repaints a copy of a raw image's picture every frame, with
 * water below a moving level and a default colour above it; the second builds a line and a row of
 * quads and moves them at each physics step. The picture tests share a fixture that sets up the
 * canvas, and each adds the wave component itself so that its fields are set before the first
 * frame. Picture rows count from the bottom, so a larger row number is a higher water level.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "app/effects/mywater.hpp"
#include "app/effects/raw_image_water_wave.hpp"
#include "engine/host/test_host.hpp"
#include "engine/ui/canvas.hpp"

namespace {

const engine::Color32 kWater{20, 60, 200, 255};
const engine::Color32 kAir{0, 0, 0, 0};

// A raw image showing an 8 x 10 picture of water, two levels below a tilting object.
class RawImageWaterWaveTest : public ::testing::Test {
  protected:
    // The picture is registered under its name before the image asks for it, since the image
    // refers to its texture by name. All 80 pixels are water, so any other colour in the result
    // was painted by the wave.
    RawImageWaterWaveTest() {
        engine::World& world = host.world();
        auto picture = std::make_shared<engine::Texture2D>("water", 8, 10);
        picture->set_pixels32(std::vector<engine::Color32>(80, kWater));
        world.system<engine::Textures>().add(picture);
        engine::GameObject& canvas = world.create_object_with<engine::ui::RectTransform>("Canvas");
        canvas.add_component<engine::ui::Canvas>();
        tilting =
            &world.create_object_with<engine::ui::RectTransform>("Bottle", &canvas.transform());
        engine::GameObject& holder =
            world.create_object_with<engine::ui::RectTransform>("Holder", &tilting->transform());
        image_object =
            &world.create_object_with<engine::ui::RectTransform>("Water", &holder.transform());
        image = &image_object->add_component<engine::ui::RawImage>();
        image->set_texture("water");
    }

    RawImageWaterWave& AddWave() {
        auto& wave = image_object->add_component<RawImageWaterWave>();
        // Air must differ from the picture's colour, because PaintedFrom finds the level by
        // telling the two apart.
        wave.defaultColor = kAir;
        return wave;
    }
    // The first row of a column that is painted, or the height when none is.
    static int PaintedFrom(const engine::Texture2D& texture, int column) {
        // Walks down from the top while the pixels are air. With water in rows 0 to 4 and air in
        // rows 5 to 9 it stops at 5; a column of air alone gives 0, and one with water in its top
        // row gives 10.
        int row = texture.height();
        while (row > 0 && texture.get_pixel(column, row - 1) == kAir) {
            --row;
        }
        return row;
    }

    // Owns the world and with it the objects the pointers below refer to, so they are valid only
    // as long as the fixture lives.
    engine::TestHost host;
    engine::GameObject* tilting = nullptr;
    engine::GameObject* image_object = nullptr;
    engine::ui::RawImage* image = nullptr;
};

TEST_F(RawImageWaterWaveTest, AFlatWavePaintsAboveHalfTheHeight) {
    RawImageWaterWave& wave = AddWave();
    // Without wave height the level is the same in all columns: half of 10 rows, so rows 0 to 4
    // keep the water.
    wave.waveHeightParame = 0.0f;
    host.step(3);
    const auto& shown = wave.Texture();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(image->texture(), shown->name());
    for (int column = 0; column < 8; ++column) {
        EXPECT_EQ(PaintedFrom(*shown, column), 5) << "column " << column;
        EXPECT_EQ(shown->get_pixel(column, 4), kWater);
    }
    // One upload when copied, one a frame after.
    EXPECT_EQ(shown->uploads(), 1 + 3);
    // The picture the image had is left as it was.
    EXPECT_EQ(host.world().system<engine::Textures>().find("water")->get_pixel(0, 9), kWater);
}

TEST_F(RawImageWaterWaveTest, TheWaveMovesWithTimeWithinItsHeight) {
    RawImageWaterWave& wave = AddWave();
    wave.waveHeightParame = 0.2f;
    wave.speed = 3.0f;
    bool moved = false;
    host.step();
    // Column 0 is followed over 60 frames, one second. A level may stay in the same row for
    // several frames, so it is enough that it differs from the first one once.
    const int first = PaintedFrom(*wave.Texture(), 0);
    for (int frame = 0; frame < 60; ++frame) {
        host.step();
        for (int column = 0; column < 8; ++column) {
            const int row = PaintedFrom(*wave.Texture(), column);
            EXPECT_GE(row, 3);  // floor((0.5 - 0.2) x 10)
            // The upper limit follows in the same way: (0.5 + 0.2) x 10 = 7.
            EXPECT_LE(row, 7);
        }
        moved = moved || PaintedFrom(*wave.Texture(), 0) != first;
    }
    EXPECT_TRUE(moved);
}

TEST_F(RawImageWaterWaveTest, LevelsAreClampedToThePicture) {
    // The function needs no component, so the limits are tested with plain numbers. An ordinary
    // level of 0.9 in 10 rows gives 9. The result may also be 10, one past the last row, for a
    // column with no air, and 0 for one with no water.
    EXPECT_EQ(RawImageWaterWave::LevelRow(0.9f, 0.5f, 0.0f, 0.0f, 0, 8, 10, 0.0f), 9);
    EXPECT_EQ(RawImageWaterWave::LevelRow(1.0f, 0.5f, 1.5708f, 0.0f, 8, 8, 10, 0.0f), 10);
    EXPECT_EQ(RawImageWaterWave::LevelRow(0.0f, 0.5f, 0.0f, 1.0f, 0, 8, 10, 4.7124f), 0);
}

TEST_F(RawImageWaterWaveTest, StaysLevelWhileTheGrandparentTilts) {
    AddWave();
    // The tilt is two levels up, with an untilted holder between. The image turns by 340 degrees,
    // and 20 + 340 = 360 leaves it level on the screen.
    tilting->transform().set_local_euler_angles({0.0f, 0.0f, 20.0f});
    host.step();
    EXPECT_NEAR(image_object->transform().local_euler_angles().z, 340.0f, 1e-3f);
}

TEST_F(RawImageWaterWaveTest, APictureThatCannotBeReadTurnsTheWaveOff) {
    // Set before the wave is added, so the wave meets the unreadable picture at its start. It then
    // makes no copy and leaves the image's texture name alone.
    image->set_texture("no such picture");
    RawImageWaterWave& wave = AddWave();
    host.step(2);
    EXPECT_FALSE(wave.enabled());
    EXPECT_EQ(wave.Texture(), nullptr);
    EXPECT_EQ(image->texture(), "no such picture");
}

TEST(mywater, BuildsALineAndQuadsThatRollAtEveryPhysicsStep) {
    engine::TestHost host;
    engine::GameObject& water = host.world().create_object("Water");
    water.transform().set_position({1.0f, 2.0f, 0.0f});
    auto& surface = water.add_component<mywater>();
    surface.linenumber = 5;
    surface.linewidth = 0.2f;
    // With a phase step of 1 the phase of point i is simply i, which keeps the expected heights
    // below short.
    surface.A = 0.5f;
    surface.phaseStep = 1.0f;
    surface.speed = 2.0f;
    surface.bottom = 3.0f;
    for (int i = 0; i < 6; ++i) {
        surface.materials.push_back(std::make_shared<engine::Material>("m"));
    }
    surface.color = {255, 0, 0, 255};
    host.step();

    const auto* line = water.get_component<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->position_count(), 5);
    EXPECT_EQ(line->start_width(), 0.2f);
    // The points lie one unit apart starting at the object's position, so point 3 is at x = 1 + 3.
    // They are still flat here, as no physics step has run.
    EXPECT_EQ(line->positions()[3], engine::Vec3(4.0f, 2.0f, 0.0f));
    // A quad fills the gap between two neighbouring points, so 5 points give 4 quads.
    ASSERT_EQ(surface.Quads().size(), 4u);
    EXPECT_EQ(surface.Quads()[0]->color(), engine::Vec4(1.0f, 0.0f, 0.0f, 1.0f));

    // The first physics step, at 0.02 s of game time, comes in the frame at 2/60 s.
    host.step(2);
    const float t = 0.02f;
    for (int i = 0; i < 5; ++i) {
        // The wave runs with game time at speed 2. Point 0 is at 2 + 0.5 x sin(-0.04), about 1.98,
        // and point 1 at 2 + 0.5 x sin(0.96), about 2.41.
        const float height = 0.5f * std::sin(static_cast<float>(i) - t * 2.0f);
        EXPECT_NEAR(line->positions()[i].y, 2.0f + height, 1e-5f) << "point " << i;
    }
    // Quad 1 spans points 1 and 2, so x runs from 2 to 3. Its upper edge follows the line while
    // its lower edge stays at 2 - 3 = -1. The vertices are local to the quad's object and have to
    // be transformed before they are compared.
    const engine::Mesh& quad = surface.Quads()[1]->mesh();
    const engine::Vec3 world_upper_left =
        surface.Quads()[1]->transform().transform_point(quad.vertices[0]);
    const engine::Vec3 world_lower_right =
        surface.Quads()[1]->transform().transform_point(quad.vertices[3]);
    EXPECT_NEAR(world_upper_left.x, 2.0f, 1e-5f);
    EXPECT_NEAR(world_upper_left.y, line->positions()[1].y, 1e-5f);
    EXPECT_NEAR(world_lower_right.x, 3.0f, 1e-5f);
    EXPECT_NEAR(world_lower_right.y, -1.0f, 1e-5f);
    // The two triangles share the diagonal from vertex 0 to vertex 3, and the order of the indices
    // decides which way they face.
    EXPECT_EQ(quad.triangles, (std::vector<std::uint32_t>{0, 1, 3, 3, 2, 0}));
}

TEST(mywater, WithoutSixMaterialsItStillBuildsAndSaysSo) {
    engine::TestHost host;
    // The material list stays empty. The surface is built all the same, with 3 points and 2 quads,
    // and the shortage shows up only in the log.
    auto& surface = host.world().create_object("Water").add_component<mywater>();
    surface.linenumber = 3;
    host.step();
    EXPECT_EQ(surface.Quads().size(), 2u);
    bool warned = false;
    for (const auto& record : host.log().records) {
        warned = warned || record.message.find("fewer than six materials") != std::string::npos;
    }
    EXPECT_TRUE(warned);
}

}  // namespace
