/*
 * Checks when the HUD's shop and capsule buttons are visible and when their red dots are lit. Each
 * test seeds a memory store with a level, builds the remote values, opens a FridgeApp on both and
 * steps the host before reading the HUD. The dot tests then change the values behind a dot and
 * expect it to follow at once, with no further step.
 */
#include <gtest/gtest.h>

#include "app/root/kelvadon.hpp"
#include "meta/shop/shop_manager.hpp"
#include "puzzle/fridge_app.hpp"
#include "ui/gashapon_button.hpp"
#include "ui/shop_button.hpp"

namespace {

// With the switches off the values object stays empty: the keys are absent, not set to "0".
nlohmann::json Remote(bool on) {
    nlohmann::json values = nlohmann::json::object();
    if (on) {
        values = {{"Shop", "1"}, {"gashapon", "1"}};
    }
    return {{"game_analytics", {{"ready_after", 0}, {"values", values}}}};
}

bool Shown(const engine::Component& button) {
    return button.game_object().active_self();
}

bool Dot(const engine::Ref<engine::GameObject>& dot) {
    return dot->active_self();
}

TEST(SideButtons, VisibilityFollowsTheRemoteSwitchesAndTheLevel) {
    struct Case {
        bool on;
        int level;
        bool shop;
        bool capsule;
    };
    // The rows sit on both sides of each limit: the shop appears between levels 2 and 3, the
    // capsule between 4 and 5. Level 9 with the switches off shows that a high level alone is not
    // enough.
    for (const Case c :
         {Case{false, 9, false, false}, Case{true, 2, false, false}, Case{true, 3, true, false},
          Case{true, 4, true, false}, Case{true, 5, true, true}}) {
        SCOPED_TRACE(testing::Message() << "switches " << c.on << " level " << c.level);
        engine::MemoryStore store;
        store.set_int("Kelvadon_LevelNum", c.level);
        const nlohmann::json remote = Remote(c.on);
        FridgeApp app(&store, &remote);
        app.host().step();
        EXPECT_EQ(Shown(*app.hud().ShopButton), c.shop);
        EXPECT_EQ(Shown(*app.hud().GashaponButton), c.capsule);
        // Marked as shown only once the capsule button has been on the screen.
        EXPECT_EQ(Kelvadon::HasShowGashapon().Value(), c.capsule);
    }
}

TEST(SideButtons, TheCapsuleDotNeedsTokensAndANewOneAndGoesWhenTheMachineOpens) {
    engine::MemoryStore store;
    store.set_int("Kelvadon_LevelNum", 5);
    const nlohmann::json remote = Remote(true);
    FridgeApp app(&store, &remote);
    app.host().step();
    GashaponButton& capsule = *app.hud().GashaponButton;
    ASSERT_TRUE(Shown(capsule));
    EXPECT_FALSE(Dot(capsule.RedPoint));
    Kelvadon::HasNewGashaponToken().SetValue(true);
    EXPECT_FALSE(Dot(capsule.RedPoint)) << "no tokens held";
    // The flag is already set, so raising the count alone must light the dot: it reacts to a
    // change of either value.
    Kelvadon::Tokens().SetValue(2);
    EXPECT_TRUE(Dot(capsule.RedPoint));
    app.host().click(capsule.game_object());
    EXPECT_FALSE(Kelvadon::HasNewGashaponToken().Value());
    EXPECT_FALSE(Dot(capsule.RedPoint)) << "tokens left, but the machine was opened";
}

TEST(SideButtons, TheShopDotFollowsANewlyUnlockedSkin) {
    engine::MemoryStore store;
    store.set_int("Kelvadon_LevelNum", 3);
    const nlohmann::json remote = Remote(true);
    FridgeApp app(&store, &remote);
    app.host().step();
    ShopButton& shop = *app.hud().ShopButton;
    ASSERT_TRUE(Shown(shop));
    EXPECT_FALSE(Dot(shop.RedPoint));
    // Set both ways, so a dot that lit up and then stayed lit would fail.
    ShopManager::Instance()->HasNewSkinUnlocked.SetValue(true);
    EXPECT_TRUE(Dot(shop.RedPoint));
    ShopManager::Instance()->HasNewSkinUnlocked.SetValue(false);
    EXPECT_FALSE(Dot(shop.RedPoint));
}

}  // namespace
