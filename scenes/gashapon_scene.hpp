#pragma once

namespace engine {
class Scene;
}

// The capsule machine's scene: the machine with its crank and capsule, the trophy lockers
// beside it, the camera that moves between them, and the screen over both.
void BuildGashaponScene(engine::Scene& scene);
