/*
 * Plays a small board to its win and checks what the result pop-up pays, which buttons it takes
 * and when the level moves on. The fixture's win sets the result flag at once, while the pop-up
 * appears some frames later, so the cases step the host before they look for it. The level's own
 * coins arrive without a tap; Next or a rewarded video then leads to the next level. Coins, level
 * number and the bonus count are read back from the saved values that the scene shares.
 */
#include <gtest/gtest.h>

#include "app/root/kelvadon.hpp"
#include "app/root/sgame.hpp"
#include "app/root/vessira.hpp"
#include "engine/ui/selectable.hpp"
#include "sdk/ads/mediation_sdk.hpp"
#include "water/my_coin.hpp"
#include "water/vessira_host.hpp"
#include "water/vz_success_screen.hpp"
#include "water/water_autoplay.hpp"

namespace {

constexpr int kLevel = 5;
constexpr int kHz = 60;

// The water scene at a level, won by the last pour of a small board.
class ResultPopup : public ::testing::Test {
  protected:
    explicit ResultPopup(int level = kLevel) : v(level) {}

    // One red layer joins three, so bottle 1 fills up, bottle 0 is left empty and the blue one was
    // complete already: a single pour ends the level.
    void Win() {
        v.Play("...r .rrr bbbb");
        v.Pour(0, 1);
        ASSERT_TRUE(v.game().m_isGameResult);
    }
    // Wins, then waits for the pop-up and the flight of the level's coins.
    void WinAndOpen() {
        Win();
        // A failed assertion in a helper returns from that helper alone; the test that called it
        // goes on.
        ASSERT_TRUE(v.host().step_until([this] { return Screens().size() == 1; }, kHz * 3));
        v.host().step(kHz);
    }
    std::vector<VZSuccessScreen*> Screens() {
        return v.game().Top->game_object().get_components_in_children<VZSuccessScreen>(true);
    }
    // Throws std::out_of_range when no pop-up is open, so wait for one first.
    VZSuccessScreen& Screen() { return *Screens().at(0); }
    void Click(engine::ui::Button& button) { v.host().click(button.game_object()); }
    void ClickPath(const char* path) {
        engine::GameObject* object = v.host().world().find_path(path);
        ASSERT_NE(object, nullptr) << path;
        v.host().click(*object);
    }
    int Coins() { return Vessira::Coins().Value(); }

