#pragma once

namespace engine {
class SceneManager;
}

// The scenes the fridge mode hops to: the skin shop and the capsule machine (their own builders)
// in place of the game scene and, in their least form, the coin and skin reward scenes on top of
// it, each showing its title and one button back to the game until its screen comes.
void AddHopScenes(engine::SceneManager& scenes);
