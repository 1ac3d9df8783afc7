/*
 * Reads and checks item kinds and basket rows, and keeps track of which kind each basket holds
 * during a build. Sizes and poses come from content through the read methods, while the installed
 * kind and the new-item flag are run-time state that reading does not touch. A basket has to be
 * cleared before another kind can be installed in it. Totals and error texts are worked out from
 * the current baskets on each call, so edits show up at once.
 */
#include "puzzle/level/basket_layout.hpp"

#include <fmt/format.h>

#include "engine/assets/json_reader.hpp"

void BasketObjectData::read(engine::JsonReader& reader) {
    reader.required("Name", Name);
    ReadItemSize(reader, "ItemSize", ItemSize);
    reader.field("ItemController", ItemController);
    // Kept as a plain path string rather than an AssetRef, so reading a kind does not load its
    // theme.
    reader.field("LevelTheme", LevelTheme);
    reader.field("GroceryShopID", GroceryShopID);
    reader.field("ItemCategory", ItemCategory);
    reader.field("GroceryShopSprite", GroceryShopSprite);
    reader.field("Model", Model);
    reader.field("Color", Color);
}

void BasketObjectData::validate(engine::ValidationContext& context) const {
    context.check(!Name.empty(), "Name", "an item kind needs a name");
    ValidateItemSize(context, "ItemSize", ItemSize);
    if (!LevelTheme.empty()) {
        context.require_file("LevelTheme", LevelTheme);
    }
}

// Both parts go together: InstallBasketObject sets the kind but not the flag, so a flag left over
// would mark the next kind as new.
void BasketLayout::ClearBasketObject() {
    m_basketObject = nullptr;
    m_isNewItem = false;
}

bool BasketLayout::InstallBasketObject(const BasketObjectData* basketObject) {
    // Sizes are compared component by component without turning the item, so a 2x1x1 basket
    // refuses a 1x2x1 kind.
    if (m_basketObject || !basketObject || basketObject->ItemSize != ItemSize) {
        return false;
    }
    // The pointer is borrowed, so the kind must outlive its stay in the basket.
    m_basketObject = basketObject;
    return true;
}

std::string BasketLayout::ToString() const {
    return fmt::format("{} | {}", ItemSize.GetSizeString(), ItemCount());
}

void BasketLayout::read(engine::JsonReader& reader) {
    ReadItemSize(reader, "ItemSize", ItemSize);
    reader.field("ObjectTransforms", ObjectTransforms);
}

void BasketLayout::validate(engine::ValidationContext& context) const {
    ValidateItemSize(context, "ItemSize", ItemSize);
}

int BasketLayoutAsset::TotalCount() const {
    int total = 0;
    for (const BasketLayout& layout : BasketLayoutList) {
        total += layout.ItemCount();
    }
    return total;
}

// A 2x1x1 basket with 12 poses and a 1x1x3 basket with 4 give 24 + 12 = 36.
int BasketLayoutAsset::TotalVolume() const {
    int total = 0;
    for (const BasketLayout& layout : BasketLayoutList) {
        total += layout.Volume();
    }
    return total;
}

std::string BasketLayoutAsset::TotalVolumeText() const {
    return fmt::format("Total Basket Item Volume: {}", TotalVolume());
}

void BasketLayoutAsset::AddLayout(int num) {
    BasketLayout layout;
    // A negative count becomes 0 first, since the cast would turn it into a huge size.
    layout.ObjectTransforms.resize(static_cast<std::size_t>(num > 0 ? num : 0));
    BasketLayoutList.push_back(std::move(layout));
}

bool BasketLayoutAsset::IsSizeError() const {
    for (const BasketLayout& layout : BasketLayoutList) {
        if (layout.ItemSize.IsError()) {
            return true;
        }
    }
    return false;
}

std::string BasketLayoutAsset::SizeErrorMessage() const {
    std::string message;
    for (const BasketLayout& layout : BasketLayoutList) {
        if (layout.ItemSize.IsError()) {
            message += fmt::format("ItemSize Error: {}\n", layout.ItemSize.GetSizeString());
        }
    }
    return message;
}

namespace {

// The first such pose settles it, so LayoutErrorMessage has one line per basket however many poses
// are affected.
bool HasPoseToAdjust(const BasketLayout& layout) {
    for (const TransformData& pose : layout.ObjectTransforms) {
        if (pose.IsNeedAdjust()) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool BasketLayoutAsset::IsLayoutError() const {
    for (const BasketLayout& layout : BasketLayoutList) {
        if (HasPoseToAdjust(layout)) {
            return true;
        }
    }
    return false;
}

std::string BasketLayoutAsset::LayoutErrorMessage() const {
    std::string message;
    for (std::size_t i = 0; i < BasketLayoutList.size(); ++i) {
        if (HasPoseToAdjust(BasketLayoutList[i])) {
            message += fmt::format("Layout Error: 第{}个篓子\n", i + 1);
        }
    }
    return message;
}

void BasketLayoutAsset::read(engine::JsonReader& reader) {
    reader.field("BasketLayoutList", BasketLayoutList);
}

void BasketLayoutAsset::validate(engine::ValidationContext& context) const {
    context.check(!BasketLayoutList.empty(), "BasketLayoutList", "a layout needs a basket");
}
