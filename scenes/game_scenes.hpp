#pragma once

namespace engine {
class SceneManager;
class Scene;
}  // namespace engine

// Adds the game's scenes to the build, in build-index order: "Main" (0), the launch scene that
// holds the app root and the long-lived services.
void AddGameScenes(engine::SceneManager& scenes);

void BuildMainScene(engine::Scene& scene);
