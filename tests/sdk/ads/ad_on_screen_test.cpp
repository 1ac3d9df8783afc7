#include <gtest/gtest.h>

#include "engine/scene/game_object.hpp"
#include "sdk/ads/mediation_sdk.hpp"
#include "sdk/ads/stand_in_view.hpp"
#include "water/re_back.hpp"
#include "water/vessira_host.hpp"

namespace {

// The extra tube of the water mode is paid by a rewarded video. Shown on the screen, the ad
// waits for the player: closed before its countdown has run out it pays nothing; watched to
// the end and closed, it pays once.
TEST(AdOnScreen, ARewardedVideoPaysOnlyWhenWatchedToItsEnd) {
    for (const bool watch : {false, true}) {
        SCOPED_TRACE(watch ? "watched to the end" : "closed early");
        VessiraHost v(5);
        MediationSdk::Get().SetPlayerCloses(true);
        v.Play("rrbb ...r .... ..gg");
        ASSERT_TRUE(v.RewardReady());

        v.host().click(AddTube::Instance()->game_object());
        engine::GameObject* cover = nullptr;
        ASSERT_TRUE(v.StepUntil([&] {
            AdStandInView* view = AdStandInView::Instance();
            engine::Transform* found =
                view != nullptr ? view->transform().find("FullScreenAd") : nullptr;
            cover = found != nullptr ? &found->game_object() : nullptr;
            return cover != nullptr && cover->active_in_hierarchy();
        }));
        const int length = AdStandInView::Instance()->SecondsLeft();
        ASSERT_GT(length, 0);
        // The ad stays as long as the player lets it, well past its scripted close.
        v.host().step_seconds(watch ? length + 2.0 : 0.5);
        ASSERT_TRUE(cover->active_in_hierarchy());
        EXPECT_EQ(AdStandInView::Instance()->SecondsLeft() == 0, watch);
        EXPECT_EQ(v.game().Bottles.size(), 4u) << "nothing is paid while the ad shows";

        v.host().click(cover->transform().find("Close")->game_object());
        v.host().step_seconds(1.0);
        EXPECT_FALSE(cover->active_in_hierarchy());
        EXPECT_EQ(v.game().Bottles.size(), watch ? 5u : 4u);
        // A later close changes nothing: the reward is paid once.
        MediationSdk::Get().CloseShown(true);
        v.host().step_seconds(1.0);
        EXPECT_EQ(v.game().Bottles.size(), watch ? 5u : 4u);
    }
}

}  // namespace
