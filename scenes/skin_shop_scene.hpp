#pragma once

namespace engine {
class Scene;
}

// The fridge mode's skin shop, "Skin": a preview of the fridge, a drawer and a basket in the
// selected skins over the shop screen with its tabs, item list, clip purchase, rewarded coins
// and the way back to the game.
void BuildSkinShopScene(engine::Scene& scene);
