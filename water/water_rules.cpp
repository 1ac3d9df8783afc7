#include "water/water_rules.hpp"

#include <algorithm>

int WaterRules::Index(const BottleColors& colors) {
    for (int k = 0; k < kSlots; ++k) {
        if (colors[k] != WaterColor::white) {
            return 2 + k;
        }
    }
    return 6;
}

WaterColor WaterRules::TopColor(const BottleColors& colors) {
    const int index = Index(colors);
    return index == 6 ? WaterColor::white : colors[index - 2];
}

int WaterRules::TopRun(const BottleColors& colors) {
    const int top = Index(colors) - 2;
    int run = 0;
    for (int k = top; k < kSlots && colors[k] == colors[top]; ++k) {
        ++run;
    }
    return run;
}

bool WaterRules::IsSealed(const BottleColors& colors) {
    return colors[0] != WaterColor::white && colors[1] == colors[0] && colors[2] == colors[0] &&
           colors[3] == colors[0];
}

WaterRules::PourStep WaterRules::CheckLayer(const BottleColors& source,
                                            const BottleColors& target) {
    // The source is looked at first: a bottle that has run dry has no top colour to compare,
    // so whatever the target holds, nothing can move.
    const int s = Index(source);
    if (s == 6) {
        return PourStep::SourceEmpty;
    }
    const int t = Index(target);
    if (t == 2) {
        return PourStep::TargetFull;
    }
    if (t < 6 && target[t - 2] != source[s - 2]) {
        return PourStep::ColorsDiffer;
    }
    return PourStep::Move;
}

bool WaterRules::MoveLayer(BottleColors& source, BottleColors& target) {
    if (CheckLayer(source, target) != PourStep::Move) {
        return false;
    }
    const int s = Index(source);
    const int t = Index(target);
    target[t - 3] = source[s - 2];
    source[s - 2] = WaterColor::white;
    return true;
}

WaterRules::PourResult WaterRules::Pour(BottleColors& source, BottleColors& target) {
    PourResult result;
    for (;;) {
        result.stop = CheckLayer(source, target);
        if (result.stop != PourStep::Move) {
            return result;
        }
        MoveLayer(source, target);
        ++result.moved;
    }
}

State WaterRules::InitState(const BottleColors& colors) {
    if (IsEmpty(colors)) {
        return State::empty;
    }
    // A bottle built full of one colour is sealed from the start. Boards are rebuilt at every
    // undo and extra tube, so without this a bottle sealed before an undo would come back
    // unsealed and keep a sorted board from ever being won.
    return IsSealed(colors) ? State::correct : State::down;
}

bool WaterRules::IsSuccess(std::span<const State> states) {
    return std::all_of(states.begin(), states.end(),
                       [](State s) { return s == State::empty || s == State::correct; });
}

BottleColors WaterRules::BottleAt(std::span<const std::int32_t> board, int bottle) {
    BottleColors colors{};
    for (int k = 0; k < kSlots; ++k) {
        colors[k] = static_cast<WaterColor>(board[static_cast<std::size_t>(bottle * kSlots + k)]);
    }
    return colors;
}

std::vector<BottleColors> WaterRules::FromArray(std::span<const std::int32_t> board) {
    std::vector<BottleColors> bottles;
    const int count = BottleCount(board);
    bottles.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        bottles.push_back(BottleAt(board, i));
    }
    return bottles;
}

BoardArray WaterRules::ToArray(std::span<const BottleColors> bottles) {
    BoardArray board;
    board.reserve(bottles.size() * kSlots);
    for (const BottleColors& colors : bottles) {
        for (WaterColor c : colors) {
            board.push_back(static_cast<std::int32_t>(c));
        }
    }
    return board;
}

bool WaterRules::CanAddOneTube(std::span<const std::int32_t> board) {
    return BottleCount(board) < kMaxBottles;
}

BoardArray WaterRules::AddOneTube(std::span<const std::int32_t> board) {
    // Only whole bottles are kept, so the new bottle never takes up a stray trailing int.
    const auto whole = static_cast<std::size_t>(BottleCount(board) * kSlots);
    BoardArray result(board.begin(), board.begin() + static_cast<std::ptrdiff_t>(whole));
    if (CanAddOneTube(board)) {
        result.insert(result.end(), kSlots, 0);
    }
    return result;
}

BoardArray WaterRules::LevelBoard(std::span<const std::int32_t> stored, int levelNum,
                                  std::span<const int> levelsAddedBottle) {
    const bool added = std::find(levelsAddedBottle.begin(), levelsAddedBottle.end(), levelNum) !=
                       levelsAddedBottle.end();
    if (added) {
        return AddOneTube(stored);
    }
    return BoardArray(stored.begin(), stored.end());
}
