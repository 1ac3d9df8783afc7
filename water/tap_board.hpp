#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "water/water_rules.hpp"

struct BoardBottle {
    BottleColors colors{};
    State state = State::down;
};

// What one tap did.
struct TapResult {
    enum class Kind {
        Ignored,  // nothing happened: a sealed bottle, an empty one with nothing raised, a bad
                  // index
        Raised,   // the bottle went up
        Lowered,  // the raised bottle was tapped again and went back down
        Poured,   // the raised bottle poured into the tapped one
        Refused,  // the tapped bottle refused the raised one, which went back down
    };

    Kind kind = Kind::Ignored;
    int source = -1;  // the raised bottle of a pour or refusal
    int target = -1;  // the tapped bottle
    int moved = 0;    // layers moved by a pour
    // Why a refused pour was refused, or what ended the run of a pour.
    WaterRules::PourStep stop = WaterRules::PourStep::SourceEmpty;
    // The board from just before the pour: the undo snapshot the pour pushes. Empty unless
    // water moved, so a refused pour leaves the undo stack alone.
    BoardArray before;
    bool sealed = false;  // the pour sealed the target
    bool won = false;     // the win test passed after this pour

    // Raising a bottle or trying a pour counts as the level's first input; lowering the raised
    // bottle again and ignored taps do not.
    bool IsInput() const {
        return kind == Kind::Raised || kind == Kind::Poured || kind == Kind::Refused;
    }
};

// The tap state machine of one board, with each pour applied at once: what the bottles do when
// they are tapped, without their animation. The bottle components run the same steps layer by
// layer through WaterRules; the solver's move lists are replayed through this to check them.
//
// - A sealed (`correct`) bottle ignores taps: it is final.
// - With no bottle raised, a tap raises a bottle that holds water; an empty one stays `empty`.
// - A tap on the raised bottle lowers it.
// - With a bottle raised, a tap on any other (resting, receiving or empty) pours the raised one
//   into it by the pour rule. A refused pour sends the source back down; a pour that moves water
//   leaves the source `down` (or `empty` when it ran dry), seals the target when it is full of
//   one colour, and then runs the win test.
class TapBoard {
  public:
    TapBoard() = default;
    // Builds the board from a board array, each bottle in its InitState.
    explicit TapBoard(std::span<const std::int32_t> board);

    TapResult Tap(int bottle);

    int Count() const { return static_cast<int>(bottles_.size()); }
    const std::vector<BoardBottle>& Bottles() const { return bottles_; }
    const BoardBottle& At(int bottle) const { return bottles_[static_cast<std::size_t>(bottle)]; }
    // The raised bottle, or -1.
    int Raised() const;
    // The board array of the colours now in play (what an undo snapshot holds).
    BoardArray SaveStep() const;
    // Whether the raised bottle could pour into `bottle` (the level-2 marks). False when nothing
    // is raised or `bottle` is the raised one.
    bool CanPourInto(int bottle) const;
    // The win test has passed on this board.
    bool IsWon() const { return won_; }

  private:
    std::vector<State> States() const;

    std::vector<BoardBottle> bottles_;
    bool won_ = false;
};
