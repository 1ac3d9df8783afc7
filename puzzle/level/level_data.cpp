/*
 * Reads and checks levels and the level catalogue, gives item kinds to baskets for a build, and
 * finds the level for a level number. InstallBasketObjectToBasketLayout has to run before the
 * basket queries, because they work on the layout it leaves in CurrentBasketLayout; until one is
 * chosen they report zero or none. Kinds already given out are tracked in usedList, which the
 * trials and the real installation share and reset. Catalogue lookups go through Locate, which
 * turns a level number into a group and a level and loops past the end.
 */
#include "puzzle/level/level_data.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/json_reader.hpp"
#include "engine/core/log.hpp"

void BoxTemplateData::read(engine::JsonReader& reader) {
    reader.required("Name", Name);
    reader.field("_sizeX", _sizeX);
    reader.field("_sizeY", _sizeY);
    reader.field("_sizeZ", _sizeZ);
    reader.field("gridSize", gridSize);
    reader.field("gridCellHeight", gridCellHeight);
    reader.field("sideOffset", sideOffset);
    reader.field("Model", Model);
    reader.field("position", position);
    reader.field("angle", angle);
    reader.field("MoveOutDistance", MoveOutDistance);
    reader.field("MoveOutDura", MoveOutDura);
    reader.field("travelDuration", travelDuration);
    reader.field("HasIceBox", HasIceBox);
    reader.field("IsDirty", IsDirty);
}

// Sizes and cell measures must be positive, while the two times may be 0.
void BoxTemplateData::validate(engine::ValidationContext& context) const {
    const auto check_size = [&](int value, const char* field) {
        context.check(value >= 1 && value <= kMaxGridCells, field,
                      fmt::format("a grid must be 1..{} cells along each axis, got {}",
                                  kMaxGridCells, value));
    };
    check_size(_sizeX, "_sizeX");
    check_size(_sizeY, "_sizeY");
    check_size(_sizeZ, "_sizeZ");
    context.check(gridSize > 0.0f, "gridSize", "the cell size must be above 0");
    context.check(gridCellHeight > 0.0f, "gridCellHeight", "the layer height must be above 0");
    context.check(MoveOutDura >= 0.0f, "MoveOutDura", "a time of 0 or more seconds");
    context.check(travelDuration >= 0.0f, "travelDuration", "a time of 0 or more seconds");
}

std::string BoxData::GetBoxInfo() const {
    if (!BoxTemplate) {
        // The template is tested first because the text below reads its fields.
        return "Box (null)";
    }
    const BoxTemplateData& box = *BoxTemplate;
    return fmt::format("Box ({},{},{})<{}>", box._sizeX, box._sizeY, box._sizeZ, box.Volume());
}

void BoxData::read(engine::JsonReader& reader) {
    // The template is required and is loaded together with the level, so a broken one is found
    // while reading.
    ReadAssetRef(reader, "BoxTemplate", BoxTemplate, true);
    reader.field("TransformData", TransformData);
    reader.field("IsRV", IsRV);
}

// --- Installing item kinds into the basket layouts -------------------------------------------

bool LevelData::IsUsed(const BasketObjectData* basketObject) const {
    // Compares addresses, not contents. A kind loaded from the same file for the shop and for the
    // level is one object and counts once, while two kinds with equal fields count separately.
    return std::find(usedList.begin(), usedList.end(), basketObject) != usedList.end();
}

// The first unused bought kind of exactly the basket's size wins, so the order of the shop list
// matters. The kind is not marked here: the caller must add it to usedList, or the next basket of
// that size would get it again.
const BasketObjectData* LevelData::GetOneShopObject(
    std::span<const BasketObjectData* const> shopObjects, const BasketLayout& basketLayout) const {
    for (const BasketObjectData* kind : shopObjects) {
        if (kind && !IsUsed(kind) && kind->ItemSize == basketLayout.ItemSize) {
            return kind;
        }
    }
    return nullptr;
}

