#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "puzzle/level/item_size_data.hpp"

namespace engine {
class JsonReader;
class ValidationContext;
}  // namespace engine

// One item kind: what a basket holds and what a stroke drops into a drawer. The scene's
// item-kind template and its placed template are made from it.
struct BasketObjectData {
    std::string Name;
    // The size class of the kind, matched against basket layouts and grocery offers; the
    // placed template has the same size.
    ItemSizeData ItemSize;
    // The placed template's name: kinds sharing one share the wrong-position ghost.
    std::string ItemController;
    // The content path of the theme the kind belongs to (grocery offers).
    std::string LevelTheme;
    int GroceryShopID = 0;
    // Key of the kind's display name in "GameStringTable".
    std::string ItemCategory;
    std::string GroceryShopSprite;
    // The model shown in baskets and drawers, and its tint.
    std::string Model;
    glm::vec4 Color{1.0f};

    void read(engine::JsonReader& reader);
    void validate(engine::ValidationContext& context) const;
};

// One basket of a layout: the size of item it takes and one stored pose per copy, so the pose
// list is also its item count. The installed kind and its new-item flag live here for the
// current build of the level only.
class BasketLayout {
  public:
    ItemSizeData ItemSize;
    // The pose of each copy relative to the basket, in spawn order.
    std::vector<TransformData> ObjectTransforms;

    // The kind installed for the current build; none outside a build.
    const BasketObjectData* BasketObject() const { return m_basketObject; }
    // The installed kind came from the grocery shop.
    bool IsNewItem() const { return m_isNewItem; }
    void SetIsNewItem(bool isNewItem) { m_isNewItem = isNewItem; }

    int ItemCount() const { return static_cast<int>(ObjectTransforms.size()); }
    int Volume() const { return ItemSize.Volume() * ItemCount(); }
    bool EnableManualTransform() const { return true; }
    bool CanManualTransform() const { return true; }

    // No kind, not new.
    void ClearBasketObject();
    // Refuses (false) when a kind is already installed, when `basketObject` is none or when
    // its size differs from the basket's; otherwise installs it.
    bool InstallBasketObject(const BasketObjectData* basketObject);

    // "2x1x1 | 12".
    std::string ToString() const;

    void read(engine::JsonReader& reader);
    void validate(engine::ValidationContext& context) const;

  private:
    const BasketObjectData* m_basketObject = nullptr;
    bool m_isNewItem = false;
};

// The baskets of one basket row, in layout order.
struct BasketLayoutAsset {
    std::vector<BasketLayout> BasketLayoutList;

    int TotalCount() const;
    int TotalVolume() const;
    // "Total Basket Item Volume: {0}".
    std::string TotalVolumeText() const;

    // Appends a basket with `num` default poses and no size (an authoring step).
    void AddLayout(int num);

    bool IsSizeError() const;
    // "ItemSize Error: 0x1x1" and a line break for each basket whose size is not set.
    std::string SizeErrorMessage() const;
    bool IsLayoutError() const;
    // "Layout Error: 第{n}个篓子" and a line break for each basket (n from 1) with a pose that
    // needs adjusting.
    std::string LayoutErrorMessage() const;

    void read(engine::JsonReader& reader);
    void validate(engine::ValidationContext& context) const;
};
