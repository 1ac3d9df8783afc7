#pragma once

namespace engine {
class Transform;
}

class SkinShopManager;
struct WaterSkins;

// The water skin shop's panel, hidden, under `canvas`: the tube and background tabs, their
// cells (the background cells on two pages), the buy button, the tip line and the reward panel.
SkinShopManager& BuildSkinShop(engine::Transform& canvas, const WaterSkins& skins);
