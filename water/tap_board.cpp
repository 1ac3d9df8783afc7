/*
 * Plays taps on a board without animation, keeping each bottle's colours and state together. Tap
 * finds the raised bottle from the states, asks WaterRules whether and how to pour, then updates
 * both states and runs the win test. Its result carries the snapshot and outcome, so callers need
 * not compare boards.
 */
#include "water/tap_board.hpp"

TapBoard::TapBoard(std::span<const std::int32_t> board) {
    for (const BottleColors& colors : WaterRules::FromArray(board)) {
        bottles_.push_back({colors, WaterRules::InitState(colors)});
    }
}

int TapBoard::Raised() const {
    for (int i = 0; i < Count(); ++i) {
        if (bottles_[static_cast<std::size_t>(i)].state == State::up) {
            return i;
        }
    }
    return -1;
}

BoardArray TapBoard::SaveStep() const {
    BoardArray board;
    // The array is flat, kSlots entries per bottle in bottle order.
    board.reserve(bottles_.size() * WaterRules::kSlots);
    for (const BoardBottle& bottle : bottles_) {
        for (WaterColor c : bottle.colors) {
            board.push_back(static_cast<std::int32_t>(c));
        }
    }
    return board;
}

bool TapBoard::CanPourInto(int bottle) const {
    const int raised = Raised();
    // The index is checked before At, which does no range check of its own.
    if (raised < 0 || bottle == raised || bottle < 0 || bottle >= Count()) {
        return false;
    }
    return WaterRules::CanPour(At(raised).colors, At(bottle).colors);
}

std::vector<State> TapBoard::States() const {
    std::vector<State> states;
    states.reserve(bottles_.size());
    for (const BoardBottle& bottle : bottles_) {
        states.push_back(bottle.state);
    }
    return states;
}

TapResult TapBoard::Tap(int bottle) {
    TapResult result;
    if (bottle < 0 || bottle >= Count()) {
        return result;
    }
    BoardBottle& tapped = bottles_[static_cast<std::size_t>(bottle)];
    result.target = bottle;

    // Handled before looking for a raised bottle, so source and target can never be the same
    // bottle below.
    if (tapped.state == State::up) {
        tapped.state = State::down;
        result.kind = TapResult::Kind::Lowered;
        return result;
    }
    if (tapped.state == State::pour || tapped.state == State::correct) {
        return result;
    }

    const int raised = Raised();
    if (raised < 0) {
        if (WaterRules::IsEmpty(tapped.colors)) {
            tapped.state = State::empty;
            return result;
        }
        tapped.state = State::up;
        result.kind = TapResult::Kind::Raised;
        return result;
    }

    BoardBottle& source = bottles_[static_cast<std::size_t>(raised)];
    result.source = raised;
    if (!WaterRules::CanPour(source.colors, tapped.colors)) {
        result.kind = TapResult::Kind::Refused;
        result.stop = WaterRules::CheckLayer(source.colors, tapped.colors);
        // A refusal still ends the selection: the source goes down and no snapshot is taken.
        source.state = WaterRules::IsEmpty(source.colors) ? State::empty : State::down;
        return result;
    }

    // Must come before Pour, which changes the colours of both bottles in place.
    result.before = SaveStep();
    const WaterRules::PourResult pour = WaterRules::Pour(source.colors, tapped.colors);
    result.kind = TapResult::Kind::Poured;
    result.moved = pour.moved;
    result.stop = pour.stop;
    source.state = WaterRules::IsEmpty(source.colors) ? State::empty : State::down;
    tapped.state = State::down;
    if (WaterRules::IsSealed(tapped.colors)) {
        tapped.state = State::correct;
        result.sealed = true;
    }
    // Runs after both states are updated, since the test reads states rather than colours.
    if (WaterRules::IsSuccess(States())) {
        won_ = true;
        result.won = true;
    }
    return result;
}
