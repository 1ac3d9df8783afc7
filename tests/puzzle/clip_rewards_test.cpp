/*
 * Checks when clip rewards are due and how they take the place of interstitials in a running
 * fridge level. The pacing rule is tested alone with plain values; the other tests drive a whole
 * FridgeApp by taps, clicks and stepped frames. ClipRewardTest::Open must come first, since it
 * sets the saved level and remote values before building the app that uses them. After it, a
 * drawer has to be opened and closed again before the next one can bring the clips-collected
 * pop-up. State is read through the manager singletons and through the pop-ups found on the UI
 * layer.
 */
#include "puzzle/scene/clip_reward_manager.hpp"

#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/root/kelvadon.hpp"
#include "meta/shop/shop_manager.hpp"
#include "puzzle/fridge_app.hpp"
#include "puzzle/rules/clip_reward_pacing.hpp"
#include "puzzle/scene/box_grid.hpp"
#include "services/ads/ads.hpp"
#include "ui/game_screen.hpp"
#include "ui/new_skin_screen.hpp"
#include "ui/puzzle_collected.hpp"

namespace {

TEST(ClipRewardPacing, AfterTheFirstOpeningAndThenOnceTheIntervalHasPassed) {
    struct Case {
        const char* name;
        ClipRewardPacing pacing;
        bool due;
    };
    // Stands for no interstitial seen so far: infinity is longer than any interval, so the time
    // condition always holds.
    const double never = std::numeric_limits<double>::infinity();
    // The interval must be exceeded, not just reached: with 60, a time of 60.0 is not due and 60.5
    // is. The first opening skips that condition and is due even at 0.0, but a level below the
    // start level is refused whatever the time.
    const Case cases[] = {
        {"below the start level", {1, 2, 1, never, 60}, false},
        {"no drawer opened yet", {2, 2, 0, never, 60}, false},
        {"after the first opening, whatever the time", {2, 2, 1, 0.0, 60}, true},
        {"second opening inside the interval", {5, 2, 2, 60.0, 60}, false},
        {"second opening past the interval", {5, 2, 2, 60.5, 60}, true},
        {"no interstitial seen yet", {5, 2, 7, never, 60}, true},
        {"a later start level from the remote", {3, 4, 1, never, 60}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClipRewardDue(c.pacing), c.due) << c.name;
    }
}

// Level 5 (two drawers, a door) with clip rewards switched on by the remote values, or off.
class ClipRewardTest : public ::testing::Test {
  protected:
    // The asserts return from this helper only; the calling test carries on after a failure.
    void Open(bool clipRewards) {
        store.set_int("Kelvadon_LevelNum", 5);
        remote = {{"game_analytics",
                   {{"ready_after", 0}, {"values", {{"Shard_Level", clipRewards ? "1" : "0"}}}}}};
        app = std::make_unique<FridgeApp>(&store, &remote);
        // Ads must be ready before play, or a missing interstitial could mean that none was
        // available yet. The wait is at most 1200 steps.
        ASSERT_TRUE(app->host().step_until([] { return Ads::Instance()->IsInited(); }, 60 * 20));
        app->Play(5);
        app->OpenDoor();
        app->SelectBasket();
    }
    // Opens drawer `i` through a tap; the tap may also open the clips-collected pop-up.
    void TapDrawer(std::size_t i) {
        app->Tap(app->DrawerPoint(i));
        // The result is not checked: after 1800 steps without an active drawer the helper simply
        // returns, and the test's own expectations decide.
        app->host().step_until([&] { return app->grid(i).BoxController->IsBoxActive; }, 60 * 30);
    }
    void CloseDrawer() {
        app->Click(*app->hud().BtnOk);
        // The drawer closes over several frames. The 30 further steps come before the tests look
        // at the tips.
        ASSERT_TRUE(
            app->host().step_until([&] { return app->levels().ActiveBox() == nullptr; }, 200));
        app->host().step(30);
    }
    // The open pop-up of that kind on the pop-up layer.
    template <class T>
    T* OpenPopup() {
        // Returns the first match or null, which the tests read as "not open". The pointer is
        // borrowed from the scene and must not be used once the pop-up has closed.
        for (engine::Transform* child : app->ui().Popup->children()) {
            if (T* screen = child->game_object().get_component<T>()) {
                return screen;
            }
        }
        return nullptr;
    }
    PuzzleCollected* Popup() { return OpenPopup<PuzzleCollected>(); }
    NewSkinScreen* NewSkins() { return OpenPopup<NewSkinScreen>(); }
    int TipCount() { return static_cast<int>(app->hud().ClipRewardTipParent->children().size()); }
    // Adds up the clips of every item of every shop type, so clips credited to an item outside the
    // draw would show in the total too.
    int ClipsCollected() {
        int sum = 0;
        for (int type = 0; type < kShopItemTypeCount; ++type) {
            for (const ShopItem* item :
                 ShopManager::Instance()->GetShopItems(static_cast<ShopItemType>(type))) {
                sum += ShopManager::Instance()->GetClipCount(item->ID);
            }
        }
        return sum;
    }

