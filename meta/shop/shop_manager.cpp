/*
 * Holds the skin catalogue and joins it with the player's state: clip counts and reward times
 * keyed by item id, and one selected id per kind. Loading fills the bundles, Init publishes the
 * instance and restores the saved state, and the list queries then filter the catalogue through
 * one shared walk. The catalogue has to be read before clips are credited, because the clip save
 * walks it and writes nothing for an id it does not find there. Changes reach memory before their
 * signal goes out, so a listener that queries back sees the new value.
 */
#include "meta/shop/shop_manager.hpp"

#include <algorithm>
#include <set>

#include "app/root/kelvadon.hpp"
#include "engine/assets/json_reader.hpp"
#include "framework/save/save_manager.hpp"
#include "meta/shop/shop_saved_text.hpp"

namespace {

// The two texts are kept under their keys as they stand, without a domain prefix.
const SaveManager& PlainKeys() {
    static const SaveManager plain("", false);
    return plain;
}

// Looks up with find rather than operator[], so reading an unknown id adds no entry and works on a
// const map.
int ValueOr0(const std::map<int, int>& map, int id) {
    const auto it = map.find(id);
    return it == map.end() ? 0 : it->second;
}

}  // namespace

// Only the published instance clears the pointer; a model destroyed after another one took its
// place must leave the newer one reachable.
ShopManager::~ShopManager() {
    if (s_instance.get() == this) {
        s_instance = nullptr;
    }
}

void ShopManager::read(engine::JsonReader& reader) {
    reader.field("ShopBundles", ShopBundles);
    int fixedGiveSkinId = 0;
    reader.required("FixedGiveSkin", fixedGiveSkinId);
    for (const ShopBundle& bundle : ShopBundles) {
        for (const std::shared_ptr<ShopItem>& item : bundle.Items) {
            // Runs for every item, including those after the fixed skin has been found, so the
            // search must not end the loop early.
            item->SetupAsset();
            // The first match in bundle order is kept, and the pointer shares ownership with the
            // bundle's entry.
            if (!FixedGiveSkin && item->ID == fixedGiveSkinId) {
                FixedGiveSkin = item;
            }
        }
    }
    if (!FixedGiveSkin) {
        reader.fail("FixedGiveSkin", "names no item of the catalogue");
    }
}

void ShopManager::validate(engine::ValidationContext& context) const {
    std::set<int> ids;
    for (std::size_t b = 0; b < ShopBundles.size(); ++b) {
        const ShopBundle& bundle = ShopBundles[b];
        const std::string at = "ShopBundles[" + std::to_string(b) + "]";
        context.require_file(at + ".Theme", bundle.Theme);
        for (std::size_t i = 0; i < bundle.Items.size(); ++i) {
            const int id = bundle.Items[i]->ID;
            const std::string field = at + ".Items[" + std::to_string(i) + "].ID";
            context.check(id >= 0, field,
                          "an item id must not be negative: the saved clip text cannot hold it");
            // insert reports false in .second when the id is already in the set, so with ids 4, 7,
            // 4 the error lands on the third item, not the first.
            context.check(ids.insert(id).second, field, "another item has this id");
        }
    }
}

void ShopManager::Init() {
    Init(Kelvadon::SaveManager());
}

// The instance is published before anything loads. The two plain texts do not depend on the
// domain; only the three attribute values are bound to it.
void ShopManager::Init(::SaveManager& domain) {
    s_instance = this;
    ClipScreenShowCount.Init(domain);
    LoadClipData();
    CurrentFridgeStickers.Init(domain);
    HasNewSkinUnlocked.Init(domain);
    LoadCurrentSkin();
}

// The returned pointers are borrowed: the bundles own the items, so a result must not outlive the
// catalogue. Each call builds a new vector.
template <class Keep>
std::vector<const ShopItem*> ShopManager::Collect(Keep&& keep) const {
    std::vector<const ShopItem*> items;
    for (const ShopBundle& bundle : ShopBundles) {
        for (const std::shared_ptr<ShopItem>& item : bundle.Items) {
            if (keep(bundle, *item)) {
                items.push_back(item.get());
            }
        }
    }
    return items;
}

std::vector<const ShopItem*> ShopManager::AllItems() const {
    return Collect([](const ShopBundle&, const ShopItem&) { return true; });
}

// Walks the whole catalogue on each call and returns null when no item has the id.
const ShopItem* ShopManager::GetItemById(int id) const {
    const std::vector<const ShopItem*> items = AllItems();
    const auto it = std::ranges::find(items, id, &ShopItem::ID);
    return it == items.end() ? nullptr : *it;
}

std::vector<const ShopItem*> ShopManager::GetShopItems(ShopItemType type) const {
    return Collect([type](const ShopBundle&, const ShopItem& item) { return item.Type == type; });
}

std::vector<const ShopItem*> ShopManager::GetUnlockedItems() const {
    return Collect([this](const ShopBundle&, const ShopItem& item) { return IsUnlocked(item.ID); });
}

std::vector<const ShopItem*> ShopManager::GetLockedItems(ShopItemType type) const {
    return Collect([this, type](const ShopBundle&, const ShopItem& item) {
        return item.Type == type && !IsUnlocked(item.ID);
    });
}

// Themes are compared as whole strings, and every bundle with that theme contributes its items.
std::vector<const ShopItem*> ShopManager::GetLockedItems(std::string_view theme) const {
    return Collect([this, theme](const ShopBundle& bundle, const ShopItem& item) {
        return bundle.Theme == theme && !IsUnlocked(item.ID);
    });
}

bool ShopManager::HasClipNotFull(ShopItemType type) const {
    return !GetLockedItems(type).empty();
}

