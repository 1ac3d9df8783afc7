#include "ui/gashapon_screen.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/root/kelvadon.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/recorders.hpp"
#include "engine/render/screen.hpp"
#include "meta/gashapon/gashapon_reward_asset.hpp"
#include "puzzle/fridge_app.hpp"
#include "sdk/ads/mediation_sdk.hpp"
#include "services/ads/ads.hpp"
#include "ui/gashapon_button.hpp"
#include "ui/gashapon_controller.hpp"
#include "ui/gashapon_machine.hpp"
#include "ui/locker_controller.hpp"
#include "ui/locker_trophy_part.hpp"

namespace {

// The fridge mode at level 6 with the capsule machine switched on remotely and `tokens` tokens,
// opened through the in-game screen's capsule button.
class GashaponScreenTest : public ::testing::Test {
  protected:
    void Open(int tokens) {
        store.set_int("Kelvadon_LevelNum", 6);
        store.set_int("Kelvadon_Tokens", tokens);
        game = std::make_unique<FridgeApp>(&store, &remote);
        ASSERT_TRUE(app().hud().GashaponButton->game_object().active_self());
        app().host().click(app().hud().GashaponButton->game_object());
        ASSERT_TRUE(
            app().host().step_until([] { return GashaponScreen::Instance() != nullptr; }, 120));
        app().host().step_seconds(0.5);
    }
    FridgeApp& app() { return *game; }
    GashaponScreen& Screen() { return *GashaponScreen::Instance(); }
    LockerController& Locker() { return *Screen().Locker(); }
    const GashaponRewardAsset& Rewards() { return Kelvadon::GashaponReward(); }
    std::vector<int>& Owned() { return Kelvadon::OwnedTrophyList().Value(); }
    void Click(const std::string& path) {
        const auto result = app().host().click(path);
        ASSERT_TRUE(result.on_target) << path << " reached " << result.reached;
        app().host().step();
    }
    // Owns every trophy but `keep`.
    void OwnAllBut(const std::vector<const GashaponTrophyRewardData*>& keep) {
        for (const GashaponTrophyRewardData* trophy : Rewards().GetTrophyRewards()) {
            if (std::find(keep.begin(), keep.end(), trophy) == keep.end()) {
                Kelvadon::OwnedTrophyList().Add(trophy->Id());
            }
        }
    }
    // Spins with a token and waits for the claim button.
    const GashaponTrophyRewardData* SpinByToken() {
        Click("GashaponCanvas/GashaponUI/SpinUI/BtnSpinToken");
        const bool shown =
            app().host().step_until([&] { return Screen().ClaimUI->active_self(); }, 60 * 10);
        EXPECT_TRUE(shown) << "the trophy never came out of the capsule";
        return Screen().Machine()->CurrentRewardData;
    }
    // Claims and waits until the trophy stands in its slot and the locker panel shows.
    void Claim() {
        Click("GashaponCanvas/ClaimUI/BtnClaim");
        // No swiping while the claimed trophy travels to its slot.
        EXPECT_FALSE(Locker().CanSwipe());
        EXPECT_TRUE(
            app().host().step_until([&] { return Screen().TrophyRoomUI->active_self(); }, 60 * 10));
    }
    LockerTrophyPoint* SlotOf(const GashaponTrophyRewardData& trophy, int part) {
        const int theme = Rewards().GetThemeIndex(trophy);
        return Locker().m_LockerTrophyPartScripts[static_cast<std::size_t>(part)]->GetPointScript(
            Rewards().GetRewardIndex(trophy, theme));
    }

