#include "water/water_solver.hpp"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <utility>

#include "water/tap_board.hpp"
#include "water/water_rules.hpp"

namespace {

constexpr int kMaxBottles = WaterRules::kMaxBottles;

// A board during the search: each bottle packed into 16 bits, a colour per 4 bits, top slot in
// the high bits. Colours are renumbered 1..k first; the rule only compares them for equality.
using Packed = std::array<std::uint16_t, kMaxBottles>;

std::uint16_t Pack(const BottleColors& colors) {
    std::uint32_t code = 0;
    for (WaterColor c : colors) {
        code = (code << 4) | static_cast<std::uint32_t>(c);
    }
    return static_cast<std::uint16_t>(code);
}

BottleColors Unpack(std::uint16_t code) {
    BottleColors colors{};
    for (int k = WaterRules::kSlots - 1; k >= 0; --k) {
        colors[k] = static_cast<WaterColor>(code & 0xF);
        code = static_cast<std::uint16_t>(code >> 4);
    }
    return colors;
}

bool IsSealedCode(std::uint16_t code) {
    const auto bottom = static_cast<std::uint16_t>(code & 0xF);
    return bottom != 0 && code == bottom * 0x1111;
}

bool IsDone(const Packed& board, int count) {
    for (int i = 0; i < count; ++i) {
        if (board[i] != 0 && !IsSealedCode(board[i])) {
            return false;
        }
    }
    return true;
}

// The board with its bottles sorted, in three words: the same key for every order of the
// same bottles.
struct Key {
    std::array<std::uint64_t, 3> words{};
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& key) const {
        std::uint64_t h = 0x9e3779b97f4a7c15ull;
        for (std::uint64_t w : key.words) {
            h ^= w + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
            h *= 0xff51afd7ed558ccdull;
        }
        return static_cast<std::size_t>(h ^ (h >> 33));
    }
};

Key CanonicalKey(const Packed& board, int count) {
    Packed sorted = board;
    std::sort(sorted.begin(), sorted.begin() + count);
    Key key;
    for (int i = 0; i < count; ++i) {
        key.words[static_cast<std::size_t>(i / 4)] |= static_cast<std::uint64_t>(sorted[i])
                                                      << (16 * (i % 4));
    }
    return key;
}

struct Node {
    Packed board{};
    int parent = -1;
    WaterMove move;
};

struct Child {
    Packed board{};
    WaterMove move;
    int score = 0;  // higher is tried first by the depth-first search
};

// Every pour the player could make on `board`, by the game's pour rule, less those that lead
// back to the same canonical board: a bottle of one colour poured whole into an empty one, and
// all empty targets after the first (they are alike).
void Expand(const Packed& board, int count, std::vector<Child>& children) {
    children.clear();
    for (int i = 0; i < count; ++i) {
        const std::uint16_t source_code = board[i];
        if (source_code == 0 || IsSealedCode(source_code)) {
            continue;
        }
        const BottleColors source = Unpack(source_code);
        const bool one_color = WaterRules::TopRun(source) == WaterRules::LayerCount(source);
        bool tried_empty = false;
        for (int j = 0; j < count; ++j) {
            if (j == i) {
                continue;
            }
            const bool into_empty = board[j] == 0;
            if (into_empty && (one_color || tried_empty)) {
                continue;
            }
            BottleColors s = source;
            BottleColors t = Unpack(board[j]);
            const WaterRules::PourResult pour = WaterRules::Pour(s, t);
            if (pour.moved == 0) {
                continue;
            }
            tried_empty = tried_empty || into_empty;
            Child child;
            child.board = board;
            child.board[i] = Pack(s);
            child.board[j] = Pack(t);
            child.move = {i, j, pour.moved};
            if (WaterRules::IsSealed(t)) {
                child.score = 4;
            } else if (into_empty) {
                child.score = 2;
            } else {
                // The whole run moved onto its colour, rather than splitting it.
                child.score = pour.stop != WaterRules::PourStep::TargetFull ? 3 : 1;
            }
            children.push_back(child);
        }
    }
}

