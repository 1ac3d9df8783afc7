#include "water/water_solver.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>
#include <vector>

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
    bool operator==(const Key& o) const {
        return words[0] == o.words[0] && words[1] == o.words[1] && words[2] == o.words[2];
    }
};

std::uint64_t HashKey(const Key& key) {
    std::uint64_t h = 0x9e3779b97f4a7c15ull;
    for (std::uint64_t w : key.words) {
        h ^= w + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdull;
    }
    return h ^ (h >> 33);
}

Key KeyOfSorted(const Packed& sorted, int count) {
    Key key;
    for (int i = 0; i < count; ++i) {
        key.words[static_cast<std::size_t>(i / 4)] |= static_cast<std::uint64_t>(sorted[i])
                                                      << (16 * (i % 4));
    }
    return key;
}

Packed Sorted(const Packed& board, int count) {
    // Insertion sort: a dozen values at most.
    Packed sorted = board;
    for (int i = 1; i < count; ++i) {
        const std::uint16_t v = sorted[i];
        int j = i;
        for (; j > 0 && sorted[j - 1] > v; --j) {
            sorted[j] = sorted[j - 1];
        }
        sorted[j] = v;
    }
    return sorted;
}

// The key of a board that differs from one whose bottles `sorted` holds in two bottles, `from`
// becoming `to`: one merge pass instead of a sort.
Key KeyAfterPour(const Packed& sorted, int count, std::array<std::uint16_t, 2> from,
                 std::array<std::uint16_t, 2> to) {
    if (to[1] < to[0]) {
        std::swap(to[0], to[1]);
    }
    Packed out{};
    int n = 0;
    int added = 0;
    bool skipped[2] = {false, false};
    for (int i = 0; i < count; ++i) {
        const std::uint16_t v = sorted[i];
        if (!skipped[0] && v == from[0]) {
            skipped[0] = true;
            continue;
        }
        if (!skipped[1] && v == from[1]) {
            skipped[1] = true;
            continue;
        }
        while (added < 2 && to[added] <= v) {
            out[n++] = to[added++];
        }
        out[n++] = v;
    }
    while (added < 2) {
        out[n++] = to[added++];
    }
    return KeyOfSorted(out, count);
}

// The boards seen: open addressing over a power-of-two table, the all-zero key (a board of
// empty bottles, never searched) marking a free slot.
class SeenSet {
  public:
    explicit SeenSet(std::size_t expected) {
        std::size_t capacity = 1024;
        while (capacity < expected * 2) {
            capacity *= 2;
        }
        slots_.assign(capacity, Key{});
    }
    // False when it was there already.
    bool insert(const Key& key) {
        if (key == Key{}) {
            const bool fresh = !has_empty_;
            has_empty_ = true;
            size_ += fresh ? 1 : 0;
            return fresh;
        }
        if ((size_ + 1) * 2 > slots_.size()) {
            grow();
        }
        if (!place(key)) {
            return false;
        }
        ++size_;
        return true;
    }
    std::size_t size() const { return size_; }
    // Starts fetching the slot where `key` would go: the table is far larger than the caches,
    // and a board's children are looked up together.
    void prefetch(const Key& key) const {
        __builtin_prefetch(&slots_[static_cast<std::size_t>(HashKey(key)) & (slots_.size() - 1)]);
    }

  private:
    bool place(const Key& key) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = static_cast<std::size_t>(HashKey(key)) & mask;;
             at = (at + 1) & mask) {
            if (slots_[at] == key) {
                return false;
            }
            if (slots_[at] == Key{}) {
                slots_[at] = key;
                return true;
            }
        }
    }
    void grow() {
        std::vector<Key> old(slots_.size() * 2, Key{});
        old.swap(slots_);
        for (const Key& key : old) {
            if (!(key == Key{})) {
                place(key);
            }
        }
    }

    std::vector<Key> slots_;
    std::size_t size_ = 0;
    bool has_empty_ = false;
};

// What the pour rule does to two packed bottles: the rule's own steps (a layer at a time while
// the source has one, the target has room and the top colours match), on the 4-bit slots.
struct PourAnswer {
    std::uint16_t source = 0;
    std::uint16_t target = 0;
    int moved = 0;
    bool target_full = false;  // the pour stopped because the target was full
};

// The slot's colour, slot 0 the top one.
int Slot(std::uint16_t code, int k) {
    return (code >> (4 * (WaterRules::kSlots - 1 - k))) & 0xF;
}

// Of a packed bottle: the rule's index (2 plus the topmost filled slot, 6 when empty), the top
// colour and how many layers of it lie on top.
struct BottleInfo {
    std::uint8_t index = 6;
    std::uint8_t top = 0;
    std::uint8_t run = 0;
};

std::vector<BottleInfo> MakeBottleInfos() {
    std::vector<BottleInfo> out(std::size_t{1} << 16);
    for (std::size_t c = 0; c < out.size(); ++c) {
        const auto code = static_cast<std::uint16_t>(c);
        BottleInfo& info = out[c];
        info.index = static_cast<std::uint8_t>(2 + std::countl_zero(code) / 4);
        if (info.index == 6) {
            continue;
        }
        const int first = info.index - 2;
        info.top = static_cast<std::uint8_t>(Slot(code, first));
        for (int k = first; k < WaterRules::kSlots && Slot(code, k) == info.top; ++k) {
            ++info.run;
        }
    }
    return out;
}