// The same search over the level's own kinds, used once no bought kind fits. The caller marks the
// result here too.
const BasketObjectData* LevelData::GetOneFreeObject(const BasketLayout& basketLayout) const {
    for (const AssetRef<BasketObjectData>& ref : BasketObjectList) {
        const BasketObjectData* kind = ref.get();
        if (kind && !IsUsed(kind) && kind->ItemSize == basketLayout.ItemSize) {
            return kind;
        }
    }
    return nullptr;
}

// Clears the baskets of every layout, not just the one last played. InstallBasketObject refuses a
// basket that still holds a kind, so a leftover would survive into the next build. Layout assets
// can also be shared between levels, so the leftover may come from another level.
void LevelData::ClearAllBaskets() {
    for (const AssetRef<BasketLayoutAsset>& asset : BasketLayoutList) {
        if (!asset) {
            continue;
        }
        for (BasketLayout& basket : asset->BasketLayoutList) {
            basket.ClearBasketObject();
        }
    }
}

// Counts how many baskets of one layout would take a bought kind, without installing anything. The
// giving out must follow the same rules as the installation loop in
// InstallBasketObjectToBasketLayout, or the winning count would not match what is installed. With
// one bought 2x1x1 kind and two 2x1x1 baskets the count is 1, and the second basket falls back to
// a free kind. usedList is left filled.
int LevelData::TrialShopCount(const BasketLayoutAsset& asset,
                              std::span<const BasketObjectData* const> shopObjects) {
    usedList.clear();
    int count = 0;
    for (const BasketLayout& basket : asset.BasketLayoutList) {
        if (const BasketObjectData* kind = GetOneShopObject(shopObjects, basket)) {
            ++count;
            usedList.push_back(kind);
        } else if (const BasketObjectData* free_kind = GetOneFreeObject(basket)) {
            usedList.push_back(free_kind);
        }
    }
    return count;
}

// Works in two passes: trials pick the layout, then kinds are installed into that layout alone.
// The baskets keep raw pointers to the kinds, so the shop objects must stay alive as long as the
// build uses them.
BasketInstallResult LevelData::InstallBasketObjectToBasketLayout(
    std::span<const BasketObjectData* const> shopObjectList) {
    BasketInstallResult result;
    ClearAllBaskets();
    CurrentBasketLayout = nullptr;
    usedList.clear();
    if (BasketLayoutList.empty()) {
        return result;
    }

    // Each layout is tried on its own, so that what one trial gave out does not hide a kind
    // from the next; the layout taking the most bought kinds wins.
    int best_count = 0;
    for (std::size_t i = 0; i < BasketLayoutList.size(); ++i) {
        if (!BasketLayoutList[i]) {
            continue;
        }
        const int count = TrialShopCount(*BasketLayoutList[i], shopObjectList);
        // Strictly greater, so the earliest layout wins a tie: counts 1, 2, 2 choose index 1. When
        // no layout takes a bought kind, LayoutIndex keeps its initial value.
        if (count > best_count) {
            best_count = count;
            result.LayoutIndex = static_cast<int>(i);
        }
    }
    // An empty reference gives null here, which the check below and the basket queries allow for.
    CurrentBasketLayout = BasketLayoutList[static_cast<std::size_t>(result.LayoutIndex)].get();

    // The last trial left its kinds marked as used; without this reset they would be passed over
    // in the real installation.
    usedList.clear();
    if (CurrentBasketLayout) {
        for (BasketLayout& basket : CurrentBasketLayout->BasketLayoutList) {
            if (const BasketObjectData* kind = GetOneShopObject(shopObjectList, basket)) {
                // Cannot be refused: the baskets were cleared above, and the search returns a
                // non-null kind of this basket's size.
                basket.InstallBasketObject(kind);
                // Set for bought kinds only; a free kind keeps the false left by ClearAllBaskets.
                basket.SetIsNewItem(true);
                usedList.push_back(kind);
            } else if (const BasketObjectData* free_kind = GetOneFreeObject(basket)) {
                basket.InstallBasketObject(free_kind);
                usedList.push_back(free_kind);
            }
        }
    }
    // Bought kinds that found no basket, in shop order and each listed once: for A, B, B with only
    // A installed the result is just B.
    for (const BasketObjectData* kind : shopObjectList) {
        if (kind && !IsUsed(kind) &&
            std::find(result.UnusedShopObjects.begin(), result.UnusedShopObjects.end(), kind) ==
                result.UnusedShopObjects.end()) {
            result.UnusedShopObjects.push_back(kind);
        }
    }
    return result;
}

