#pragma once

namespace engine {
class Scene;
}

// The water mode's scene: a canvas with the bottle area and its bottle template, the level
// controller, the reset, undo and add-tube buttons, the settings pop-up and the way back to
// the fridge game.
void BuildVessiraScene(engine::Scene& scene);
