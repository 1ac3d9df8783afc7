/*
 * Drives the water level through pointer presses, one small step per frame. BeforeFrame is a state
 * machine: Plan solves the board or takes the next move of plan_, the following steps press and
 * release source and target, and Check compares the settled board with expected_. A match moves
 * next_ on; a mismatch throws the plan away. Result buttons take priority over these steps and
 * send the machine back to Plan.
 */
#include "water/water_autoplay.hpp"

#include <fmt/format.h>

#include "engine/input/pointer_input.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "water/bottle.hpp"
#include "water/game_pl.hpp"
#include "water/my_coin.hpp"
#include "water/vz_success_screen.hpp"

namespace {

// Failed pours in a row after which the level is reset.
constexpr int kMaxFailures = 3;

Bottle* BoardBottle(int index) {
    GamePl* game = GamePl::Instance();
    if (game == nullptr) {
        return nullptr;
    }
    const auto bottles = game->BoardBottles();
    if (index < 0 || static_cast<std::size_t>(index) >= bottles.size()) {
        return nullptr;
    }
    return bottles[static_cast<std::size_t>(index)];
}

}  // namespace

std::optional<engine::Vec2> WaterAutoplay::BottlePoint(int index) {
    Bottle* bottle = BoardBottle(index);
    if (bottle == nullptr) {
        return std::nullopt;
    }
    const auto* rect = engine::ui::rect_transform_of(bottle->game_object());
    if (rect == nullptr) {
        return std::nullopt;
    }
    const auto corners = rect->world_corners();
    return engine::Vec2((corners[0] + corners[2]) * 0.5f);
}

engine::ui::Button* WaterAutoplay::ResultButton() {
    GamePl* game = GamePl::Instance();
    if (game == nullptr) {
        return nullptr;
    }
    // While the claim panel is up no other button is offered: if none of its buttons can be
    // pressed yet, the answer is null and the caller waits.
    if (game->get && game->get->active_in_hierarchy()) {
        for (auto* button : game->get->get_components_in_children<engine::ui::Button>()) {
            if (button->is_interactable()) {
                return button;
            }
        }
        return nullptr;
    }
    // Next once the level's coins have landed, as a player who watches them would.
    const MyCoin* coin = MyCoin::Instance();
    if (!game->Top || (coin != nullptr && coin->InFlight())) {
        return nullptr;
    }
    for (auto* screen : game->Top->game_object().get_components_in_children<VZSuccessScreen>()) {
        if (screen->Btn_Next && screen->Btn_Next->is_interactable()) {
            return screen->Btn_Next.get();
        }
    }
    return nullptr;
}

void WaterAutoplay::TapResult(engine::World& world) {
    auto& pointer = world.system<engine::input::PointerInput>();
    // The press point is kept, so the release goes to the same place even if the button has moved
    // or gone by the next frame.
    if (resultPress_) {
        pointer.release(*resultPress_);
        resultPress_.reset();
    } else if (engine::ui::Button* button = ResultButton()) {
        resultPress_ = engine::ui::screen_center(button->game_object());
        pointer.press(*resultPress_);
    }
}

bool WaterAutoplay::BoardAtRest() {
    GamePl* game = GamePl::Instance();
    if (game == nullptr) {
        return false;
    }
    for (const Bottle* bottle : game->BoardBottles()) {
        if (!bottle->IsAtRest()) {
            return false;
        }
    }
    // A board without bottles also counts as at rest, so Plan tests for an empty board separately.
    return true;
}

void WaterAutoplay::Tap(engine::World& world, int index, bool press) {
    const auto point = BottlePoint(index);
    if (!point) {
        step_ = Step::Plan;
        return;
    }
    auto& pointer = world.system<engine::input::PointerInput>();
    if (press) {
        pointer.press(*point);
    } else {
        pointer.release(*point);
    }
}

