/*
 * Calls ease_value directly, with no world or clock. One test holds every curve to exact end
 * values and to clamping, one compares chosen curves with worked values, and one samples curves
 * through range_of to see which of them leave the range 0 to 1. The tests share no mutable state,
 * so they can run in any order.
 */
#include "engine/tween/ease.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Right only while InOutBounce is the last enumerator and the values run from 0 without gaps. A
// curve added after it would be left out of the loop below.
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(ease_value(ease, 0.0), 0.0);
        EXPECT_EQ(ease_value(ease, 1.0), 1.0);
        // Out of range is clamped.
        EXPECT_EQ(ease_value(ease, -0.5), 0.0);
        EXPECT_EQ(ease_value(ease, 1.5), 1.0);
    }
}

TEST(EaseTest, CurvesAtChosenPoints) {
    // OutBounce at 0.5 is on its second arc: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.015625 +
    // 0.75 = 0.765625.
    const std::vector<std::tuple<Ease, double, double>> cases = {
        {Ease::Linear, 0.3, 0.3},
        {Ease::InQuad, 0.5, 0.25},
        {Ease::OutQuad, 0.5, 0.75},
        {Ease::InOutQuad, 0.25, 0.125},
        {Ease::InCubic, 0.5, 0.125},
        {Ease::OutCubic, 0.5, 0.875},
        {Ease::InQuart, 0.5, 0.0625},
        {Ease::OutQuint, 0.5, 1.0 - 0.03125},
        {Ease::OutSine, 0.5, std::sin(3.14159265358979 / 4.0)},
        {Ease::InExpo, 0.5, std::pow(2.0, -5.0)},
        {Ease::OutCirc, 0.5, std::sqrt(0.75)},
        {Ease::OutBounce, 0.5, 0.765625},
        // Every in-out curve is half way at half time.
        {Ease::InOutSine, 0.5, 0.5},
        {Ease::InOutCubic, 0.5, 0.5},
        {Ease::InOutQuart, 0.5, 0.5},
        {Ease::InOutQuint, 0.5, 0.5},
        {Ease::InOutExpo, 0.5, 0.5},
        {Ease::InOutCirc, 0.5, 0.5},
        {Ease::InOutElastic, 0.5, 0.5},
        {Ease::InOutBack, 0.5, 0.5},
        {Ease::InOutBounce, 0.5, 0.5},
    };
    for (const auto& [ease, t, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_NEAR(ease_value(ease, t), expected, 1e-9);
    }
}

// The lowest and highest value over the open interval (0, 1).
std::pair<double, double> range_of(Ease ease) {
    // The limits start swapped, so samples inside the unit range pull both inwards, while an
    // overshoot shows as low < 0 or high > 1.
    double low = 1.0;
    double high = 0.0;
    for (int i = 1; i < 1000; ++i) {
        const double v = ease_value(ease, i / 1000.0);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    return {low, high};
}

TEST(EaseTest, OvershootingCurvesLeaveTheUnitRangeAndOthersStayInside) {
    EXPECT_LT(range_of(Ease::InBack).first, -0.05);
    EXPECT_GT(range_of(Ease::OutBack).second, 1.05);
    EXPECT_LT(range_of(Ease::InElastic).first, -0.05);
    EXPECT_GT(range_of(Ease::OutElastic).second, 1.05);
    for (Ease ease : {Ease::OutBounce, Ease::InBounce, Ease::InOutQuad, Ease::OutExpo}) {
        const auto [low, high] = range_of(ease);
        EXPECT_GE(low, 0.0);
        EXPECT_LE(high, 1.0);
    }
    // Bounce touches the end between bounces, and settles on it.
    EXPECT_NEAR(ease_value(Ease::OutBounce, 1.0 / 2.75), 1.0, 1e-9);
    // The last arc gives about 0.9993 here, so the tolerance has to be wider than at the touch
    // point.
    EXPECT_NEAR(ease_value(Ease::OutBounce, 0.999), 1.0, 1e-3);
}

}  // namespace
}  // namespace engine
