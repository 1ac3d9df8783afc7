#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/root/kelvadon.hpp"
#include "app/root/sgame.hpp"
#include "meta/grocery/grocery_shop_asset.hpp"
#include "puzzle/fridge_app.hpp"
#include "sdk/ads/mediation_sdk.hpp"
#include "sdk/analytics/sdk_events.hpp"
#include "services/ads/ads.hpp"
#include "ui/grocery_shop_screen.hpp"

namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

bool Shown(const engine::Component& part) {
    return part.game_object().active_in_hierarchy();
}

// What a card offers the player: its price on the buy button, the video button, or claimed.
std::string Face(const UIGroceryItem& card) {
    if (Shown(*card.BuyButton)) {
        return card.CoinTexts[0]->text();
    }
    if (Shown(*card.RewardAdButton)) {
        return "video";
    }
    return Shown(*card.ClaimdAnim) ? "claimed" : "nothing";
}

// The fridge game opened at level `won` and the level won; the success screen is clicked
// through as a player would and the grocery pop-up opens on the offers set for that level.
class GroceryPopup : public ::testing::Test {
  protected:
    GroceryShopAsset& Shop() { return Kelvadon::GroceryShop(); }

    void Open(int won) {
        store.set_int("Kelvadon_LevelNum", won);
        app = std::make_unique<FridgeApp>(&store, &remote);
        events = SdkEventRecorder::Install();
        // The interstitial after the success screen needs the ad service up.
        ASSERT_TRUE(app->host().step_until([] { return Ads::Instance()->IsInited(); }, 60 * 20));
    }
    // The kinds offered after `level`, in order.
    void Offer(int level, const std::vector<const ItemConfig*>& offers) {
        auto& kinds = Shop().GroceryShopItemInLevels.at(static_cast<std::size_t>(level - 1));
        kinds.GroceryShopItems.clear();
        for (const ItemConfig* offer : offers) {
            kinds.GroceryShopItems.push_back(offer->BasketObject);
        }
    }
    const ItemConfig* Price(bool video, int coins) {
        for (const ItemConfig& price : Shop().GroceryShopItems) {
            if (price.IsRewardAd == video && (video || price.Coins == coins)) {
                return &price;
            }
        }
        ADD_FAILURE() << "no such price entry";
        return nullptr;
    }
    GroceryShopScreen& Win() {
        FridgeAutoplay& player = StartFridgeAutoplay(app->host().world(), 1);
        player.ClickNext = false;
        EXPECT_TRUE(app->host().step_until([&] { return player.Finished(); }, 60 * 120));
        EXPECT_EQ(player.Failure(), "");
        const auto shown = [] {
            const SuccScreen* screen = SuccScreen::Instance();
            return screen && screen->BtnContinue->game_object().active_in_hierarchy();
        };
        EXPECT_TRUE(app->host().step_until(shown, 60 * 20));
        app->Click(*SuccScreen::Instance()->BtnContinue);
        const auto open = [this] {
            return app->host().world().find_object_of_type<GroceryShopScreen>() != nullptr;
        };
        EXPECT_TRUE(app->host().step_until(open, 60 * 20));
        // Its first frame gives the cards their offers.
        app->host().step();
        return *app->host().world().find_object_of_type<GroceryShopScreen>();
    }
    UIGroceryItem& Card(GroceryShopScreen& shop, std::size_t i) { return *shop.GroceryItems.at(i); }
    void Rewarded(bool rewarded) {
        AdsStandInSettings settings = MediationSdk::Get().Settings();
        settings.reward = rewarded ? 1.0 : 0.0;
        MediationSdk::Get().Configure(settings);
    }
    void WatchVideo(UIGroceryItem& card) {
        app->Click(*card.RewardAdButton);
        // The stand-in's video closes a second after it shows.
        app->host().step_seconds(2.0);
    }
    int Sent(const std::string& name) const {
        return static_cast<int>(std::ranges::count_if(
            events->Lines(),
            [&](const std::string& line) { return line.find(name) != std::string::npos; }));
    }

