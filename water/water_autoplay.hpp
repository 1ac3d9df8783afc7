#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/transform.hpp"
#include "water/water_rules.hpp"
#include "water/water_solver.hpp"

namespace engine {
class World;
namespace ui {
class Button;
}
}  // namespace engine

// Plays the water level on screen as a player would: it solves the board with the solver and
// taps the bottles (press, then release a frame later, at the centre of each bottle on screen)
// through the pointer input, one pour at a time, waiting for every bottle to come to rest
// between pours. After a win it goes on through the result pop-up by tapping its Next button
// (and first the claim button of a milestone background). A pour that does not go as planned
// makes it solve the board afresh; a board it cannot solve is reset.
class WaterAutoplay {
  public:
    // Call once before each frame of the world.
    void BeforeFrame(engine::World& world);

    // Pours tapped so far, and resets asked for.
    int pours() const { return pours_; }
    int resets() const { return resets_; }
    // Why it gave up on the level (the solver finds no win from its start); empty while it
    // plays. Once set, it taps no more.
    const std::string& StopReason() const { return stop_reason_; }

    // The screen point (pixels, origin bottom-left) at the centre of bottle `index` of the
    // board, in board order; none when there is no such bottle.
    static std::optional<engine::Vec2> BottlePoint(int index);
    // Every bottle of the board is at rest: nothing moving, pouring or filling.
    static bool BoardAtRest();
    // The button a player taps to go on after a win: the milestone claim, else the result
    // pop-up's Next once the coins have landed; none while neither is shown and ready.
    static engine::ui::Button* ResultButton();

  private:
    enum class Step { Plan, PressSource, ReleaseSource, PressTarget, ReleaseTarget, Check };

    void Tap(engine::World& world, int index, bool press);
    // Taps the result button, when there is one: a press, and a frame later the release.
    void TapResult(engine::World& world);

    Step step_ = Step::Plan;
    std::vector<WaterMove> plan_;
    std::size_t next_ = 0;
    BoardArray before_;
    BoardArray expected_;
    int failures_ = 0;
    int settle_ = 0;
    int pours_ = 0;
    int resets_ = 0;
    int unsolved_in_a_row_ = 0;
    std::string stop_reason_;
    std::optional<engine::Vec2> resultPress_;  // where the result button was pressed
};
