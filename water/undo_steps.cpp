/*
 * Restores the newest snapshot for an undo, or builds a board with an extra tube.
 */
#include "water/undo_steps.hpp"

UndoSteps::BackResult UndoSteps::ClickBack(BoardArray& board) {
    // Tested first, so the reward is offered even when the stack is empty.
    if (BackCount <= 0) {
        return BackResult::OfferReward;
    }
    if (StepState.empty()) {
        return BackResult::NothingToUndo;
    }
    board = std::move(StepState.back());
    StepState.pop_back();
    --BackCount;
    return BackResult::Undone;
}

std::optional<BoardArray> UndoSteps::AddTubeMo(std::span<const std::int32_t> current) {
    if (!WaterRules::CanAddOneTube(current)) {
        return std::nullopt;
    }
    return WaterRules::AddOneTube(current);
}
