#include "water/water_surface.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr float kW = 106.0f;
constexpr float kH = 65.0f;
constexpr float kMax = 280.0f;

float Radians(float degrees) {
    return degrees / 180.0f * std::numbers::pi_v<float>;
}

// The water area under the surface: a trapezoid, or a triangle against one wall.
float Area(const SurfaceQuad& q) {
    const float bottom = q.rightBottom.x - q.leftBottom.x;
    return bottom * (q.leftTop.y + q.rightTop.y) / 2.0f;
}

bool Finite(const SurfaceQuad& q) {
    for (const glm::vec2& p : {q.leftBottom, q.leftTop, q.rightBottom, q.rightTop}) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            return false;
        }
    }
    return true;
}

struct SurfaceCase {
    float degrees;
    float height;
    bool capped;  // the high edge reaches the cap
};

class SurfaceTable : public ::testing::TestWithParam<SurfaceCase> {};

TEST_P(SurfaceTable, KeepsTheAreaCapsTheHighEdgeAndStaysFinite) {
    const SurfaceCase c = GetParam();
    const SurfaceQuad q = WaterSurface::Level(kW, c.height, kMax, Radians(c.degrees));
    ASSERT_TRUE(Finite(q));
    EXPECT_LE(std::max(q.leftTop.y, q.rightTop.y), kMax + 1e-3f);
    EXPECT_GE(std::min(q.leftTop.y, q.rightTop.y), -1e-3f);
    if (!c.capped) {
        EXPECT_NEAR(Area(q), kW * c.height, kW * c.height * 1e-3f + 1e-3f);
    } else {
        EXPECT_FLOAT_EQ(std::max(q.leftTop.y, q.rightTop.y), kMax);
        EXPECT_LT(Area(q), kW * c.height);
    }
}

INSTANTIATE_TEST_SUITE_P(
    WaterSurface, SurfaceTable,
    ::testing::Values(SurfaceCase{0.0f, kH, false},      // flat at h
                      SurfaceCase{20.0f, kH, false},     // trapezoid, left edge higher
                      SurfaceCase{-20.0f, kH, false},    // trapezoid, right edge higher
                      SurfaceCase{66.9487f, kH, false},  // triangle against the left wall
                      SurfaceCase{-66.9487f, kH, false}, SurfaceCase{75.0f, kH, false},
                      SurfaceCase{87.5f, kH, true},  // steep: the wall edge is capped
                      SurfaceCase{-87.5f, kH, true},
                      SurfaceCase{90.0f, kH, true},  // tan at 90 degrees: still finite
                      SurfaceCase{-90.0f, kH, true},
                      SurfaceCase{84.5f, 0.0f, false},  // nothing left: a flat empty quad
                      SurfaceCase{30.0f, 1.0f, false}));

TEST(WaterSurface, FlatSurfaceAndRegimeCorners) {
    const SurfaceQuad flat = WaterSurface::Level(kW, kH, kMax, 0.0f);
    EXPECT_EQ(flat.leftTop, glm::vec2(0.0f, kH));
    EXPECT_EQ(flat.rightTop, glm::vec2(kW, kH));
    EXPECT_EQ(flat.rightBottom, glm::vec2(kW, 0.0f));

    // Steep to the left: the water is a triangle against the left wall, its bottom shorter
    // than the layer.
    const SurfaceQuad left = WaterSurface::Level(kW, kH, kMax, Radians(75.0f));
    EXPECT_EQ(left.rightTop, left.rightBottom);
    EXPECT_LT(left.rightBottom.x, kW);
    // And to the right, mirrored.
    const SurfaceQuad right = WaterSurface::Level(kW, kH, kMax, Radians(-75.0f));
    EXPECT_EQ(right.leftTop, right.leftBottom);
    EXPECT_NEAR(right.leftBottom.x, kW - left.rightBottom.x, 1e-3f);
}

TEST(WaterSurface, NegativeHeightAndBadAnglesGiveAnEmptyQuad) {
    for (const float theta : {0.5f, NAN, INFINITY}) {
        const SurfaceQuad q = WaterSurface::Level(kW, -3.0f, kMax, theta);
        EXPECT_TRUE(Finite(q));
        EXPECT_FLOAT_EQ(Area(q), 0.0f);
    }
    EXPECT_TRUE(Finite(WaterSurface::Level(kW, kH, kMax, NAN)));
}

TEST(WaterSurface, TiltsAndSignedAngles) {
    EXPECT_FLOAT_EQ(WaterSurface::PourTilt(3).approach, 66.9487f);
    EXPECT_FLOAT_EQ(WaterSurface::PourTilt(3).pour, 75.0f);
    EXPECT_FLOAT_EQ(WaterSurface::PourTilt(0).approach, 84.5f);
    EXPECT_FLOAT_EQ(WaterSurface::PourTilt(0).pour, 90.0f);
    EXPECT_FLOAT_EQ(WaterSurface::PourTilt(4).pour, 0.0f);
    EXPECT_FLOAT_EQ(WaterSurface::TiltRadians(270.0f), Radians(-90.0f));
    EXPECT_FLOAT_EQ(WaterSurface::TiltRadians(90.0f), Radians(90.0f));
}

TEST(WaterSurface, ClipToBoxKeepsWhatIsInsideTheGlass) {
    using P = std::vector<glm::vec2>;
    const glm::vec2 lo{-7.0f, -10.0f};
    const glm::vec2 hi{93.0f, 90.0f};
    // Inside: unchanged.
    const P flat = {{0, 65}, {86, 65}, {86, 0}, {0, 0}};
    EXPECT_EQ(WaterSurface::ClipToBox(flat, lo, hi), flat);
    // A high left edge through the top: cut there, a corner more.
    const P steep = {{0, 130}, {86, 0}, {86, 0}, {0, 0}};
    const P cut = WaterSurface::ClipToBox(steep, lo, hi);
    ASSERT_EQ(cut.size(), 5u);
    for (const glm::vec2& p : cut) {
        EXPECT_LE(p.y, hi.y + 1e-4f);
    }
    EXPECT_TRUE(std::any_of(cut.begin(), cut.end(), [&](glm::vec2 p) {
        return std::abs(p.y - hi.y) < 1e-3f && std::abs(p.x - 86.0f * 40.0f / 130.0f) < 1e-3f;
    }));
    // Wholly outside: nothing.
    EXPECT_TRUE(WaterSurface::ClipToBox({{0, 100}, {10, 100}, {10, 120}}, lo, hi).empty());
}

}  // namespace
