/*
 * Connects the shop's buttons and tabs to the coin balance, the clip counts, the item list and the
 * preview. start binds the saved purchase flag, fills the labels and subscribes to coin and clip
 * changes; on_destroy takes those two subscriptions back. CurrentType, set by the tab handler,
 * decides which kind a purchase draws from and whether the purchase button shows. The price hangs
 * on HasBuy20Clip, so whatever changes that flag must also refresh the cost text and the button
 * colours.
 */
#include "ui/shop_screen.hpp"

#include <string>

#include "app/audio/audio_manager.hpp"
#include "app/root/kelvadon.hpp"
#include "meta/shop/shop_manager.hpp"
#include "puzzle/scene/game_play.hpp"
#include "services/ads/ads.hpp"
#include "services/analytics/ga_wrapper.hpp"
#include "ui/puzzle_collected.hpp"
#include "ui/shop_item_list.hpp"
#include "ui/shop_scene_controller.hpp"
#include "ui/tab_group.hpp"
#include "ui/ui_manager.hpp"

ShopScreen::ShopScreen() {
    // OnClickWatchVideo schedules this method by its name, so the two strings must match.
    register_method("CoinFlyEnd", &ShopScreen::CoinFlyEnd);
}

// The persistent value binds anew in the copy's start.
ShopScreen::ShopScreen(const ShopScreen& other)
    : engine::ComponentBase<ShopScreen>(other),
      ShopSceneController(other.ShopSceneController),
      TabGroup(other.TabGroup),
      UIShopItemList(other.UIShopItemList),
      CurrentType(other.CurrentType),
      CoinButtonIconImage(other.CoinButtonIconImage),
      CoinButtonBgImage(other.CoinButtonBgImage),
      BuyClipButton(other.BuyClipButton),
      WatchVideoButton(other.WatchVideoButton),
      CloseButton(other.CloseButton),
      TouchMask(other.TouchMask),
      CostText(other.CostText),
      CoinText(other.CoinText) {}

// Wired on the first frame: the scene builder sets the references after adding the component.
void ShopScreen::Wire() {
    if (TabGroup) {
        TabGroup->onTabSelected.connect(*this, [this](int idx) { OnTabChanged(idx); });
    }
    if (BuyClipButton) {
        BuyClipButton->on_click.add_listener(*this, &ShopScreen::OnClickBuy20Clip);
    }
    if (WatchVideoButton) {
        WatchVideoButton->on_click.add_listener(*this, &ShopScreen::OnClickWatchVideo);
    }
    if (CloseButton) {
        CloseButton->on_click.add_listener(*this, &ShopScreen::OnClickClose);
    }
}

void ShopScreen::start() {
    Wire();
    GAWrapper::DE_ShowShop();
    if (Kelvadon::Instance()) {
        // Must come before the cost text below: m_buy20ClipCost reads this value, and a player who
        // has already bought once is to see 2000, not 1000.
        HasBuy20Clip.Init(Kelvadon::SaveManager());
    }
    if (TouchMask) {
        TouchMask->set_active(false);
    }
    if (CostText) {
        CostText->set_text(std::to_string(m_buy20ClipCost()));
    }
    if (TabGroup) {
        // The tab group gets the preview controller as its gate, whose IsTabCanChange is false
        // while a transition runs.
        TabGroup->TabGroupEnableOnScene = ShopSceneController.get();
    }
    if (UIShopItemList) {
        UIShopItemList->ShowItems(ShopItemType::FridgeSkin);
    }
    if (Kelvadon::Instance()) {
        // Called once by hand so the counter and the button colours match the present balance
        // without waiting for a change.
        OnCoinsChanged(Kelvadon::Coins().Value());
        m_coinSubscription = Kelvadon::Coins().onChanged.connect(
            *this, [this](const int& coins) { OnCoinsChanged(coins); });
    }
    if (ShopManager* shop = ShopManager::Instance()) {
        // Opening the shop clears the mark for newly unlocked skins.
        shop->HasNewSkinUnlocked.SetValue(false);
        m_clipSubscription = shop->onClipCountChanged.connect(
            *this, [this](int id, int count) { OnClipCountChanged(id, count); });
    }
    for (engine::ui::Button* button :
         game_object().get_components_in_children<engine::ui::Button>(true)) {
        // Adds the click sound beside each button's own listener, which is why the click handlers
        // here play none themselves.
        button->on_click.add_listener(*this, &ShopScreen::PlayButtonSound);
    }
}

void ShopScreen::on_destroy() {
    // An id of 0 means start never subscribed. The instance is tested as well, since it may be
    // absent at either end of the screen's life.
    if (Kelvadon::Instance() && m_coinSubscription != 0) {
        Kelvadon::Coins().onChanged.disconnect(m_coinSubscription);
    }
    if (ShopManager* shop = ShopManager::Instance(); shop && m_clipSubscription != 0) {
        shop->onClipCountChanged.disconnect(m_clipSubscription);
    }
}

void ShopScreen::OnCoinsChanged(int coins) {
    if (CoinText) {
        CoinText->set_text(std::to_string(coins));
    }
    RefreshCoinButton(coins);
}

void ShopScreen::RefreshCoinButton(int coin) {
    // Holding exactly the price is enough: 1000 coins pass at the first price, 1999 fail at the
    // second. This changes colours only; the button still takes clicks, so OnClickBuy20Clip checks
    // the balance itself.
    const bool enough = coin >= m_buy20ClipCost();
    if (CoinButtonIconImage) {
        CoinButtonIconImage->set_color(enough ? CoinButtonIconColor : CoinButtonIconColorNoyEnough);
    }
    if (CoinButtonBgImage) {
        CoinButtonBgImage->set_color(enough ? CoinButtonBgColor : CoinButtonBgColorNoyEnough);
    }
}

