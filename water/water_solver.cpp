#include "water/water_solver.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "water/packed_bottle.hpp"
#include "water/tap_board.hpp"
#include "water/water_rules.hpp"

namespace {

namespace pb = packed_bottle;

constexpr int kMaxBottles = WaterRules::kMaxBottles;

// A board during the search, a packed bottle each. Colours are renumbered 1..k first.
using Packed = std::array<pb::Code, kMaxBottles>;

// The board with its bottles sorted (the slots past the board's bottles left at zero), in
// three words: the same key for every order of the same bottles.
struct Key {
    std::array<std::uint64_t, 3> words{};

    bool operator==(const Key& o) const {
        // One test instead of three: whether a board was seen is a coin toss to the predictor.
        return ((words[0] ^ o.words[0]) | (words[1] ^ o.words[1]) | (words[2] ^ o.words[2])) == 0;
    }
};
static_assert(sizeof(Key) == sizeof(Packed));

Key KeyOfSorted(const Packed& sorted) {
    Key key;
    std::memcpy(key.words.data(), sorted.data(), sizeof(Key));
    return key;
}

Packed SortedOfKey(const Key& key) {
    Packed sorted;
    std::memcpy(sorted.data(), key.words.data(), sizeof(Key));
    return sorted;
}

Key KeyOf(Packed board, int count) {
    std::sort(board.begin(), board.begin() + count);
    return KeyOfSorted(board);
}

// The key after a pour, from the sorted bottles before it. A pour only lowers the source's code
// (its top slots empty) and only raises the target's, so each slides a few places from where
// it was.
Key KeyAfterPour(Packed sorted, int count, pb::Code source, pb::Code target,
                 const pb::Poured& pour) {
    int at = 0;
    while (sorted[at] != source) {
        ++at;
    }
    for (; at > 0 && sorted[at - 1] > pour.source; --at) {
        sorted[at] = sorted[at - 1];
    }
    sorted[at] = pour.source;
    // Should the new source equal the old target, either of the two may be taken: they are
    // the same bottle to the key.
    at = 0;
    while (sorted[at] != target) {
        ++at;
    }
    for (; at + 1 < count && sorted[at + 1] < pour.target; ++at) {
        sorted[at] = sorted[at + 1];
    }
    sorted[at] = pour.target;
    return KeyOfSorted(sorted);
}

// The boards seen: open addressing over a power-of-two table, the all-zero key (a board of
// empty bottles, never searched) marking a free slot.
class SeenSet {
  public:
    SeenSet() : slots_(std::size_t{1} << kInitialBits) {}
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
    // Starts fetching the slot where `key` would go, well before it is looked up: the table
    // outgrows the caches on the larger boards. A slot may straddle two cache lines.
    void prefetch(const Key& key) const {
        const auto* slot = reinterpret_cast<const char*>(&slots_[home(key)]);
        __builtin_prefetch(slot);
        __builtin_prefetch(slot + sizeof(Key) - 1);
    }

  private:
    static constexpr int kInitialBits = 12;

    // Multiplicative hashing: the top bits of the sum of products depend on every bit of the
    // key.
    std::size_t home(const Key& key) const {
        const std::uint64_t h = key.words[0] * 0x9e3779b97f4a7c15ull +
                                key.words[1] * 0xc2b2ae3d27d4eb4full +
                                key.words[2] * 0x165667b19e3779f9ull;
        return static_cast<std::size_t>(h >> (64 - bits_));
    }
    bool place(const Key& key) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = home(key);; at = (at + 1) & mask) {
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
        std::vector<Key> old(slots_.size() * 2);
        old.swap(slots_);
        ++bits_;
        for (const Key& key : old) {
            if (!(key == Key{})) {
                place(key);
            }
        }
    }

    std::vector<Key> slots_;
    int bits_ = kInitialBits;
    std::size_t size_ = 0;
    bool has_empty_ = false;
};

