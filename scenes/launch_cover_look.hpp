#pragma once

namespace engine {
class GameObject;
}

// Gives the launch cover its look: a full-screen picture over everything (the game's name, a
// fridge and a water bottle, and a loading line) that goes when the cover removes itself.
void BuildLaunchCoverLook(engine::GameObject& cover);
