#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "puzzle/level/asset_ref.hpp"
#include "puzzle/level/basket_layout.hpp"
#include "puzzle/level/item_size_data.hpp"
#include "puzzle/level/level_theme.hpp"

namespace engine {
class JsonReader;
class ValidationContext;
}  // namespace engine

// A drawer template: its cell grid (columns along x, rows along y, layers along z) and the
// drawer's open pose and slide.
struct BoxTemplateData {
    std::string Name;
    int _sizeX = 1;
    int _sizeY = 1;
    int _sizeZ = 1;
    // Edge of a cell in x and z, and height of a layer, in the grid's local units.
    float gridSize = 0.33f;
    float gridCellHeight = 0.5f;
    // Shift of the whole grid along local x.
    float sideOffset = 0.0f;
    std::string Model;
    // The drawer's open pose relative to its parent, and its slide.
    glm::vec3 position{0.0f};
    glm::vec3 angle{0.0f};
    float MoveOutDistance = 0.0f;
    float MoveOutDura = 0.3f;
    float travelDuration = 0.3f;
    // The drawer's front is covered by ice, broken by taps (padlocked on a drawer behind a
    // rewarded video).
    bool HasIceBox = false;
    // The drawer is dirty: it must be wiped clean with the sponge before it takes items.
    bool IsDirty = false;

    int Volume() const { return _sizeX * _sizeY * _sizeZ; }
    glm::ivec3 GridSize() const { return {_sizeX, _sizeY, _sizeZ}; }

    void read(engine::JsonReader& reader);
    void validate(engine::ValidationContext& context) const;
};
inline constexpr int kMaxGridCells = 64;

// One drawer of a level: its template, world pose and whether it is chained until a rewarded
// video is watched.
struct BoxData {
    AssetRef<BoxTemplateData> BoxTemplate;
    ::TransformData TransformData = ::TransformData::Create();
    bool IsRV = false;

    // "Box (null)" without a template, else "Box (x,y,z)<volume>".
    std::string GetBoxInfo() const;

    void read(engine::JsonReader& reader);
};

// What installing item kinds into a level's basket layouts chose.
struct BasketInstallResult {
    // The position of the chosen layout in BasketLayoutList.
    int LayoutIndex = 0;
    // Bought kinds that the chosen layout had no basket for: they were not put in this level
    // and stay with the caller (nothing is dropped unseen).
    std::vector<const BasketObjectData*> UnusedShopObjects;
};

// One fridge level.
struct LevelData {
    std::string id;
    AssetRef<::LevelTheme> LevelTheme;
    // The scene model of the fridge (body, door, decorations).
    std::string LevelTemplate;
    std::vector<BoxData> BoxDatas;
    std::string BasketTemplate;
    // The kinds that may fill the baskets, in the order they are given out.
    std::vector<AssetRef<BasketObjectData>> BasketObjectList;
    // Alternative basket layouts; entry 0 is the default.
    std::vector<AssetRef<BasketLayoutAsset>> BasketLayoutList;
    std::vector<std::string> HideItemTags;

    // Run time: the layout of the current build, and the kinds given out while choosing it.
    BasketLayoutAsset* CurrentBasketLayout = nullptr;
    std::vector<const BasketObjectData*> usedList;

    // Chooses CurrentBasketLayout and installs a kind in each of its baskets. Bought kinds go
    // first: the layout chosen is the one whose baskets take the most of them (the earliest of
    // equals, layout 0 when none takes any), each layout tried on its own. The remaining
    // baskets get the level's kinds of their size in list order, each kind at most once; a
    // basket for which no kind is left stays empty.
    BasketInstallResult InstallBasketObjectToBasketLayout(
        std::span<const BasketObjectData* const> shopObjectList = {});