struct Node {
    Packed board{};
    Key key{};
    int parent = -1;
    // The pour that made the board from its parent's.
    std::uint8_t source = 0;
    std::uint8_t target = 0;
    std::uint8_t layers = 0;
};

struct Child {
    Node node;
    bool done = false;  // the pour wins the board
    int score = 0;      // higher is tried first by the depth-first search
};

// Sets of bottles, a bit each in bottle order.
using BottleSet = std::uint16_t;

BottleSet Bit(int bottle) {
    return static_cast<BottleSet>(1u << bottle);
}

// Which pours on a board the breadth-first search has certainly made already, to a board it
// has seen. Boards are searched in the order they were found, so when a node's children are
// looked up, every board that fewer pours reach is seen, and so is every child of a board
// found before this one. Here A is the pour that made the node's board from its parent's, P.
class SeenPours {
  public:
    SeenPours() = default;
    // From the last few pours on the way to `node`.
    SeenPours(const std::vector<Node>& nodes, const Node& node) {
        if (node.parent < 0) {
            return;
        }
        made_ = {node.source, node.target, node.layers};
        // Walking back from A: a pour from a bottle that the pours since touched can tell
        // nothing further back; one from a bottle before the pour's source is placed.
        BottleSet touched = 0;
        BottleSet undecided = static_cast<BottleSet>(~0u);
        int depth = 0;
        for (const Node* at = &node; at->parent >= 0 && depth < kDepth;
             at = &nodes[static_cast<std::size_t>(at->parent)], ++depth) {
            touched |= static_cast<BottleSet>(Bit(at->source) | Bit(at->target));
            const auto before = static_cast<BottleSet>(Bit(at->source) - 1);
            untouched_[depth] = static_cast<BottleSet>(~touched);
            reordered_from_[depth] = undecided & untouched_[depth] & before;
            undecided &= static_cast<BottleSet>(untouched_[depth] & ~before);
        }
    }

    // The targets of pours from `source` that were made in another order. Say a pour B touches
    // none of the bottles of the last few pours X1 ... A that led from a board G to this one,
    // and is from a bottle before X1's source. Then B was a pour on G too, tried before X1,
    // and each X is a pour with the same effect after B: G's child by B was found before G's
    // child by X1, so its child by X1 before that board's by X2, and so on; the board that B,
    // X1 ... A reach, which is the one B makes here, was found while the board before this
    // node's was searched.
    BottleSet ReorderedTargets(int source) const {
        // At most one depth places the source: chosen without a branch.
        BottleSet targets = 0;
        for (int depth = 0; depth < kDepth; ++depth) {
            const auto placed = static_cast<BottleSet>(-((reordered_from_[depth] >> source) & 1));
            targets |= static_cast<BottleSet>(placed & untouched_[depth]);
        }
        return targets;
    }

    // Whether the pour from `source` into `target`, moving `moved` of the `run` layers on top of
    // the source, leads to a board with a shorter way or found in another order:
    // - it pours from A's target just the layers A poured there: it undoes A, or the board is
    //   P's child by pouring A's source straight into this pour's target;
    // - it is from a bottle before A's source and pours its whole run into A's target: it was
    //   a pour on P as well, with the same effect, tried before A, and A then a pour on that
    //   child with the same effect.
    bool Shortcut(int source, int target, int moved, int run) const {
        if (!made_) {
            return false;
        }
        if (source == made_->target) {
            return moved == made_->layers;
        }
        return target == made_->target && source < made_->source && moved == run;
    }

  private:
    static constexpr int kDepth = 2;

    std::optional<WaterMove> made_;  // A, unless this is the start
    // By how far back: the bottles no pour since touched, and the sources placed there.
    std::array<BottleSet, kDepth> untouched_{};
    std::array<BottleSet, kDepth> reordered_from_{};
};

