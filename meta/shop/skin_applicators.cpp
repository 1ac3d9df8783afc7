/*
 * Brings the shop's current selection onto scene models, either by recolouring existing renderers
 * or by replacing attached objects. The base class runs OnSkinChanged when enabled and again on
 * each signal from the shop; the subclasses ignore other kinds and read the new state from the
 * shop themselves, as the signal carries only the kind. Without a shop instance they leave the
 * model as it is.
 */
#include "meta/shop/skin_applicators.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "meta/shop/shop_item_attachment.hpp"
#include "meta/shop/shop_item_kinds.hpp"
#include "meta/shop/shop_manager.hpp"

namespace {

// Sets only the colour, and skips references that are empty.
void Paint(SkinSurface& surface, const SkinMaterial& material) {
    for (auto& renderer : surface) {
        if (renderer) {
            renderer->set_color(material.Color);
        }
    }
}

void VisitSurface(engine::RefVisitor& visitor, SkinSurface& surface) {
    for (auto& renderer : surface) {
        visitor(renderer);
    }
}

}  // namespace

// Subscribes without applying the skin, which on_enable does. If no shop is published at this
// point, the component hears no later changes.
void SkinApplicator::start() {
    if (ShopManager* shop = ShopManager::Instance()) {
        m_subscription = shop->onCurrentSkinChanged.connect(
            *this, [this](ShopItemType type) { OnSkinChanged(type); });
        m_subscribed = true;
    }
}

// The shop may be gone before the component, so the instance is looked up again. The flag tells
// whether m_subscription holds a real id.
void SkinApplicator::on_destroy() {
    if (ShopManager* shop = ShopManager::Instance(); shop && m_subscribed) {
        shop->onCurrentSkinChanged.disconnect(m_subscription);
    }
    m_subscribed = false;
}

const ShopItem* SkinApplicator::Selected() const {
    const ShopManager* shop = ShopManager::Instance();
    return shop ? shop->GetCurrentSkin(Type) : nullptr;
}

void SkinApplicator::RemoveAttachments(engine::Transform& parent) const {
    for (ShopItemAttachment* attachment :
         parent.game_object().get_components_in_children<ShopItemAttachment>(true)) {
        // Objects of several kinds can hang under one parent; those of another kind stay.
        if (attachment->Type == Type) {
            engine::GameObject& object = attachment->game_object();
            object.set_active(false);
            world().destroy(object);
        }
    }
}

void FridgeBoxSkinApplicator::OnSkinChanged(ShopItemType type) {
    if (type != Type) {
        return;
    }
    // dynamic_cast gives null both for a missing selection and for an item of another class, and
    // the drawer then keeps its present colours.
    if (const auto* skin = dynamic_cast<const FridgeBoxShopItem*>(Selected())) {
        Paint(BorderRenderer, skin->Material);
        Paint(GlassInRenderer, skin->GlassInMaterial);
        Paint(GlassOutRenderer, skin->GlassMaterial);
    }
}

void FridgeBoxSkinApplicator::visit_refs(engine::RefVisitor& visitor) {
    VisitSurface(visitor, BorderRenderer);
    VisitSurface(visitor, GlassInRenderer);
    VisitSurface(visitor, GlassOutRenderer);
}

void FridgeBoxDirtySkinApplicator::OnSkinChanged(ShopItemType type) {
    if (type != Type) {
        return;
    }
    const auto* skin = dynamic_cast<const FridgeBoxShopItem*>(Selected());
    // With fewer than nine surfaces nothing is painted, which keeps the loop below inside the
    // list; surfaces past the ninth are left alone.
    if (skin == nullptr || RendererList.size() < kRendererCount) {
        return;
    }
    // The order must match RendererList: three groups of inner glass, edge and outer glass. Index
    // 4, for example, gets BoxEdge2. The last group takes the inner glass and border of the normal
    // drawer, and all three share BoxGlassOut.
    const SkinMaterial* materials[kRendererCount] = {
        &skin->BoxGlassIn1,     &skin->BoxEdge1, &skin->BoxGlassOut,
        &skin->BoxGlassIn2,     &skin->BoxEdge2, &skin->BoxGlassOut,
        &skin->GlassInMaterial, &skin->Material, &skin->BoxGlassOut};
    for (int i = 0; i < kRendererCount; ++i) {
        Paint(RendererList[static_cast<std::size_t>(i)], *materials[i]);
    }
}

void FridgeBoxDirtySkinApplicator::visit_refs(engine::RefVisitor& visitor) {
    for (SkinSurface& surface : RendererList) {
        VisitSurface(visitor, surface);
    }
}

void FridgeSkinApplicator::OnSkinChanged(ShopItemType type) {
    if (type != Type) {
        return;
    }
    const auto* skin = dynamic_cast<const FridgeSkinShopItem*>(Selected());
    if (skin == nullptr) {
        return;
    }
    const std::pair<engine::Ref<engine::Transform>*, const AttachmentTemplate*> parts[] = {
        {&Part1Parent, &skin->Part1}, {&Part2Parent, &skin->Part2}, {&Part3Parent, &skin->Part3}};
    for (const auto& [parent, part] : parts) {
        // Each parent is optional, and a missing one skips only its own part.
        if (*parent) {
            // Removal has to come first: it picks objects by kind, so run afterwards it would take
            // the new copy away too.
            RemoveAttachments(**parent);
            CreateAttachment(*part, **parent);
        }
    }
}

void FridgeSkinApplicator::visit_refs(engine::RefVisitor& visitor) {
    visitor(Part1Parent);
    visitor(Part2Parent);
    visitor(Part3Parent);
}

// Works from the sticker list instead of a single selection. The old stickers go even when the
// list is empty, which is how removing the last one clears the fridge; ids without a matching
// template item are passed over.
void FridgeStickerSkinApplicator::OnSkinChanged(ShopItemType type) {
    const ShopManager* shop = ShopManager::Instance();
    if (type != Type || !Parent || shop == nullptr) {
        return;
    }
    RemoveAttachments(*Parent);
    for (const int id : shop->CurrentFridgeStickers.Value()) {
        if (const auto* sticker = dynamic_cast<const TemplateShopItem*>(shop->GetItemById(id))) {
            CreateAttachment(sticker->Template, *Parent);
        }
    }
}

void TemplateSkinApplicator::OnSkinChanged(ShopItemType type) {
    if (type != Type || !Parent) {
        return;
    }
    // Removal happens only once a replacement is known, so a missing selection leaves the old
    // object in place.
    if (const auto* skin = dynamic_cast<const TemplateShopItem*>(Selected())) {
        RemoveAttachments(*Parent);
        CreateAttachment(skin->Template, *Parent);
    }
}
