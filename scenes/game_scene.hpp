#pragma once

namespace engine {
class Scene;
}

// The fridge mode's scene "Game": the camera and lights, the level builder, the basket row and the
// play controller, over the shipped fridge content. Its first frame builds the current level.
void BuildGameScene(engine::Scene& scene);
