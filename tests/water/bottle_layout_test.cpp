#include "water/bottle_layout.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct LayoutCase {
    int count;
    int top;
    int bottom;
    std::vector<float> top_x;  // empty: not checked
    float top_y;
    std::vector<float> bottom_x;
    float bottom_y;
};

class BottleLayoutTest : public testing::TestWithParam<LayoutCase> {};

// Bottles of width 100 and height 200: the rows' spacing v is (700 - 400) / 3 = 100.
TEST_P(BottleLayoutTest, PlacesRowsEvenly) {
    const LayoutCase& c = GetParam();
    const BottleLayout::Rows rows = BottleLayout::RowsFor(c.count);
    EXPECT_EQ(rows.top, c.top);
    EXPECT_EQ(rows.bottom, c.bottom);

    const std::vector<glm::vec3> at = BottleLayout::Positions(c.count, {100.0f, 200.0f});
    ASSERT_EQ(at.size(), static_cast<std::size_t>(c.top + c.bottom));
    for (int j = 0; j < c.top; ++j) {
        EXPECT_FLOAT_EQ(at[j].y, c.top_y) << j;
        EXPECT_FLOAT_EQ(at[j].z, 0.0f);
        if (!c.top_x.empty()) {
            EXPECT_NEAR(at[j].x, c.top_x[j], 1e-3) << j;
        }
    }
    for (int j = 0; j < c.bottom; ++j) {
        EXPECT_FLOAT_EQ(at[c.top + j].y, c.bottom_y) << j;
        if (!c.bottom_x.empty()) {
            EXPECT_NEAR(at[c.top + j].x, c.bottom_x[j], 1e-3) << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, BottleLayoutTest,
    testing::Values(
        LayoutCase{1, 1, 0, {0.0f}, 100.0f, {}, 0.0f},
        LayoutCase{2, 2, 0, {-136.667f, 136.667f}, 100.0f, {}, 0.0f},
        // Up to five in one row at half the bottle height.
        LayoutCase{5, 5, 0, {-273.333f, -136.667f, 0.0f, 136.667f, 273.333f}, 100.0f, {}, 0.0f},
        // Two rows: the top at H/2 - v, the bottom at H/2 - 2v - h - 30.
        LayoutCase{6, 3, 3, {-205.0f, 0.0f, 205.0f}, 250.0f, {-205.0f, 0.0f, 205.0f}, -80.0f},
        // An odd count puts the extra bottle in the top row.
        LayoutCase{
            7, 4, 3, {-246.0f, -82.0f, 82.0f, 246.0f}, 250.0f, {-205.0f, 0.0f, 205.0f}, -80.0f},
        LayoutCase{11, 6, 5, {}, 250.0f, {}, -80.0f},
        LayoutCase{12,
                   6,
                   6,
                   {-292.857f, -175.714f, -58.571f, 58.571f, 175.714f, 292.857f},
                   250.0f,
                   {},
                   -80.0f},
        // No bottle at all for nothing, or for more than twelve.
        LayoutCase{0, 0, 0, {}, 0.0f, {}, 0.0f}, LayoutCase{13, 0, 0, {}, 0.0f, {}, 0.0f}),
    [](const testing::TestParamInfo<LayoutCase>& param_info) {
        return "Count" + std::to_string(param_info.param.count);
    });

}  // namespace
