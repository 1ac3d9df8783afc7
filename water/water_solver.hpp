#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// One pour: the bottle raised, the bottle tapped, and the layers that move.
struct WaterMove {
    int source = 0;
    int target = 0;
    int layers = 0;

    bool operator==(const WaterMove&) const = default;
};

// Searches the pours of a board, by the game's own pour rule, for a way to win it. Boards are
// compared in a canonical form (the bottles sorted), so two boards that differ only in bottle
// order are searched once.
//
// A win is what the game counts as one: after a pour, every bottle is empty or sealed. Sealed
// bottles are final and never poured from, and the board as built is not a win by itself (no
// tap ever runs the win test on it), so a board that starts sorted has no solution.
class WaterSolver {
  public:
    enum class Outcome {
        Solved,      // `moves` wins the board
        Unsolvable,  // every reachable board was searched: no pour sequence wins
        GaveUp,      // the search reached its state limit first
    };

    struct Options {
        // Breadth first, for a solution with the fewest pours; otherwise depth first, which is
        // much faster and finds some solution.
        bool shortest = false;
        // Distinct boards to visit before giving up.
        std::size_t maxStates = 2'000'000;
    };

    struct Result {
        Outcome outcome = Outcome::Unsolvable;
        std::vector<WaterMove> moves;
        std::size_t states = 0;  // distinct boards visited
    };

    static Result Solve(std::span<const std::int32_t> board, const Options& options);
    static Result Solve(std::span<const std::int32_t> board) { return Solve(board, Options{}); }

    // Plays the moves on the board by taps (raise the source, tap the target) and checks that
    // each pour moves exactly its layers and that the last one wins the level.
    static bool Replay(std::span<const std::int32_t> board, std::span<const WaterMove> moves);
};
