// Writes the stored water levels: "Lv_1.json" to "Lv_<count>.json", each {"ids": [...]}.
//
//     water_levels [--seed N] [--count N] [--out DIR] [--dry-run] [--fewest]
//
// --fewest also reports the fewest pours each level takes (a breadth-first search; slow on the
// largest boards, and given up past a few million boards).
//
// Every level comes from the seed alone, so the same seed writes the same files. Each is dealt
// by random mixing and kept only when the solver proves it can be won; difficulty rises with
// the level: more colours, fewer spare bottles per colour, more mixing.

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.hpp"
#include "water/vessira_level_asset.hpp"
#include "water/water_content.hpp"
#include "water/water_rules.hpp"
#include "water/water_solver.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kDefaultSeed = 5101;
constexpr int kDefaultCount = 100;
constexpr int kSlots = WaterRules::kSlots;

// How one level is dealt.
struct LevelPlan {
    int colors = 0;
    int spare = 0;  // empty bottles besides one full bottle per colour
    // Random swaps of two layers, applied to the sorted layers before they are dealt into
    // bottles: few swaps leave long runs of one colour, many make a thorough mix.
    int swaps = 0;
    // The fewest pours the level may take to win, and the most (0: no limit). Checked by a
    // breadth-first search, so only set for small boards.
    int min_pours = 0;
    int max_pours = 0;
};

LevelPlan PlanFor(int level) {
    if (level == 1) {
        // The tutorial's hand raises the first bottle and points at the second: one pour wins.
        return {1, 0, 0, 1, 1};
    }
    if (level == 2) {
        // The can-pour and cannot-pour marks: a few pours, with a choice in each.
        return {2, 1, 3, 3, 4};
    }
    // Colours step up from 3 to 10 at these levels. Two spare bottles at first, so the room to
    // work in shrinks as the board grows; one for the last levels. Within each step the mixing
    // rises. The largest board is eleven bottles, so the extra tube always fits.
    struct Step {
        int first_level;
        int colors;
        int spare;
    };
    static constexpr Step kSteps[] = {
        {3, 3, 2},  {7, 4, 2},  {13, 5, 2}, {21, 6, 2},  {31, 7, 2},
        {43, 8, 2}, {57, 9, 2}, {73, 9, 1}, {87, 10, 1},
    };
    const Step* step = &kSteps[0];
    const Step* next = nullptr;
    for (const Step& s : kSteps) {
        if (level >= s.first_level) {
            step = &s;
        }
    }
    if (step + 1 < std::end(kSteps)) {
        next = step + 1;
    }
    const int span = (next ? next->first_level : kDefaultCount + 1) - step->first_level;
    const int into = level - step->first_level;
    const int layers = step->colors * kSlots;
    // From a third of the layers swapped at the start of a step to twice the layers (a full
    // mix) at its end.
    const int swaps = layers / 3 + (2 * layers - layers / 3) * into / std::max(1, span - 1);
    return {step->colors, step->spare, swaps, 0, 0};
}

// Deals one board for the plan: the sorted layers, mixed by random swaps, poured four to a
// bottle, then the empty bottles. Level 1 has one colour split over two bottles.
BoardArray Deal(const LevelPlan& plan, engine::RandomGenerator& random) {
    // The colours of this level: a random choice of the twelve ids.
    std::vector<std::int32_t> ids(WaterRules::kMaxColorId);
    std::iota(ids.begin(), ids.end(), 1);
    for (int n = static_cast<int>(ids.size()); n > 1; --n) {
        std::swap(ids[static_cast<std::size_t>(random.range(0, n))],
                  ids[static_cast<std::size_t>(n - 1)]);
    }

    if (plan.colors == 1) {
        const int below = random.range(1, kSlots);  // layers in the first bottle, 1 to 3
        BoardArray board(2 * kSlots, 0);
        for (int k = 0; k < below; ++k) {
            board[static_cast<std::size_t>(kSlots - 1 - k)] = ids[0];
        }
        for (int k = 0; k < kSlots - below; ++k) {
            board[static_cast<std::size_t>(2 * kSlots - 1 - k)] = ids[0];
        }
        return board;
    }

    std::vector<std::int32_t> layers;
    for (int c = 0; c < plan.colors; ++c) {
        layers.insert(layers.end(), kSlots, ids[static_cast<std::size_t>(c)]);
    }
    const int n = static_cast<int>(layers.size());
    for (int s = 0; s < plan.swaps; ++s) {
        std::swap(layers[static_cast<std::size_t>(random.range(0, n))],
                  layers[static_cast<std::size_t>(random.range(0, n))]);
    }
    BoardArray board = layers;
    board.insert(board.end(), static_cast<std::size_t>(plan.spare * kSlots), 0);
    return board;
}

struct Made {
    BoardArray ids;
    int tries = 0;
    std::size_t pours = 0;   // pours in the solver's depth-first solution
    std::size_t states = 0;  // boards it searched
};