// An empty basket here is one with no kind installed, whatever its number of poses.
int LevelData::GetBasketCount(bool hideEmptyBasket) const {
    if (!CurrentBasketLayout) {
        return 0;
    }
    const auto& baskets = CurrentBasketLayout->BasketLayoutList;
    if (!hideEmptyBasket) {
        return static_cast<int>(baskets.size());
    }
    return static_cast<int>(std::count_if(baskets.begin(), baskets.end(),
                                          [](const BasketLayout& b) { return b.BasketObject(); }));
}

BasketLayout* LevelData::GetBasketLayout(int index, bool hideEmptyBasket) const {
    if (!CurrentBasketLayout || index < 0) {
        return nullptr;
    }
    auto& baskets = CurrentBasketLayout->BasketLayoutList;
    if (hideEmptyBasket) {
        int seen = 0;
        for (BasketLayout& basket : baskets) {
            // The counter moves on only at filled baskets, because && skips the increment for the
            // others. With baskets filled, empty, filled, index 1 gives the third basket.
            if (basket.BasketObject() && seen++ == index) {
                return &basket;
            }
        }
    }
    if (static_cast<std::size_t>(index) < baskets.size()) {
        return &baskets[static_cast<std::size_t>(index)];
    }
    return nullptr;
}

// Counts item copies rather than baskets. Baskets of 4, 6 and 5 poses give 15, or 9 when the
// second has no kind and empty baskets are hidden.
int LevelData::GetBasketObjectTotalCount(bool hideEmptyBasket) const {
    if (!CurrentBasketLayout) {
        return 0;
    }
    if (!hideEmptyBasket) {
        return CurrentBasketLayout->TotalCount();
    }
    int total = 0;
    for (const BasketLayout& basket : CurrentBasketLayout->BasketLayoutList) {
        if (basket.BasketObject()) {
            total += basket.ItemCount();
        }
    }
    return total;
}

// Looks through all the level's layouts, not just the current one, so it works before any build.
bool LevelData::ContainItemSize(const ItemSizeData& itemSize) const {
    for (const AssetRef<BasketLayoutAsset>& asset : BasketLayoutList) {
        if (!asset) {
            continue;
        }
        for (const BasketLayout& basket : asset->BasketLayoutList) {
            if (basket.ItemSize == itemSize) {
                return true;
            }
        }
    }
    return false;
}

int LevelData::TotalBoxVolume() const {
    int total = 0;
    for (const BoxData& box : BoxDatas) {
        // A box without a template adds nothing to the total.
        if (box.BoxTemplate) {
            total += box.BoxTemplate->Volume();
        }
    }
    return total;
}

std::string LevelData::TotalBoxVolumeText() const {
    return fmt::format("Total Box Volume: {}", TotalBoxVolume());
}

void LevelData::read(engine::JsonReader& reader) {
    reader.field("id", id);
    ReadAssetRef(reader, "LevelTheme", LevelTheme, true);
    reader.field("LevelTemplate", LevelTemplate);
    reader.field("BoxDatas", BoxDatas);
    reader.field("BasketTemplate", BasketTemplate);
    // Kinds and layouts are loaded together with the level, so validate can look inside them.
    ReadAssetRefs(reader, "BasketObjectList", BasketObjectList);
    ReadAssetRefs(reader, "BasketLayoutList", BasketLayoutList);
    reader.field("HideItemTags", HideItemTags);
}

