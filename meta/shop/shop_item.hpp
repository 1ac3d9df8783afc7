#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class JsonReader;
}

// The four kinds of cosmetic item. The shop screen's tab index is this value, and the saved
// selection text writes it as a number.
enum class ShopItemType : int {
    FridgeSkin = 0,
    FridgeSticker = 1,
    FridgeBox = 2,
    Basket = 3,
};
inline constexpr int kShopItemTypeCount = 4;

// "FridgeSkin" and the rest; none for another name.
std::optional<ShopItemType> ShopItemTypeFromName(std::string_view name);

// One item of the skin shop. It is unlocked once its clip count reaches MaxClipCount; an item
// with a MaxClipCount of 0 is unlocked from the start. A plain ShopItem carries no skin data:
// the kinds below it do.
class ShopItem {
  public:
    ShopItem() = default;
    ShopItem(const ShopItem&) = default;
    ShopItem& operator=(const ShopItem&) = default;
    virtual ~ShopItem();

    ShopItemType Type = ShopItemType::FridgeSkin;
    // The item's identity in the clip and selection maps and in both saved texts.
    int ID = 0;
    int MaxClipCount = 100;
    std::string IconSprite;

    // Stamps the item's kind on the templates it carries; the catalogue runs it once loaded.
    virtual void SetupAsset() {}

    virtual void read(engine::JsonReader& reader);

    // The item a catalogue entry describes: its "Kind" field names the class ("ShopItem" when
    // absent). An unknown kind is an error naming the field.
    static std::shared_ptr<ShopItem> Read(engine::JsonReader& reader);
};
