/*
 * Checks how grocery offers are ordered, priced, bought and carried into the next level's baskets,
 * and which price tables the loader refuses. Card rules are tried on offers built in the test at
 * chosen prices, while the level tests walk the shop asset that the started game holds. Cards and
 * shop work on shared game state: coins, owned kinds, the current level and the offers taken so
 * far. The level tests depend on order: set the level won, clear what was taken, take offers, then
 * move the level on before asking for the kinds to install.
 */
#include "meta/grocery/grocery_shop_asset.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/root/kelvadon.hpp"
#include "app/root/sgame.hpp"
#include "meta/asset_load_error.hpp"
#include "meta/grocery/grocery_card.hpp"
#include "puzzle/level/level_data.hpp"
#include "sdk/analytics/sdk_events.hpp"
#include "services/analytics/services_host.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Offers written in the test, each a kind of its own.
class Offers {
  public:
    const ItemConfig* Coin(int price) { return Make(false, false, price); }
    const ItemConfig* Video() { return Make(false, true, 0); }
    const ItemConfig* Free() { return Make(true, false, 0); }

  private:
    // Each item is held through its own unique_ptr, so the pointer handed out stays valid when the
    // vector grows. The Offers object must outlive whatever still refers to its items.
    const ItemConfig* Make(bool free, bool video, int price) {
        auto kind = std::make_shared<BasketObjectData>();
        // Read before the push, so the ids run 500, 501, 502 and no two kinds of one Offers object
        // are taken for each other.
        kind->GroceryShopID = static_cast<int>(m_items.size()) + 500;
        auto item = std::make_unique<ItemConfig>();
        item->BasketObject = AssetRef<BasketObjectData>(kind);
        item->IsFree = free;
        item->IsRewardAd = video;
        item->Coins = price;
        m_items.push_back(std::move(item));
        return m_items.back().get();
    }
    std::vector<std::unique_ptr<ItemConfig>> m_items;
};

