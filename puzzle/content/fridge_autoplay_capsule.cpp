/*
 * Lets the built-in player spend its tokens at the capsule machine. SpinCapsuleMachine waits for
 * the stage, opens the machine's screen from the HUD button, and repeats spin, claim and return to
 * the lockers while tokens are left. ClickCapsuleScreen does each click on that screen; once a
 * failure is recorded its later calls return at once, so the caller needs no check between the
 * steps.
 */
#include "app/launch/launch.hpp"
#include "app/root/kelvadon.hpp"
#include "engine/scene/game_object.hpp"
#include "puzzle/content/fridge_autoplay.hpp"
#include "puzzle/content/fridge_autoplay_shared.hpp"
#include "puzzle/scene/game_play.hpp"
#include "ui/game_screen.hpp"
#include "ui/gashapon_button.hpp"
#include "ui/gashapon_screen.hpp"

using fridge_autoplay::Timeout;

namespace {

// Frames allowed for one step of the capsule machine: a spin and its reveal, a claim show.
constexpr int kCapsuleWaitFrames = 60 * 30;

// A ready stage does not count while a Launch instance still exists.
bool StageReady() {
    const GamePlay* play = GamePlay::Instance();
    return Launch::Instance() == nullptr && play && play->IsStageReady;
}

bool CapsuleButtonShown() {
    const GameScreen* hud = GameScreen::Get();
    return StageReady() && hud && hud->GashaponButton &&
           hud->GashaponButton->game_object().active_in_hierarchy();
}

}  // namespace

engine::Routine FridgeAutoplay::SpinCapsuleMachine() {
    Timeout timeout{kCapsuleWaitFrames};
    // A ready stage short-circuits the count, so only unready checks use up the timeout: with 1800
    // allowed, the 1801st ends the wait.
    const auto stageOrLate = [&timeout] { return StageReady() || timeout.Expired(); };
    co_await engine::wait_until(stageOrLate);
    co_await engine::next_frame();
    // While the stage is not ready CapsuleButtonShown is false too, so a stage that comes too late
    // ends the visit without a Fail.
    if (!CapsuleButtonShown() || Kelvadon::Tokens().Value() <= 0) {
        co_return;
    }
    co_await Click(GameScreen::Get()->GashaponButton->game_object());
    while (!Failed() && Kelvadon::Tokens().Value() > 0) {
        co_await ClickCapsuleScreen(&GashaponScreen::SpinByTokenButton,
                                    "the capsule machine did not show its spin buttons");
        co_await ClickCapsuleScreen(&GashaponScreen::ClaimButton,
                                    "the capsule machine's spin did not lead to the claim button");
        co_await ClickCapsuleScreen(&GashaponScreen::GashaponButton,
                                    "the claimed trophy's show did not end in the trophy lockers");
    }
    co_await ClickCapsuleScreen(&GashaponScreen::CloseButton,
                                "the capsule machine did not show its way back");
}

engine::Routine FridgeAutoplay::ClickCapsuleScreen(
    engine::Ref<engine::ui::Button> GashaponScreen::*button, const char* failure) {
    // The mask lifts on the screen's first frame, when its buttons are wired, and after a spin.
    const auto drawn = [button] {
        // Fetched anew on each check, as the wait may begin before the screen exists.
        const GashaponScreen* screen = GashaponScreen::Instance();
        return screen && screen->TouchMask && !screen->TouchMask->active_in_hierarchy() &&
               (screen->*button) && (screen->*button)->game_object().active_in_hierarchy();
    };
    Timeout timeout{kCapsuleWaitFrames};
    const auto drawnOrLate = [&drawn, &timeout] { return drawn() || timeout.Expired(); };
    if (Failed()) {
        co_return;
    }
    co_await engine::wait_until(drawnOrLate);
    // The wait also ends on the timeout, so the screen is asked again to tell the two apart.
    if (!drawn()) {
        Fail(failure);
        co_return;
    }
    // Laid out at the end of the frame that showed it.
    co_await engine::next_frame();
    co_await Click((GashaponScreen::Instance()->*button)->game_object());
}
