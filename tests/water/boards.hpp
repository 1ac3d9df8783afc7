#pragma once

#include <stdexcept>
#include <string_view>

#include "water/water_rules.hpp"

// Boards written as text, a bottle per word of four slots, top slot first: '.' is empty and a
// letter is a colour (b blue, r red, y yellow, k black, g green, x an id past the twelve).
//   Board("rrbb ...r ....") is a bottle of red over blue, one with one red layer, and an empty one.
namespace water_test {

inline std::int32_t ColorOf(char c) {
    switch (c) {
        case '.':
            return 0;
        case 'b':
            return 1;
        case 'r':
            return 2;
        case 'y':
            return 3;
        case 'k':
            return 4;
        case 'g':
            return 5;
        case 'x':
            return 13;
        default:
            throw std::invalid_argument("unknown colour letter");
    }
}

inline BoardArray Board(std::string_view text) {
    BoardArray board;
    for (char c : text) {
        if (c != ' ') {
            board.push_back(ColorOf(c));
        }
    }
    if (board.size() % WaterRules::kSlots != 0) {
        throw std::invalid_argument("a bottle has four slots");
    }
    return board;
}

inline BottleColors Colors(std::string_view text) {
    return WaterRules::BottleAt(Board(text), 0);
}

}  // namespace water_test