    // Baskets of CurrentBasketLayout; with hideEmptyBasket only those with a kind.
    int GetBasketCount(bool hideEmptyBasket) const;
    // Basket `index` of CurrentBasketLayout; with hideEmptyBasket the index-th basket with a
    // kind, or basket `index` of the list when fewer have one. None when out of range.
    BasketLayout* GetBasketLayout(int index, bool hideEmptyBasket) const;
    // The number of items to place; with hideEmptyBasket only baskets with a kind count.
    int GetBasketObjectTotalCount(bool hideEmptyBasket) const;
    // Some basket of some layout takes items of this size.
    bool ContainItemSize(const ItemSizeData& itemSize) const;

    // The cells of all drawers.
    int TotalBoxVolume() const;
    // "Total Box Volume: {0}".
    std::string TotalBoxVolumeText() const;

    void read(engine::JsonReader& reader);
    // Rejects a level that could never be completed by placing: no drawer, no layout, a
    // layout without items, or a basket for which the level has no kind of its size (it would
    // stay empty and its items still count).
    void validate(engine::ValidationContext& context) const;

  private:
    const BasketObjectData* GetOneShopObject(std::span<const BasketObjectData* const> shopObjects,
                                             const BasketLayout& basketLayout) const;
    const BasketObjectData* GetOneFreeObject(const BasketLayout& basketLayout) const;
    bool IsUsed(const BasketObjectData* basketObject) const;
    int TrialShopCount(const BasketLayoutAsset& asset,
                       std::span<const BasketObjectData* const> shopObjects);
    void ClearAllBaskets();
};

// Levels in play order, with the preview picture of the group.
struct LevelGroup {
    std::vector<AssetRef<LevelData>> Levels;
    std::string LevelPreviewSprite;
    // The group repeats after the last level of the catalogue.
    bool CanLoop = true;

    void read(engine::JsonReader& reader);
};

// The level numbers (from 1) that have a bonus level.
struct BonusLevelAsset {
    std::vector<std::int32_t> BonusLevelNums;

    // The first position of levelNum in BonusLevelNums; 0 when it is not listed.
    int GetBonusLevelIndex(int levelNum) const;

    void read(engine::JsonReader& reader);
    // The numbers rise from 1 or more.
    void validate(engine::ValidationContext& context) const;
};

// The preview pictures of the level strip: the group of a level and of the level five on.
struct LevelPreviewSprites {
    std::string startSprite;
    std::string endSprite;
};

// The level catalogue.
struct AllLevels {
    std::vector<LevelGroup> LevelGroups;
    // Entry i is the bonus level of the i-th number of BonusLevelAsset.BonusLevelNums.
    std::vector<AssetRef<LevelData>> BonusLevels;

    // The level to build for a 1-based level number. Levels are numbered across the groups in
    // order; past the end the looping groups repeat; a number below 1 gives the catalogue's
    // last level. A bonus level comes from BonusLevels at GetBonusLevelIndex; when that entry
    // does not exist the numbered level is built, with an error logged. None only for a
    // catalogue without levels.
    LevelData* GetLevelData(int levelNum, bool isBonusLevel = false,
                            const BonusLevelAsset* bonusLevels = nullptr) const;
    // The group holding that numbered level (never the bonus list); for a number below 1 the
    // last group, even an empty one. None only for a catalogue without levels.
    const LevelGroup* GetLevelGroup(int levelNum) const;
    // The preview of the group of levelNum and of the group of levelNum + 5 (empty names when
    // the catalogue has no levels).
    LevelPreviewSprites GetLevelPreviewSprite(int levelNum) const;

    // The number of numbered levels before the catalogue starts to loop.
    int TotalLevelCount() const;

    void read(engine::JsonReader& reader);
    // Requires at least one level and a looping group holding one, so that every level number
    // has a level.
    void validate(engine::ValidationContext& context) const;

  private:
    struct Found {
        const LevelGroup* group = nullptr;
        LevelData* level = nullptr;
    };
    Found Locate(int levelNum) const;
};