TEST(GroceryOffers, TheFirstVideoOfferTakesTheSecondCard) {
    Offers make;
    const ItemConfig* c200 = make.Coin(200);
    const ItemConfig* c400 = make.Coin(400);
    const ItemConfig* c300 = make.Coin(300);
    const ItemConfig* v1 = make.Video();
    const ItemConfig* v2 = make.Video();
    struct Case {
        std::vector<const ItemConfig*> offers;
        std::vector<const ItemConfig*> cards;
    };
    // Only the first video offer moves, and the others keep their order: in the fifth case v1 goes
    // from fourth to second place while v2 stays last. A video offer with nothing to stand behind
    // stays first.
    const std::vector<Case> cases = {
        {{c200, c400, v1}, {c200, v1, c400}},
        {{v1}, {v1}},
        {{v1, c200}, {c200, v1}},
        {{c200, v1, c400}, {c200, v1, c400}},
        {{c200, c400, c300, v1, v2}, {c200, v1, c400, c300, v2}},
        {{c200, c400}, {c200, c400}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(PutVideoOfferSecond(c.offers), ElementsAreArray(c.cards));
    }
}

// The shipped game, settled, with its grocery shop and coins.
class GroceryShopTest : public ::testing::Test {
  protected:
    GroceryShopTest() : app(ServicesHost::Immediate()) {
        app.Start();
        app.Step(5);
        // Drops the events sent during start, so that Sent counts only those caused by the test
        // itself.
        app.events->Clear();
    }

    GroceryShopAsset& Shop() { return Kelvadon::GroceryShop(); }
    int Coins() { return Kelvadon::Coins().Value(); }
    int Sent(const std::string& name) {
        const std::vector<std::string> names = app.events->Names(kAppAnalyticsService);
        return static_cast<int>(std::ranges::count(names, name));
    }

    ServicesHost app;
};

TEST_F(GroceryShopTest, CardsLookAsTheCoinsAllow) {
    Offers make;
    GroceryCard coin(Shop(), *make.Coin(400));
    GroceryCard video(Shop(), *make.Video());
    GroceryCard free(Shop(), *make.Free());
    struct Case {
        int coins;
        GroceryCardLook coin;
        GroceryCardAction coinPress;
    };
    // A price of 400 is tried on both sides of its limit: exactly 400 coins still buy, while 399
    // turn the same card into a video card.
    for (const Case c : {Case{300, GroceryCardLook::Video, GroceryCardAction::WatchVideo},
                         Case{400, GroceryCardLook::Coin, GroceryCardAction::Buy},
                         Case{399, GroceryCardLook::Video, GroceryCardAction::WatchVideo}}) {
        EXPECT_EQ(coin.Look(c.coins), c.coin) << c.coins;
        EXPECT_EQ(coin.ClickAction(c.coins), c.coinPress) << c.coins;
        EXPECT_EQ(video.Look(c.coins), GroceryCardLook::Video);
        // A free offer shows as claimed without having been bought, so pressing it does nothing.
        EXPECT_EQ(free.Look(c.coins), GroceryCardLook::Claimed);
        EXPECT_EQ(free.ClickAction(c.coins), GroceryCardAction::None);
    }
    // An owned kind is claimed already.
    Kelvadon::OwnedGroceryShops().Add(coin.Offer().BasketObject->GroceryShopID);
    EXPECT_EQ(coin.Look(1000), GroceryCardLook::Claimed);
    EXPECT_FALSE(coin.Buy());
}

TEST_F(GroceryShopTest, ASecondPurchaseOfACardChargesNothing) {
    Offers make;
    GroceryCard cheap(Shop(), *make.Coin(200));
    GroceryCard dear(Shop(), *make.Coin(400));
    Kelvadon::Coins().SetValue(700);

    EXPECT_TRUE(cheap.Buy());
    // 500 coins are left at this point, enough for another 200, so the refusal comes from the card
    // being taken and not from a lack of coins.
    EXPECT_FALSE(cheap.Buy());
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(cheap.Look(Coins()), GroceryCardLook::Claimed);
    EXPECT_TRUE(dear.Buy());
    EXPECT_EQ(Coins(), 100);
    // One event although Buy was called twice: a refused purchase sends none.
    EXPECT_EQ(Sent("kx_Click_Grocery_Gold200"), 1);
    EXPECT_EQ(Sent("kx_Click_Grocery_Gold400"), 1);
    // The balance has reached the store too. The default of -1 keeps a missing key from passing
    // for a balance.
    EXPECT_EQ(app.host().store().get_int("Kelvadon_Coins", -1), 100);

    // Short of coins: refused, nothing taken.
    GroceryCard third(Shop(), *make.Coin(400));
    EXPECT_FALSE(third.Buy());
    EXPECT_FALSE(third.IsTaken());
    EXPECT_EQ(Coins(), 100);
    // Compares addresses, so the shop must list the cards' own offers, in the order bought and
    // without the refused third.
    EXPECT_THAT(Shop().LastLevelNewItems(), ElementsAre(&cheap.Offer(), &dear.Offer()));
}

TEST_F(GroceryShopTest, OffersFollowTheLevelAndNeverOpenAfterTheFirst) {
    const GroceryShopAsset& shop = Shop();
    EXPECT_FALSE(shop.CanShowGroceryShop(1));
    EXPECT_TRUE(shop.GetItemList(0).empty());
    const int count = static_cast<int>(shop.GroceryShopItemInLevels.size());
    // Levels count from 1, so count is the last one with an entry; 0 and count + 1 lie just
    // outside and give an empty list.
    EXPECT_TRUE(shop.GetItemList(count + 1).empty());
    EXPECT_FALSE(shop.CanShowGroceryShop(count + 1));
    for (int level = 2; level <= count; ++level) {
        const std::vector<const ItemConfig*> offers = shop.GetItemList(level);
        EXPECT_EQ(shop.CanShowGroceryShop(level), !offers.empty()) << level;
        // Level n is described by entry n - 1, so level 2 reads index 1.
        const auto& kinds = shop.GroceryShopItemInLevels[static_cast<std::size_t>(level - 1)];
        // Stops the test on a mismatch, because the loop below indexes both lists with the same i.
        ASSERT_EQ(offers.size(), kinds.GroceryShopItems.size()) << level;
        for (std::size_t i = 0; i < offers.size(); ++i) {
            EXPECT_EQ(offers[i]->BasketObject.get(), kinds.GroceryShopItems[i].get());
        }
    }
}

// What is offered after level n is for level n + 1, and fits it: its theme and baskets of
// their sizes. Every offer taken joins the next build, in the order taken.
TEST_F(GroceryShopTest, TakenOffersJoinTheNextLevelsBaskets) {
    const AllLevels& levels = *app.app.resources.load<AllLevels>("fridge/all_levels.json");
    GroceryShopAsset& shop = Shop();
    int shown = 0;
    for (int won = 2; won <= static_cast<int>(shop.GroceryShopItemInLevels.size()); ++won) {
        std::vector<const ItemConfig*> offers = shop.GetItemList(won);
        shown += offers.empty() ? 0 : 1;
        SGame::SetCurrentLevel(won);
        // Without this the offers taken in the previous round would still be listed beside the new
        // ones.
        shop.ClearLevelNewItem();
        // Taking them in reverse tells the order taken apart from the order of the asset's own
        // list.
        std::ranges::reverse(offers);
        std::vector<const BasketObjectData*> taken;
        std::vector<GroceryCard> cards;
        for (const ItemConfig* offer : offers) {
            cards.emplace_back(shop, *offer);
            EXPECT_TRUE(cards.back().Unlock());
            taken.push_back(offer->BasketObject.get());
        }
        // Not for the level just won.
        EXPECT_THAT(shop.GetCanUseBasketObjectList(*levels.GetLevelData(won)), IsEmpty());

        SGame::SetCurrentLevel(won + 1);
        LevelData& next = *levels.GetLevelData(won + 1);
        const std::vector<const BasketObjectData*> kinds = shop.GetCanUseBasketObjectList(next);
        EXPECT_THAT(kinds, ElementsAreArray(taken)) << "after level " << won;
        const BasketInstallResult installed = next.InstallBasketObjectToBasketLayout(kinds);
        // Nothing left over means that each kind taken found a basket of its size in the level.
        EXPECT_THAT(installed.UnusedShopObjects, IsEmpty()) << "after level " << won;

        // Once the player has moved past that level, nothing is installed.
        SGame::SetCurrentLevel(won + 2);
        EXPECT_THAT(shop.GetCanUseBasketObjectList(next), IsEmpty());
    }
    // With empty offer lists the checks in the loop would hold trivially, so at least 21 levels
    // must really have offered something.
    EXPECT_GT(shown, 20);
}

TEST_F(GroceryShopTest, AKindOfAnotherThemeIsNotInstalled) {
    const AllLevels& levels = *app.app.resources.load<AllLevels>("fridge/all_levels.json");
    GroceryShopAsset& shop = Shop();
    LevelData& level = *levels.GetLevelData(4);
    const ItemConfig* other = nullptr;
    for (const ItemConfig& price : shop.GroceryShopItems) {
        // Themes are compared by asset path. The loop has no break, so the last priced kind of
        // another theme is the one used.
        if (price.BasketObject->LevelTheme != level.LevelTheme.Path) {
            other = &price;
        }
    }
    ASSERT_NE(other, nullptr);
    SGame::SetCurrentLevel(3);
    const ItemConfig& fits = *shop.GetItemList(3).front();
    shop.AddNextLevelNewItem(*other);
    shop.AddNextLevelNewItem(fits);
    // Adding the same offer again leaves a single entry, hence two entries after three calls.
    shop.AddNextLevelNewItem(fits);
    EXPECT_EQ(shop.LastLevelNewItems().size(), 2u);
    SGame::SetCurrentLevel(4);
    // The kind of the other theme was accepted into the list above and is left out only here, when
    // the kinds for the level are picked.
    EXPECT_THAT(shop.GetCanUseBasketObjectList(level), ElementsAre(fits.BasketObject.get()));

    // Opening the pop-up again after another win drops what was taken before.
    shop.ClearLevelNewItem();
    EXPECT_THAT(shop.GetCanUseBasketObjectList(level), IsEmpty());
}

TEST_F(GroceryShopTest, OwnedKindsComeFirstLaterOwnedFirst) {
    Offers make;
    const BasketObjectData& a = *make.Coin(200)->BasketObject;
    const BasketObjectData& b = *make.Coin(200)->BasketObject;
    const BasketObjectData& none = *make.Coin(200)->BasketObject;
    // The list keeps the order of unlocking, so b counts as owned later than a.
    Kelvadon::OwnedGroceryShops().AddRange({a.GroceryShopID, b.GroceryShopID});
    EXPECT_TRUE(GroceryShopAsset::CompareByUnlockOrder(b, a));
    EXPECT_FALSE(GroceryShopAsset::CompareByUnlockOrder(a, b));
    EXPECT_TRUE(GroceryShopAsset::CompareByUnlockOrder(a, none));
    // Two unowned kinds must not come before each other. A sort needs this of its comparison; true
    // both ways would break its ordering rules.
    EXPECT_FALSE(GroceryShopAsset::CompareByUnlockOrder(none, none));
}

TEST(GroceryShopAssetLoad, EveryOfferedKindNeedsOnePriceEntry) {
    engine::Resources resources(KELVADON_CONTENT_DIR);
    const nlohmann::json tomato = "fridge/items/tomato.json";
    const nlohmann::json cake = "fridge/items/cake.json";
    const nlohmann::json price = {{"BasketObject", tomato}, {"Coins", 200}};
    struct Case {
        nlohmann::json asset;
        std::string field;
    };
    // In the first case cake is offered but has no price, so the error names its place in the
    // level's list. In the second tomato is priced twice, and the error names the repeated entry,
    // index 1.
    const std::vector<Case> cases = {
        {{{"GroceryShopItemInLevels", {{{"Level", 1}, {"GroceryShopItems", {tomato, cake}}}}},
          {"GroceryShopItems", {price}}},
         "GroceryShopItemInLevels[0].GroceryShopItems[1]"},
        {{{"GroceryShopItems", {price, price}}}, "GroceryShopItems[1].BasketObject"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RefusedField<GroceryShopAsset>(c.asset, &resources), c.field) << c.asset.dump();
    }
}

}  // namespace
