/*
 * Pins the edge behaviour of the range and polar types: inclusive ends, culture-dependent parsing,
 * a comparer that serves an unordered set as both hash and equality, and the two ways of measuring
 * an angle.
 */
#include "framework/random/ranges.hpp"

#include <stdexcept>
#include <unordered_set>

#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"
#include "engine/time/date_time.hpp"

namespace {

TEST(RangesTest, IntRangeIncludesBothEnds) {
    const IntRange range{2, 5};
    EXPECT_TRUE(range.In(2));
    EXPECT_TRUE(range.In(5));
    EXPECT_FALSE(range.In(1));
    EXPECT_FALSE(range.In(6));
}

TEST(RangesTest, FloatRangeParsesInTheCurrentCulture) {
    engine::TestHost host;
    EXPECT_EQ(FloatRange::Parse("1.5-3"), (FloatRange{1.5f, 3.0f}));
    // Spaces around the numbers and anything after the second one are ignored.
    EXPECT_EQ(FloatRange::Parse(" 2 - 4 -9"), (FloatRange{2.0f, 4.0f}));
    for (const char* bad : {"2", "", "a-3", "1.5-", "1,5-3"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(FloatRange::Parse(bad), std::invalid_argument);
    }
    engine::Culture::set_current(*engine::Culture::named("de-DE"));
    EXPECT_EQ(FloatRange::Parse("1,5-3"), (FloatRange{1.5f, 3.0f}));
}

TEST(RangesTest, FloatRangeCompareLooksAtMinOnlyAndHashesConsistently) {
    const FloatRangeCompare compare;
    const FloatRange a{1.0f, 2.0f};
    // Min is 0.00005 off and max is 7 off, yet the two count as equal; a min 0.001 off does not.
    const FloatRange b{1.00005f, 9.0f};
    EXPECT_TRUE(compare.Equals(a, b));
    EXPECT_FALSE(compare.Equals(a, FloatRange{1.001f, 2.0f}));
    EXPECT_EQ(compare.GetHashCode(a), compare.GetHashCode(b));

    std::unordered_set<FloatRange, FloatRangeCompare, FloatRangeCompare> set;
    // A set finds b through a only when both the hash and the equality agree.
    set.insert(a);
    EXPECT_EQ(set.count(b), 1u);
}

TEST(RangesTest, PolarAnglesRunFromXCounterClockwiseOrFromYClockwise) {
    const Polar up({0.0f, 0.0f}, 2.0f, 90.0f);
    EXPECT_NEAR(up.ToVector2().x, 0.0f, 1e-5f);
    EXPECT_NEAR(up.ToVector2().y, 2.0f, 1e-5f);
    EXPECT_NEAR(up.ToVector2Start().x, 2.0f, 1e-5f);
    EXPECT_NEAR(up.ToVector2Start().y, 0.0f, 1e-5f);

    // The point lies 3 straight below the centre, hence radius 3 and angle -90; converting back
    // adds the centre, 1 - 3 = -2.
    const Polar fromPoint({1.0f, 1.0f}, glm::vec2(1.0f, -2.0f));
    EXPECT_FLOAT_EQ(fromPoint.radius, 3.0f);
    EXPECT_NEAR(fromPoint.angle, -90.0f, 1e-4f);
    EXPECT_NEAR(fromPoint.ToVector2().y, -2.0f, 1e-5f);
}

}  // namespace
