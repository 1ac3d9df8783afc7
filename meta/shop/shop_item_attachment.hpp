#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "meta/shop/shop_item.hpp"

struct AttachmentTemplate;

// Marks an object that a skin placed under a model (a fridge part, a sticker, a basket's look)
// with the kind of item it belongs to, and keeps the pose it takes under its parent.
class ShopItemAttachment : public engine::ComponentBase<ShopItemAttachment> {
  public:
    ShopItemType Type = ShopItemType::FridgeSkin;
    glm::vec3 localPosition{0.0f};
    // Euler angles in degrees.
    glm::vec3 localRotation{0.0f};
    glm::vec3 localScale{1.0f};

    // Puts the object in its stored pose under its parent.
    void ApplyTransform();
    // Stores the object's current pose.
    void SaveTransform();
};

// A live copy of the template under `parent`: named as the template, drawn in its colour, in
// its pose, carrying its kind.
engine::GameObject& CreateAttachment(const AttachmentTemplate& from, engine::Transform& parent);
