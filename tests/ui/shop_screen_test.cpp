/*
 * Enters the skin shop through the button in the game and checks buying, choosing, tabs and the
 * video reward. Data goes from the seeded store through the shop manager to the cells, the preview
 * and, after going back, the fridge in the game scene. Purchases are saved at once, and the pop-up
 * that follows just displays them, so closing it early must lose nothing. Scene changes and
 * animations take time, which is why the tests wait between clicks.
 */
#include "ui/shop_screen.hpp"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/root/kelvadon.hpp"
#include "meta/shop/shop_item_attachment.hpp"
#include "meta/shop/shop_manager.hpp"
#include "puzzle/fridge_app.hpp"
#include "ui/game_screen.hpp"
#include "ui/puzzle_collected.hpp"
#include "ui/shop_button.hpp"
#include "ui/shop_item_list.hpp"
#include "ui/shop_scene_controller.hpp"
#include "ui/tab_group.hpp"

namespace {

// A store that opens the fridge mode at level 6 with `coins`, the mint fridge skin (102)
// collected whole, and remote values that show the shop button.
struct ShopStore {
    explicit ShopStore(int coins) {
        store.set_int("Kelvadon_LevelNum", 6);
        store.set_int("Kelvadon_Coins", coins);
        // The entry begins with the item's id and its number of clips: 102 with 100 clips. Several
        // entries are joined by "|".
        store.set_string("CLIP_SAVE_KEY", "102-100-0");
    }
    engine::MemoryStore store;
    nlohmann::json remote = {{"game_analytics", {{"ready_after", 0}, {"values", {{"Shop", "1"}}}}}};
};

bool Loaded(FridgeApp& app, const char* scene) {
    return app.host().world().scenes().get_scene_by_name(scene) != nullptr;
}

// The game opened, then the skin shop through the in-game screen's shop button.
class ShopScreenTest : public ::testing::Test {
  protected:
    explicit ShopScreenTest(int coins = 1500)
        : m_store(coins), app(&m_store.store, &m_store.remote) {}

    // A failed ASSERT here ends just this helper. The calling test goes on, so its next use of
    // Screen() may meet null.
    void OpenShop() {
        ASSERT_TRUE(app.hud().ShopButton->game_object().active_self());
        app.host().click(app.hud().ShopButton->game_object());
        ASSERT_TRUE(app.host().step_until([&] { return Screen() != nullptr; }, 120));
        app.host().step_seconds(0.5);
    }
    // Null while the shop is not open, which OpenShop uses to wait for its scene.
    ShopScreen* Screen() {
        auto found = app.host().world().find_objects_of_type<ShopScreen>();
        return found.empty() ? nullptr : found.front();
    }
    ShopManager& Shop() { return *ShopManager::Instance(); }
    PuzzleCollected* Popup() {
        auto found = app.host().world().find_objects_of_type<PuzzleCollected>();
        return found.empty() ? nullptr : found.front();
    }
    void Click(const std::string& path) {
        const auto result = app.host().click(path);
        ASSERT_TRUE(result.on_target) << path << " reached " << result.reached;
        app.host().step();
    }
    // Searches the cells now listed, so the item's tab has to be open. A reference cannot be null,
    // so an absent item throws, which fails the test.
    UIShopItem& CellOf(int id) {
        for (auto& cell : Screen()->UIShopItemList->List) {
            if (cell->Item()->ID == id) {
                return *cell;
            }
        }
        throw std::runtime_error("no cell shows item " + std::to_string(id));
    }
    // Does not check what the click did, so it serves for locked cells too.
    void ClickCell(int id) {
        app.host().click(CellOf(id).game_object());
        app.host().step();
    }
    // Sums over the whole kind, because the test does not fix which skins the bought clips go to.
    int ClipsOfKind(ShopItemType type) {
        int sum = 0;
        for (const ShopItem* item : Shop().GetShopItems(type)) {
            sum += Shop().GetClipCount(item->ID);
        }
        return sum;
    }

