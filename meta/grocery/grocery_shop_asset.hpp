#pragma once

#include <vector>

#include "puzzle/level/asset_ref.hpp"
#include "puzzle/level/basket_layout.hpp"

struct LevelData;

namespace engine {
class JsonReader;
class ValidationContext;
}  // namespace engine

// One offer of the price list: an item kind for coins, for a rewarded video, or free.
struct ItemConfig {
    AssetRef<BasketObjectData> BasketObject;
    bool IsFree = false;
    bool IsRewardAd = false;
    int Coins = 0;

    void read(engine::JsonReader& reader);
};

// The kinds offered after one level.
struct ItemList {
    int Level = 0;
    std::vector<AssetRef<BasketObjectData>> GroceryShopItems;

    void read(engine::JsonReader& reader);
};

// The grocery shop that may open after a won level: the offers per level, the price list,
// and the kinds taken in it, which join the baskets of the very next level only. Nothing
// taken is saved.
class GroceryShopAsset {
  public:
    // Entry n-1 lists the kinds offered after level n.
    std::vector<ItemList> GroceryShopItemInLevels;
    // One entry per kind that can be offered.
    std::vector<ItemConfig> GroceryShopItems;

    // Forgets what was taken.
    void Init();

    // The offers after `level` (1 or more): the price entry of each kind listed for it, in
    // order, kinds without one skipped; none past the end of the list.
    std::vector<const ItemConfig*> GetItemList(int level) const;
    // After level 1 the shop never opens.
    bool CanShowGroceryShop(int level) const;

    // The kind's GroceryShopID is among the owned groceries.
    bool IsUnlock(const ItemConfig& itemConfig) const;
    // Takes the offer for the level after the current one, once.
    void AddNextLevelNewItem(const ItemConfig& itemConfig);
    void ClearLevelNewItem();
    // The kinds taken for the current level that fit it (its theme, a basket of their size),
    // later-owned kinds first and otherwise in the order taken.
    std::vector<const BasketObjectData*> GetCanUseBasketObjectList(
        const LevelData& levelData) const;
    // a before b when a was owned later; a kind not owned counts as position -1.
    static bool CompareByUnlockOrder(const BasketObjectData& a, const BasketObjectData& b);

    const std::vector<const ItemConfig*>& LastLevelNewItems() const { return m_lastLevelNewItems; }
    int NewItemLevel() const { return m_newItemLevel; }

    void read(engine::JsonReader& reader);
    // Every kind offered after a level has a price entry, and no kind has two.
    void validate(engine::ValidationContext& context) const;

  private:
    const ItemConfig* FindPrice(const BasketObjectData* kind) const;

    std::vector<const ItemConfig*> m_lastLevelNewItems;
    int m_newItemLevel = 0;
};

// The order of the pop-up's cards: with two offers or more, the first video offer takes the
// second place, the others keeping their order.
std::vector<const ItemConfig*> PutVideoOfferSecond(std::vector<const ItemConfig*> offers);
