#pragma once

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Camera;
class JsonReader;
class ValidationContext;
class World;
}  // namespace engine
class SceneLight;

// The look of a level: cell size, basket row, lights, camera, the finish camera and its
// timing, progress pictures and the theme's grocery items. Pictures and models are named.
struct LevelTheme {
    std::string ThemeName;
    int ThemeId = 0;
    // String-table key of the theme's shown name.
    std::string LocalizedThemeName;
    float xGridSize = 0.33f;
    float yGridSize = 0.5f;
    float zGridSize = 0.33f;
    float BasketMargin = 2.0f;
    glm::vec3 BasketRootPosition{0.0f};
    glm::vec3 BasketRootEuler{0.0f};
    float ModelScale = 1.0f;
    float ObjectSpawnUpDist = 2.5f;
    bool HasDoor = false;
    glm::vec3 FinishCamPos{0.0f};
    glm::quat FinishCamRot{1.0f, 0.0f, 0.0f, 0.0f};
    float FinishCamDura = 2.0f;
    float FinishFxDelay = 2.5f;
    float FinishCloseDoorDelay = 2.0f;
    glm::vec4 LightColor{1.0f};
    glm::quat LightRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec4 BoxItemLightColor{1.0f};
    glm::quat BoxItemLightRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 CameraPosition{0.0f};
    glm::vec3 CameraEuler{0.0f};
    std::string ProgressBg;
    std::string ProgressBar;
    glm::vec2 ClipTipSize{180.0f, 180.0f};
    std::vector<std::string> BasketItemFolds;
    // Content paths of the item kinds the grocery shop offers in this theme.
    std::vector<std::string> GroceryShopItems;

    glm::vec3 GridSize() const { return {xGridSize, yGridSize, zGridSize}; }

    // Dresses the scene: both lights' colours and local rotations, and the camera's local
    // position and Euler angles.
    void ApplyEnv(engine::Camera& camera, SceneLight& mainLight, SceneLight& itemLight) const;

    // Capture tools for designers, reading the scene by its objects' names: Edit stores the
    // colours and local rotations of the lights "Directional Light" (main) and "Directional
    // Light BoxItem"; EditCam the local position and Euler angles of "MainCamera";
    // SaveBasketRoot the local position and Euler angles of "BasketManager". What the scene
    // lacks is left as it was.
    void Edit(const engine::World& world);
    void EditCam(const engine::World& world);
    void SaveBasketRoot(const engine::World& world);

    void read(engine::JsonReader& reader);
    void validate(engine::ValidationContext& context) const;
};
