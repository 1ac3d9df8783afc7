#pragma once

namespace engine {
class SceneManager;
}

// The scenes the fridge mode hops to: the skin shop and the capsule machine (their own builders)
// in place of the game scene and, in their least form, the coin and skin reward scenes on top of
// it. Each shows its title and one button back to the game. Their contents come with their own
// screens.
void AddHopScenes(engine::SceneManager& scenes);
