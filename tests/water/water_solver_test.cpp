/*
 * Tests the water solver and the content check built around it. The solver's fast and shortest
 * searches are held against a table of small boards and against a plain breadth-first search on
 * shuffled boards, with WaterSolver::Replay confirming that the returned moves win. The shipped
 * levels are loaded once and shared by their tests, while the content check also runs on small
 * level folders written to a temporary directory. The last test folds the results for all shipped
 * levels into one hash, so a change in moves or in boards visited shows up.
 */
#include "water/water_solver.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/assets/resources.hpp"
#include "water/boards.hpp"
#include "water/tap_board.hpp"
#include "water/vessira_level_asset.hpp"
#include "water/water_content.hpp"

namespace fs = std::filesystem;
using testing::HasSubstr;
using water_test::Board;
using Outcome = WaterSolver::Outcome;

namespace {

// Layers are written top first, with a dot for a free slot. Rows that are not solvable carry 0 in
// fewest, which is then not compared.
struct SolveCase {
    std::string_view name;
    std::string_view board;
    Outcome outcome;
    int fewest;  // pours in the shortest solution, when solved
};

class WaterSolverTest : public testing::TestWithParam<SolveCase> {};

TEST_P(WaterSolverTest, BothSearchesAgreeAndTheirMovesWin) {
    const SolveCase& c = GetParam();
    const BoardArray board = Board(c.board);

    const WaterSolver::Result fast = WaterSolver::Solve(board);
    WaterSolver::Options options;
    options.shortest = true;
    const WaterSolver::Result shortest = WaterSolver::Solve(board, options);

    EXPECT_EQ(fast.outcome, c.outcome);
    EXPECT_EQ(shortest.outcome, c.outcome);
    if (c.outcome == Outcome::Solved) {
        EXPECT_EQ(static_cast<int>(shortest.moves.size()), c.fewest);
        // The fast search may return a longer solution, but one shorter than the shortest would
        // prove the other search wrong.
        EXPECT_GE(fast.moves.size(), shortest.moves.size());
        EXPECT_TRUE(WaterSolver::Replay(board, fast.moves));
        EXPECT_TRUE(WaterSolver::Replay(board, shortest.moves));
    } else {
        EXPECT_TRUE(fast.moves.empty());
    }
}

// ThreePours, traced: red from the first bottle into the third, blue from the second onto the
// first (bbbb), then red from the second onto the third (rrrr).
INSTANTIATE_TEST_SUITE_P(
    Cases, WaterSolverTest,
    testing::Values(SolveCase{"OnePour", "...r .rrr", Outcome::Solved, 1},
                    SolveCase{"ThreePours", "rrbb bbrr .... ....", Outcome::Solved, 3},
                    SolveCase{"Alternating", "brbr rbrb ....", Outcome::Solved, 7},
                    SolveCase{"ThreeColours", "rgby gryb bygr yrgb .... ....", Outcome::Solved, 14},
                    // No room to pour anywhere.
                    SolveCase{"NoRoom", "rbrb brbr", Outcome::Unsolvable, 0},
                    // Pours exist, but they only ever lead back.
                    SolveCase{"DeadEnd", "rbgr grbg bgrb ...b", Outcome::Unsolvable, 0},
                    // Three red layers can never fill a bottle.
                    SolveCase{"ColourShort", "..rr ...r ....", Outcome::Unsolvable, 0},
                    // Already sorted as built: no pour is left to make, so the win test never runs.
                    SolveCase{"StartsSorted", "rrrr ....", Outcome::Unsolvable, 0},
                    SolveCase{"AllEmpty", ".... ....", Outcome::Unsolvable, 0},
                    // Ids need not be the twelve colours, only equal to each other.
                    SolveCase{"UnknownIds", "..xx ..xx", Outcome::Solved, 1}),
    [](const testing::TestParamInfo<SolveCase>& param_info) {
        // The name becomes part of the test's name, so it must be unique here and hold only
        // letters, digits and underscores.
        return std::string(param_info.param.name);
    });

// The fewest pours by the plainest search: every pour between two bottles by the rule, sealed
// bottles left alone, a board seen once in any bottle order. Nothing when no pour wins.
std::optional<int> FewestPoursByPlainSearch(const BoardArray& board) {
    using Bottles = std::vector<BottleColors>;
    // Sorting gives boards that differ only in bottle order one shared form, which is what the
    // seen set stores; the search itself keeps the real order.
    auto sorted = [](Bottles bottles) {
        std::sort(bottles.begin(), bottles.end());
        return bottles;
    };
    std::set<Bottles> seen{sorted(WaterRules::FromArray(board))};
    std::vector<Bottles> level{WaterRules::FromArray(board)};
    // Breadth first: level holds the new boards reached after pours - 1 pours, so the first win
    // found uses the fewest. The loop ends when a round adds no new board.
    for (int pours = 1; !level.empty(); ++pours) {
        std::vector<Bottles> next;
        for (const Bottles& bottles : level) {
            for (std::size_t i = 0; i < bottles.size(); ++i) {
                for (std::size_t j = 0; j < bottles.size(); ++j) {
                    if (i == j || WaterRules::IsSealed(bottles[i])) {
                        continue;
                    }
                    // Pour changes both bottles, so each attempt works on a copy and leaves the
                    // board intact for the next pair.
                    Bottles after = bottles;
                    if (WaterRules::Pour(after[i], after[j]).moved == 0) {
                        continue;
                    }
                    // The win is tested only after a pour. A board that starts sorted therefore
                    // gives nothing, matching the solver's StartsSorted case.
                    if (std::all_of(after.begin(), after.end(), [](const BottleColors& b) {
                            return WaterRules::IsEmpty(b) || WaterRules::IsSealed(b);
                        })) {
                        return pours;
                    }
                    // A board seen before was reached with no more pours than now, so dropping it
                    // cannot lose a shorter solution.
                    if (seen.insert(sorted(after)).second) {
                        next.push_back(after);
                    }
                }
            }
        }
        level = std::move(next);
    }
    return std::nullopt;
}

TEST(WaterSolverFewestTest, MatchesAPlainSearchOnShuffledBoards) {
    // Two to four colours shuffled into their bottles, with one or two empty ones.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        // The two remainders run through all six pairings every six rounds: round 0 has two
        // colours and one empty bottle, round 1 three and two, round 2 four and one.
        const int colors = 2 + round % 3;
        const int empties = 1 + round % 2;
        std::vector<std::int32_t> layers;
        for (int c = 1; c <= colors; ++c) {
            layers.insert(layers.end(), WaterRules::kSlots, c);
        }
        // Fisher-Yates from the back: slot k swaps with a slot from 0 to k. There are at least
        // eight layers, so size() - 1 cannot wrap.
        for (std::size_t k = layers.size() - 1; k > 0; --k) {
            std::swap(layers[k], layers[random() % (k + 1)]);
        }
        BoardArray board = layers;
        board.insert(board.end(), static_cast<std::size_t>(empties * WaterRules::kSlots), 0);

        WaterSolver::Options options;
        options.shortest = true;
        const WaterSolver::Result result = WaterSolver::Solve(board, options);
        const std::optional<int> fewest = FewestPoursByPlainSearch(board);
        // Giving up fails here as well, since only Solved or Unsolvable can be expected.
        ASSERT_EQ(result.outcome, fewest ? Outcome::Solved : Outcome::Unsolvable) << round;
        if (fewest) {
            ASSERT_EQ(static_cast<int>(result.moves.size()), *fewest) << round;
            ASSERT_TRUE(WaterSolver::Replay(board, result.moves)) << round;
        }
    }
}