bool ShopManager::HasClipNotFull(std::string_view theme) const {
    return !GetLockedItems(theme).empty();
}

int ShopManager::GetClipCount(int id) const {
    return ValueOr0(ClipCountDict, id);
}

// Counts are not clamped when added, so the test is "at least": with a maximum of 100, both 100
// and 120 clips unlock the item, and 99 do not.
bool ShopManager::IsUnlocked(int id) const {
    const ShopItem* item = GetItemById(id);
    return item != nullptr && GetClipCount(id) >= item->MaxClipCount;
}

void ShopManager::AddClipCount(int id, int count) {
    // operator[] starts an uncounted id at 0, so the first credit of 5 gives a total of 5.
    const int total = (ClipCountDict[id] += count);
    onClipCountChanged.emit(id, total);
    SaveClipData();
}

// The signal fires inside the loop, so a listener hearing the first entry still reads the old
// counts of the later ones. Each entry's Item must be non-null.
void ShopManager::AddClipCount(const ClipDraw& draw) {
    for (const ClipAmount& entry : draw) {
        const int total = (ClipCountDict[entry.Item->ID] += entry.Count);
        onClipCountChanged.emit(entry.Item->ID, total);
    }
    SaveClipData();
}

int ShopManager::GetClipRewardTime(int id) const {
    return ValueOr0(ClipRewardTimeDict, id);
}

// Unlike a clip count, a reward time changes without a signal; it is only saved.
void ShopManager::AddClipRewardTime(int id, int time) {
    ClipRewardTimeDict[id] += time;
    SaveClipData();
}

// Keeps at most one entry per kind. Replacing in place preserves the order: (0,3), (2,21) followed
// by 5 for kind 0 gives (0,5), (2,21).
void ShopManager::PutSelection(ShopItemType type, int id) {
    const auto it = std::ranges::find(CurrentSkinDict, type, &std::pair<ShopItemType, int>::first);
    if (it != CurrentSkinDict.end()) {
        it->second = id;
    } else {
        CurrentSkinDict.emplace_back(type, id);
    }
}

// If 21 was saved but the kind now has only items 3 and 5, the result is 3, while the list still
// holds 21, which counts again if that item returns. A kind without an entry is treated as if 0
// had been saved.
int ShopManager::GetCurrentSkinId(ShopItemType type) const {
    const auto it = std::ranges::find(CurrentSkinDict, type, &std::pair<ShopItemType, int>::first);
    const int saved = it == CurrentSkinDict.end() ? 0 : it->second;
    const std::vector<const ShopItem*> items = GetShopItems(type);
    if (items.empty()) {
        return 0;
    }
    const bool stillThere =
        std::ranges::any_of(items, [saved](const ShopItem* item) { return item->ID == saved; });
    return stillThere ? saved : items.front()->ID;
}

const ShopItem* ShopManager::GetCurrentSkin(ShopItemType type) const {
    return GetItemById(GetCurrentSkinId(type));
}

// The selection is stored before the signal because listeners ask for the current skin when they
// hear it. The signal goes out even when the id is unchanged.
void ShopManager::SetCurrentSkinId(ShopItemType type, int id) {
    PutSelection(type, id);
    SaveCurrentSkin();
    onCurrentSkinChanged.emit(type);
}

void ShopManager::AddFridgeSticker(int id) {
    if (CurrentFridgeStickers.Contains(id)) {
        return;
    }
    // The list is updated first, since listeners rebuild the stickers from the whole list and the
    // signal carries only the kind.
    CurrentFridgeStickers.Add(id);
    onCurrentSkinChanged.emit(ShopItemType::FridgeSticker);
}

void ShopManager::RemoveFridgeSticker(int id) {
    if (!CurrentFridgeStickers.Contains(id)) {
        return;
    }
    CurrentFridgeStickers.Remove(id);
    onCurrentSkinChanged.emit(ShopItemType::FridgeSticker);
}

// Clears both maps first, so a repeated load does not mix old counts with saved ones. If an id
// occurs twice in the text, the later record wins.
void ShopManager::LoadClipData() {
    ClipCountDict.clear();
    ClipRewardTimeDict.clear();
    const std::string text = PlainKeys().GetString(CLIP_SAVE_KEY, "");
    for (const ClipRecord& record : ParseClipData(text)) {
        ClipCountDict[record.ID] = record.ClipCount;
        ClipRewardTimeDict[record.ID] = record.RewardTime;
    }
}

// Walks the catalogue rather than the maps, so the text follows bundle order and counts of ids
// without an item drop out at the next save.
void ShopManager::SaveClipData() const {
    std::vector<ClipRecord> records;
    for (const ShopItem* item : AllItems()) {
        records.push_back({item->ID, GetClipCount(item->ID), GetClipRewardTime(item->ID)});
    }
    PlainKeys().SetString(CLIP_SAVE_KEY, FormatClipData(records));
}

void ShopManager::LoadCurrentSkin() {
    CurrentSkinDict.clear();
    const std::string text = PlainKeys().GetString(CURRENT_SKIN_KEY, "");
    for (const SkinSelection& selection : ParseCurrentSkins(text)) {
        PutSelection(static_cast<ShopItemType>(selection.Type), selection.ID);
    }
}

// Writes every entry, also one whose item has left the catalogue; the clip text, in contrast,
// keeps only catalogue items.
void ShopManager::SaveCurrentSkin() const {
    std::vector<SkinSelection> selections;
    for (const auto& [type, id] : CurrentSkinDict) {
        selections.push_back({static_cast<int>(type), id});
    }
    PlainKeys().SetString(CURRENT_SKIN_KEY, FormatCurrentSkins(selections));
}