    engine::MemoryStore store;
    // The remote values answer at once.
    const nlohmann::json remote = {
        {"game_analytics", {{"ready_after", 0}, {"values", nlohmann::json::object()}}}};
    std::unique_ptr<FridgeApp> app;
    std::shared_ptr<SdkEventRecorder> events;
};

TEST_F(GroceryPopup, TheVideoOfferTakesTheSecondCardAndTheCardsFollowTheCoins) {
    Open(3);
    Offer(3, {Price(false, 200), Price(false, 400), Price(true, 0)});
    GroceryShopScreen& shop = Win();
    EXPECT_EQ(app->host().log().count("Level 3 GroceryShop"), 1u);
    EXPECT_EQ(Sent("Show_Grocery"), 2) << "app and game analytics";
    ASSERT_EQ(shop.GroceryItems.size(), 3u);
    EXPECT_EQ(Card(shop, 0).Offer(), Price(false, 200));
    EXPECT_EQ(Card(shop, 1).Offer(), Price(true, 0));
    EXPECT_EQ(Card(shop, 2).Offer(), Price(false, 400));

    struct Case {
        int coins;
        std::vector<std::string> faces;
    };
    for (const Case& c : {Case{300, {"200", "video", "video"}}, Case{400, {"200", "video", "400"}},
                          Case{100, {"video", "video", "video"}}}) {
        Kelvadon::Coins().SetValue(c.coins);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(Face(Card(shop, i)), c.faces[i]) << c.coins << " coins, card " << i;
            const bool video = c.faces[i] == "video";
            EXPECT_EQ(Card(shop, i).BgImage->color(), Card(shop, i).BgSprites[video ? 1 : 0]);
        }
    }

    // The next button comes a second after the pop-up opens.
    EXPECT_FALSE(Shown(*shop.NextButton));
    app->host().step_seconds(1.5);
    EXPECT_TRUE(Shown(*shop.NextButton));
}

TEST_F(GroceryPopup, ATapOnACardBuysItOnceAndTheVideoTakesTheOther) {
    Open(4);
    const ItemConfig* coin = Price(false, 400);
    const ItemConfig* video = Price(true, 0);
    Offer(4, {coin, video});
    GroceryShopScreen& shop = Win();
    Kelvadon::Coins().SetValue(1000);
    UIGroceryItem& coinCard = Card(shop, 0);
    UIGroceryItem& videoCard = Card(shop, 1);
    EXPECT_FALSE(Shown(Card(shop, 2))) << "two offers, two cards";

    app->Click(*coinCard.BgImage->get_component<engine::ui::Button>());
    app->Click(*coinCard.BgImage->get_component<engine::ui::Button>());
    EXPECT_EQ(Kelvadon::Coins().Value(), 600) << "charged once";
    EXPECT_EQ(Face(coinCard), "claimed");
    EXPECT_EQ(Sent("kx_Click_Grocery_Gold400"), 1);

    Rewarded(false);
    WatchVideo(videoCard);
    EXPECT_EQ(Face(videoCard), "video") << "a video not watched to its end takes nothing";
    Rewarded(true);
    WatchVideo(videoCard);
    EXPECT_EQ(Face(videoCard), "claimed");
    EXPECT_EQ(Sent("Show_RewAd_ItemShop"), 1);
    EXPECT_EQ(Shop().LastLevelNewItems(), (std::vector<const ItemConfig*>{coin, video}));
    EXPECT_EQ(Kelvadon::Coins().Value(), 600);
}

// The first level after which a shipped offer fits the next level twice over: that level has
// two baskets of the offer's size and theme. The second offer is a kind of its own made like
// the first, for 200 coins, added to the price list.
struct FittingOffers {
    int won = 0;
    std::vector<const ItemConfig*> offers;
};

