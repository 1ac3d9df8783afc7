#pragma once

namespace engine {
class World;
}
class UIManager;

// Builds the fridge mode's UI root: a canvas on the reference resolution holding, bottom to
// top, the touch pad, the hall, the in-game screen, the pop-up layer and the top layer, and the
// templates of every pop-up screen.
UIManager& BuildUIRoot(engine::World& world);