    engine::MemoryStore store;
    nlohmann::json remote = {
        {"game_analytics", {{"ready_after", 0}, {"values", {{"gashapon", "1"}}}}}};
    std::unique_ptr<FridgeApp> game;
};

TEST_F(GashaponScreenTest, ATokenSpinDrawsTheLastUnownedTrophyAndTheClaimStoresItInItsSlot) {
    Open(2);
    // The last one still to be won is a trophy of the second theme.
    const GashaponTrophyRewardData* last = &Rewards().GashaponRewardThemes[1].TrophyRewards[3];
    OwnAllBut({last});
    const std::size_t ownedBefore = Owned().size();
    auto haptics = std::make_shared<engine::platform::HapticsRecorder>();
    engine::platform::set_haptics(haptics);
    engine::platform::DeviceInfo phone;
    phone.platform = "Android";
    engine::platform::set_device_info(phone);

    Click("GashaponCanvas/GashaponUI/SpinUI/BtnSpinToken");
    // The token is spent before the machine has turned.
    EXPECT_EQ(Kelvadon::Tokens().Value(), 1);
    EXPECT_EQ(store.get_int("Kelvadon_Tokens", -1), 1);
    EXPECT_TRUE(Screen().TouchMask->active_self());
    EXPECT_FALSE(Screen().GashaponUI->active_self());
    EXPECT_FALSE(Screen().ClaimUI->active_self());
    // The rolling capsules are heard while the crank turns, and fade out before the reveal.
    const engine::AudioSource& rolling =
        *app().host().world().find_object_of_type<GashaponSound>()->audioSource;
    EXPECT_TRUE(rolling.is_playing());
    ASSERT_TRUE(app().host().step_until([&] { return Screen().ClaimUI->active_self(); }, 600));
    EXPECT_FALSE(rolling.is_playing());
    EXPECT_FALSE(Screen().TouchMask->active_self());
    // The crank tapped while it turned (about every other request gets past the cool-down),
    // and stopped with it.
    const std::size_t taps = haptics->vibrations.size();
    EXPECT_GE(taps, 4u);
    EXPECT_LE(taps, 12u);
    app().host().step_seconds(1.0);
    EXPECT_EQ(haptics->vibrations.size(), taps);
    EXPECT_EQ(Screen().Machine()->CurrentRewardData, last);
    EXPECT_EQ(Owned().size(), ownedBefore) << "drawn is not owned until the claim";

    Claim();
    EXPECT_EQ(Owned().size(), ownedBefore + 1);
    EXPECT_EQ(Owned().back(), last->Id());
    // The lockers turned straight to the trophy's theme on the front part, without a turn.
    EXPECT_EQ(Locker().CurrentThemeIndex(), 1);
    EXPECT_EQ(Locker().CurrentLockerPartIndex(), 0);
    EXPECT_EQ(Locker().ShelfAngle(), 0.0f);
    LockerTrophyPoint* slot = SlotOf(*last, 0);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->game_object().active_in_hierarchy());
    EXPECT_EQ(slot->Trophy(), last);
    EXPECT_EQ(slot->transform().parent(), &Locker().m_LockerTrophyPartScripts[0]->transform())
        << "the slot went back to its part";
    EXPECT_TRUE(Locker().CanSwipe());

    // Back at the machine, the second token spins again: every trophy owned, the draw is among
    // all of them and the claim appends its id again.
    Click("GashaponCanvas/TrophyRoomUI/BtnGashapon");
    EXPECT_TRUE(Screen().GashaponUI->active_self());
    const GashaponTrophyRewardData* again = SpinByToken();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Kelvadon::Tokens().Value(), 0);
    Claim();
    EXPECT_EQ(std::count(Owned().begin(), Owned().end(), again->Id()), 2);

    // Without a token the button does nothing.
    Click("GashaponCanvas/TrophyRoomUI/BtnGashapon");
    Click("GashaponCanvas/GashaponUI/SpinUI/BtnSpinToken");
    EXPECT_FALSE(Screen().TouchMask->active_self());
    EXPECT_TRUE(Screen().GashaponUI->active_self());
    EXPECT_EQ(Kelvadon::Tokens().Value(), 0);
}

TEST_F(GashaponScreenTest, AVideoSpinsOnlyWhenTheVideoIsWatchedToTheEnd) {
    Open(0);
    ASSERT_TRUE(app().host().step_until(
        [] { return Ads::Instance()->IsRewardedVideoReady(AdPlacement::Reward_QLM); }, 60 * 20));
    for (const bool rewarded : {false, true}) {
        AdsStandInSettings settings = MediationSdk::Get().Settings();
        settings.reward = rewarded ? 1.0 : 0.0;
        MediationSdk::Get().Configure(settings);
        Click("GashaponCanvas/GashaponUI/SpinUI/BtnSpinVideo");
        app().host().step_seconds(3.0);
        EXPECT_EQ(Screen().Machine()->CurrentRewardData != nullptr, rewarded)
            << (rewarded ? "rewarded" : "not rewarded");
        ASSERT_TRUE(app().host().step_until(
            [] { return Ads::Instance()->IsRewardedVideoReady(AdPlacement::Reward_QLM); },
            60 * 20));
    }
    EXPECT_TRUE(app().host().step_until([&] { return Screen().ClaimUI->active_self(); }, 60 * 10));
}

