/*
 * Pins down how BoxGridModel turns touches into placed and erased items, mostly on small grids
 * drawn as text. A touch passes through a PlacementStroke, which samples the pointer's path and
 * remembers the columns it has used; each sample is mapped to a column, and the grid picks the
 * lowest and snuggest spot over it. When nothing fits, the sample may carry a wrong position,
 * shown as a ghost after a waiting time. The tests check these stages one by one, then as whole
 * strokes, and end with erasing and the cell positions. A new stroke object stands for a new
 * press, so reusing one keeps its columns used.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "engine/time/clock.hpp"
#include "grid_fixture.hpp"
#include "puzzle/grid/box_grid_model.hpp"

namespace {

using testing::ElementsAre;

// Cells of 1 unit; a screen of diagonal 10 with BrushPerDist 0.1 makes the stroke step one
// cell. Screen points are read as the grid's local (x, z), so a column's centre is its own
// screen point.
constexpr float kScreen = 10.0f;

// Stands in for the ray cast from screen to grid. It always gives a point, so a sample without a
// column in these tests comes from the column lookup and not from a missed hit.
std::optional<glm::vec3> Identity(glm::vec2 p) {
    return glm::vec3(p.x, 0.0f, p.y);
}

// The inverse of Identity for a column's centre: the cell's local x and z become the screen point.
glm::vec2 ScreenOf(const BoxGridModel& grid, glm::ivec2 column) {
    const glm::vec3 c = grid.CellLocalPosition({column.x, column.y, 0});
    return {c.x, c.z};
}

// One stroke step to `column`, collecting what each sample did.
std::vector<StrokeSample> Step(BoxGridModel& grid, PlacementStroke& stroke, glm::vec2 pointer,
                               bool pressDown, PlacementRequest& request, engine::Micros now) {
    std::vector<StrokeSample> samples;
    grid.PlaceObject(stroke, pointer, pressDown, request, now, Identity,
                     [&](const StrokeSample& s) { samples.push_back(s); });
    return samples;
}

// A press at a column (a new stroke), returning its one sample.
StrokeSample Press(BoxGridModel& grid, glm::ivec2 column, ItemSizeData size,
                   engine::Micros now = engine::seconds_to_micros(10), BasketId basket = 0) {
    // The default time of 10 s lies far beyond the ghost's waiting time on a fresh grid, so tests
    // that leave it out see ghosts at once.
    PlacementStroke stroke(ScreenOf(grid, column));
    PlacementRequest request{size, basket, 10};
    auto samples = Step(grid, stroke, ScreenOf(grid, column), true, request, now);
    EXPECT_EQ(samples.size(), 1u);
    // at() throws on an empty list, so a press without a sample fails the test instead of reading
    // past the end.
    return samples.at(0);
}

// Names the column directly through the other PlaceObject overload, so neither sampling nor the
// point lookup can affect which spot is chosen. Gives the start cell, or nothing if the item was
// not placed.
std::optional<glm::ivec3> PlacedAt(BoxGridModel& grid, glm::ivec2 column, ItemSizeData size,
                                   BasketId basket = 0) {
    PlacementStroke stroke(ScreenOf(grid, column));
    const PlaceAttempt attempt =
        grid.PlaceObject(stroke, column, size, basket, engine::seconds_to_micros(10));
    if (!attempt.Placed) {
        return std::nullopt;
    }
    return attempt.Placed->StartCoord;
}

// --- Which spot an item takes ---------------------------------------------------------------

struct SpotCase {
    const char* name;
    // Layers from 0 upwards, each a list of rows, each row a string over x. A dot is a free cell
    // and a letter an item, so the A in the third row of the "snug spot" case sits at column
    // (5,2).
    GridPicture picture;
    ItemSizeData size;
    // The column under the finger, which may be any column of the item's footprint and not just
    // its start.
    glm::ivec2 touched;
    // Start column and layer, or nullopt when the item must be refused.
    std::optional<glm::ivec3> expected;
};

class PlacementSpot : public testing::TestWithParam<SpotCase> {};

// Candidates are the starts whose footprint covers the touched column. For a 2x1 item over (3,2)
// these are (2,2) and (3,2). With an item at (5,2) the ring around (3,2) holds one occupied cell
// and the ring around (2,2) none, so (3,2) wins by 1 to 0, although (2,2) comes first.
TEST_P(PlacementSpot, TakesTheLowestLayerThenTheHighestPriorityThenTheFirstCandidate) {
    const SpotCase& c = GetParam();
    BoxGridModel grid = MakeGrid(c.picture);
    const auto placed = PlacedAt(grid, c.touched, c.size);
    EXPECT_EQ(placed, c.expected) << c.name << "\n" << DrawGrid(grid);
}

// In the 1x2 case over (2,2), start (2,1) covers rows 1 and 2 and touches nothing, while start
// (2,2) covers rows 2 and 3 and has three ring cells beyond the wall, so it wins by 3 to 0. In the
// 2x2 case on a 3x3 layer all four starts sit in a corner with 7 ring cells outside, and the order
// of the candidates decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementSpot,
    testing::Values(
        SpotCase{"1x1 on an empty column lands on layer 0",
                 {{{"...", "...", "..."}, {"...", "...", "..."}}},
                 {1, 1, 1},
                 {1, 1},
                 glm::ivec3(1, 1, 0)},
        SpotCase{"1x1 on a filled column lands on the next layer",
                 {{{"...", ".A.", "..."}, {"...", "...", "..."}}},
                 {1, 1, 1},
                 {1, 1},
                 glm::ivec3(1, 1, 1)},
        SpotCase{"a free candidate on layer 0 wins over any spot higher up",
                 {{{"A.."}, {"..."}}},
                 {2, 1, 1},
                 {1, 0},
                 glm::ivec3(1, 0, 0)},
        SpotCase{"nothing fits on layer 0: layer 1, and of equal rings the first start x",
                 {{{"A.B"}, {"..."}}},
                 {2, 1, 1},
                 {1, 0},
                 glm::ivec3(0, 0, 1)},
        SpotCase{"2x1 over (3,2) of an empty 6x4: equal rings, (2,2) wins",
                 {{{"......", "......", "......", "......"}}},
                 {2, 1, 1},
                 {3, 2},
                 glm::ivec3(2, 2, 0)},
        SpotCase{"2x1 over (3,2) next to an item at (5,2): the snug spot (3,2) wins",
                 {{{"......", "......", ".....A", "......"}}},
                 {2, 1, 1},
                 {3, 2},
                 glm::ivec3(3, 2, 0)},
        SpotCase{"2x2 over (1,1) of an empty 3x3: four candidates, the first of equals",
                 {{{"...", "...", "..."}}},
                 {2, 2, 1},
                 {1, 1},
                 glm::ivec3(0, 0, 0)},
        SpotCase{"1x2 over (2,2) of an empty 5x4: the later candidate touches the wall",
                 {{{".....", ".....", ".....", "....."}}},
                 {1, 2, 1},
                 {2, 2},
                 glm::ivec3(2, 2, 0)},
        SpotCase{"an item taller than the drawer is never placed",
                 {{{".."}, {".."}}},
                 {1, 1, 3},
                 {0, 0},
                 std::nullopt},
        SpotCase{
            "a full column takes nothing", {{{"A"}, {"B"}}}, {1, 1, 1}, {0, 0}, std::nullopt}));

struct PriorityCase {
    const char* name;
    GridPicture picture;
    ItemSizeData size;
    // The column in x and y and the layer in z; the test splits them for the call.
    glm::ivec3 start;
    // The basket being placed from. The bonus depends on whether the item underneath came from
    // this basket.
    BasketId selected;
    int expected;
};

class PlacementPriority : public testing::TestWithParam<PriorityCase> {};

// The ring is the band of cells one wide around the footprint, corners included, on the item's own
// layer. A ring cell counts one if it is occupied or outside the grid. A larger bonus is added
// when the whole footprint rests on a single item, so stacking like on like beats a snug place
// beside the wall.
TEST_P(PlacementPriority, CountsRingCellsAndTheSupportBonus) {
    const PriorityCase& c = GetParam();
    const BoxGridModel grid = MakeGrid(c.picture);
    EXPECT_EQ(grid.GetPlacePriority({c.start.x, c.start.y}, c.start.z, c.size, c.selected),
              c.expected)
        << c.name;
}

// A ring has 2 * (width + depth) + 4 cells: 8 for 1x1 and 12 for 2x2. In the 2x2 drawers the whole
// ring of a 2x2 item lies outside and scores its full 12, so anything above 12 is the bonus. Small
// letters in a picture stand for items of another basket than the selected one.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementPriority,
    testing::Values(
        PriorityCase{"1x1 at a corner of an empty grid: five ring cells outside",
                     {{{"......", "......", "......", "......"}}},
                     {1, 1, 1},
                     {0, 0, 0},
                     0,
                     5},
        PriorityCase{"1x1 in the open",
                     {{{"......", "......", "......", "......"}}},
                     {1, 1, 1},
                     {2, 1, 0},
                     0,
                     0},
        PriorityCase{"neighbours on the same layer count, corners included",
                     {{{"A.B", "...", "C.."}}},
                     {1, 1, 1},
                     {1, 1, 0},
                     0,
                     3},
        PriorityCase{"2x2 on one 2x2 item of the selected basket: ring 12 + 20",
                     {{{"AA", "AA"}, {"..", ".."}}},
                     {2, 2, 1},
                     {0, 0, 1},
                     0,
                     32},
        PriorityCase{"2x2 on one 2x2 item of another basket: ring 12 + 10",
                     {{{"aa", "aa"}, {"..", ".."}}},
                     {2, 2, 1},
                     {0, 0, 1},
                     0,
                     22},
        PriorityCase{"2x2 on two items: no bonus",
                     {{{"AB", "AB"}, {"..", ".."}}},
                     {2, 2, 1},
                     {0, 0, 1},
                     0,
                     12},
        PriorityCase{"2x2 partly over a hole: no bonus",
                     {{{"A.", ".."}, {"..", ".."}}},
                     {2, 2, 1},
                     {0, 0, 1},
                     0,
                     12},
        PriorityCase{
            "1x1 on an item of its basket: no bonus", {{{"A"}, {"."}}}, {1, 1, 1}, {0, 0, 1}, 0, 8},
        PriorityCase{"the ring is looked at on the item's own layer only",
                     {{{"AB.", "..."}, {"...", "..."}}},
                     {1, 1, 1},
                     {2, 1, 1},
                     0,
                     5}));

// --- Wrong positions ------------------------------------------------------------------------

struct FootprintCase {
    const char* name;
    GridPicture picture;
    // Items erased by the stroke first, so that their columns count as used.
    std::vector<char> erasedFirst;
    ItemSizeData size;
    glm::ivec3 start;
    bool canPlace;
    // True when the candidate is worth showing as a mistake: a free cell was found but something
    // held or used blocks the rest. A candidate without a free cell, or one that runs off the grid
    // first, is refused without blame.
    bool wrong;
};

class FootprintTest : public testing::TestWithParam<FootprintCase> {};

// The answer depends on the order in which the cells are looked at. A used column or the grid's
// edge ends the look, so what was found before it decides between wrong and blameless.
TEST_P(FootprintTest, TellsPlaceableBlamelessAndWrongCandidatesApart) {
    const FootprintCase& c = GetParam();
    std::map<char, PlacedItemId> ids;
    BoxGridModel grid = MakeGrid(c.picture, &ids);
    PlacementStroke stroke({0.0f, 0.0f});
    for (char letter : c.erasedFirst) {
        // Erasing through the same stroke empties the cells but marks their columns as used. The
        // later refusal therefore comes from the stroke's memory and not from a held cell.
        ASSERT_TRUE(grid.EraseObject(stroke, ids.at(letter)));
    }
    const auto result = grid.CheckCanPlace(stroke, {c.start.x, c.start.y}, c.start.z, c.size);
    EXPECT_EQ(result.CanPlace, c.canPlace) << c.name;
    EXPECT_EQ(result.IsWrong(), c.wrong) << c.name;
}

// The last two cases look at three empty cells once A is erased. With column 0 used the look ends
// before a free cell is found, so the candidate is blameless; with column 1 used the free cell in
// column 0 has been seen, so it is wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, FootprintTest,
    testing::Values(
        FootprintCase{"all cells free", {{{"..."}}}, {}, {2, 1, 1}, {0, 0, 0}, true, false},
        FootprintCase{"free then occupied", {{{".A."}}}, {}, {2, 1, 1}, {0, 0, 0}, false, true},
        FootprintCase{"occupied then free", {{{"A.."}}}, {}, {2, 1, 1}, {0, 0, 0}, false, true},
        FootprintCase{"every cell occupied", {{{"AB."}}}, {}, {2, 1, 1}, {0, 0, 0}, false, false},
        FootprintCase{"free, occupied, then past the edge: the conflict comes first",
                      {{{".A"}}},
                      {},
                      {3, 1, 1},
                      {0, 0, 0},
                      false,
                      true},
        FootprintCase{
            "free, then leaves the grid", {{{"..."}}}, {}, {2, 1, 1}, {2, 0, 0}, false, false},
        FootprintCase{"free below, occupied above in one column",
                      {{{"..."}, {"A.."}}},
                      {},
                      {1, 1, 2},
                      {0, 0, 0},
                      false,
                      true},
        FootprintCase{"a used column before any free cell",
                      {{{"A.."}}},
                      {'A'},
                      {2, 1, 1},
                      {0, 0, 0},
                      false,
                      false},
        FootprintCase{"a used column after a free cell",
                      {{{".A."}}},
                      {'A'},
                      {2, 1, 1},
                      {0, 0, 0},
                      false,
                      true}));

TEST(PlacementGhost, ShowsAtTheLastWrongCandidateOnceTheIntervalHasPassed) {
    // 2x1 over column 1 of "A.B.": (0,0) and (1,0) both mix free and held cells; the later
    // one, (1,0), is the wrong position.
    std::map<char, PlacedItemId> ids;
    BoxGridModel grid = MakeGrid({{{"A.B."}}}, &ids);
    const ItemSizeData wide(2, 1, 1);

    // The grid's last placement is at time 0 until something is placed.
    EXPECT_FALSE(Press(grid, {1, 0}, wide, engine::fixed_step_time(23, 60)).ShowWrongObject);
    // 24 frames at 60 Hz are exactly 0.4 s, and 23 are about 0.383 s. The ghost already shows when
    // the interval is just reached, not only after it has been passed.
    const StrokeSample first = Press(grid, {1, 0}, wide, engine::fixed_step_time(24, 60));
    EXPECT_EQ(first.Outcome, SampleOutcome::NotPlaced);
    EXPECT_TRUE(first.HasWrongPos);
    EXPECT_EQ(first.WrongPos, glm::ivec3(1, 0, 0));
    EXPECT_TRUE(first.ShowWrongObject);
    EXPECT_EQ(first.WrongObjectLocalPosition, grid.FootprintCentre({1, 0, 0}, wide));

    // A placement at frame 100 (1.666 s) holds ghosts back for 0.4 s: to frame 124.
    const engine::Micros placed_at = engine::fixed_step_time(100, 60);
    // Column 3 belongs to neither candidate over column 1, so this placement restarts the waiting
    // time without changing the wrong position.
    ASSERT_EQ(Press(grid, {3, 0}, {1, 1, 1}, placed_at).Outcome, SampleOutcome::Placed);
    const StrokeSample held = Press(grid, {1, 0}, wide, engine::fixed_step_time(123, 60));
    // The wrong position is still worked out during the wait; the interval holds back only the
    // showing of it.
    EXPECT_TRUE(held.HasWrongPos);
    EXPECT_FALSE(held.ShowWrongObject);
    EXPECT_TRUE(Press(grid, {1, 0}, wide, engine::fixed_step_time(124, 60)).ShowWrongObject);
    // Ghosts do not restart the interval.
    EXPECT_TRUE(Press(grid, {1, 0}, wide, engine::fixed_step_time(125, 60)).ShowWrongObject);
}

TEST(PlacementGhost, NoneWhereTheItemFitsHigherUpOrOnlyMeetsBlamelessSpots) {
    // Layer 0 mixes free and held cells under both candidates, but layer 1 is free.
    BoxGridModel grid = MakeGrid({{{"A.B."}, {"...."}}});
    // Both candidates on layer 0 are wrong ones, but the search goes on to layer 1. A placement
    // there overrides what was found below, so the sample carries no ghost.
    const StrokeSample placed = Press(grid, {1, 0}, {2, 1, 1});
    EXPECT_EQ(placed.Outcome, SampleOutcome::Placed);
    EXPECT_FALSE(placed.ShowWrongObject);

    // A full column: every cell looked at is held, nothing is wrong.
    BoxGridModel full = MakeGrid({{{"A"}, {"B"}}});
    const StrokeSample blocked = Press(full, {0, 0}, {1, 1, 1});
    EXPECT_EQ(blocked.Outcome, SampleOutcome::NotPlaced);
    EXPECT_FALSE(blocked.HasWrongPos);
}

// The item needs 3 layers and the drawer has 2, so no start on any layer could hold it. There is
// no half-free candidate to point at, and the touched column itself is used.
TEST(PlacementGhost, AnItemTallerThanTheDrawerShowsItAtTheTouchedColumnOnLayer0) {
    BoxGridModel grid = MakeGrid({{{"...", "..."}, {"...", "..."}}});
    const StrokeSample sample = Press(grid, {2, 1}, {1, 1, 3});
    EXPECT_EQ(sample.Outcome, SampleOutcome::NotPlaced);
    EXPECT_TRUE(sample.HasWrongPos);
    EXPECT_EQ(sample.WrongPos, glm::ivec3(2, 1, 0));
    EXPECT_TRUE(sample.ShowWrongObject);
    EXPECT_EQ(grid.ItemCount(), 0);
}

// --- Strokes ----------------------------------------------------------------------------------

TEST(StrokeSampling, StepsFromTheLastSampleAndEndsExactlyAtThePointer) {
    struct Case {
        glm::vec2 to;
        std::vector<glm::vec2> samples;
    };
    const float s = 10.0f;
    const std::vector<Case> cases = {
        {{0.0f, 0.0f}, {{0.0f, 0.0f}}},                                  // no movement
        {{4.0f, 0.0f}, {{4.0f, 0.0f}}},                                  // within one step
        {{10.0f, 0.0f}, {{10.0f, 0.0f}}},                                // exactly one step
        {{25.0f, 0.0f}, {{10.0f, 0.0f}, {20.0f, 0.0f}, {25.0f, 0.0f}}},  // 2.5 steps
        {{0.0f, -15.0f}, {{0.0f, -10.0f}, {0.0f, -15.0f}}},              // any direction
    };
    for (const Case& c : cases) {
        // A new sampler for each case, because a sampler goes on from its last sample and would
        // otherwise start where the case before it ended.
        StrokeSampler sampler({0.0f, 0.0f});
        std::vector<glm::vec2> got;
        sampler.AdvanceTo(c.to, s, [&](glm::vec2 p) { got.push_back(p); });
        // Has to stop the test on a wrong count, since the loop below indexes both lists by the
        // same number.
        ASSERT_EQ(got.size(), c.samples.size()) << c.to.x << "," << c.to.y;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.samples[i].x, 1e-4f);
            EXPECT_NEAR(got[i].y, c.samples[i].y, 1e-4f);
        }
        // Compared exactly: the last sample is the pointer itself and not a sum of steps, so
        // rounding cannot build up from one move to the next.
        EXPECT_EQ(sampler.LastSample(), c.to);
    }

    // A step of 0 or less would never reach the pointer, nor would a pointer that is not a
    // number or lies absurdly far: each ends in finitely many samples, the last at the pointer.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Odd {
        glm::vec2 to;
        float step;
        int samples;
    };
    // The far pointer would need 1e7 / 10, a million steps, and is cut off at kMaxSamples. The
    // other three give a single sample, placed straight at the pointer.
    for (const Odd& odd :
         {Odd{{50.0f, 0.0f}, 0.0f, 1}, Odd{{50.0f, 0.0f}, -1.0f, 1}, Odd{{nan, 0.0f}, 10.0f, 1},
          Odd{{1e7f, 0.0f}, 10.0f, StrokeSampler::kMaxSamples}}) {
        StrokeSampler sampler({0.0f, 0.0f});
        int count = 0;
        glm::vec2 last{0.0f};
        sampler.AdvanceTo(odd.to, odd.step, [&](glm::vec2 p) {
            ++count;
            last = p;
        });
        EXPECT_EQ(count, odd.samples);
        // NaN is not equal to itself, so for the NaN pointer the test asks whether both values are
        // NaN.
        EXPECT_EQ(last.x == odd.to.x || (std::isnan(last.x) && std::isnan(odd.to.x)), true);
    }
}

TEST(StrokeSampling, ADragOfTwoAndAHalfStepsMakesThreeAttempts) {
    BoxGridModel grid = MakeGrid({{{"......"}}}, nullptr, {}, kScreen);
    ASSERT_FLOAT_EQ(grid.StepLength(), 1.0f);
    const glm::vec2 start = ScreenOf(grid, {0, 0});
    PlacementStroke stroke(start);
    PlacementRequest request{{1, 1, 1}, 0, 10};
    ASSERT_EQ(Step(grid, stroke, start, true, request, 0).size(), 1u);
    // From x = 0 the drag samples at 1, 2 and 2.5 cells; the shorter last step makes it end at the
    // pointer.
    const auto samples = Step(grid, stroke, start + glm::vec2(2.5f, 0.0f), false, request, 0);
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_EQ(samples[0].Column, glm::ivec2(1, 0));
    EXPECT_EQ(samples[1].Column, glm::ivec2(2, 0));
    // 2.5 cells from the centre of column 0 is the edge between columns 2 and 3: no column.
    EXPECT_EQ(samples[2].Column, std::nullopt);
    // One item from the press and two from the drag. The sample without a column still counts as
    // an attempt but places nothing.
    EXPECT_EQ(grid.ItemCount(), 3);
}

TEST(StrokeSampling, EveryStrokeStartsFromItsOwnPress) {
    BoxGridModel grid = MakeGrid({{{"......"}, {"......"}}}, nullptr, {}, kScreen);
    PlacementRequest request{{1, 1, 1}, 0, 20};

    // A stroke along the row that ends at column 5.
    PlacementStroke first(ScreenOf(grid, {0, 0}));
    Step(grid, first, ScreenOf(grid, {0, 0}), true, request, 0);
    Step(grid, first, ScreenOf(grid, {5, 0}), false, request, 0);
    // The press fills column 0, and the drag of five steps fills columns 1 to 5.
    ASSERT_EQ(grid.ItemCount(), 6);

    // The next press is swallowed (say, by a drawer opening), so only its drags reach the
    // grid: they sample from this press, not from where the last stroke ended, and the
    // columns used by the last stroke take items again.
    PlacementStroke second(ScreenOf(grid, {2, 0}));
    const auto samples = Step(grid, second, ScreenOf(grid, {3, 0}), false, request, 0);
    // From the press at column 2 to column 3 is one step and so one sample. Had the sampler
    // carried on from column 5, there would be two, at columns 4 and 3.
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0].Column, glm::ivec2(3, 0));
    EXPECT_EQ(samples[0].Outcome, SampleOutcome::Placed);
    // Layer 1, because the first stroke already filled layer 0 of this column.
    EXPECT_EQ(samples[0].Placed->StartCoord, glm::ivec3(3, 0, 1));
}

TEST(StrokeSampling, AColumnTakesOneItemPerStroke) {
    BoxGridModel grid = MakeGrid({{{"..."}, {"..."}}}, nullptr, {}, kScreen);
    PlacementRequest request{{1, 1, 1}, 0, 10};
    const glm::vec2 p = ScreenOf(grid, {1, 0});
    PlacementStroke stroke(p);
    EXPECT_EQ(Step(grid, stroke, p, true, request, 0).at(0).Outcome, SampleOutcome::Placed);
    // A pointer that has not moved still gives one sample. It is refused although layer 1 is free,
    // because the press has used the column for this stroke.
    EXPECT_EQ(Step(grid, stroke, p, false, request, 0).at(0).Outcome, SampleOutcome::NotPlaced);
    PlacementStroke next(p);
    const auto again = Step(grid, next, p, true, request, 0);
    ASSERT_EQ(again.at(0).Outcome, SampleOutcome::Placed);
    EXPECT_EQ(again.at(0).Placed->StartCoord, glm::ivec3(1, 0, 1));
    // Two of ten items were placed; the refused sample in between cost nothing.
    EXPECT_EQ(request.ItemsLeft, 8);

    // With the basket empty a sample only says so.
    request.ItemsLeft = 0;
    // Column 0 is free and unused, so the empty basket is the only reason to refuse.
    PlacementStroke empty(ScreenOf(grid, {0, 0}));
    EXPECT_EQ(Step(grid, empty, ScreenOf(grid, {0, 0}), true, request, 0).at(0).Outcome,
              SampleOutcome::EmptyBasket);
    EXPECT_EQ(grid.ItemCount(), 2);
}

// --- Point to column --------------------------------------------------------------------------

TEST(PointToColumn, MatchesStrictlyInsideACellWithTheLastColumnReachingFurther) {
    PlacementTuning tuning;
    // Widens the last column from x = 2 to x = 2.1, so 2.05 still matches and 2.15 does not.
    tuning.BoxExtendX1 = 0.1f;
    // 4 columns of 1 unit: x from -2 to 2; 3 rows: row 0 at z = 1, row 2 at z = -1.
    const BoxGridModel grid = MakeGrid({{{"....", "....", "...."}}}, nullptr, tuning);
    // Comparisons with NaN are false, so a point with a NaN coordinate lies strictly inside no
    // cell and finds no column.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        glm::vec3 point;
        // Left empty for points off the grid and for points exactly on an edge between two cells.
        std::optional<glm::ivec2> column;
    };
    const std::vector<Case> cases = {
        {{-1.5f, 0.0f, 1.0f}, glm::ivec2(0, 0)},
        {{1.5f, 0.0f, -1.0f}, glm::ivec2(3, 2)},
        {{0.5f, 99.0f, 0.0f}, glm::ivec2(2, 1)},  // the height plays no part
        {{1.99f, 0.0f, 0.0f}, glm::ivec2(3, 1)},
        {{2.05f, 0.0f, 0.0f}, glm::ivec2(3, 1)},  // within BoxExtendX1 past the +x edge
        {{2.15f, 0.0f, 0.0f}, std::nullopt},
        {{-2.05f, 0.0f, 0.0f}, std::nullopt},  // no extra reach towards -x
        {{-1.99f, 0.0f, 0.0f}, glm::ivec2(0, 1)},
        {{0.0f, 0.0f, 0.3f}, std::nullopt},  // on the edge between columns 1 and 2
        {{0.3f, 0.0f, 0.5f}, std::nullopt},  // on the edge between rows 0 and 1
        {{0.3f, 0.0f, 1.55f}, std::nullopt},
        {{0.3f, 0.0f, -1.55f}, std::nullopt},
        {{nan, 0.0f, 0.0f}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.GetGridCoord(c.point), c.column)
            << c.point.x << ", " << c.point.y << ", " << c.point.z;
    }
}

// --- Erase ------------------------------------------------------------------------------------

TEST(Erase, RemovesWhatLiesOnTopFirstAndRefusesAColumnUsedInTheStroke) {
    std::map<char, PlacedItemId> ids;
    //   layer 2:  . C      C sits on B, B on A (column 1); D stands alone in column 0.
    //   layer 1:  . B
    //   layer 0:  D A
    BoxGridModel grid = MakeGrid({{{"DA"}, {".B"}, {".C"}}}, &ids);

    PlacementStroke stroke({0.0f, 0.0f});
    // The erase is asked for A but climbs from it to whatever rests on top: B lies on A and C on
    // B, so C goes first.
    const auto removed = grid.EraseObject(stroke, ids.at('A'));
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->Id, ids.at('C'));
    EXPECT_FALSE(grid.EraseObject(stroke, ids.at('A')));  // column 1 was used by this stroke
    EXPECT_TRUE(grid.EraseObject(stroke, ids.at('D')));   // column 0 was not
    EXPECT_FALSE(grid.EraseObject(stroke, ids.at('D')));  // no longer in the grid

    // A new stroke frees column 1 again. With C gone the climb from A ends at B.
    PlacementStroke next({0.0f, 0.0f});
    EXPECT_EQ(grid.EraseObject(next, ids.at('A'))->Id, ids.at('B'));
    // Four items less C, D and B leave A.
    EXPECT_EQ(grid.ItemCount(), 1);
}

TEST(Erase, FollowsAWideItemAcrossColumnsAndRefusesWhereTheStrokePlaced) {
    std::map<char, PlacedItemId> ids;
    // C lies across A and B.
    BoxGridModel grid = MakeGrid({{{"AB."}, {"CC."}}}, &ids);
    PlacementStroke stroke({0.0f, 0.0f});
    // C covers both columns, so touching B finds it even though C starts over A.
    EXPECT_EQ(grid.EraseObject(stroke, ids.at('B'))->Id, ids.at('C'));

    // A placement uses its columns for the rest of the stroke too.
    PlacementStroke placing({0.0f, 0.0f});
    // With C gone, the 1x1 lands on A at layer 1 and uses column 0. A is then refused, while B in
    // column 1 has nothing on it and can still be taken.
    ASSERT_TRUE(grid.PlaceObject(placing, {0, 0}, {1, 1, 1}, 0, 0).Placed);
    EXPECT_FALSE(grid.EraseObject(placing, ids.at('A')));
    EXPECT_TRUE(grid.EraseObject(placing, ids.at('B')));
}

TEST(GridCells, SitAroundTheGridCentreWithRowsRunningTowardsMinusZ) {
    BoxTemplateData shape = DrawerShape(3, 2, 2, 0.5f);
    shape.sideOffset = 0.25f;
    shape.gridCellHeight = 0.4f;
    const BoxGridModel grid(shape, {}, 100.0f);
    // Three columns of 0.5 centre on x = 0 and are then moved by the side offset: (0 - 1) * 0.5 +
    // 0.25 = -0.25, and for column 2 it is 0.75. Two rows lie at z = 0.25 and -0.25. The offset
    // acts on x alone, and the height is the layer times 0.4, not the cell size.
    EXPECT_EQ(grid.Cell({0, 0, 0}).localGridPosition, glm::vec3(-0.25f, 0.0f, 0.25f));
    EXPECT_EQ(grid.Cell({2, 1, 1}).localGridPosition, glm::vec3(0.75f, 0.4f, -0.25f));
    EXPECT_EQ(grid.Cell({2, 1, 1}).Coord, glm::ivec3(2, 1, 1));
    // A 2x2 item starting at (1, 0) on layer 1 stands at the middle of its four columns.
    EXPECT_EQ(grid.FootprintCentre({1, 0, 1}, {2, 2, 1}), glm::vec3(0.5f, 0.4f, 0.0f));
}

}  // namespace
