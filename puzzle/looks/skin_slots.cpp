/*
 * Adds skin applicators to models that are already dressed and points them at the objects or
 * renderers a skin may change. Objects are found by path, so the dressing must come first and its
 * object names must match the paths here. After its targets are set, each applicator is told once
 * that its skin changed, so it acts on the current selection without waiting for a change in the
 * shop.
 */
#include "puzzle/looks/skin_slots.hpp"

#include <string_view>

#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "meta/shop/shop_manager.hpp"
#include "meta/shop/skin_applicators.hpp"

namespace {

// The object at `path` under `root` with its own look taken away: a skin's copy takes its place.
engine::Transform* Slot(engine::GameObject& root, std::string_view path) {
    // Null when nothing lies at the path, and the caller stores that null as the parent. A found
    // object stays active with just its own renderer off, so that something placed beneath it can
    // still show.
    engine::Transform* slot = root.transform().find(path);
    if (slot != nullptr) {
        if (auto* renderer = slot->game_object().get_component<engine::MeshRenderer>()) {
            renderer->set_enabled(false);
        }
    }
    return slot;
}

// A path without an object or without a renderer is passed over, so the surface may end up with
// fewer entries than paths tried.
void AddRenderer(SkinSurface& surface, engine::GameObject& root, std::string_view path) {
    if (engine::Transform* found = root.transform().find(path)) {
        if (auto* renderer = found->game_object().get_component<engine::MeshRenderer>()) {
            surface.emplace_back(renderer);
        }
    }
}

}  // namespace

void AddFridgeSkinSlots(engine::GameObject& body, engine::GameObject* door) {
    // Leaving before any slot is looked up also keeps the models' own renderers on, so without a
    // shop they show their plain look.
    if (ShopManager::Instance() == nullptr) {
        return;
    }
    auto& fridge = body.add_component<FridgeSkinApplicator>();
    // The first part of the cabinet's look; it exists once the body has been dressed.
    fridge.Part1Parent = Slot(body, "Look/Part0");
    if (door != nullptr) {
        fridge.Part2Parent = Slot(*door, "Panel");
        fridge.Part3Parent = Slot(*door, "Handle");
    }
    fridge.OnSkinChanged(ShopItemType::FridgeSkin);

    // Just in front of the back panel, a little above the drawers.
    engine::GameObject& stickers =
        engine::World::current().create_object("Stickers", &body.transform());
    stickers.transform().set_local_position({0.0f, 2.6f, -0.16f});
    auto& applicator = body.add_component<FridgeStickerSkinApplicator>();
    applicator.Type = ShopItemType::FridgeSticker;
    applicator.Parent = &stickers.transform();
    applicator.OnSkinChanged(ShopItemType::FridgeSticker);
}

void AddDrawerSkinSlots(engine::GameObject& drawer) {
    if (ShopManager::Instance() == nullptr) {
        return;
    }
    auto& applicator = drawer.add_component<FridgeBoxSkinApplicator>();
    applicator.Type = ShopItemType::FridgeBox;
    // These are positions in the drawer's part list, with part 3 left out because it goes to the
    // outer glass below. Reordering that list would give walls and glass each other's materials.
    for (std::string_view wall : {"Look/Part0", "Look/Part1", "Look/Part2", "Look/Part4"}) {
        AddRenderer(applicator.BorderRenderer, drawer, wall);
    }
    AddRenderer(applicator.GlassOutRenderer, drawer, "Look/Part3");
    AddRenderer(applicator.GlassInRenderer, drawer, "Model/Mesh");
    applicator.OnSkinChanged(ShopItemType::FridgeBox);
}

void AddBasketSkinSlots(engine::GameObject& model) {
    if (ShopManager::Instance() == nullptr) {
        return;
    }
    auto& applicator = model.add_component<TemplateSkinApplicator>();
    applicator.Type = ShopItemType::Basket;
    applicator.Parent = Slot(model, "Mesh");
    applicator.OnSkinChanged(ShopItemType::Basket);
}