void LevelData::validate(engine::ValidationContext& context) const {
    context.check(!BoxDatas.empty(), "BoxDatas", "a level needs at least one drawer");
    context.check(!BasketLayoutList.empty(), "BasketLayoutList",
                  "a level needs at least one basket layout");
    for (std::size_t i = 0; i < BasketLayoutList.size(); ++i) {
        const std::string field = fmt::format("BasketLayoutList[{}]", i);
        // Dereferenced without a test, so it relies on the references having been filled by read.
        const BasketLayoutAsset& asset = *BasketLayoutList[i];
        context.check(asset.TotalCount() > 0, field,
                      "the layout holds no items, so the level could never be completed");
        // Give out kinds as a build would (no bought kinds): every basket must get one.
        std::vector<const BasketObjectData*> given;
        // The list of given kinds starts afresh for each layout, because a build fills a single
        // layout.
        for (std::size_t b = 0; b < asset.BasketLayoutList.size(); ++b) {
            const BasketLayout& basket = asset.BasketLayoutList[b];
            const BasketObjectData* kind = nullptr;
            for (const AssetRef<BasketObjectData>& ref : BasketObjectList) {
                // Taking the first match is enough: sizes must be equal, so a kind given to one
                // basket could not have served a basket of another size. Two 2x1x1 baskets need
                // two different 2x1x1 kinds.
                if (ref->ItemSize == basket.ItemSize &&
                    std::find(given.begin(), given.end(), ref.get()) == given.end()) {
                    kind = ref.get();
                    break;
                }
            }
            context.check(kind != nullptr, fmt::format("{}.BasketLayoutList[{}]", field, b),
                          fmt::format("no item kind of size {} is left in BasketObjectList "
                                      "for this basket",
                                      basket.ItemSize.GetSizeString()));
            given.push_back(kind);
        }
    }
}

// --- The catalogue -----------------------------------------------------------------------------

void LevelGroup::read(engine::JsonReader& reader) {
    // Only the existence of a named file is checked now; its contents are read, and can fail, on
    // the first get(). A level written out in place is read at once.
    ReadAssetRefs(reader, "Levels", Levels, AssetLoad::OnFirstUse);
    reader.field("LevelPreviewSprite", LevelPreviewSprite);
    reader.field("CanLoop", CanLoop);
}

// The result is a position counted from 0: in 5, 12, 20 the number 12 gives 1. A number that is
// not listed gives 0, the same as the first one, so the caller must already know that the level is
// a bonus level.
int BonusLevelAsset::GetBonusLevelIndex(int levelNum) const {
    const auto it = std::find(BonusLevelNums.begin(), BonusLevelNums.end(), levelNum);
    return it == BonusLevelNums.end() ? 0 : static_cast<int>(it - BonusLevelNums.begin());
}

void BonusLevelAsset::read(engine::JsonReader& reader) {
    reader.field("BonusLevelNums", BonusLevelNums);
}

void BonusLevelAsset::validate(engine::ValidationContext& context) const {
    for (std::size_t i = 0; i < BonusLevelNums.size(); ++i) {
        const std::string field = fmt::format("BonusLevelNums[{}]", i);
        context.check(BonusLevelNums[i] >= 1, field, "level numbers start at 1");
        // A number listed twice, or out of order, would never reach its later bonus level.
        context.check(i == 0 || BonusLevelNums[i] > BonusLevelNums[i - 1], field,
                      "must be above the number before it");
    }
}

// Counts references without using them, so no level file is read.
int AllLevels::TotalLevelCount() const {
    std::size_t total = 0;
    for (const LevelGroup& group : LevelGroups) {
        total += group.Levels.size();
    }
    return static_cast<int>(total);
}

