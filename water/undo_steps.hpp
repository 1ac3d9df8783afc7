#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "water/water_rules.hpp"

// The undo stack of one water level and its count of free undos, without the button: five
// undos, given again by a rewarded ad once they are used up, and again at every reset and next
// level. Each pour that moves water pushes one snapshot of the board from before it; an undo
// pops the newest and the board is rebuilt from it.
class UndoSteps {
  public:
    static constexpr int kFreeUndos = 5;

    enum class BackResult {
        Undone,         // the newest snapshot was popped and one undo used up
        OfferReward,    // no undos left: the rewarded ad is offered, nothing is undone
        NothingToUndo,  // no snapshot: nothing happens and no undo is used up
    };

    // Pushes a snapshot of the whole board (before a pour, or before the extra tube).
    void SaveStep(BoardArray board) { StepState.push_back(std::move(board)); }

    // The undo button. On Undone, `board` is the board to rebuild.
    BackResult ClickBack(BoardArray& board);

    // Five undos again: at a reset, a next level and the reward for the ad.
    void ResumeCount() { BackCount = kFreeUndos; }
    // Empties the stack (reset and next level; the count is given back by ResumeCount).
    void Clear() { StepState.clear(); }

    // The extra tube granted by the ad: the current board with one empty bottle added, to be
    // rebuilt; the stack is left as it was. Nothing when the board already has twelve bottles:
    // the tube is refused then, and the level must not be recorded as granted one.
    static std::optional<BoardArray> AddTubeMo(std::span<const std::int32_t> current);

    // The marker for "watch an ad for more undos" shows instead of the count.
    bool ShowReward() const { return BackCount <= 0; }

    // Snapshots, the newest last. Unbounded: only the count limits undos.
    std::vector<BoardArray> StepState;
    // Undos left.
    int BackCount = kFreeUndos;
};