    // The app is built on pointers to `store` and `remote`. Members are destroyed in reverse
    // order, so it must stay declared after both.
    engine::MemoryStore store;
    nlohmann::json remote;
    std::unique_ptr<FridgeApp> app;
};

TEST_F(ClipRewardTest, TipsAfterTheFirstDrawerThenThePopUpInPlaceOfTheInterstitial) {
    Open(true);
    ClipRewardManager& clips = *ClipRewardManager::Instance();
    EXPECT_TRUE(clips.GameStarted()) << "the door's opening starts clip rewards";
    // The first drawer opens plainly, since the rule needs an earlier opening. It is what makes
    // the second one due.
    TapDrawer(0);
    EXPECT_EQ(Popup(), nullptr) << "no drawer had opened before the first";
    EXPECT_EQ(TipCount(), 0);
    CloseDrawer();
    EXPECT_TRUE(app->hud().IsShowClipRewardTips());
    EXPECT_EQ(TipCount(), 2) << "one marker over each drawer";

    // The second drawer opens with the pop-up, not with an interstitial.
    TapDrawer(1);
    EXPECT_FALSE(BoxController::IsShowingAd());
    PuzzleCollected* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsReward());
    EXPECT_EQ(popup->Data().size(), 12u) << "the first draw offers 12 items";
    EXPECT_EQ(ShopManager::Instance()->ClipScreenShowCount.Value(), 1);
    // The markers are counted one frame after the pop-up has opened.
    app->host().step();
    EXPECT_EQ(TipCount(), 0);

    // Each row's clips count once its bar has run; then Next closes it, after an interstitial
    // when one is due.
    int offered = 0;
    for (const ClipAmount& entry : popup->Data()) {
        offered += entry.Count;
    }
    // Tells later whether the pop-up still exists. The raw pointer cannot do that, as it would
    // dangle once the object is gone.
    const engine::Ref<PuzzleCollected> open(popup);
    // The button appears when the bars have finished, so the total is compared only after this
    // wait. Read earlier, it could miss rows still running.
    ASSERT_TRUE(app->host().step_until(
        [&] { return popup->NoThanksButton->game_object().active_self(); }, 60 * 10));
    EXPECT_EQ(ClipsCollected(), offered);
    app->host().click(popup->NoThanksButton->game_object());
    // The long limit of 1800 steps leaves room for an interstitial between the click and the
    // closing.
    ASSERT_TRUE(app->host().step_until([&] { return !open; }, 60 * 30));
    EXPECT_FALSE(clips.IsShowingPuzzleCollected());
    EXPECT_FALSE(ShopManager::Instance()->HasNewSkinUnlocked.Value());
}

TEST_F(ClipRewardTest, SwitchedOffTheDrawersKeepTheirInterstitials) {
    Open(false);
    TapDrawer(0);
    CloseDrawer();
    EXPECT_FALSE(app->hud().IsShowClipRewardTips());
    // Taps directly instead of through TapDrawer, whose wait for the drawer would run on past the
    // interstitial that has to be seen here.
    app->Tap(app->DrawerPoint(1));
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(BoxController::IsShowingAd());
    EXPECT_FALSE(ClipRewardManager::Instance()->GameStarted())
        << "a drawer tap ends them for the level";
}

TEST_F(ClipRewardTest, ASkinCompletedDuringPlayLightsTheRedDotAfterTheNewSkinPopUp) {
    // The mint fridge skin lacks a single clip and every other item is complete, so the first
    // draw offers it alone and completes it.
    Open(true);
    ShopManager& shop = *ShopManager::Instance();
    for (const auto& bundle : shop.ShopBundles) {
        for (const auto& item : bundle.Items) {
            // Fills each item up to its maximum, but leaves item 102 one short: if it needs 5
            // clips and has none, it gets 4. Full items are skipped, so nothing goes above its
            // maximum.
            const int lack = item->MaxClipCount - shop.GetClipCount(item->ID);
            if (lack > 0) {
                shop.AddClipCount(item->ID, item->ID == 102 ? lack - 1 : lack);
            }
        }
    }
    TapDrawer(0);
    CloseDrawer();
    TapDrawer(1);
    PuzzleCollected* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // One entry instead of the usual 12, because only item 102 can still take a clip.
    ASSERT_EQ(popup->Data().size(), 1u);
    EXPECT_EQ(popup->Data()[0].Item->ID, 102);
    // The new-skins pop-up follows by itself once the clip is counted; nothing is clicked in
    // between.
    ASSERT_TRUE(app->host().step_until([&] { return NewSkins() != nullptr; }, 60 * 10));
    NewSkinScreen& skins = *NewSkins();
    // The confirm button shows once the cell has appeared.
    ASSERT_TRUE(app->host().step_until(
        [&] {
            return skins.UIItems[0]->Root->active_self() &&
                   skins.ConfirmButton->game_object().active_self();
        },
        60 * 10));
    // The skin is already complete here, yet the flag waits for the confirm click below, so the
    // red dot does not light behind the open pop-up.
    EXPECT_FALSE(shop.HasNewSkinUnlocked.Value()) << "set once the new-skins pop-up has closed";
    ASSERT_EQ(skins.Data().size(), 1u);
    app->host().click(skins.ConfirmButton->game_object());
    app->host().step(3);
    EXPECT_EQ(NewSkins(), nullptr);
    EXPECT_TRUE(shop.HasNewSkinUnlocked.Value());
    EXPECT_TRUE(shop.IsUnlocked(102));
}

TEST_F(ClipRewardTest, TheManagerGoesWithTheGameScene) {
    Open(true);
    ASSERT_NE(ClipRewardManager::Instance(), nullptr);
    // Going to the skin shop unloads the game scene over several frames. Instance() must be null
    // afterwards, so that code outside the level does not reach a manager that has gone.
    app->play().ShowSkinShop();
    ASSERT_TRUE(app->host().step_until(
        [&] { return app->host().world().scenes().get_scene_by_name(kGameScene) == nullptr; },
        120));
    EXPECT_EQ(ClipRewardManager::Instance(), nullptr);
}

}  // namespace