    ShopStore m_store;
    FridgeApp app;
};

TEST_F(ShopScreenTest, BuyClipsChooseAnUnlockedSkinAndFindItOnTheFridgeBackInTheGame) {
    OpenShop();
    EXPECT_FALSE(Loaded(app, kGameScene));
    EXPECT_EQ(Screen()->CostText->text(), "1000");

    Click("ShopCanvas/Panel/BtnBuy20Clip");
    // 1500 coins less the price of 1000 leave 500. The next price is 2000, so the second purchase
    // below cannot be paid.
    EXPECT_EQ(Kelvadon::Coins().Value(), 500);
    EXPECT_EQ(ClipsOfKind(ShopItemType::FridgeSkin), 100 + 20);
    EXPECT_EQ(Screen()->CostText->text(), "2000");
    PuzzleCollected* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsReward());
    // The pop-up's bars run to the counts the purchase has already saved, then Next shows.
    ASSERT_TRUE(app.host().step_until(
        [&] { return popup->NoThanksButton->game_object().active_self(); }, 600));
    EXPECT_EQ(ClipsOfKind(ShopItemType::FridgeSkin), 120) << "the pop-up adds nothing of its own";
    app.host().click(popup->NoThanksButton->game_object());
    app.host().step();
    EXPECT_EQ(Popup(), nullptr);

    // A second purchase with 500 coins does nothing.
    Click("ShopCanvas/Panel/BtnBuy20Clip");
    EXPECT_EQ(Kelvadon::Coins().Value(), 500);
    EXPECT_EQ(Popup(), nullptr);

    // A locked skin cannot be chosen; the mint one can.
    const int locked = 103;
    // Where the 20 clips went is left open, so the test first makes sure that 103 is still locked.
    ASSERT_FALSE(Shop().IsUnlocked(locked));
    ClickCell(locked);
    // Still 101, the skin in use before: the click on the locked cell changed nothing.
    EXPECT_EQ(Shop().GetCurrentSkinId(ShopItemType::FridgeSkin), 101);
    ClickCell(102);
    EXPECT_TRUE(CellOf(102).IsSelected());
    EXPECT_FALSE(CellOf(101).IsSelected());
    EXPECT_EQ(m_store.store.get_string("CURRENT_SKIN_KEY", ""), "0-102");

    Click("ShopCanvas/Back");
    // The scene is loaded first and the level is ready later, so both are waited for before the
    // fridge is examined.
    ASSERT_TRUE(app.host().step_until([&] { return Loaded(app, kGameScene); }, 120));
    ASSERT_TRUE(app.WaitReady());
    EXPECT_EQ(Screen(), nullptr);
    int mint = 0;
    for (auto* part : app.host().world().find_objects_of_type<ShopItemAttachment>()) {
        // Exactly one body is expected: 0 would mean the skin was not put on, 2 that it was put on
        // twice.
        mint += part->game_object().name() == "fridge_mint_body" ? 1 : 0;
    }
    EXPECT_EQ(mint, 1) << "the game scene's fridge wears the chosen skin";
}

TEST_F(ShopScreenTest, APurchaseKeepsEveryClipItPaidForWhenItsPopUpClosesAtOnce) {
    OpenShop();
    Click("ShopCanvas/Panel/BtnBuy20Clip");
    ASSERT_NE(Popup(), nullptr);
    // Copied, because the pop-up that holds the draw is about to be destroyed.
    const ClipDraw draw = Popup()->Data();
    // Leaving for the game clears the pop-ups before any bar has run.
    app.ui().ShowGameUI();
    app.host().step();
    EXPECT_EQ(Popup(), nullptr);
    int drawn = 0;
    for (const ClipAmount& entry : draw) {
        drawn += entry.Count;
    }
    // The draw adds up to the 20 clips paid for, and the total of 100 + 20 shows that they were
    // counted once.
    EXPECT_EQ(drawn, 20);
    EXPECT_EQ(ClipsOfKind(ShopItemType::FridgeSkin), 120);
    // The next start of the app reads them back.
    Shop().Init(Kelvadon::SaveManager());
    EXPECT_EQ(ClipsOfKind(ShopItemType::FridgeSkin), 120);
}