// The table above solves this same board in 14 pours, so stopping at three states must read as
// GaveUp and never as Unsolvable.
TEST(WaterSolverLimitTest, GivesUpAtTheStateLimit) {
    WaterSolver::Options options;
    options.maxStates = 3;
    const WaterSolver::Result result =
        WaterSolver::Solve(Board("rgby gryb bygr yrgb .... ...."), options);
    EXPECT_EQ(result.outcome, Outcome::GaveUp);
    EXPECT_EQ(result.states, 3u);
}

TEST(WaterSolverReplayTest, RejectsMovesThatDoNotWin) {
    const BoardArray board = Board("rrbb bbrr .... ....");
    const WaterSolver::Result solved = WaterSolver::Solve(board);
    ASSERT_EQ(solved.outcome, Outcome::Solved);
    std::vector<WaterMove> moves = solved.moves;

    EXPECT_FALSE(WaterSolver::Replay(board, {}));
    // Without its last pour the list is legal but leaves the board unfinished.
    EXPECT_FALSE(WaterSolver::Replay(board, std::span(moves).first(moves.size() - 1)));
    // The pours still name the same bottles, but the first now claims one layer more than the rule
    // moves, and Replay must notice.
    moves.front().layers += 1;
    EXPECT_FALSE(WaterSolver::Replay(board, moves));
    // A refused pour is no move.
    EXPECT_FALSE(WaterSolver::Replay(board, std::vector<WaterMove>{{0, 1, 0}}));
}