FittingOffers AddFittingOffers(const LevelManager& levels, GroceryShopAsset& shop) {
    // From level 3: the rating prompt covers the success screen of level 2.
    for (int won = 3; won < static_cast<int>(shop.GroceryShopItemInLevels.size()); ++won) {
        LevelData& next = *levels.GetLevelData(won + 1);
        for (std::size_t i = 0; i < shop.GroceryShopItems.size(); ++i) {
            const ItemConfig& price = shop.GroceryShopItems[i];
            auto twin = std::make_shared<BasketObjectData>(*price.BasketObject);
            twin->Name += "_twin";
            const std::vector<const BasketObjectData*> both = {price.BasketObject.get(),
                                                               twin.get()};
            if (price.BasketObject->LevelTheme != next.LevelTheme.Path ||
                !next.InstallBasketObjectToBasketLayout(both).UnusedShopObjects.empty()) {
                continue;
            }
            ItemConfig offer;
            offer.BasketObject = AssetRef<BasketObjectData>(twin);
            offer.Coins = 200;
            shop.GroceryShopItems.push_back(offer);
            return {won, {&shop.GroceryShopItems[i], &shop.GroceryShopItems.back()}};
        }
    }
    return {};
}

TEST_F(GroceryPopup, TwoOffersTakenJoinTheNextLevelInTheMiddleOfTheRowAndOnlyThatLevel) {
    store.set_int("Kelvadon_LevelNum", 2);
    Open(2);
    const FittingOffers fit = AddFittingOffers(app->levels(), Shop());
    ASSERT_NE(fit.won, 0) << "no level whose next level takes an offer twice";
    Kelvadon::SetLevelNum(fit.won);
    app->Play(fit.won);
    Offer(fit.won, fit.offers);
    GroceryShopScreen& shop = Win();
    Kelvadon::Coins().SetValue(fit.offers[0]->Coins + fit.offers[1]->Coins);
    for (std::size_t i = 0; i < 2; ++i) {
        UIGroceryItem& card = Card(shop, i);
        if (card.Look() == GroceryCardLook::Coin) {
            app->Click(*card.BuyButton);
        } else {
            WatchVideo(card);
        }
        ASSERT_EQ(Face(card), "claimed") << i;
    }
    app->NextFromGroceryShop();
    EXPECT_EQ(app->host().world().find_object_of_type<GroceryShopScreen>(), nullptr);
    EXPECT_EQ(app->host().log().count("Next Button Clicked"), 1u);
    EXPECT_EQ(SGame::CurrentLevel(), fit.won + 1);

    const auto newKinds = [this] {
        std::vector<const BasketObjectData*> kinds;
        for (const auto& basket : app->levels().BasketControllers) {
            if (basket->IsNewItem) {
                kinds.push_back(basket->BasketLayout->BasketObject());
            }
        }
        return kinds;
    };
    EXPECT_THAT(newKinds(), UnorderedElementsAre(fit.offers[0]->BasketObject.get(),
                                                 fit.offers[1]->BasketObject.get()));
    // The new baskets sit together in the middle of the row.
    const auto& row = app->levels().BasketControllers;
    const std::size_t first = (row.size() - 2) / 2;
    EXPECT_TRUE(row[first]->IsNewItem && row[first + 1]->IsNewItem);

    // A restart of that level brings them again.
    app->OpenDoor();
    app->Click(*app->hud().BtnReset);
    ASSERT_TRUE(app->WaitReady());
    EXPECT_EQ(newKinds().size(), 2u);

    // The pop-up after the next win starts afresh (the built-in player leaves its video offer),
    // and the level after that has no new baskets.
    Offer(fit.won + 1, {Price(true, 0)});
    FridgeAutoplay& player = StartFridgeAutoplay(app->host().world(), 2);
    ASSERT_TRUE(
        app->host().step_until([&] { return SGame::CurrentLevel() == fit.won + 2; }, 60 * 120));
    ASSERT_EQ(player.Failure(), "");
    EXPECT_EQ(Sent("kx:Show_Grocery:" + std::to_string(fit.won + 1)), 1);
    EXPECT_THAT(Shop().LastLevelNewItems(), IsEmpty());
    ASSERT_TRUE(app->WaitReady());
    EXPECT_THAT(newKinds(), IsEmpty());
}

}  // namespace
