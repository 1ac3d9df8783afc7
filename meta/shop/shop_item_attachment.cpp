/*
 * Turns attachment templates into live scene objects and moves poses between an attachment's
 * fields and its transform. CreateAttachment builds the object under its parent, copies the
 * template's values into the component and then applies them.
 */
#include "meta/shop/shop_item_attachment.hpp"

#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "meta/shop/shop_item_kinds.hpp"

void ShopItemAttachment::ApplyTransform() {
    engine::Transform& t = transform();
    t.set_local_position(localPosition);
    t.set_local_euler_angles(localRotation);
    t.set_local_scale(localScale);
}

void ShopItemAttachment::SaveTransform() {
    const engine::Transform& t = transform();
    localPosition = t.local_position();
    localRotation = t.local_euler_angles();
    localScale = t.local_scale();
}

engine::GameObject& CreateAttachment(const AttachmentTemplate& from, engine::Transform& parent) {
    engine::GameObject& copy = engine::World::current().create_object(from.Name, &parent);
    copy.add_component<engine::MeshRenderer>(from.Color);
    auto& attachment = copy.add_component<ShopItemAttachment>();
    attachment.Type = from.Type;
    attachment.localPosition = from.localPosition;
    attachment.localRotation = from.localRotation;
    attachment.localScale = from.localScale;
    // Setting the fields does not move the object; this call does, so it must come after all three
    // are filled.
    attachment.ApplyTransform();
    return copy;
}