TEST_F(GashaponScreenTest, TheLockerButtonShowsTheFirstThemeAndBackLeadsToTheMachineAndTheGame) {
    Open(0);
    const GashaponTrophyRewardData& first = Rewards().GashaponRewardThemes[0].TrophyRewards[2];
    Kelvadon::OwnedTrophyList().Add(first.Id());
    Kelvadon::OwnedTrophyList().Add(first.Id());

    Click("GashaponCanvas/GashaponUI/BtnTrophyRoom");
    EXPECT_TRUE(Screen().TrophyRoomUI->active_self());
    EXPECT_FALSE(Screen().GashaponUI->active_self());
    EXPECT_TRUE(Locker().game_object().active_self());
    EXPECT_EQ(Locker().CurrentThemeIndex(), 0);
    EXPECT_EQ(Locker().m_CurrentConceptText->text(), "Classic");
    // Owned twice, shown once: only its own slot on the front part is filled.
    int shown = 0;
    for (const auto& point : Locker().m_LockerTrophyPartScripts[0]->m_TrophyPoints) {
        shown += point->game_object().active_self() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(SlotOf(first, 0)->game_object().active_self());

    Click("GashaponCanvas/TrophyRoomUI/BtnGashapon");
    EXPECT_TRUE(Screen().GashaponUI->active_self());
    EXPECT_FALSE(Locker().game_object().active_self());
    Click("GashaponCanvas/GashaponUI/Back");
    EXPECT_TRUE(app().WaitReady(300));
    EXPECT_EQ(GashaponScreen::Instance(), nullptr);
}

TEST_F(GashaponScreenTest, SwipesTurnTheShelvesOneThemeAtATimeBothWaysRound) {
    Open(0);
    Click("GashaponCanvas/GashaponUI/BtnTrophyRoom");
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const auto swipe = [&](engine::Vec2 from, engine::Vec2 to) {
        app().host().press(from);
        app().host().step();
        app().host().drag((from + to) * 0.5f);
        app().host().step();
        app().host().release(to);
        app().host().step();
    };
    const engine::Vec2 middle(w * 0.5f, h * 0.5f);
    const engine::Vec2 left(w * 0.15f, h * 0.5f);
    const engine::Vec2 right(w * 0.85f, h * 0.5f);
    const auto settle = [&] {
        EXPECT_TRUE(app().host().step_until([&] { return !Locker().IsTurning(); }, 120));
    };

    // Short and mostly vertical swipes do nothing.
    swipe(middle, middle + engine::Vec2(30.0f, 0.0f));
    swipe(middle, middle + engine::Vec2(200.0f, 400.0f));
    EXPECT_FALSE(Locker().IsTurning());
    EXPECT_EQ(Locker().CurrentThemeIndex(), 0);

    // Right from the first theme shows the last one, on the part before the front one.
    swipe(left, right);
    EXPECT_TRUE(Locker().IsTurning());
    // A swipe during the turn is ignored.
    swipe(left, right);
    settle();
    EXPECT_EQ(Locker().CurrentThemeIndex(), 2);
    EXPECT_EQ(Locker().CurrentLockerPartIndex(), 2);
    EXPECT_EQ(Locker().m_CurrentConceptText->text(), "Retro");

    // Left three times goes all the way round, one theme each.
    const int expected[] = {0, 1, 2};
    for (const int theme : expected) {
        swipe(right, left);
        settle();
        EXPECT_EQ(Locker().CurrentThemeIndex(), theme);
    }
    EXPECT_EQ(Locker().CurrentLockerPartIndex(), 2);
    EXPECT_NEAR(Locker().ShelfAngle(), 240.0f, 1e-3f);
    EXPECT_NEAR(Locker().m_RotateableShelf->transform().local_euler_angles().y, 240.0f, 1e-2f);
}

}  // namespace
