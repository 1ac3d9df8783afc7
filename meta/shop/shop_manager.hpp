#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/core/statics.hpp"
#include "framework/save/attr_values.hpp"
#include "framework/save/list_attr_values.hpp"
#include "meta/shop/shop_bundle.hpp"
#include "meta/shop/shop_item.hpp"

class SaveManager;

namespace engine {
class ValidationContext;
}

// One entry of a clip draw: an item and the clips it is to get.
struct ClipAmount {
    const ShopItem* Item = nullptr;
    int Count = 0;

    bool operator==(const ClipAmount&) const = default;
};
// A clip draw's result, in the order its entries were drawn; an item appears at most once.
using ClipDraw = std::vector<ClipAmount>;

// The skin shop's model: the catalogue of bundles, the clips collected and the reward-pop-up
// offers per item, the selected item of each kind, the stickers on the fridge and the change
// events. The game scene and the shop scene share it for the whole run.
//
// Catalogue walks go in bundle order: bundles in list order, and items in list order within
// each. Clip counts and reward times are saved as one plain text under CLIP_SAVE_KEY, the
// selections under CURRENT_SKIN_KEY, both outside the save domain and rewritten on every
// change.
class ShopManager {
  public:
    static constexpr std::string_view CLIP_SAVE_KEY = "CLIP_SAVE_KEY";
    static constexpr std::string_view CURRENT_SKIN_KEY = "CURRENT_SKIN_KEY";

    ShopManager() = default;
    ShopManager(const ShopManager&) = delete;
    ShopManager& operator=(const ShopManager&) = delete;
    ~ShopManager();

    static ShopManager* Instance() { return s_instance.get(); }

    std::vector<ShopBundle> ShopBundles;
    // The item that clip rewards complete first; the catalogue must name one.
    std::shared_ptr<ShopItem> FixedGiveSkin;

    IntAttrValue ClipScreenShowCount{"ClipScreenShowCount", 0};
    IntListAttrValue CurrentFridgeStickers{"CurrentFridgeStickers", ""};
    // A skin was completed by clip rewards and the shop has not been opened since.
    BoolAttrValue HasNewSkinUnlocked{"HasNewSkinUnlocked", false};

    // The selection or the sticker set of that kind changed.
    engine::Signal<ShopItemType> onCurrentSkinChanged;
    // An item's clip count changed: its id and new count. Heard before the count is saved.
    engine::Signal<int, int> onClipCountChanged;

    // Publishes the model, binds its persistent values to the fridge mode's save domain and
    // loads both saved texts.
    void Init();
    void Init(::SaveManager& domain);

    // Catalogue queries.
    const ShopItem* GetItemById(int id) const;
    std::vector<const ShopItem*> GetShopItems(ShopItemType type) const;
    std::vector<const ShopItem*> GetUnlockedItems() const;
    std::vector<const ShopItem*> GetLockedItems(ShopItemType type) const;
    // The locked items of the bundles of the theme at that content path.
    std::vector<const ShopItem*> GetLockedItems(std::string_view theme) const;
    bool HasClipNotFull(ShopItemType type) const;
    bool HasClipNotFull(std::string_view theme) const;

    // Clip state; an id never counted reads 0.
    int GetClipCount(int id) const;
    // False for an id that no item has.
    bool IsUnlocked(int id) const;
    // Adds without clamping, announces the new count, then saves.
    void AddClipCount(int id, int count);
    // Every entry of a draw, each announced, then one save: a purchase credits all it paid
    // for at once, whatever its pop-up then shows.
    void AddClipCount(const ClipDraw& draw);
    int GetClipRewardTime(int id) const;
    void AddClipRewardTime(int id, int time);

    // The saved selection of the kind while an item of the kind has that id, else the kind's
    // first item in bundle order; 0 for a kind without items. The fallback is not saved.
    int GetCurrentSkinId(ShopItemType type) const;
    const ShopItem* GetCurrentSkin(ShopItemType type) const;
    // Neither the id nor the lock state is checked here: the shop list does that.
    void SetCurrentSkinId(ShopItemType type, int id);
    // Both do nothing (no save, no event) when the sticker is already there, or not there.
    void AddFridgeSticker(int id);
    void RemoveFridgeSticker(int id);

    // Clip draws. The reward pop-up's draw counts the offers at once (reward times and
    // ClipScreenShowCount); the bulk purchase's draw changes nothing. Neither credits clips.
    ClipDraw GetClipRewads(std::string_view theme);
    ClipDraw GetBuy20ClipData(ShopItemType type) const;
    // A raw amount for an item offered `rewadTime` times before.
    static int GetRewardClipCount(int rewadTime);
    // The amount cut to what the item still lacks.
    int Clamp(const ShopItem& shopItem, int addClipCount) const;
    // One portion of the bulk purchase for an item that holds `exitClipCount` clips.
    static int GetBuyClipCount(const ShopItem& item, int exitClipCount);

    void read(engine::JsonReader& reader);
    // Ids must not be negative (the saved clip text has no room for a sign) nor shared by
    // two items; bundle themes must exist.
    void validate(engine::ValidationContext& context) const;

  private:
    // The items of the catalogue in bundle order that `keep(bundle, item)` accepts.
    template <class Keep>
    std::vector<const ShopItem*> Collect(Keep&& keep) const;
    std::vector<const ShopItem*> AllItems() const;

    void LoadClipData();
    void SaveClipData() const;
    // Replaces the kind's entry in place, or appends one.
    void PutSelection(ShopItemType type, int id);
    void LoadCurrentSkin();
    void SaveCurrentSkin() const;

    std::map<int, int> ClipCountDict;
    std::map<int, int> ClipRewardTimeDict;
    // Kept in insertion order, as the saved text is.
    std::vector<std::pair<ShopItemType, int>> CurrentSkinDict;

    static inline engine::Static<ShopManager*> s_instance;
};