std::optional<Made> MakeLevel(int level, int seed) {
    const LevelPlan plan = PlanFor(level);
    engine::RandomGenerator random(seed * 1009 + level);
    constexpr int kMaxTries = 20000;
    for (int tries = 1; tries <= kMaxTries; ++tries) {
        BoardArray board = Deal(plan, random);
        if (WaterContent::LevelFault(board)) {
            continue;  // a bottle came out sealed
        }
        WaterSolver::Options options;
        options.maxStates = 400'000;
        const WaterSolver::Result solved = WaterSolver::Solve(board, options);
        if (solved.outcome != WaterSolver::Outcome::Solved ||
            !WaterSolver::Replay(board, solved.moves)) {
            continue;
        }
        if (plan.max_pours > 0) {
            WaterSolver::Options bfs;
            bfs.shortest = true;
            const WaterSolver::Result fewest = WaterSolver::Solve(board, bfs);
            const auto pours = static_cast<int>(fewest.moves.size());
            if (fewest.outcome != WaterSolver::Outcome::Solved || pours < plan.min_pours ||
                pours > plan.max_pours) {
                continue;
            }
        }
        return Made{std::move(board), tries, solved.moves.size(), solved.states};
    }
    return std::nullopt;
}

// The level file: one line per bottle, top slot first.
std::string LevelJson(const BoardArray& ids) {
    std::string text = "{\n    \"ids\": [\n";
    const int count = WaterRules::BottleCount(ids);
    for (int i = 0; i < count; ++i) {
        text += "        ";
        for (int k = 0; k < kSlots; ++k) {
            text += fmt::format("{}", ids[static_cast<std::size_t>(i * kSlots + k)]);
            if (k + 1 < kSlots || i + 1 < count) {
                text += k + 1 < kSlots ? ", " : ",";
            }
        }
        text += "\n";
    }
    text += "    ]\n}\n";
    return text;
}

bool ParseInt(std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

int Usage(std::string_view message) {
    std::cerr << "water_levels: " << message << "\n"
              << "usage: water_levels [--seed N] [--count N] [--out DIR] [--dry-run] [--fewest]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int seed = kDefaultSeed;
    int count = kDefaultCount;
    fs::path out = fs::path("content") / "water" / "Levels";
    bool dry_run = false;
    bool fewest = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--seed" && has_value) {
            if (!ParseInt(argv[++i], seed)) {
                return Usage("--seed takes an integer");
            }
        } else if (arg == "--count" && has_value) {
            if (!ParseInt(argv[++i], count) || count < 1) {
                return Usage("--count takes a positive integer");
            }
        } else if (arg == "--out" && has_value) {
            out = argv[++i];
        } else if (arg == "--dry-run") {
            dry_run = true;
        } else if (arg == "--fewest") {
            fewest = true;
        } else {
            return Usage(fmt::format("unknown option \"{}\"", arg));
        }
    }

    std::vector<BoardArray> levels;
    for (int level = 1; level <= count; ++level) {
        const std::optional<Made> made = MakeLevel(level, seed);
        if (!made) {
            std::cerr << fmt::format("water_levels: no solvable deal found for level {}\n", level);
            return 1;
        }
        const LevelPlan plan = PlanFor(level);
        std::string line = fmt::format(
            "Lv_{:<3} {:2} colours, {:2} bottles, {:2} swaps: solved in {:2} pours ({:3} boards "
            "searched), {} deals",
            level, plan.colors, WaterRules::BottleCount(made->ids), plan.swaps, made->pours,
            made->states, made->tries);
        if (fewest) {
            WaterSolver::Options bfs;
            bfs.shortest = true;
            bfs.maxStates = 4'000'000;
            const WaterSolver::Result best = WaterSolver::Solve(made->ids, bfs);
            line += best.outcome == WaterSolver::Outcome::Solved
                        ? fmt::format(", fewest {} pours", best.moves.size())
                        : fmt::format(", fewest: over {} boards", best.states);
        }
        std::cout << line << "\n";
        levels.push_back(made->ids);
    }
    if (dry_run) {
        return 0;
    }

    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::cerr << "water_levels: cannot make " << out << ": " << ec.message() << "\n";
        return 1;
    }
    // Old level files go first, so a smaller count leaves no stale levels behind.
    for (const fs::directory_entry& entry : fs::directory_iterator(out)) {
        if (entry.is_regular_file() &&
            VessiraLevelAsset::LevelFileNumber(entry.path().filename().string()) >= 0) {
            fs::remove(entry.path());
        }
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const fs::path file = out / fmt::format("Lv_{}.json", i + 1);
        std::ofstream stream(file, std::ios::binary | std::ios::trunc);
        stream << LevelJson(levels[i]);
        if (!stream) {
            std::cerr << "water_levels: cannot write " << file << "\n";
            return 1;
        }
    }
    std::cout << fmt::format("wrote {} levels to {}\n", levels.size(), out.string());
    return 0;
}
