#pragma once

namespace engine {
class GameObject;
}

// Puts the skin applicators on the fridge scene's models, so that the shop's selections show on
// them. Each does nothing while there is no shop model.

// The fridge cabinet's back panel, the door panel and its handle take the fridge skin's three parts
// (the door's only when there is one, `door` being the door's object); the stickers sit on the back
// panel. `body` is the back wall's model.
void AddFridgeSkinSlots(engine::GameObject& body, engine::GameObject* door);
// A dressed drawer's frame and front glass, and its floor, in the drawer skin's materials.
void AddDrawerSkinSlots(engine::GameObject& drawer);
// A basket's floor, `model`, takes the basket skin's look.
void AddBasketSkinSlots(engine::GameObject& model);