// The levels the game ships, as the program's content check sees them.
class ShippedLevelsTest : public testing::Test {
  protected:
    // Runs once before the first test of the suite. The loaded levels are static and shared, so
    // tests must only read them.
    static void SetUpTestSuite() {
        engine::Resources resources(KELVADON_CONTENT_DIR);
        asset_ = VessiraLevelAsset::Load(resources);
    }
    static inline VessiraLevelAsset asset_;
};

TEST_F(ShippedLevelsTest, EveryLevelIsFitAndSolvable) {
    ASSERT_EQ(asset_.LevelDatas.size(), 100u);
    for (std::size_t i = 0; i < asset_.LevelDatas.size(); ++i) {
        const auto fault = WaterContent::CheckLevel(asset_.LevelDatas[i].ids);
        // The streamed part is evaluated only on failure, that is when fault holds a value, so
        // dereferencing it here is valid.
        EXPECT_FALSE(fault) << asset_.LevelFiles[i] << ": " << *fault;
    }
}

TEST_F(ShippedLevelsTest, ContentCheckPassesWithOneLine) {
    std::ostringstream out;
    EXPECT_TRUE(CheckWaterContent(KELVADON_CONTENT_DIR, out));
    EXPECT_EQ(out.str(), "water levels: 100 levels, all solvable\n");
}

TEST_F(ShippedLevelsTest, FirstLevelIsWonByTheTutorialsPour) {
    // The hand raises the first bottle, then points at the second.
    TapBoard board(asset_.GetLevel(1));
    EXPECT_EQ(board.Count(), 2);
    // The order matters: the first tap only raises the bottle, and the second names the target and
    // pours.
    EXPECT_EQ(board.Tap(0).kind, TapResult::Kind::Raised);
    EXPECT_TRUE(board.Tap(1).won);
}

TEST_F(ShippedLevelsTest, SecondLevelTakesAFewPours) {
    WaterSolver::Options options;
    // The bounds below concern the fewest pours, which the fast search does not promise.
    options.shortest = true;
    const WaterSolver::Result solved = WaterSolver::Solve(asset_.GetLevel(2), options);
    ASSERT_EQ(solved.outcome, Outcome::Solved);
    EXPECT_GE(solved.moves.size(), 2u);
    EXPECT_LE(solved.moves.size(), 4u);
}

