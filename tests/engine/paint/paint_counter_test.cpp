#include "engine/paint/paint_counter.hpp"

#include <gtest/gtest.h>

#include "engine/paint/paintable_surface.hpp"
#include "engine/paint/sphere_brush.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

// A 2 x 2 floor of 100 x 100 texels on an object moved and scaled in the world.
class PaintCounterTest : public ::testing::Test {
  protected:
    PaintableSurface& MakeFloor(const char* name, Vec3 at, float scale) {
        PaintSurfaceLayout layout;
        layout.width = 100;
        layout.height = 100;
        layout.size = {2.0f, 2.0f};
        GameObject& object = world.create_object(name);
        object.transform().set_position(at);
        object.transform().set_local_scale(Vec3(scale));
        return object.add_component<PaintableSurface>(layout);
    }

    World world;
};

TEST_F(PaintCounterTest, TheRatioFallsAsTheBrushWipesInWorldSpace) {
    PaintableSurface& floor = MakeFloor("Floor", {5.0f, 1.0f, 0.0f}, 2.0f);  // 4 x 4 units
    PaintCounter& counter = world.create_object("Counter").add_component<PaintCounter>();
    counter.surfaces.emplace_back(&floor);
    SphereBrush& brush = world.create_object("Brush").add_component<SphereBrush>();
    brush.radius = 1.0f;
    EXPECT_EQ(counter.ratio(), 1.0f);

    // A ball of radius 1 on the floor's plane wipes a disc of radius 1 of its 16 square units.
    brush.paint({5.0f, 1.0f, 0.0f});
    EXPECT_NEAR(counter.ratio(), 1.0f - 3.14159f / 16.0f, 0.01f);
    float before = counter.ratio();
    for (float x = 3.5f; x <= 6.5f; x += 0.25f) {
        brush.paint({x, 1.2f, 1.0f});
        EXPECT_LE(counter.ratio(), before);
        before = counter.ratio();
    }
    brush.paint({5.0f, 3.0f, 0.0f});  // two units above the plane: out of reach
    EXPECT_EQ(counter.ratio(), before);
}

TEST_F(PaintCounterTest, CountersTogetherWeighEveryTexelAlike) {
    PaintableSurface& small = MakeFloor("Small", {0.0f, 0.0f, 0.0f}, 1.0f);
    PaintableSurface& other = MakeFloor("Other", {10.0f, 0.0f, 0.0f}, 1.0f);
    std::vector<Ref<PaintCounter>> counters;
    for (PaintableSurface* surface : {&small, &other}) {
        PaintCounter& counter = surface->game_object().add_component<PaintCounter>();
        counter.surfaces.emplace_back(surface);
        counters.emplace_back(&counter);
    }
    small.paint_sphere({0.0f, 0.0f, 0.0f}, 5.0f, 1.0f);  // all of it
    EXPECT_EQ(counters[0]->ratio(), 0.0f);
    EXPECT_FLOAT_EQ(unpainted_ratio(counters), 0.5f);

    // A surface gone counts no more; with nothing left to measure the ratio is 0.
    world.destroy_immediate(other.game_object());
    EXPECT_EQ(unpainted_ratio(counters), 0.0f);
    EXPECT_EQ(unpainted_ratio({}), 0.0f);
}

}  // namespace
}  // namespace engine
