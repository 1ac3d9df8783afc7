/*
 * Builds shop items of the right class from catalogue data. ShopItem::Read looks at the entry's
 * kind, creates the matching object and calls its virtual read, which fills the common fields
 * through the base class before its own. The item type is not part of an attachment template's
 * data, so SetupAsset has to run after reading to copy it from the item to its templates.
 */
#include "meta/shop/shop_item.hpp"

#include <array>

#include "engine/assets/json_reader.hpp"
#include "meta/shop/shop_item_kinds.hpp"

namespace {

// The order must follow the ShopItemType values, because a name's position is cast straight to the
// enum.
constexpr std::array<std::string_view, kShopItemTypeCount> kTypeNames{"FridgeSkin", "FridgeSticker",
                                                                      "FridgeBox", "Basket"};

ShopItemType ReadType(engine::JsonReader& reader, std::string_view name, ShopItemType fallback) {
    std::string text;
    reader.field(name, text);
    // An absent field keeps the fallback, while a field that is present but holds an unknown name
    // is an error.
    if (!reader.has(name)) {
        return fallback;
    }
    const std::optional<ShopItemType> type = ShopItemTypeFromName(text);
    if (!type) {
        reader.fail(name, "expected FridgeSkin, FridgeSticker, FridgeBox or Basket");
    }
    // The dereference relies on fail not returning, as type is empty in that case.
    return *type;
}

}  // namespace

std::optional<ShopItemType> ShopItemTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
        if (kTypeNames[i] == name) {
            return static_cast<ShopItemType>(i);
        }
    }
    return std::nullopt;
}

ShopItem::~ShopItem() = default;

void ShopItem::read(engine::JsonReader& reader) {
    // The current value is its own fallback, so an entry without a type keeps the default,
    // FridgeSkin.
    Type = ReadType(reader, "Type", Type);
    reader.required("ID", ID);
    reader.field("MaxClipCount", MaxClipCount);
    reader.field("IconSprite", IconSprite);
}

std::shared_ptr<ShopItem> ShopItem::Read(engine::JsonReader& reader) {
    std::string kind = "ShopItem";
    reader.field("Kind", kind);
    std::shared_ptr<ShopItem> item;
    if (kind == "ShopItem") {
        item = std::make_shared<ShopItem>();
    } else if (kind == "FridgeBoxShopItem") {
        item = std::make_shared<FridgeBoxShopItem>();
    } else if (kind == "FridgeSkinShopItem") {
        item = std::make_shared<FridgeSkinShopItem>();
    } else if (kind == "TemplateShopItem") {
        item = std::make_shared<TemplateShopItem>();
    } else {
        reader.fail("Kind",
                    "expected ShopItem, FridgeBoxShopItem, FridgeSkinShopItem or TemplateShopItem");
    }
    // This call is virtual, so a FridgeBoxShopItem also reads its materials and box parts here.
    item->read(reader);
    return item;
}

void SkinMaterial::read(engine::JsonReader& reader) {
    reader.field("Name", Name);
    reader.field("Color", Color);
}

void AttachmentTemplate::read(engine::JsonReader& reader) {
    reader.required("Name", Name);
    reader.field("Color", Color);
    reader.field("localPosition", localPosition);
    reader.field("localRotation", localRotation);
    reader.field("localScale", localScale);
}

void FridgeBoxShopItem::read(engine::JsonReader& reader) {
    ShopItem::read(reader);
    reader.required("Material", Material);
    reader.required("GlassMaterial", GlassMaterial);
    reader.required("GlassInMaterial", GlassInMaterial);
    reader.required("BoxEdge1", BoxEdge1);
    reader.required("BoxEdge2", BoxEdge2);
    reader.required("BoxGlassIn1", BoxGlassIn1);
    reader.required("BoxGlassIn2", BoxGlassIn2);
    reader.required("BoxGlassOut", BoxGlassOut);
}

void FridgeSkinShopItem::SetupAsset() {
    // CreateAttachment copies the type from the template, so a part that misses this step would
    // put its own default on the live object.
    Part1.Type = Type;
    Part2.Type = Type;
    Part3.Type = Type;
}

void FridgeSkinShopItem::read(engine::JsonReader& reader) {
    ShopItem::read(reader);
    reader.required("Part1", Part1);
    reader.required("Part2", Part2);
    reader.required("Part3", Part3);
}

void TemplateShopItem::SetupAsset() {
    Template.Type = Type;
}

void TemplateShopItem::read(engine::JsonReader& reader) {
    ShopItem::read(reader);
    reader.required("Template", Template);
}