// Numbers within the catalogue run through the groups in order; later ones cycle through the
// looping groups only. With group A of 3 levels and looping group B of 2, numbers 4 and 5 are B's
// levels, and 6, 7, 8 give B's first, second and first again. Levels are fetched with get(), so
// even a lookup of the group alone can load a file and throw its error.
AllLevels::Found AllLevels::Locate(int levelNum) const {
    // The fallback for numbers below 1, and for numbers past the end when no looping group
    // holds a level: the last group, and the last level of the catalogue (the last group's own
    // when it has one).
    Found last;
    for (const LevelGroup& group : LevelGroups) {
        if (!group.Levels.empty()) {
            last.level = group.Levels.back().get();
        }
    }
    // No group holds a level, so there is neither a group nor a level to return; past this point
    // LevelGroups is not empty.
    if (!last.level) {
        return {};
    }
    last.group = &LevelGroups.back();

    // In 64 bits, so that the extreme level numbers cannot overflow.
    const std::int64_t k = static_cast<std::int64_t>(levelNum) - 1;
    const std::int64_t total = TotalLevelCount();
    if (k < 0) {
        return last;
    }
    // Counts the index down by the size of each group until it falls inside one. Skipped groups
    // take nothing off the index, so with loopingOnly it must be below the total of the looping
    // groups, otherwise the result is empty.
    const auto walk = [&](std::int64_t index, bool loopingOnly) -> Found {
        for (const LevelGroup& group : LevelGroups) {
            if (loopingOnly && !group.CanLoop) {
                continue;
            }
            const auto count = static_cast<std::int64_t>(group.Levels.size());
            if (index < count) {
                return {&group, group.Levels[static_cast<std::size_t>(index)].get()};
            }
            index -= count;
        }
        return {};
    };
    if (k < total) {
        return walk(k, false);
    }
    std::int64_t loop_total = 0;
    for (const LevelGroup& group : LevelGroups) {
        if (group.CanLoop) {
            loop_total += static_cast<std::int64_t>(group.Levels.size());
        }
    }
    // Must come before the remainder below, which would divide by zero. A looping group can still
    // exist without levels; the last such group is then returned together with the last level of
    // the catalogue.
    if (loop_total == 0) {
        for (const LevelGroup& group : LevelGroups) {
            if (group.CanLoop) {
                last.group = &group;
            }
        }
        return last;
    }
    // With 10 levels in all and 7 in looping groups, level 19 has k = 18 and (18 - 10) % 7 = 1,
    // the second looping level.
    return walk((k - total) % loop_total, true);
}

LevelData* AllLevels::GetLevelData(int levelNum, bool isBonusLevel,
                                   const BonusLevelAsset* bonusLevels) const {
    if (isBonusLevel && bonusLevels) {
        // The two lists are matched by position: with BonusLevelNums 5, 12, level 12 plays
        // BonusLevels[1]. The bounds test comes before the element is touched, and testing the
        // reference does not load it yet.
        const auto index = static_cast<std::size_t>(bonusLevels->GetBonusLevelIndex(levelNum));
        if (index < BonusLevels.size() && BonusLevels[index]) {
            return BonusLevels[index].get();
        }
        // The content check rejects such a catalogue; should one ship, the numbered level is
        // played in place of the missing bonus level rather than none.
        engine::log::error(
            fmt::format("AllLevels: no bonus level at position {} for level {}", index, levelNum));
    }
    return Locate(levelNum).level;
}

const LevelGroup* AllLevels::GetLevelGroup(int levelNum) const {
    return Locate(levelNum).group;
}

// Pairs the sprite of this level's group with that of the group five levels on, so level 8 looks
// up 8 and 13. Both are the same sprite when the two numbers fall in one group, and a lookup
// without a group leaves its sprite at the default.
LevelPreviewSprites AllLevels::GetLevelPreviewSprite(int levelNum) const {
    LevelPreviewSprites sprites;
    if (const LevelGroup* start = GetLevelGroup(levelNum)) {
        sprites.startSprite = start->LevelPreviewSprite;
    }
    // levelNum + 5 saturates at the largest level number rather than overflowing.
    const int end_num = levelNum > INT32_MAX - 5 ? INT32_MAX : levelNum + 5;
    if (const LevelGroup* end = GetLevelGroup(end_num)) {
        sprites.endSprite = end->LevelPreviewSprite;
    }
    return sprites;
}

void AllLevels::read(engine::JsonReader& reader) {
    reader.field("LevelGroups", LevelGroups);
    ReadAssetRefs(reader, "BonusLevels", BonusLevels, AssetLoad::OnFirstUse);
}

void AllLevels::validate(engine::ValidationContext& context) const {
    context.check(TotalLevelCount() > 0, "LevelGroups", "the catalogue holds no level");
    bool loops = false;
    for (const LevelGroup& group : LevelGroups) {
        // A looping group counts only if it has levels, matching what Locate needs to continue
        // past the end. Only list sizes are looked at, so the check loads no level.
        loops = loops || (group.CanLoop && !group.Levels.empty());
    }
    context.check(loops, "LevelGroups",
                  "no looping group holds a level, so there is nothing to play after the last "
                  "level");
}