void ShopScreen::PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("button_click", 1.0f);
    }
}

void ShopScreen::OnTabChanged(int idx) {
    // The tab index is used directly as the ShopItemType value, so the tabs must keep the enum's
    // order. An index outside the range changes neither the preview nor CurrentType.
    if (ShopSceneController && idx >= 0 && idx < kShopItemTypeCount) {
        switch (static_cast<ShopItemType>(idx)) {
            case ShopItemType::FridgeSkin:
                ShopSceneController->ShowFrige();
                break;
            case ShopItemType::FridgeSticker:
                ShopSceneController->ShowFrigeSticker();
                break;
            case ShopItemType::FridgeBox:
                ShopSceneController->ShowFridgeBox();
                break;
            case ShopItemType::Basket:
                ShopSceneController->ShowFridgeBasket();
                break;
        }
    }
    if (idx >= 0 && idx < kShopItemTypeCount) {
        CurrentType = static_cast<ShopItemType>(idx);
        if (UIShopItemList) {
            UIShopItemList->ShowItems(CurrentType);
        }
    }
    // Has to follow the change of CurrentType, which decides whether the button shows.
    RefreshBuyClipButton();
}

void ShopScreen::OnClipCountChanged(int /*id*/, int /*count*/) {
    // The id is not needed, because the button depends on the open kind as a whole and not on one
    // item.
    RefreshBuyClipButton();
}

void ShopScreen::RefreshBuyClipButton() {
    const ShopManager* shop = ShopManager::Instance();
    if (BuyClipButton) {
        BuyClipButton->game_object().set_active(shop && shop->HasClipNotFull(CurrentType));
    }
}

void ShopScreen::OnClickBuy20Clip() {
    ShopManager* shop = ShopManager::Instance();
    if (shop == nullptr || Kelvadon::Instance() == nullptr) {
        return;
    }
    // Fixed before HasBuy20Clip is set further down, which would raise the price from 1000 to
    // 2000.
    const int price = m_buy20ClipCost();
    IntAttrValue& coins = Kelvadon::Coins();
    // Both conditions are tested before anything is taken, so a refused purchase costs no coins.
    if (coins.Value() < price || !shop->HasClipNotFull(CurrentType)) {
        return;
    }
    coins.SetValue(coins.Value() - price);
    ClipDraw draw = shop->GetBuy20ClipData(CurrentType);
    // Every clip paid for is the player's now, whatever becomes of the pop-up that shows them.
    shop->AddClipCount(draw);
    if (UIManager* ui = UIManager::Instance()) {
        if (PuzzleCollected* popup = ui->ShowPuzzleCollected()) {
            // The draw is moved away here, so it must not be read afterwards; AddClipCount has
            // already used it.
            popup->SetData(std::move(draw), false);
        }
    }
    // Tests the flag as it was before this purchase, so the first one is logged as 1000 and later
    // ones as 2000.
    if (HasBuy20Clip.Value()) {
        GAWrapper::DE_ClickShopGold2000();
    } else {
        GAWrapper::DE_ClickShopGold1000();
    }
    HasBuy20Clip.SetValue(true);
    if (CostText) {
        CostText->set_text(std::to_string(m_buy20ClipCost()));
    }
    // The price may just have risen, so the colours are worked out again. With 2500 coins a first
    // purchase leaves 1500, enough at the old price but not at 2000.
    RefreshCoinButton(coins.Value());
}

void ShopScreen::OnClickWatchVideo() {
    GAWrapper::DE_ClickShopRewards();
    Ads* ads = Ads::Instance();
    if (ads == nullptr) {
        return;
    }
    // The answer can come after the screen is gone; the callback tests this reference before using
    // it.
    engine::Ref<ShopScreen> self(this);
    ads->ShowRewardedVideo(
        [self](bool isShowSucc, bool isRewarded, Advertiser /*ad*/) {
            if (!self || !isShowSucc || !isRewarded || Kelvadon::Instance() == nullptr) {
                return;
            }
            if (self->TouchMask) {
                self->TouchMask->set_active(true);
            }
            // The coins arrive together; the mask stays while they would be flying.
            IntAttrValue& coins = Kelvadon::Coins();
            // Paid before the wait, so the balance does not depend on CoinFlyEnd running: 800
            // coins become 1300 at once, and the delayed call only lifts the mask.
            coins.SetValue(coins.Value() + kRewardCoins);
            self->invoke("CoinFlyEnd", 0.6f);
        },
        AdPlacement::Reward_QLM, "Shop", true);
}

void ShopScreen::CoinFlyEnd() {
    if (TouchMask) {
        TouchMask->set_active(false);
    }
}

void ShopScreen::OnClickClose() {
    GamePlay::CloseSkinShop();
}

void ShopScreen::visit_refs(engine::RefVisitor& v) {
    // Keep this list in step with the references declared in the class, as with the copy
    // constructor's list.
    v(ShopSceneController);
    v(TabGroup);
    v(UIShopItemList);
    v(CoinButtonIconImage);
    v(CoinButtonBgImage);
    v(BuyClipButton);
    v(WatchVideoButton);
    v(CloseButton);
    v(TouchMask);
    v(CostText);
    v(CoinText);
}
