#pragma once

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "meta/shop/shop_item.hpp"

// A named surface look; the renderer draws a flat colour, alpha blended below 1.
struct SkinMaterial {
    std::string Name;
    glm::vec4 Color{1.0f};

    void read(engine::JsonReader& reader);
};

// An object that a skin places under a parent of the fridge or the shop's preview: its look
// and the pose it takes there. Type is the kind of the item it belongs to, so that a later
// selection removes only the copies of its own kind.
struct AttachmentTemplate {
    std::string Name;
    ShopItemType Type = ShopItemType::FridgeSkin;
    glm::vec4 Color{1.0f};
    glm::vec3 localPosition{0.0f};
    // Euler angles in degrees.
    glm::vec3 localRotation{0.0f};
    glm::vec3 localScale{1.0f};

    void read(engine::JsonReader& reader);
};

// A drawer skin: the materials of a drawer's border and glass, and of a dirty drawer's parts.
class FridgeBoxShopItem final : public ShopItem {
  public:
    SkinMaterial Material;
    SkinMaterial GlassMaterial;
    SkinMaterial GlassInMaterial;
    SkinMaterial BoxEdge1;
    SkinMaterial BoxEdge2;
    SkinMaterial BoxGlassIn1;
    SkinMaterial BoxGlassIn2;
    SkinMaterial BoxGlassOut;

    void read(engine::JsonReader& reader) override;
};

// A fridge skin: the templates of the fridge's three parts.
class FridgeSkinShopItem final : public ShopItem {
  public:
    AttachmentTemplate Part1;
    AttachmentTemplate Part2;
    AttachmentTemplate Part3;

    void SetupAsset() override;
    void read(engine::JsonReader& reader) override;
};

// An item shown as one object: a sticker, or a basket skin.
class TemplateShopItem final : public ShopItem {
  public:
    AttachmentTemplate Template;

    void SetupAsset() override;
    void read(engine::JsonReader& reader) override;
};
