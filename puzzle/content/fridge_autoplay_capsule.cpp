#include <fmt/format.h>

#include "app/launch/launch.hpp"
#include "app/root/kelvadon.hpp"
#include "engine/scene/game_object.hpp"
#include "puzzle/content/fridge_autoplay.hpp"
#include "puzzle/scene/game_play.hpp"
#include "ui/game_screen.hpp"
#include "ui/gashapon_button.hpp"
#include "ui/gashapon_screen.hpp"

namespace {

// Frames allowed for one step of the capsule machine: a spin and its reveal, a claim show.
constexpr int kCapsuleWaitFrames = 60 * 30;

bool Drawn(const engine::Ref<engine::ui::Button>& button) {
    return button && button->game_object().active_in_hierarchy();
}

bool CapsuleButtonShown() {
    const GameScreen* hud = GameScreen::Get();
    const GamePlay* play = GamePlay::Instance();
    return Launch::Instance() == nullptr && play && play->IsStageReady && hud &&
           hud->GashaponButton && hud->GashaponButton->game_object().active_in_hierarchy();
}

}  // namespace

engine::Routine FridgeAutoplay::SpinCapsuleMachine() {
    int frames = 0;
    const auto late = [&frames] { return ++frames > kCapsuleWaitFrames; };
    const auto stageOrLate = [&] {
        const GamePlay* play = GamePlay::Instance();
        return (Launch::Instance() == nullptr && play && play->IsStageReady) || late();
    };
    co_await engine::wait_until(stageOrLate);
    co_await engine::next_frame();
    if (!CapsuleButtonShown() || Kelvadon::Tokens().Value() <= 0) {
        co_return;
    }
    co_await Click(GameScreen::Get()->GashaponButton->game_object());

    // The mask is lifted on the screen's first frame, when its buttons are wired.
    const auto machineIdle = [] {
        const GashaponScreen* screen = GashaponScreen::Instance();
        return screen && Drawn(screen->SpinByTokenButton) && screen->TouchMask &&
               !screen->TouchMask->active_in_hierarchy();
    };
    const auto machineOrLate = [&] { return machineIdle() || late(); };
    const auto claimOrLate = [&] {
        return (GashaponScreen::Instance() && Drawn(GashaponScreen::Instance()->ClaimButton)) ||
               late();
    };
    const auto lockerOrLate = [&] {
        return (GashaponScreen::Instance() && Drawn(GashaponScreen::Instance()->GashaponButton)) ||
               late();
    };
    while (!Failed() && Kelvadon::Tokens().Value() > 0) {
        frames = 0;
        co_await engine::wait_until(machineOrLate);
        if (!machineIdle()) {
            Fail("the capsule machine did not show its spin buttons");
            co_return;
        }
        // Laid out at the end of the frame that showed them.
        co_await engine::next_frame();
        co_await Click(GashaponScreen::Instance()->SpinByTokenButton->game_object());
        frames = 0;
        co_await engine::wait_until(claimOrLate);
        if (Failed() || !GashaponScreen::Instance() ||
            !Drawn(GashaponScreen::Instance()->ClaimButton)) {
            Fail("the capsule machine's spin did not lead to the claim button");
            co_return;
        }
        co_await Click(GashaponScreen::Instance()->ClaimButton->game_object());
        frames = 0;
        co_await engine::wait_until(lockerOrLate);
        if (Failed() || !GashaponScreen::Instance() ||
            !Drawn(GashaponScreen::Instance()->GashaponButton)) {
            Fail("the claimed trophy's show did not end in the trophy lockers");
            co_return;
        }
        co_await Click(GashaponScreen::Instance()->GashaponButton->game_object());
    }
    frames = 0;
    co_await engine::wait_until(machineOrLate);
    if (!Failed() && machineIdle() && Drawn(GashaponScreen::Instance()->CloseButton)) {
        co_await Click(GashaponScreen::Instance()->CloseButton->game_object());
    }
}