// Every packed bottle's, made once when the program starts (a few hundred kilobytes).
const std::vector<BottleInfo> kBottleInfos = MakeBottleInfos();

const BottleInfo& InfoOf(std::uint16_t code) {
    return kBottleInfos[code];
}

// What the pour rule does to two packed bottles whose top colours match (or whose target is
// empty): the top run goes over as far as the target has room. The pour stops on a full target
// only when the source still holds something (an emptied source is checked first).
PourAnswer PourPacked(std::uint16_t source, std::uint16_t target) {
    const BottleInfo& s = InfoOf(source);
    const BottleInfo& t = InfoOf(target);
    PourAnswer answer;
    answer.moved = std::min<int>(s.run, t.index - 2);
    int from = s.index - 2;  // top slot of the source
    int to = t.index - 3;    // first free slot of the target, from the top
    for (int k = 0; k < answer.moved; ++k, ++from, --to) {
        source =
            static_cast<std::uint16_t>(source & ~(0xF << (4 * (WaterRules::kSlots - 1 - from))));
        target =
            static_cast<std::uint16_t>(target | (s.top << (4 * (WaterRules::kSlots - 1 - to))));
    }
    answer.source = source;
    answer.target = target;
    answer.target_full = source != 0 && InfoOf(target).index == 2;
    return answer;
}

struct Node {
    Packed board{};
    Key key;
    int parent = -1;
    WaterMove move;
};

struct Child {
    Packed board{};
    Key key;
    WaterMove move;
    int score = 0;  // higher is tried first by the depth-first search
};

// Every pour the player could make on `board`, by the game's pour rule, less those that lead
// back to the same canonical board: a bottle of one colour poured whole into an empty one, and
// all empty targets after the first (they are alike).
// The bottles a key holds, in order.
Packed SortedOfKey(const Key& key, int count) {
    Packed sorted{};
    for (int i = 0; i < count; ++i) {
        sorted[i] = static_cast<std::uint16_t>(key.words[static_cast<std::size_t>(i / 4)] >>
                                               (16 * (i % 4)));
    }
    return sorted;
}

void Expand(const Packed& board, const Key& key, int count, std::vector<Child>& children) {
    children.clear();
    // The bottles a layer of each colour can go onto (those with that colour on top and room),
    // in bottle order, and the first empty one: every other pair moves nothing.
    std::array<std::array<int, kMaxBottles>, 16> open_by_color;
    std::array<int, 16> open_count{};
    int first_empty = -1;
    for (int k = 0; k < count; ++k) {
        const BottleInfo& info = InfoOf(board[k]);
        if (info.index == 6) {
            first_empty = first_empty < 0 ? k : first_empty;
        } else if (info.index != 2) {
            open_by_color[info.top][open_count[info.top]++] = k;
        }
    }
    const Packed sorted = SortedOfKey(key, count);
    for (int i = 0; i < count; ++i) {
        const std::uint16_t source_code = board[i];
        if (source_code == 0 || IsSealedCode(source_code)) {
            continue;
        }
        const BottleInfo& source = InfoOf(source_code);
        // One colour: its layers poured into an empty bottle are the same board again; all
        // empty bottles are alike, so only the first is tried.
        const bool one_color = source.run == 6 - source.index;
        const int empty_target = one_color ? -1 : first_empty;
        // The targets in bottle order: those with the same colour on top, and the empty one.
        std::array<int, kMaxBottles + 1> targets;
        int target_count = 0;
        bool empty_placed = empty_target < 0;
        for (int n = 0; n < open_count[source.top]; ++n) {
            const int j = open_by_color[source.top][n];
            if (!empty_placed && empty_target < j) {
                targets[target_count++] = empty_target;
                empty_placed = true;
            }
            targets[target_count++] = j;
        }
        if (!empty_placed) {
            targets[target_count++] = empty_target;
        }
        for (int n = 0; n < target_count; ++n) {
            const int j = targets[n];
            if (j == i) {
                continue;
            }
            const PourAnswer pour = PourPacked(source_code, board[j]);
            Child child;
            child.board = board;
            child.board[i] = pour.source;
            child.board[j] = pour.target;
            child.key =
                KeyAfterPour(sorted, count, {source_code, board[j]}, {pour.source, pour.target});
            child.move = {i, j, pour.moved};
            if (IsSealedCode(pour.target)) {
                child.score = 4;
            } else if (board[j] == 0) {
                child.score = 2;
            } else {
                // The whole run moved onto its colour, rather than splitting it.
                child.score = !pour.target_full ? 3 : 1;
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
    SeenSet seen(std::min<std::size_t>(options.maxStates, 1u << 16));
    const Key start_key = KeyOfSorted(Sorted(start, count), count);
    nodes.push_back({start, start_key, -1, {}});
    seen.insert(start_key);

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

        const Node& node = nodes[static_cast<std::size_t>(current)];
        Expand(node.board, node.key, count, children);
        if (!options.shortest) {
            // The stack pops the last pushed first: push the most promising last.
            std::stable_sort(children.begin(), children.end(),
                             [](const Child& a, const Child& b) { return a.score < b.score; });
        }
        for (const Child& child : children) {
            seen.prefetch(child.key);
        }
        for (const Child& child : children) {
            if (!seen.insert(child.key)) {
                continue;
            }
            nodes.push_back({child.board, child.key, current, child.move});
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
