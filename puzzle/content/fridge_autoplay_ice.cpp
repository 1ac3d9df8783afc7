// The built-in player's handling of iced drawers: the padlock's video, then the taps that break
// the ice, each a touch on the drawer's front where the ice shows.
#include <fmt/format.h>

#include "engine/scene/world.hpp"
#include "puzzle/content/fridge_autoplay.hpp"
#include "puzzle/content/fridge_autoplay_shared.hpp"
#include "puzzle/rules/ice_hits.hpp"
#include "puzzle/scene/box_grid.hpp"
#include "puzzle/scene/ice_box.hpp"

using fridge_autoplay::kVideoFrames;
using fridge_autoplay::Timeout;

namespace {

// Tries at the padlock's video before the player gives up on the drawer.
constexpr int kVideoTries = 3;
// A little over the debounce, so that every tap counts.
constexpr float kTapGapSeconds = kIceHitDebounceSeconds + 0.05f;

}  // namespace

engine::Routine FridgeAutoplay::BreakIce(engine::Ref<BoxController> drawer, glm::vec2 at) {
    const auto ice = [drawer]() -> IceBox* { return drawer ? drawer->IceBox.get() : nullptr; };
    if (ice() == nullptr || ice()->IsCleard) {
        co_return;
    }
    for (int attempt = 0; attempt < kVideoTries && drawer && drawer->isRewardedVideoBox && ice() &&
                          !ice()->isRewardedWatched && !Failed();
         ++attempt) {
        co_await Tap(at);
        Timeout timeout{kVideoFrames};
        const auto answered = [ice, &timeout] {
            return ice() == nullptr || ice()->isRewardedWatched || !IceBox::IsPlayingAd() ||
                   timeout.Expired();
        };
        co_await engine::next_frame();
        co_await engine::wait_until(answered);
    }
    if (ice() != nullptr && drawer->isRewardedVideoBox && !ice()->isRewardedWatched) {
        Fail(fmt::format("the ice padlock of drawer {} never opened",
                         drawer->BoxGrid ? drawer->BoxGrid->game_object().name() : ""));
        co_return;
    }
    for (int tap = 0; tap < 2 * kIceHitsToBreak && ice() && !ice()->IsCleard && !Failed(); ++tap) {
        co_await engine::wait_seconds(kTapGapSeconds);
        co_await Tap(at);
    }
    if (ice() != nullptr && !ice()->IsCleard) {
        Fail("taps on the ice did not break it");
    }
}