void WaterAutoplay::BeforeFrame(engine::World& world) {
    GamePl* game = GamePl::Instance();
    if (!stop_reason_.empty()) {
        return;
    }
    if (game == nullptr) {
        step_ = Step::Plan;
        return;
    }
    // A won level waits for its pop-up; a claim panel may also come up over the next level.
    if (game->m_isGameResult || resultPress_ || ResultButton() != nullptr) {
        // The pour under way is dropped. A pending resultPress_ alone also leads here, so the
        // press is released even when the result is gone.
        step_ = Step::Plan;
        TapResult(world);
        return;
    }
    switch (step_) {
        case Step::Plan: {
            if (!BoardAtRest()) {
                return;
            }
            const BoardArray board = game->CurrentBoard();
            if (board.empty()) {
                return;
            }
            // A raised bottle from an earlier attempt goes down first.
            for (std::size_t i = 0; i < game->BoardBottles().size(); ++i) {
                if (game->BoardBottles()[i]->state == State::up) {
                    Tap(world, static_cast<int>(i), true);
                    // With the plan emptied and next_ at 0, ReleaseTarget takes its else branch
                    // and goes back to Plan without a Check.
                    plan_.clear();
                    next_ = 0;
                    step_ = Step::ReleaseTarget;
                    expected_ = board;
                    before_ = board;
                    return;
                }
            }
            // Moves left over are used only while the board is the one the last pour was expected
            // to give; otherwise the solver runs again.
            if (next_ >= plan_.size() || board != expected_) {
                const WaterSolver::Result result = WaterSolver::Solve(board);
                plan_ = result.moves;
                next_ = 0;
                // A board solved with no moves is reopened too, but does not count towards giving
                // up: the && adds to unsolved_in_a_row_ only for a failed solve. The first failure
                // makes it 1 and resets; a second with no good pour between makes it 2 and stops.
                if (result.outcome != WaterSolver::Outcome::Solved || plan_.empty()) {
                    // Once from wherever it went wrong; a second time means the level's
                    // start has no win either.
                    if (result.outcome != WaterSolver::Outcome::Solved &&
                        ++unsolved_in_a_row_ >= 2) {
                        stop_reason_ = fmt::format("the solver finds no win ({} boards searched)",
                                                   result.states);
                        return;
                    }
                    ++resets_;
                    game->ReOpen();
                    return;
                }
            }
            before_ = board;
            expected_ = board;
            {
                // The pour is worked out on copies and written back at four slots per bottle: a
                // move from bottle 2 to bottle 0 rewrites entries 8 to 11 and 0 to 3. Check holds
                // the real board against this.
                const WaterMove& move = plan_[next_];
                BottleColors source = WaterRules::BottleAt(board, move.source);
                BottleColors target = WaterRules::BottleAt(board, move.target);
                WaterRules::Pour(source, target);
                for (std::size_t k = 0; k < 4; ++k) {
                    expected_[4 * static_cast<std::size_t>(move.source) + k] =
                        static_cast<std::int32_t>(source[k]);
                    expected_[4 * static_cast<std::size_t>(move.target) + k] =
                        static_cast<std::int32_t>(target[k]);
                }
            }
            // Each half of a tap takes its own call, so a pour needs four frames of input before
            // Check.
            Tap(world, plan_[next_].source, true);
            step_ = Step::ReleaseSource;
            return;
        }
        case Step::ReleaseSource:
            Tap(world, plan_[next_].source, false);
            step_ = Step::PressTarget;
            return;
        case Step::PressTarget:
            Tap(world, plan_[next_].target, true);
            step_ = Step::ReleaseTarget;
            return;
        case Step::ReleaseTarget:
            if (next_ < plan_.size()) {
                Tap(world, plan_[next_].target, false);
            } else {
                // Releasing the press that lowered a raised bottle.
                for (std::size_t i = 0; i < game->BoardBottles().size(); ++i) {
                    if (game->BoardBottles()[i]->state == State::up) {
                        Tap(world, static_cast<int>(i), false);
                        break;
                    }
                }
                step_ = Step::Plan;
                return;
            }
            step_ = Step::Check;
            // Two Check calls only count this down, and the third is the first to look at the
            // board. Without the wait, bottles that have not started moving would pass for settled
            // and the unchanged board for a failed pour.
            settle_ = 2;
            return;
        case Step::Check: {
            // The release takes effect in the next frame; the pour starts then.
            if (settle_ > 0) {
                --settle_;
                return;
            }
            if (!BoardAtRest()) {
                return;
            }
            const BoardArray board = game->CurrentBoard();
            // The board must also differ from before_, so a move that changes nothing counts as a
            // failure.
            if (board == expected_ && board != before_) {
                ++pours_;
                ++next_;
                unsolved_in_a_row_ = 0;
                failures_ = 0;
            } else {
                plan_.clear();
                next_ = 0;
                // Failures 1 and 2 only lead to a new solve; the third in a row reopens the level.
                // A good pour sets the count back to 0.
                if (++failures_ >= kMaxFailures) {
                    failures_ = 0;
                    ++resets_;
                    game->ReOpen();
                }
            }
            step_ = Step::Plan;
            return;
        }
        case Step::PressSource:
            step_ = Step::Plan;
            return;
    }
}
