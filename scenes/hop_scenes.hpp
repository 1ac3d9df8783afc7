#pragma once

namespace engine {
class SceneManager;
}

// The scenes the fridge mode hops to: the skin shop, and the coin and skin reward scenes on top of
// the game (each with its own builder), and in its least form the capsule machine in place of the
// game scene, which shows its title and one button back to the game.
void AddHopScenes(engine::SceneManager& scenes);
