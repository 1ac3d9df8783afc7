#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_fixture.hpp"
#include "puzzle/content/difficulty_curve.hpp"
#include "puzzle/content/stuck_measure.hpp"

namespace {

struct MeasureCase {
    std::string name;
    std::vector<BoxTemplateData> drawers;
    std::vector<AutoplayBasket> baskets;
    // The share of plays that get stuck lies in [least, most].
    int least;
    int most;
};

TEST(StuckMeasure, TellsLevelsThatCannotGoWrongFromOnesThatMust) {
    const std::vector<MeasureCase> cases = {
        // Single cells fit wherever a cell is free.
        {"single cells", {DrawerShape(3, 3, 2, 0.33f)}, {{ItemSizeData(1, 1, 1), 18}}, 0, 0},
        // Bottles as tall as the drawer fill whole columns in any order.
        {"bottles in two drawers",
         {DrawerShape(3, 3, 2, 0.33f), DrawerShape(4, 3, 2, 0.33f)},
         {{ItemSizeData(1, 1, 2), 10}, {ItemSizeData(1, 1, 2), 11}},
         0,
         0},
        // Only one 2x2x2 item fits a 3x3 floor: every play is stuck.
        {"too large",
         {DrawerShape(3, 3, 2, 0.33f)},
         {{ItemSizeData(2, 2, 2), 2}, {ItemSizeData(1, 1, 1), 2}},
         kStuckPlays,
         kStuckPlays},
        // Stroked in layer by layer from the walls, sixteen single cells leave one whole layer
        // for eight butter blocks, and eight blocks leave one for the single cells.
        {"whole layers left",
         {DrawerShape(4, 4, 2, 0.33f)},
         {{ItemSizeData(2, 1, 1), 8}, {ItemSizeData(1, 1, 1), 16}},
         0,
         0},
        // Fourteen single cells fill the floor and five cells of the top layer of a 3x3 drawer:
        // where they leave two pairs side by side, two butter blocks go in; where not, stuck.
        {"what is left decides",
         {DrawerShape(3, 3, 2, 0.33f)},
         {{ItemSizeData(2, 1, 1), 2}, {ItemSizeData(1, 1, 1), 14}},
         1,
         kStuckPlays - 1},
    };
    for (const MeasureCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<const BoxTemplateData*> drawers;
        for (const BoxTemplateData& d : c.drawers) {
            drawers.push_back(&d);
        }
        const StuckShare share = MeasureStuckShare(drawers, c.baskets, {});
        EXPECT_EQ(share.Plays, kStuckPlays);
        EXPECT_GE(share.Stuck, c.least);
        EXPECT_LE(share.Stuck, c.most);
        // Seeded: the same layout measures the same every time.
        EXPECT_EQ(MeasureStuckShare(drawers, c.baskets, {}).Stuck, share.Stuck);
    }
}

struct CurveCase {
    std::string name;
    std::vector<int> stuck;  // of 200, by level
    std::vector<std::pair<int, int>> bonus;
    std::string failure;  // empty: keeps to the curve
};

TEST(DifficultyCurve, HoldsEachBandItsRiseAndTheBonusLevels) {
    const auto shares = [](const std::vector<int>& stuck) {
        std::vector<StuckShare> result;
        for (const int s : stuck) {
            result.push_back({s, 200});
        }
        return result;
    };
    const std::vector<int> gentle = {0, 0, 0, 20, 20, 20, 20, 20, 20, 20, 50, 60, 60};
    std::vector<int> first_stuck = gentle;
    first_stuck[2] = 1;
    std::vector<int> over_band = gentle;
    over_band[4] = 21;
    std::vector<int> steep = gentle;
    steep[11] = 20;
    steep[12] = 52;  // 26 %, 16 points above level 12
    const std::vector<CurveCase> cases = {
        {"gentle", gentle, {{5, 20}, {12, 60}}, ""},
        // A band starts afresh: level 11 may be 25 points above level 10.
        {"band start", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50}, {}, ""},
        {"first levels", first_stuck, {}, "fridge level 3 is stuck 1 of 200"},
        {"band limit", over_band, {}, "above the 10 % allowed for levels 4-10"},
        {"rise", steep, {}, "more than 15 points above level 12"},
        {"bonus", gentle, {{5, 21}}, "the bonus level for level 5 is stuck 21 of 200"},
        {"bonus without level", gentle, {{40, 0}}, "no level to compare with"},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<int, StuckShare>> bonus;
        for (const auto& [number, stuck] : c.bonus) {
            bonus.emplace_back(number, StuckShare{stuck, 200});
        }
        const auto failure = CheckDifficultyCurve(shares(c.stuck), bonus);
        if (c.failure.empty()) {
            EXPECT_FALSE(failure) << *failure;
        } else {
            ASSERT_TRUE(failure);
            EXPECT_NE(failure->find(c.failure), std::string::npos) << *failure;
        }
    }
}

}  // namespace