    VessiraHost v;
};

TEST_F(ResultPopup, NextPaysTheLevelsCoinsAndCountsALevelWithoutTheBonus) {
    WinAndOpen();
    EXPECT_EQ(Coins(), 20);
    EXPECT_EQ(MyCoin::Instance()->GoldSumText->text(), "20");
    EXPECT_EQ(Screen().Goldreward->text(), "+20");
    EXPECT_EQ(Screen().Goldreward_btn->text(), "+60");
    EXPECT_EQ(Vessira::LevelNum(), kLevel);
    // The flying coin is back at rest, hidden, at full size.
    engine::Transform& coin = *MyCoin::Instance()->LevelGold_An;
    EXPECT_FALSE(coin.game_object().active_self());
    EXPECT_EQ(coin.local_scale(), engine::Vec3(1.0f));

    // The 20 coins are already in the balance here; the same total at the end shows that Next adds
    // nothing.
    Click(*Screen().Btn_Next);
    EXPECT_EQ(Vessira::LevelNum(), kLevel + 1);
    EXPECT_EQ(Vessira::LastRewardLevelCount().Value(), 1);
    v.host().step();
    EXPECT_TRUE(Screens().empty());
    EXPECT_FALSE(v.game().m_isGameResult);
    EXPECT_EQ(v.Board(), BoardArray(v.game().LevelAsset->GetLevel(kLevel + 1)));
    EXPECT_EQ(Coins(), 20);
}

TEST_F(ResultPopup, BonusGrowsWithLevelsPassedAndMovesOnThreeSecondsAfterTheReward) {
    // Must be set before the win, so that the offer is worked out from it: +80 at a count of 1,
    // where the case above has +60.
    Vessira::LastRewardLevelCount().SetValue(1);
    WinAndOpen();
    EXPECT_EQ(Screen().Goldreward_btn->text(), "+80");
    ASSERT_TRUE(v.RewardReady());
    Click(*Screen().Btn_RewardGold);
    // While the answer is pending neither button takes a tap.
    EXPECT_TRUE(Screen().AdPending());
    EXPECT_FALSE(Screen().Btn_Next->interactable());
    ASSERT_TRUE(v.StepUntil([this] { return !Screen().AdPending(); }));
    // Taken on the frame the answer arrives, since the three seconds run from there and not from
    // the tap.
    const engine::Micros rewarded = v.host().world().time().time;
    EXPECT_FALSE(Screen().Btn_Next->interactable());
    EXPECT_FALSE(Screen().Btn_RewardGold->interactable());
    EXPECT_EQ(Screen().Goldreward->text(), "+80");

    ASSERT_TRUE(v.StepUntil([] { return Vessira::LevelNum() == kLevel + 1; }, kHz * 5));
    // World time is in microseconds; the tolerance below is two frames.
    const double seconds = static_cast<double>(v.host().world().time().time - rewarded) / 1e6;
    EXPECT_NEAR(seconds, 3.0, 2.0 / kHz);
    // The bonus comes on top of the level's coins: 20 + 80 = 100.
    EXPECT_EQ(Coins(), 20 + 80);
    EXPECT_EQ(Vessira::LastRewardLevelCount().Value(), 0);
    v.host().step();
    EXPECT_TRUE(Screens().empty());
}

TEST_F(ResultPopup, UnrewardedAnswerLeavesThePopUpAsItWas) {
    WinAndOpen();
    AdsStandInSettings settings = MediationSdk::Get().Settings();
    settings.reward = 0.0;
    MediationSdk::Get().Configure(settings);
    ASSERT_TRUE(v.RewardReady());
    Click(*Screen().Btn_RewardGold);
    ASSERT_TRUE(v.StepUntil([this] { return !Screen().AdPending(); }));
    // Four seconds outlast the three-second move after a reward, so a wrongly started one would
    // show in the level number.
    v.host().step(kHz * 4);
    EXPECT_EQ(Coins(), 20);
    EXPECT_EQ(Vessira::LevelNum(), kLevel);
    EXPECT_TRUE(Screen().Btn_Next->interactable());
    EXPECT_TRUE(Screen().Btn_RewardGold->interactable());
    Click(*Screen().Btn_Next);
    EXPECT_EQ(Vessira::LevelNum(), kLevel + 1);
}

TEST_F(ResultPopup, ASecondTapWhileTheAnswerIsPendingPaysOnce) {
    WinAndOpen();
    ASSERT_TRUE(v.RewardReady());
    // Earlier shows may already be counted, so only the difference is compared.
    const std::size_t shows = MediationSdk::Get().CallCount("rewarded.show");
    Click(*Screen().Btn_RewardGold);
    Click(*Screen().Btn_RewardGold);
    EXPECT_EQ(MediationSdk::Get().CallCount("rewarded.show"), shows + 1);
    ASSERT_TRUE(v.StepUntil([] { return Vessira::LevelNum() == kLevel + 1; }, kHz * 10));
    // Time for a second answer to arrive: a double payment would give 140 coins instead of 80.
    v.host().step(kHz * 5);
    EXPECT_EQ(Vessira::LevelNum(), kLevel + 1);
    EXPECT_EQ(Coins(), 20 + 60);
}

TEST_F(ResultPopup, AResetDuringTheWaitAndASecondWinOpenOnePopUp) {
    Win();
    // One second in, the first win's pop-up is still to come when the reset is tapped.
    v.host().step(kHz);
    ClickPath("Canvas/Helps/Reset");
    EXPECT_FALSE(v.game().m_isGameResult);
    Win();
    // A fixed wait rather than WinAndOpen, which stops at the first pop-up and could miss a later
    // second one.
    v.host().step(kHz * 4);
    ASSERT_EQ(Screens().size(), 1u);
    EXPECT_EQ(Coins(), 20);
    Click(*Screen().Btn_Next);
    v.host().step(kHz * 4);
    EXPECT_EQ(Vessira::LevelNum(), kLevel + 1);
    EXPECT_TRUE(Screens().empty());
}

TEST_F(ResultPopup, InterstitialsArePacedByBothModesLevels) {
    Kelvadon::SetLevelNum(30);
    v.host().step_seconds(20.0);  // past the time between interstitials
    WinAndOpen();
    // The gate reads the sum (35) too: a rewarded video on water level 5 does not close it.
    Ads::Instance()->LastRewardVideoLevel = kLevel;
    const int before = Ads::Instance()->LastInterstitialLevel();
    Click(*Screen().Btn_Next);
    // The record takes the sum of both modes' levels when the ad has been shown.
    ASSERT_TRUE(v.StepUntil([&] { return Ads::Instance()->LastInterstitialLevel() != before; }));
    EXPECT_EQ(Ads::Instance()->LastInterstitialLevel(), SGame::TotalPlayedLevel());
    // 30 + 5 + 1 = 36: the level just won is counted before the ad is recorded.
    EXPECT_EQ(SGame::TotalPlayedLevel(), 30 + kLevel + 1);
}

}  // namespace
