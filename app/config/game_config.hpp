#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/ease.hpp"

namespace engine {
class JsonReader;
class ValidationContext;
}  // namespace engine

// The fridge mode's tuning: durations in seconds, distances in scene units, angles in degrees.
// A new asset has the defaults below; the shipped one is content/fridge/game_config.json.
struct GameConfig {
    float ShakeDura = 0.2f;
    float ShakeStrength = 3.0f;
    int ShakeVibrato = 10;
    float ShakeForce = 3.0f;
    // Stroke sampling step, as a share of the screen diagonal in pixels.
    float BrushPerDist = 0.1f;
    float BasketLocalDist = 0.0f;
    float BasketBorderMargin = 0.0f;
    float BasketMoveFactor = 1.0f;
    float BasketSpawnPosDura = 0.3f;
    glm::vec3 BasketSpawnPos{0.4f, 1.5f, 0.0f};
    float BasketSpawnZDist = 0.1f;
    float BasketSpawnXDist = 0.1f;
    float BasketScaleUpDownDura = 0.2f;
    float BasketScaleUpX = 0.22f;
    float BasketScaleUpRotateZ = 6.751f;
    float BasketScaleUpScale = 1.2564f;
    // Editor drawing of drawer cells; the game never reads these.
    float CellGizmoHeight = 0.3f;
    bool CellGizmoOneLayer = false;
    glm::vec4 CellGizmoColor{0.0f};
    glm::vec4 CellGizmoFillColor{0.0f};
    glm::vec4 CellGizmoTextColor{0.0f};
    int CellGizmoTextStyle = 0;
    glm::vec4 CellEditorColor{0.0f};
    // Extra reach along x of a drawer grid's last column when a point is mapped to a cell.
    float BoxExtendX1 = 0.1f;
    float ObjectSpawnInterval = 0.1f;
    engine::Ease ObjectSpawnMoveEase = engine::Ease::Linear;
    float ObjectSpawnScale1 = 0.85f;
    float ObjectSpawnScale2 = 1.05f;
    float ObjectSpawnDura1 = 0.13f;
    float ObjectSpawnDura2 = 0.067f;
    float ObjectSpawnDura3 = 0.067f;
    float DoorOpenAngle = -120.0f;
    float DoorOpenAngleShowItem = 90.0f;
    // Star thresholds as shares of placed items, ascending; the first allows finishing early.
    std::vector<float> StarsProgress;
    float TouchMoveThreshold = 0.1f;
    std::string WrongObjectMat;
    float WrongObjectShowDura = 0.3f;
    float WrongObjectInterval = 0.4f;
    glm::vec3 FinishBasketManagerPos{0.0f};
    float BasketMoveOutDura = 0.3f;
    float FinishWait = 2.5f;
    float ItemShakeDura = 0.5f;
    float ItemShakeStrength = 90.0f;
    int ItemShakeVibrato = 10;
    float ItemShakeRandomness = 90.0f;
    bool ItemShakeFadeOut = true;
    bool HideEmptyBasket = false;
    // The theme whose skins the clip rewards offer, as a content path.
    std::string DefaultTheme;

    void read(engine::JsonReader& reader);
    // The fridge puzzle reads the first star threshold after every placement: an asset without
    // one is refused, as are thresholds outside 0..1 or out of order.
    void validate(engine::ValidationContext& context) const;
};
