#include "engine/paint/paint_surface.hpp"

#include <cmath>
#include <cstddef>
#include <numbers>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/random.hpp"

namespace engine {
namespace {

// 200 x 200 texels over a 2 x 2 rectangle in the x/z plane, centred on the origin.
PaintSurfaceLayout floor_layout() {
    PaintSurfaceLayout layout;
    layout.width = 200;
    layout.height = 200;
    layout.size = {2.0f, 2.0f};
    return layout;
}

double cleaned_share(const PaintSurface& surface) {
    return 1.0 - surface.unpainted_share();
}

TEST(PaintSurfaceTest, StartsDirty) {
    PaintSurface surface(floor_layout());
    EXPECT_EQ(surface.texel_count(), 40000u);
    EXPECT_EQ(surface.unpainted_share(), 1.0f);
    EXPECT_TRUE(surface.texel_dirty(0, 0));
    EXPECT_FALSE(surface.texel_dirty(200, 0));
    EXPECT_FALSE(surface.texel_dirty(-1, 5));
}

TEST(PaintSurfaceTest, ClearsTheDiscWhereTheSphereCutsThePlane) {
    constexpr double kPi = std::numbers::pi;
    struct Case {
        glm::vec3 center;
        float radius;
        double expected_share;  // of the 4-unit area
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 0.5f, kPi * 0.25 / 4},
        // Above the plane by 0.3: the cut is a disc of radius 0.4.
        {{0.2f, 0.3f, -0.1f}, 0.5f, kPi * 0.16 / 4},
        {{0.0f, -0.3f, 0.0f}, 0.5f, kPi * 0.16 / 4},
        // At a corner only a quarter lies on the surface; at an edge, half.
        {{1.0f, 0.0f, 1.0f}, 0.5f, kPi * 0.25 / 4 / 4},
        {{-1.0f, 0.0f, 0.2f}, 0.5f, kPi * 0.25 / 4 / 2},
        // Beyond the plane by more than the radius, or wholly off the rectangle: nothing.
        {{0.0f, 0.51f, 0.0f}, 0.5f, 0.0},
        {{0.0f, -0.51f, 0.0f}, 0.5f, 0.0},
        {{1.6f, 0.0f, 0.0f}, 0.5f, 0.0},
        // Covering the whole rectangle: everything.
        {{0.0f, 0.0f, 0.0f}, 1.5f, 1.0},
    };
    for (const auto& c : cases) {
        PaintSurface surface(floor_layout());
        const std::size_t cleaned = surface.paint_sphere(c.center, c.radius);
        EXPECT_NEAR(cleaned_share(surface), c.expected_share, 0.002)
            << c.center.x << "," << c.center.y << "," << c.center.z;
        EXPECT_EQ(cleaned, surface.texel_count() - surface.dirty_count());
    }
}

TEST(PaintSurfaceTest, ClearsExactlyTheTexelsWhoseCentreIsInside) {
    // Compared against a plain scan of every texel centre, on a tilted, offset rectangle, so a
    // bounding box cut too tight would show.
    PaintSurfaceLayout layout;
    layout.width = 64;
    layout.height = 48;
    layout.size = {3.0f, 1.5f};
    layout.center = {0.5f, -1.0f, 2.0f};
    layout.axis_u = glm::normalize(glm::vec3{1.0f, 1.0f, 0.0f});
    layout.axis_v = {0.0f, 0.0f, 1.0f};
    RandomGenerator random(11);
    for (int stroke = 0; stroke < 20; ++stroke) {
        PaintSurface surface(layout);
        const glm::vec3 center =
            layout.center + random.inside_unit_sphere() * glm::vec3{2.0f, 1.0f, 1.5f};
        const float radius = random.range(0.05f, 1.0f);
        surface.paint_sphere(center, radius);
        for (int y = 0; y < layout.height; ++y) {
            for (int x = 0; x < layout.width; ++x) {
                const glm::vec3 d = surface.texel_center(x, y) - center;
                const float gap = glm::dot(d, d) - radius * radius;
                if (std::abs(gap) < 1e-4f) {
                    continue;  // on the boundary: either answer is right
                }
                ASSERT_EQ(surface.texel_dirty(x, y), gap > 0.0f)
                    << "stroke " << stroke << " texel " << x << "," << y;
            }
        }
    }
}

TEST(PaintSurfaceTest, ShareOnlyFallsAndTheCountStaysExact) {
    PaintSurface surface(floor_layout());
    RandomGenerator random(5);
    float last = surface.unpainted_share();
    std::size_t cleaned_total = 0;
    for (int stroke = 0; stroke < 300; ++stroke) {
        const glm::vec3 center{random.range(-1.2f, 1.2f), random.range(-0.2f, 0.2f),
                               random.range(-1.2f, 1.2f)};
        cleaned_total +=
            surface.paint_sphere(center, random.range(0.02f, 0.3f), random.range(0.2f, 1.0f));
        const float share = surface.unpainted_share();
        ASSERT_LE(share, last);
        last = share;
    }
    std::size_t dirty = 0;
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            dirty += surface.texel_dirty(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(surface.dirty_count(), dirty);
    EXPECT_EQ(cleaned_total, surface.texel_count() - dirty);
    EXPECT_LT(last, 1.0f);

    surface.paint_sphere({0.0f, 0.0f, 0.0f}, 2.0f);
    EXPECT_EQ(surface.unpainted_share(), 0.0f);
    EXPECT_EQ(surface.dirty_count(), 0u);
    surface.reset();
    EXPECT_EQ(surface.unpainted_share(), 1.0f);
}

TEST(PaintSurfaceTest, PartialStrengthNeedsSeveralPasses) {
    PaintSurface surface(floor_layout());
    const glm::vec3 center{0.0f};
    surface.paint_sphere(center, 0.1f, 0.5f);
    EXPECT_EQ(surface.unpainted_share(), 1.0f);
    EXPECT_NEAR(surface.texel_dirt(100, 100), 0.5f, 0.01f);
    surface.paint_sphere(center, 0.1f, 0.5f);
    EXPECT_FALSE(surface.texel_dirty(100, 100));
    EXPECT_LT(surface.unpainted_share(), 1.0f);

    // A faint stroke still wipes a little; no strength, no radius or a NaN wipe nothing.
    surface.reset();
    surface.paint_sphere(center, 0.1f, 0.0001f);
    EXPECT_LT(surface.texel_dirt(100, 100), 1.0f);
    surface.reset();
    surface.paint_sphere(center, 0.1f, 0.0f);
    surface.paint_sphere(center, 0.0f);
    surface.paint_sphere({NAN, 0.0f, 0.0f}, 0.5f);
    EXPECT_EQ(surface.texel_dirt(100, 100), 1.0f);
}

TEST(PaintSurfaceTest, PlaneAxesCanBeChosen) {
    // A wall: the local x/y plane, facing z.
    PaintSurfaceLayout layout = floor_layout();
    layout.axis_v = {0.0f, 1.0f, 0.0f};
    PaintSurface wall(layout);
    EXPECT_EQ(wall.paint_sphere({0.0f, 0.0f, 0.6f}, 0.5f), 0u);
    EXPECT_GT(wall.paint_sphere({0.0f, 0.6f, 0.0f}, 0.2f), 0u);
    // Texel y runs along the second axis.
    EXPECT_FALSE(wall.texel_dirty(100, 160));
    EXPECT_TRUE(wall.texel_dirty(160, 100));
}

TEST(PaintSurfaceTest, AnEmptyGridReportsNoDirt) {
    PaintSurfaceLayout layout;
    layout.width = 0;
    PaintSurface surface(layout);
    EXPECT_EQ(surface.texel_count(), 0u);
    EXPECT_EQ(surface.unpainted_share(), 0.0f);
    EXPECT_EQ(surface.paint_sphere({0.0f, 0.0f, 0.0f}, 1.0f), 0u);
}

}  // namespace
}  // namespace engine
