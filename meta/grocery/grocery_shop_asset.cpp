/*
 * Loads and checks the grocery price list and the offers per level, and keeps the kinds taken for
 * the level to come. Offers travel as pointers to price entries: GetItemList hands them out,
 * AddNextLevelNewItem stores them with the level they are meant for, and GetCanUseBasketObjectList
 * turns them back into item kinds once that level is current. Ownership is read from the saved
 * groceries each time and never changed here.
 */
#include "meta/grocery/grocery_shop_asset.hpp"

#include <algorithm>

#include "app/root/kelvadon.hpp"
#include "app/root/sgame.hpp"
#include "engine/assets/json_reader.hpp"
#include "puzzle/level/level_data.hpp"

namespace {

// The position of the kind among the owned groceries; -1 when not owned.
int OwnedPosition(const BasketObjectData& kind) {
    const std::vector<int>& owned = Kelvadon::OwnedGroceryShops().Value();
    // The first match counts, so an id that is in the list twice has its earlier position.
    const auto it = std::ranges::find(owned, kind.GroceryShopID);
    return it == owned.end() ? -1 : static_cast<int>(it - owned.begin());
}

}  // namespace

void ItemConfig::read(engine::JsonReader& reader) {
    ReadAssetRef(reader, "BasketObject", BasketObject, true);
    reader.field("IsFree", IsFree);
    reader.field("IsRewardAd", IsRewardAd);
    reader.field("Coins", Coins);
}

void ItemList::read(engine::JsonReader& reader) {
    reader.field("Level", Level);
    ReadAssetRefs(reader, "GroceryShopItems", GroceryShopItems);
}

void GroceryShopAsset::read(engine::JsonReader& reader) {
    reader.field("GroceryShopItemInLevels", GroceryShopItemInLevels);
    reader.field("GroceryShopItems", GroceryShopItems);
}

void GroceryShopAsset::validate(engine::ValidationContext& context) const {
    for (std::size_t i = 0; i < GroceryShopItems.size(); ++i) {
        // FindPrice returns the first entry of a kind, so a repeated kind finds the earlier entry
        // instead of itself and fails.
        context.check(FindPrice(GroceryShopItems[i].BasketObject.get()) == &GroceryShopItems[i],
                      "GroceryShopItems[" + std::to_string(i) + "].BasketObject",
                      "the kind has an earlier price entry");
    }
    for (std::size_t n = 0; n < GroceryShopItemInLevels.size(); ++n) {
        const ItemList& offers = GroceryShopItemInLevels[n];
        for (std::size_t k = 0; k < offers.GroceryShopItems.size(); ++k) {
            context.check(FindPrice(offers.GroceryShopItems[k].get()) != nullptr,
                          "GroceryShopItemInLevels[" + std::to_string(n) + "].GroceryShopItems[" +
                              std::to_string(k) + "]",
                          "the kind has no price entry");
        }
    }
}

void GroceryShopAsset::Init() {
    m_lastLevelNewItems.clear();
    m_newItemLevel = 0;
}

const ItemConfig* GroceryShopAsset::FindPrice(const BasketObjectData* kind) const {
    const auto it = std::ranges::find_if(GroceryShopItems, [kind](const ItemConfig& price) {
        return price.BasketObject.get() == kind;
    });
    return it == GroceryShopItems.end() ? nullptr : &*it;
}

std::vector<const ItemConfig*> GroceryShopAsset::GetItemList(int level) const {
    std::vector<const ItemConfig*> offers;
    if (level < 1 || static_cast<int>(GroceryShopItemInLevels.size()) < level) {
        return offers;
    }
    // The place in the list decides, not the entry's Level field: level 3 reads entry 2.
    for (const AssetRef<BasketObjectData>& kind :
         GroceryShopItemInLevels[static_cast<std::size_t>(level - 1)].GroceryShopItems) {
        if (const ItemConfig* price = FindPrice(kind.get())) {
            offers.push_back(price);
        }
    }
    return offers;
}

bool GroceryShopAsset::CanShowGroceryShop(int level) const {
    return level >= 2 && !GetItemList(level).empty();
}

bool GroceryShopAsset::IsUnlock(const ItemConfig& itemConfig) const {
    return Kelvadon::OwnedGroceryShops().Contains(itemConfig.BasketObject->GroceryShopID);
}

void GroceryShopAsset::AddNextLevelNewItem(const ItemConfig& itemConfig) {
    // Taking an offer while level 4 is current stamps 5, and the taken kinds are handed out only
    // while level 5 is current.
    m_newItemLevel = SGame::CurrentLevel() + 1;
    // Offers are compared and kept by address, so the price list must not be rebuilt or resized
    // while taken offers are held.
    if (std::ranges::find(m_lastLevelNewItems, &itemConfig) == m_lastLevelNewItems.end()) {
        m_lastLevelNewItems.push_back(&itemConfig);
    }
}

void GroceryShopAsset::ClearLevelNewItem() {
    m_lastLevelNewItems.clear();
}

std::vector<const BasketObjectData*> GroceryShopAsset::GetCanUseBasketObjectList(
    const LevelData& levelData) const {
    std::vector<const BasketObjectData*> kinds;
    if (m_newItemLevel != SGame::CurrentLevel()) {
        return kinds;
    }
    for (const ItemConfig* taken : m_lastLevelNewItems) {
        const BasketObjectData& kind = *taken->BasketObject;
        if (kind.LevelTheme == levelData.LevelTheme.Path &&
            levelData.ContainItemSize(kind.ItemSize)) {
            kinds.push_back(&kind);
        }
    }
    // The sort must be stable: kinds not owned all stand at -1 and compare equal, and only
    // stability keeps them in the order taken. With owned ids 7, 3, 9 and taken kinds 5, 3, 9, the
    // result is 9, 3, 5.
    std::ranges::stable_sort(kinds, [](const BasketObjectData* a, const BasketObjectData* b) {
        return CompareByUnlockOrder(*a, *b);
    });
    return kinds;
}

bool GroceryShopAsset::CompareByUnlockOrder(const BasketObjectData& a, const BasketObjectData& b) {
    // The comparison has to stay strict; with >= equal kinds would each come before the other,
    // which a sort does not allow.
    return OwnedPosition(a) > OwnedPosition(b);
}

std::vector<const ItemConfig*> PutVideoOfferSecond(std::vector<const ItemConfig*> offers) {
    if (offers.size() < 2) {
        return offers;
    }
    const auto video =
        std::ranges::find_if(offers, [](const ItemConfig* offer) { return offer->IsRewardAd; });
    if (video == offers.end()) {
        return offers;
    }
    // The pointer is copied out first because erase invalidates the iterator. At least one offer
    // is left after it, so inserting at position 1 is valid: V, A, B and A, B, V both become A, V,
    // B.
    const ItemConfig* moved = *video;
    offers.erase(video);
    offers.insert(offers.begin() + 1, moved);
    return offers;
}
