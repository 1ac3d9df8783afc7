#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// A colour id from the level data. Only `white` (0) means something to the rules: an empty
// slot. Every other id is just a colour, compared for equality; an id past `color12` still
// counts as a colour (it draws as opaque white).
enum class WaterColor : std::int32_t {
    white = 0,
    blue = 1,
    red = 2,
    yellow = 3,
    black = 4,
    green = 5,
    gray = 6,
    cyan = 7,
    magenta = 8,
    clear = 9,
    grey = 10,
    color11 = 11,
    color12 = 12,
};

// A bottle's state in play.
enum class State : std::int32_t {
    up = 0,       // raised, waiting for a target
    down = 1,     // resting
    pour = 2,     // pouring into another bottle
    receive = 3,  // being poured into
    empty = 4,    // holds nothing
    correct = 5,  // sealed: full of one colour, final for the level
};

// One bottle's four slots, top first: [0] is the top slot and [3] the bottom. Slots fill from
// the bottom without gaps, and the pour rule keeps them that way.
using BottleColors = std::array<WaterColor, 4>;

// The board array: four colour ids per bottle, bottle after bottle, each top slot first. The
// same layout is the stored level, the board in play and an undo snapshot. The bottle count is
// the length divided by four; trailing ints past a multiple of four are ignored.
using BoardArray = std::vector<std::int32_t>;

// The water-sorting rules over plain data, shared by the bottles, the level flow, the undo
// stack, the solver and the level tools.
class WaterRules {
  public:
    static constexpr int kSlots = 4;
    static constexpr int kMaxBottles = 12;
    static constexpr std::int32_t kMaxColorId = 12;

    // How one layer of a pour goes: it moves, or the pour stops for one of three reasons.
    enum class PourStep {
        Move,          // the source's top layer goes onto the target
        TargetFull,    // the target has no free slot
        ColorsDiffer,  // the two top colours differ
        SourceEmpty,   // the source holds nothing (poured dry)
    };

    struct PourResult {
        int moved = 0;  // layers moved; 0 means the pour was refused
        // Why the pour stopped: after a refusal, why it was refused; after moving, what ended
        // the run (the source ran dry, the target filled, or the next layer differs).
        PourStep stop = PourStep::SourceEmpty;
    };

    // The bottle's `index`: 2 plus the position of its topmost filled slot, or 6 when it holds
    // nothing. So 2 is full, 5 is one layer, and the layer count is 6 - index.
    static int Index(const BottleColors& colors);
    static int LayerCount(const BottleColors& colors) { return 6 - Index(colors); }
    static int FreeSlots(const BottleColors& colors) { return kSlots - LayerCount(colors); }
    static bool IsEmpty(const BottleColors& colors) { return Index(colors) == 6; }
    // The colour of the top layer; `white` for an empty bottle.
    static WaterColor TopColor(const BottleColors& colors);
    // Layers of the top colour, counted down from the top: what a pour moves into room enough.
    static int TopRun(const BottleColors& colors);
    // Four layers of one colour.
    static bool IsSealed(const BottleColors& colors);

    // The check before each layer of a pour from `source` onto `target`.
    static PourStep CheckLayer(const BottleColors& source, const BottleColors& target);
    // True when a pour from `source` onto `target` would move at least one layer (the level-2
    // marks: "can pour" or "cannot pour").
    static bool CanPour(const BottleColors& source, const BottleColors& target) {
        return CheckLayer(source, target) == PourStep::Move;
    }
    // Moves the source's top layer onto the target, when CheckLayer allows it; otherwise
    // changes nothing. Returns whether a layer moved.
    static bool MoveLayer(BottleColors& source, BottleColors& target);
    // A whole pour: layers move one at a time while the next one down has the colour now on top
    // of the target and the target has room. So the source's top run moves, limited by the
    // target's free slots.
    static PourResult Pour(BottleColors& source, BottleColors& target);

    // The state a bottle is built in: `empty` when it holds nothing, `correct` when it is
    // already full of one colour, otherwise `down`.
    static State InitState(const BottleColors& colors);
    // The win test: every bottle is empty or sealed. Only ever asked after water has moved.
    static bool IsSuccess(std::span<const State> states);

    static int BottleCount(std::span<const std::int32_t> board) {
        return static_cast<int>(board.size() / kSlots);
    }
    // Bottle `bottle` of a board array; ids are taken as they are.
    static BottleColors BottleAt(std::span<const std::int32_t> board, int bottle);
    static std::vector<BottleColors> FromArray(std::span<const std::int32_t> board);
    static BoardArray ToArray(std::span<const BottleColors> bottles);

    // Whether one more empty bottle fits on the board (at most twelve bottles).
    static bool CanAddOneTube(std::span<const std::int32_t> board);
    // The board with one empty bottle appended, last in board order; a board that is already
    // full comes back unchanged, so the extra tube can never make a board that cannot be built.
    static BoardArray AddOneTube(std::span<const std::int32_t> board);
    // The board a level builds: the stored level's board, with the extra tube when the real
    // level number `levelNum` is among the levels granted one.
    static BoardArray LevelBoard(std::span<const std::int32_t> stored, int levelNum,
                                 std::span<const int> levelsAddedBottle);
};
