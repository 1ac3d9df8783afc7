#pragma once

namespace engine {
class SceneManager;
}

// The scenes the fridge mode hops to: the skin shop and the capsule machine in place of the game
// scene, and the coin and skin reward scenes on top of it, each with its own builder.
void AddHopScenes(engine::SceneManager& scenes);
