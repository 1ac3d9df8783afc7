#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_fixture.hpp"
#include "puzzle/content/declined_video_share.hpp"

namespace {

struct DeclineCase {
    std::string name;
    std::vector<bool> locked;
    std::vector<AutoplayBasket> baskets;
    double share;
};

// Two open 3x3x3 drawers and a 3x3x2 one behind a video; stars count items.
TEST(DeclinedVideoShare, CountsTheItemsAPlayerWithoutTheVideoCanPlace) {
    const BoxTemplateData open_a = DrawerShape(3, 3, 3, 0.33f);
    const BoxTemplateData open_b = DrawerShape(3, 3, 3, 0.33f);
    const BoxTemplateData video = DrawerShape(3, 3, 2, 0.33f);
    const std::vector<const BoxTemplateData*> drawers = {&open_a, &open_b, &video};
    const std::vector<AutoplayBasket> mixed = {{ItemSizeData(1, 1, 2), 17},
                                               {ItemSizeData(1, 1, 1), 38}};
    const std::vector<DeclineCase> cases = {
        {"nothing locked", {false, false, false}, mixed, 1.0},
        // Tall items first leave one cell over most columns: 17 + 20 of 55 (67 %). Single
        // cells spread over both drawers leave no column for a tall item either: 38 of 55.
        // Filling one drawer with single cells, then the next, keeps seven columns whole for
        // tall items: 27 + 11 + 7 of 55.
        {"smallest first, drawer by drawer", {false, false, true}, mixed, 45.0 / 55.0},
        // With only tall items, the open drawers' 18 columns hold one each.
        {"tall items only", {false, false, true}, {{ItemSizeData(1, 1, 2), 36}}, 0.5},
    };
    for (const DeclineCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(DeclinedVideoShare(drawers, c.locked, c.baskets, {}), c.share, 1e-9);
    }
}

}  // namespace