// Renumbers the colours 1..k and packs the bottles. False when some colour cannot all end up
// in sealed bottles (its layers are not a multiple of four), which no pour can mend.
bool PackBoard(std::span<const std::int32_t> board, Packed& packed, int& count) {
    count = WaterRules::BottleCount(board);
    if (count == 0 || count > kMaxBottles) {
        return false;
    }
    std::vector<std::pair<std::int32_t, int>> colors;  // id, layers
    for (int i = 0; i < count * WaterRules::kSlots; ++i) {
        const std::int32_t id = board[static_cast<std::size_t>(i)];
        if (id == 0) {
            continue;
        }
        auto it = std::find_if(colors.begin(), colors.end(),
                               [id](const auto& entry) { return entry.first == id; });
        if (it == colors.end()) {
            colors.emplace_back(id, 1);
        } else {
            ++it->second;
        }
    }
    for (const auto& [id, layers] : colors) {
        if (layers % WaterRules::kSlots != 0) {
            return false;
        }
    }
    packed.fill(0);
    for (int i = 0; i < count; ++i) {
        BottleColors colors_of_bottle = WaterRules::BottleAt(board, i);
        for (WaterColor& c : colors_of_bottle) {
            if (c != WaterColor::white) {
                const auto id = static_cast<std::int32_t>(c);
                const auto it = std::find_if(colors.begin(), colors.end(),
                                             [id](const auto& entry) { return entry.first == id; });
                c = static_cast<WaterColor>(1 + (it - colors.begin()));
            }
        }
        packed[i] = Pack(colors_of_bottle);
    }
    return true;
}

}  // namespace

WaterSolver::Result WaterSolver::Solve(std::span<const std::int32_t> board,
                                       const Options& options) {
    Result result;
    Packed start{};
    int count = 0;
    if (!PackBoard(board, start, count)) {
        return result;
    }

    std::vector<Node> nodes;
    std::unordered_set<Key, KeyHash> seen;
    seen.reserve(std::min<std::size_t>(options.maxStates, 1u << 16));
    nodes.push_back({start, -1, {}});
    seen.insert(CanonicalKey(start, count));

    // Breadth first walks `nodes` in the order they were found; depth first keeps a stack.
    std::size_t next = 0;
    std::vector<int> stack{0};
    std::vector<Child> children;

    for (;;) {
        int current = -1;
        if (options.shortest) {
            if (next == nodes.size()) {
                break;
            }
            current = static_cast<int>(next++);
        } else {
            if (stack.empty()) {
                break;
            }
            current = stack.back();
            stack.pop_back();
        }

        Expand(nodes[static_cast<std::size_t>(current)].board, count, children);
        if (!options.shortest) {
            // The stack pops the last pushed first: push the most promising last.
            std::stable_sort(children.begin(), children.end(),
                             [](const Child& a, const Child& b) { return a.score < b.score; });
        }
        for (const Child& child : children) {
            if (!seen.insert(CanonicalKey(child.board, count)).second) {
                continue;
            }
            nodes.push_back({child.board, current, child.move});
            const int index = static_cast<int>(nodes.size()) - 1;
            if (IsDone(child.board, count)) {
                result.outcome = Outcome::Solved;
                result.states = seen.size();
                for (int at = index; nodes[static_cast<std::size_t>(at)].parent >= 0;
                     at = nodes[static_cast<std::size_t>(at)].parent) {
                    result.moves.push_back(nodes[static_cast<std::size_t>(at)].move);
                }
                std::reverse(result.moves.begin(), result.moves.end());
                return result;
            }
            if (seen.size() >= options.maxStates) {
                result.outcome = Outcome::GaveUp;
                result.states = seen.size();
                return result;
            }
            if (!options.shortest) {
                stack.push_back(index);
            }
        }
    }
    result.states = seen.size();
    return result;
}

bool WaterSolver::Replay(std::span<const std::int32_t> board, std::span<const WaterMove> moves) {
    if (moves.empty()) {
        return false;
    }
    TapBoard play(board);
    for (const WaterMove& move : moves) {
        if (play.IsWon() || play.Tap(move.source).kind != TapResult::Kind::Raised) {
            return false;
        }
        const TapResult pour = play.Tap(move.target);
        if (pour.kind != TapResult::Kind::Poured || pour.moved != move.layers) {
            return false;
        }
    }
    return play.IsWon();
}