class ContentCheckTest : public testing::Test {
  protected:
    // The process id and test name keep tests that run at the same time out of each other's
    // folders. The last folder must stay "content", because the expected messages contain
    // content/water/Levels.
    ContentCheckTest()
        : content_(fs::temp_directory_path() /
                   ("kelvadon-water-check-" + std::to_string(::getpid()) + "-" +
                    testing::UnitTest::GetInstance()->current_test_info()->name()) /
                   "content") {
        fs::remove_all(content_.parent_path());
        fs::create_directories(content_ / "water" / "Levels");
        // The board "...r .rrr", won by one pour: each test starts from a folder that passes.
        write("Lv_1.json", R"({"ids": [0, 0, 0, 1, 0, 1, 1, 1]})");
    }
    ~ContentCheckTest() override {
        std::error_code ec;
        // The error_code form reports failure without throwing, which a destructor must not do.
        fs::remove_all(content_.parent_path(), ec);
    }
    void write(const std::string& name, std::string_view text) {
        // Truncating lets a test rewrite the same level several times. The temporary stream closes
        // at the end of the statement, so the text is on file before check reads it.
        std::ofstream(content_ / "water" / "Levels" / name, std::ios::trunc) << text;
    }
    std::string check(bool expected) {
        std::ostringstream out;
        EXPECT_EQ(CheckWaterContent(content_, out), expected);
        return out.str();
    }

    fs::path content_;
};

TEST_F(ContentCheckTest, NamesTheFirstFailingLevel) {
    EXPECT_EQ(check(true), "water levels: 1 level, all solvable\n");

    // Both bottles are full, so no pour is possible and the start is the only board searched. Lv_3
    // below is solvable; the report must stop at Lv_2.
    write("Lv_2.json", R"({"ids": [2, 1, 2, 1, 1, 2, 1, 2]})");
    write("Lv_3.json", R"({"ids": [0, 0, 0, 1, 0, 1, 1, 1, 0, 2, 2, 2, 0, 0, 0, 2]})");
    EXPECT_EQ(check(false), "water levels: Lv_2: not solvable (1 boards searched)\n");
}

TEST_F(ContentCheckTest, ReportsUnfitAndBrokenLevels) {
    // Bottles count from 0 in the message: the four 2s are the third bottle.
    write("Lv_2.json", R"({"ids": [0, 0, 0, 1, 0, 1, 1, 1, 2, 2, 2, 2]})");
    EXPECT_EQ(check(false), "water levels: Lv_2: bottle 2 starts sealed\n");

    // Two layers of colour 1 in the first bottle and three in the second make the five reported.
    write("Lv_2.json", R"({"ids": [0, 0, 1, 1, 0, 1, 1, 1]})");
    // The game's loader refuses it too, naming the file and field.
    EXPECT_EQ(check(false),
              "water levels: content/water/Levels/Lv_2.json: field \"ids\": colour 1 has 5 "
              "layers, expected 4\n");

    // Three ids do not fill even one bottle of four slots.
    write("Lv_2.json", R"({"ids": [0, 0, 1]})");
    EXPECT_THAT(check(false), HasSubstr("water levels: content/water/Levels/Lv_2.json: field"));
}

}  // namespace

// Every shipped level solved both ways, the moves and the boards visited folded into one hash:
// a faster search must find the same solutions by the same path.
TEST_F(ShippedLevelsTest, SolutionsAndSearchesStayAsTheyWere) {
    std::uint64_t h = 1469598103934665603ull;
    // Xor followed by a wrapping multiply makes the hash depend on the order of the values as well
    // as on the values.
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (const bool shortest : {false, true}) {
        WaterSolver::Options options;
        options.shortest = shortest;
        for (const auto& level : asset_.LevelDatas) {
            const WaterSolver::Result result = WaterSolver::Solve(level.ids, options);
            mix(static_cast<std::uint64_t>(result.outcome));
            // Mixing in the state count catches a search that finds the same moves but visits a
            // different number of boards.
            mix(result.states);
            for (const WaterMove& move : result.moves) {
                // Target and layers each stay below 16, so the three parts cannot overlap: source
                // 3, target 1 and two layers give 768 + 16 + 2 = 786.
                mix(static_cast<std::uint64_t>(move.source * 256 + move.target * 16 + move.layers));
            }
        }
    }
    // The value also depends on the shipped levels, their order and the numeric values of Outcome,
    // so changing any of these changes it too.
    EXPECT_EQ(h, 17890376165848015388ull);
}
