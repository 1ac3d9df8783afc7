/*
 * Decides how one grocery offer looks, what a press on it does, and carries out the taking. The
 * look is worked out afresh from the given coins, the taken flag and the owned groceries, and the
 * press action follows from the look alone, so the two agree for the same coins. Buying goes
 * through the same taking step a caller can use directly, which hands the offer to the shop asset
 * for the next level.
 */
#include "meta/grocery/grocery_card.hpp"

#include "app/root/kelvadon.hpp"
#include "services/analytics/event_catalogue.hpp"
#include "services/analytics/ga_wrapper.hpp"

namespace {

constexpr int kLowPrice = 200;

}  // namespace

bool GroceryCard::IsClaimedAlready() const {
    return m_itemConfig->IsFree || m_shop->IsUnlock(*m_itemConfig);
}

GroceryCardLook GroceryCard::Look(int coins) const {
    if (m_unlocked || IsClaimedAlready()) {
        return GroceryCardLook::Claimed;
    }
    // A balance equal to the price is enough: 200 coins show a 200-coin offer as Coin, 199 show it
    // as Video.
    if (!m_itemConfig->IsRewardAd && coins >= m_itemConfig->Coins) {
        return GroceryCardLook::Coin;
    }
    return GroceryCardLook::Video;
}

GroceryCardAction GroceryCard::ClickAction(int coins) const {
    switch (Look(coins)) {
        case GroceryCardLook::Claimed:
            return GroceryCardAction::None;
        case GroceryCardLook::Coin:
            return GroceryCardAction::Buy;
        case GroceryCardLook::Video:
            return GroceryCardAction::WatchVideo;
    }
    return GroceryCardAction::None;
}

bool GroceryCard::Buy() {
    IntAttrValue& coins = Kelvadon::Coins();
    // A second purchase of a card already taken would charge again for nothing.
    if (m_unlocked || IsClaimedAlready() || coins.Value() < m_itemConfig->Coins) {
        return false;
    }
    Unlock();
    coins.SetValue(coins.Value() - m_itemConfig->Coins);
    if (m_itemConfig->Coins == kLowPrice) {
        GAWrapper::DE_ClickGroceryGold200();
    } else {
        GAWrapper::DE_ClickGroceryGold400();
    }
    GameTrack::Fridge_Complete_ItemShop_Money(Kelvadon::LevelNum());
    return true;
}

bool GroceryCard::Unlock() {
    if (m_unlocked) {
        return false;
    }
    m_unlocked = true;
    m_shop->AddNextLevelNewItem(*m_itemConfig);
    return true;
}