TEST_F(ShopScreenTest, TabsStickersVideoAndTheRedDot) {
    Shop().HasNewSkinUnlocked.SetValue(true);
    OpenShop();
    EXPECT_FALSE(Shop().HasNewSkinUnlocked.Value()) << "opening the shop clears the red dot";
    ShopSceneController& preview = *Screen()->ShopSceneController;

    // Each tab shows its kind's items; the drawer and basket tabs swap the preview's model.
    const char* tabs[] = {"TabStickers", "TabDrawer", "TabBasket", "TabFridge"};
    // Runs parallel to the tab names above: entry i is the kind that tab i must show.
    const ShopItemType kinds[] = {ShopItemType::FridgeSticker, ShopItemType::FridgeBox,
                                  ShopItemType::Basket, ShopItemType::FridgeSkin};
    for (int i = 0; i < 4; ++i) {
        Click(std::string("ShopCanvas/Panel/Tabs/") + tabs[i]);
        EXPECT_EQ(Screen()->CurrentType, kinds[i]);
        EXPECT_EQ(Screen()->UIShopItemList->Type(), kinds[i]);
        // A tab's index equals the number of its item kind, so the order of the tabs and of the
        // enum must stay in step.
        EXPECT_EQ(Screen()->TabGroup->LastIndex(), static_cast<int>(kinds[i]));
        // The list shows at most 12 cells, or fewer when the kind has fewer items.
        EXPECT_EQ(Screen()->UIShopItemList->List.size(),
                  std::min<std::size_t>(12, Shop().GetShopItems(kinds[i]).size()));
        // Time for the preview to finish its change; until then it may refuse another tab.
        app.host().step_seconds(0.8);
        EXPECT_TRUE(preview.IsTabCanChange());
        EXPECT_EQ(preview.FridgeBox->active_self(), kinds[i] == ShopItemType::FridgeBox);
        EXPECT_EQ(preview.Basket->active_self(), kinds[i] == ShopItemType::Basket);
    }

    // Two stickers on, one off again; the preview fridge shows the one left.
    Click("ShopCanvas/Panel/Tabs/TabStickers");
    app.host().step_seconds(0.8);
    m_store.store.set_string("CLIP_SAVE_KEY", "111-60-0|112-60-0");
    // The manager reads the store again so that both stickers count as unlocked with their 60
    // clips. The list is then shown anew, since its cells still display the earlier state.
    Shop().Init(Kelvadon::SaveManager());
    Screen()->UIShopItemList->ShowItems(ShopItemType::FridgeSticker);
    ClickCell(111);
    ClickCell(112);
    // Unlike skins, several stickers can be on at once, kept in the order they were chosen. A
    // second click on one takes it off and leaves the others.
    EXPECT_THAT(Shop().CurrentFridgeStickers.Value(), ::testing::ElementsAre(111, 112));
    ClickCell(111);
    EXPECT_THAT(Shop().CurrentFridgeStickers.Value(), ::testing::ElementsAre(112));
    EXPECT_TRUE(CellOf(112).IsSelected());
    EXPECT_FALSE(CellOf(111).IsSelected());

    // A watched video pays 500 coins behind the touch mask, which then goes.
    const int coins = Kelvadon::Coins().Value();
    Click("ShopCanvas/Panel/BtnWatchVideo");
    ASSERT_TRUE(
        app.host().step_until([&] { return Kelvadon::Coins().Value() == coins + 500; }, 600));
    // The mask is still on at the moment the coins arrive and must be gone within the next second.
    EXPECT_TRUE(Screen()->TouchMask->active_self());
    app.host().step_seconds(1.0);
    EXPECT_FALSE(Screen()->TouchMask->active_self());
}

}  // namespace
