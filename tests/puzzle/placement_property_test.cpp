/*
 * Plays random strokes and erases on random drawers and checks after each action that the grid
 * still agrees with itself and with a count kept by the test. The test keeps its own books: items
 * left and placed per basket, and the number in the drawer. ExpectConsistent compares the grid's
 * cells with its placed list in both directions, then the list with the test's number. Time and
 * the baskets carry over from action to action, while each action starts a new PlacementStroke.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "grid_fixture.hpp"
#include "puzzle/content/stroke_autoplay.hpp"
#include "puzzle/grid/box_grid_model.hpp"

namespace {

// The cells, the placed list and the counts must agree after every stroke and erase.
void ExpectConsistent(const BoxGridModel& grid, int completed, const std::string& context) {
    // Adds the seed and action to any failure reported below, which would otherwise give only a
    // line in this helper.
    SCOPED_TRACE(context);
    std::map<PlacedItemId, int> cells_named;
    for (const GridClass& cell : grid.Cells()) {
        if (cell.HasObject()) {
            ++cells_named[cell.ObjectGrid];
        }
    }
    int volume = 0;
    for (const PlacedItem& item : grid.PlacedBasketObjects()) {
        volume += item.ItemSize.Volume();
        // Every cell of the item's box names it, and nothing else does.
        for (int i = 0; i < item.ItemSize.XSize(); ++i) {
            for (int j = 0; j < item.ItemSize.YSize(); ++j) {
                for (int k = 0; k < item.ItemSize.ZSize(); ++k) {
                    const glm::ivec3 c = item.StartCoord + glm::ivec3(i, j, k);
                    ASSERT_TRUE(grid.Contains(c));
                    ASSERT_EQ(grid.Cell(c).ObjectGrid, item.Id) << DrawGrid(grid);
                }
            }
        }
        // The loop above showed that the whole box names the item; an equal count now shows that
        // no cell outside the box does. An item without cells reads as 0 here, because operator[]
        // adds the missing entry.
        ASSERT_EQ(cells_named[item.Id], item.ItemSize.Volume());
        EXPECT_EQ(item.LocalPosition, grid.FootprintCentre(item.StartCoord, item.ItemSize));
    }
    int occupied = 0;
    for (const auto& [id, count] : cells_named) {
        // The other direction: an id left behind in a cell after an erase has no entry in the
        // placed list.
        ASSERT_NE(grid.FindPlaced(id), nullptr) << "a cell names an item not in the list";
        occupied += count;
    }
    EXPECT_EQ(occupied, volume);
    EXPECT_EQ(completed, grid.ItemCount());
}

TEST(PlacementProperty, RandomStrokesAndErasesKeepCellsAndCountsConsistent) {
    for (int seed = 1; seed <= 60; ++seed) {
        // The seed decides the random choices of a run, so the seed and action named in a failure
        // let the same build repeat it.
        engine::RandomGenerator random(seed);
        // Integer ranges leave out their upper end, which the index draws below rely on. The
        // drawer is thus 2 to 6 columns by 2 to 5 rows by 1 to 4 layers.
        const BoxTemplateData shape =
            DrawerShape(random.range(2, 7), random.range(2, 6), random.range(1, 5), 0.33f);
        BoxGridModel grid(shape, {}, glm::length(kAutoplayScreen));
        const DrawerView view(grid, kAutoplayScreen / 2.0f, grid.StepLength() * 0.6f);
        const auto hit = [&view](glm::vec2 p) { return view.HitLocal(p); };

        // Three baskets of random sizes; a size may be larger than the drawer.
        struct Supply {
            ItemSizeData size;
            int left;
            int placed = 0;
        };
        // Each basket starts with 40 items, and left + placed has to stay 40 through all strokes
        // and erases.
        std::vector<Supply> baskets;
        for (int b = 0; b < 3; ++b) {
            baskets.push_back({{random.range(1, 4), random.range(1, 4), random.range(1, 4)}, 40});
        }
        int completed = 0;
        // Grows by 0 to 0.6 s per action and never goes back.
        engine::Micros now = 0;
        const auto random_point = [&] {
            // Over the drawer and a little beyond it.
            const glm::vec2 a = view.ColumnCentre({0, 0});
            const glm::vec2 b = view.ColumnCentre({grid.SizeX() - 1, grid.SizeY() - 1});
            const glm::vec2 margin(grid.StepLength());
            return glm::vec2(random.range(a.x - margin.x, b.x + margin.x),
                             random.range(a.y - margin.y, b.y + margin.y));
        };

        for (int action = 0; action < 40; ++action) {
            now += engine::seconds_to_micros(random.range(0.0f, 0.6f));
            const std::string context =
                "seed " + std::to_string(seed) + ", action " + std::to_string(action);
            // About one action in four erases, and only when something is there to pick; the rest
            // place items.
            if (random.range(0, 4) == 0 && grid.ItemCount() > 0) {
                // Erase: a few touched items in one stroke.
                PlacementStroke stroke(random_point());
                for (int n = random.range(1, 4); n > 0 && grid.ItemCount() > 0; --n) {
                    const auto& placed = grid.PlacedBasketObjects();
                    // The id is copied and the list asked for again in each round, because an
                    // erase changes the list.
                    const PlacedItemId target =
                        placed[static_cast<std::size_t>(random.range(0, grid.ItemCount()))].Id;
                    // The item removed may be one lying on top of the target, and it may come from
                    // another basket, so the books follow removed->Basket. A refused erase changes
                    // nothing and uses up one of the tries.
                    if (const auto removed = grid.EraseObject(stroke, target)) {
                        --completed;
                        ++baskets[static_cast<std::size_t>(removed->Basket)].left;
                        --baskets[static_cast<std::size_t>(removed->Basket)].placed;
                    }
                }
            } else {
                const auto b = static_cast<std::size_t>(random.range(0, 3));
                // PlaceObject counts ItemsLeft down in this request. The basket's own number is
                // left alone until the stroke is over, so the two can be compared.
                PlacementRequest request{baskets[b].size, static_cast<BasketId>(b),
                                         baskets[b].left};
                int placed_now = 0;
                // Lives for one stroke, like the grid's own record of used columns, so a later
                // stroke may fill the same columns again.
                std::map<std::pair<int, int>, int> columns_taken;
                const auto count = [&](const StrokeSample& s) {
                    if (s.Outcome == SampleOutcome::Placed) {
                        ++placed_now;
                        const PlacedItem& item = *s.Placed;
                        for (int i = 0; i < item.ItemSize.XSize(); ++i) {
                            for (int j = 0; j < item.ItemSize.YSize(); ++j) {
                                const std::pair<int, int> column(item.StartCoord.x + i,
                                                                 item.StartCoord.y + j);
                                EXPECT_EQ(++columns_taken[column], 1)
                                    << "a column took two items in one stroke";
                            }
                        }
                        EXPECT_EQ(s.Placed->Basket, static_cast<BasketId>(b));
                        EXPECT_EQ(s.Placed->ItemSize, baskets[b].size);
                    }
                };
                const glm::vec2 press = random_point();
                PlacementStroke stroke(press);
                grid.PlaceObject(stroke, press, true, request, now, hit, count);
                for (int drag = random.range(0, 5); drag > 0; --drag) {
                    grid.PlaceObject(stroke, random_point(), false, request, now, hit, count);
                }
                // What the grid took from the basket must equal the placements reported to the
                // callback.
                EXPECT_EQ(baskets[b].left - request.ItemsLeft, placed_now);
                baskets[b].left = request.ItemsLeft;
                baskets[b].placed += placed_now;
                completed += placed_now;
            }
            ExpectConsistent(grid, completed, context);
            // An ASSERT inside ExpectConsistent leaves only that helper. Without this check the
            // run would carry on with a broken grid and bury the first failure under later ones.
            if (HasFatalFailure()) {
                return;
            }
        }
        for (const Supply& s : baskets) {
            EXPECT_EQ(s.left + s.placed, 40);
        }
    }
}

}  // namespace