// Every pour the player could make on the node's board, by the game's pour rule, less those
// that lead back to the same canonical board: a bottle of one colour poured whole into an
// empty one, and all empty targets after the first (they are alike). With `breadth_first`, also
// less those SeenPours knows to lead to a board that search has seen. Appended to `children`,
// by source and then target in bottle order.
void Expand(const std::vector<Node>& nodes, int index, int count, bool breadth_first,
            std::vector<Child>& children) {
    const Node& node = nodes[static_cast<std::size_t>(index)];
    const Packed& board = node.board;
    const SeenPours seen_pours = breadth_first ? SeenPours(nodes, node) : SeenPours();
    // The bottles a layer of each colour can go onto (those with that colour on top and room),
    // the empty ones and those still in play (holding water, not sealed): every pour from a
    // bottle in play onto one that is neither empty nor of its top colour moves nothing.
    std::array<BottleSet, 16> open_by_color{};
    std::array<std::uint8_t, kMaxBottles> top_of{};
    BottleSet empty = 0;
    BottleSet in_play = 0;
    // Branch-free: which of these a bottle is does not follow a pattern.
    for (int k = 0; k < count; ++k) {
        const pb::Code code = board[k];
        const int free = pb::FreeSlots(code);
        const unsigned top = pb::TopColor(code);
        top_of[k] = static_cast<std::uint8_t>(top);
        const bool is_empty = free == WaterRules::kSlots;
        const bool has_room = free != 0 && !is_empty;
        const bool playing = !is_empty && !pb::IsSealed(code);
        empty |= static_cast<BottleSet>(unsigned{is_empty} << k);
        open_by_color[top] |= static_cast<BottleSet>(unsigned{has_room} << k);
        in_play |= static_cast<BottleSet>(unsigned{playing} << k);
    }
    const int bottles_in_play = std::popcount(in_play);
    // All empty bottles are alike: only the first is tried.
    const BottleSet first_empty = empty & static_cast<BottleSet>(-empty);
    const Packed sorted = SortedOfKey(node.key);
    for (BottleSet sources = in_play; sources != 0; sources &= sources - 1) {
        const int i = std::countr_zero(sources);
        const pb::Code source = board[i];
        const int run = pb::TopRun(source);
        // One colour: its layers poured into an empty bottle are the same board again.
        const bool one_color = run == WaterRules::kSlots - pb::FreeSlots(source);
        const auto targets =
            static_cast<BottleSet>((open_by_color[top_of[i]] | (one_color ? 0 : first_empty)) &
                                   ~Bit(i) & ~seen_pours.ReorderedTargets(i));
        for (BottleSet rest = targets; rest != 0; rest &= rest - 1) {
            const int j = std::countr_zero(rest);
            const pb::Code target = board[j];
            const pb::Poured pour = pb::Pour(source, target);
            if (seen_pours.Shortcut(i, j, pour.moved, run)) {
                continue;
            }
            Child& child = children.emplace_back();
            child.node.board = board;
            child.node.board[i] = pour.source;
            child.node.board[j] = pour.target;
            child.node.key = KeyAfterPour(sorted, count, source, target, pour);
            child.node.parent = index;
            child.node.source = static_cast<std::uint8_t>(i);
            child.node.target = static_cast<std::uint8_t>(j);
            child.node.layers = static_cast<std::uint8_t>(pour.moved);
            // Won when the source ran dry into a target it sealed, and they were the last two
            // bottles in play (a source that loses layers cannot seal).
            child.done = pour.source == 0 && pb::IsSealed(pour.target) &&
                         bottles_in_play == (target == 0 ? 1 : 2);
            if (pb::IsSealed(pour.target)) {
                child.score = 4;
            } else if (target == 0) {
                child.score = 2;
            } else {
                // The whole run moved onto its colour, rather than splitting it.
                child.score = pour.stop != WaterRules::PourStep::TargetFull ? 3 : 1;
            }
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
        packed[i] = pb::Pack(colors_of_bottle);
    }
    return true;
}

// One search over the boards reachable from a start board.
class Search {
  public:
    Search(const Packed& start, int count, std::size_t max_states)
        : count_(count), max_states_(max_states) {
        const Key key = KeyOf(start, count);
        nodes_.push_back({start, key, -1, 0, 0, 0});
        seen_.insert(key);
    }

    WaterSolver::Result BreadthFirst() {
        // A batch of nodes is expanded, and their children's slots in the seen-set fetched,
        // while the batch before is looked up: the lookups' cache misses then overlap the
        // work instead of waiting on it. Children are taken in the order they were found all
        // the same, as SeenPours relies on.
        constexpr std::size_t kBatch = 16;
        std::vector<Child> ready;
        std::vector<Child> expanding;
        std::size_t next = 0;
        for (;;) {
            expanding.clear();
            for (const std::size_t end = std::min(nodes_.size(), next + kBatch); next < end;
                 ++next) {
                Expand(nodes_, static_cast<int>(next), count_, true, expanding);
            }
            for (const Child& child : expanding) {
                seen_.prefetch(child.node.key);
            }
            if (ready.empty() && expanding.empty()) {
                return Finish(WaterSolver::Outcome::Unsolvable);
            }
            for (const Child& child : ready) {
                if (const Taken taken = Take(child); taken.ends) {
                    return Finish(*taken.ends);
                }
            }
            std::swap(ready, expanding);
        }
    }

    WaterSolver::Result DepthFirst() {
        std::vector<int> stack{0};
        std::vector<Child> children;
        while (!stack.empty()) {
            const int current = stack.back();
            stack.pop_back();
            children.clear();
            Expand(nodes_, current, count_, false, children);
            // The stack pops the last pushed first: push the most promising last.
            std::stable_sort(children.begin(), children.end(),
                             [](const Child& a, const Child& b) { return a.score < b.score; });
            for (const Child& child : children) {
                seen_.prefetch(child.node.key);
            }
            for (const Child& child : children) {
                const Taken taken = Take(child);
                if (taken.ends) {
                    return Finish(*taken.ends);
                }
                if (taken.added) {
                    stack.push_back(static_cast<int>(nodes_.size()) - 1);
                }
            }
        }
        return Finish(WaterSolver::Outcome::Unsolvable);
    }

  private:
    struct Taken {
        bool added = false;                        // the child's board was new
        std::optional<WaterSolver::Outcome> ends;  // the search ends with it
    };

    // Adds the child unless its board was seen.
    Taken Take(const Child& child) {
        if (!seen_.insert(child.node.key)) {
            return {};
        }
        nodes_.push_back(child.node);
        if (child.done) {
            return {true, WaterSolver::Outcome::Solved};
        }
        if (seen_.size() >= max_states_) {
            return {true, WaterSolver::Outcome::GaveUp};
        }
        return {true, std::nullopt};
    }

    // The result, and when solved the moves that led to the last node added.
    WaterSolver::Result Finish(WaterSolver::Outcome outcome) {
        WaterSolver::Result result;
        result.outcome = outcome;
        result.states = seen_.size();
        if (outcome == WaterSolver::Outcome::Solved) {
            for (int at = static_cast<int>(nodes_.size()) - 1;
                 nodes_[static_cast<std::size_t>(at)].parent >= 0;
                 at = nodes_[static_cast<std::size_t>(at)].parent) {
                const Node& made = nodes_[static_cast<std::size_t>(at)];
                result.moves.push_back({made.source, made.target, made.layers});
            }
            std::reverse(result.moves.begin(), result.moves.end());
        }
        return result;
    }

    int count_;
    std::size_t max_states_;
    std::vector<Node> nodes_;
    SeenSet seen_;
};

}  // namespace

WaterSolver::Result WaterSolver::Solve(std::span<const std::int32_t> board,
                                       const Options& options) {
    Packed start{};
    int count = 0;
    if (!PackBoard(board, start, count)) {
        return {};
    }
    Search search(start, count, options.maxStates);
    return options.shortest ? search.BreadthFirst() : search.DepthFirst();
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
