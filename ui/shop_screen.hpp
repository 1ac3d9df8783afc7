#pragma once

#include <cstdint>

#include "engine/ui/ui.hpp"
#include "framework/save/attr_values.hpp"
#include "meta/shop/shop_item.hpp"

class ShopSceneController;
class TabGroup;
class UIShopItemList;

// The skin shop's screen: four tabs of item kinds over the list of the open kind, a button that
// buys 20 clips for coins, one that pays 500 coins after a rewarded video, the coin counter and
// the way back to the game.
class ShopScreen : public engine::ComponentBase<ShopScreen> {
  public:
    ShopScreen();
    ShopScreen(const ShopScreen& other);

    static constexpr int kRewardCoins = 500;

    engine::Ref<::ShopSceneController> ShopSceneController;
    engine::Ref<::TabGroup> TabGroup;
    engine::Ref<::UIShopItemList> UIShopItemList;
    ShopItemType CurrentType = ShopItemType::FridgeSkin;

    // The bulk-purchase button's looks with enough coins and without.
    engine::Ref<engine::ui::Image> CoinButtonIconImage;
    engine::Ref<engine::ui::Image> CoinButtonBgImage;
    engine::ui::Color CoinButtonIconColor{1.0f, 0.8f, 0.2f, 1.0f};
    engine::ui::Color CoinButtonBgColor{0.55f, 0.85f, 0.5f, 1.0f};
    engine::ui::Color CoinButtonIconColorNoyEnough{0.6f, 0.6f, 0.6f, 1.0f};
    engine::ui::Color CoinButtonBgColorNoyEnough{0.7f, 0.7f, 0.7f, 1.0f};

    engine::Ref<engine::ui::Button> BuyClipButton;
    engine::Ref<engine::ui::Button> WatchVideoButton;
    engine::Ref<engine::ui::Button> CloseButton;
    engine::Ref<engine::GameObject> TouchMask;
    engine::Ref<engine::ui::Text> CostText;
    engine::Ref<engine::ui::Text> CoinText;

    BoolAttrValue HasBuy20Clip{"HasBuy20Clip", false};
    int m_buy20ClipCost() const { return HasBuy20Clip.Value() ? 2000 : 1000; }

    void RefreshCoinButton(int coin);
    void PlayButtonSound();
    void OnTabChanged(int idx);
    void OnClipCountChanged(int id, int count);
    void OnClickBuy20Clip();
    void OnClickWatchVideo();
    void CoinFlyEnd();
    void OnClickClose();

    void start() override;
    void on_destroy() override;
    void visit_refs(engine::RefVisitor& v) override;

  private:
    void Wire();
    void RefreshBuyClipButton();
    void OnCoinsChanged(int coins);

    std::uint64_t m_coinSubscription = 0;
    std::uint64_t m_clipSubscription = 0;
};
