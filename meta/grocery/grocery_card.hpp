#pragma once

#include "meta/grocery/grocery_shop_asset.hpp"

// How a card of the grocery pop-up looks.
enum class GroceryCardLook {
    // Taken, owned or free: no button, the claimed badge.
    Claimed,
    // A coin offer the player can pay: the buy button with the price.
    Coin,
    // A video offer, or a coin offer the player cannot pay: the video button.
    Video,
};

// What a press on the card does.
enum class GroceryCardAction {
    None,
    Buy,
    WatchVideo,
};

// One card's offer and whether it was taken on it, with the rules its widgets follow. Coins
// are the fridge mode's.
class GroceryCard {
  public:
    GroceryCard(GroceryShopAsset& shop, const ItemConfig& itemConfig)
        : m_shop(&shop), m_itemConfig(&itemConfig) {}

    const ItemConfig& Offer() const { return *m_itemConfig; }
    bool IsTaken() const { return m_unlocked; }

    GroceryCardLook Look(int coins) const;
    GroceryCardAction ClickAction(int coins) const;

    // Takes the offer for its price: refused (false, nothing charged) when the kind is owned,
    // the offer is free, it was taken on this card already, or the coins do not reach the
    // price. Otherwise takes it, lowers the coins by the price once and reports the purchase.
    bool Buy();
    // Takes the offer for the next level; true only the first time.
    bool Unlock();

  private:
    // Owned or free: nothing to take.
    bool IsClaimedAlready() const;

    GroceryShopAsset* m_shop;
    const ItemConfig* m_itemConfig;
    bool m_unlocked = false;
};
