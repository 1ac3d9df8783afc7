/*
 * Loads the fridge tuning from JSON and checks the values that have limits. read fills the members
 * key by key, and validate only inspects them, so it has to run after read to judge loaded values.
 * Only BrushPerDist and StarsProgress are checked for range; an unknown ease name is caught in
 * read itself.
 */
#include "app/config/game_config.hpp"

#include <string>

#include "engine/assets/json_reader.hpp"

void GameConfig::read(engine::JsonReader& r) {
    // The key strings are the file format: a member can be renamed freely, but a changed key no
    // longer matches existing assets.
    r.field("ShakeDura", ShakeDura);
    r.field("ShakeStrength", ShakeStrength);
    r.field("ShakeVibrato", ShakeVibrato);
    r.field("ShakeForce", ShakeForce);
    r.field("BrushPerDist", BrushPerDist);
    r.field("BasketLocalDist", BasketLocalDist);
    r.field("BasketBorderMargin", BasketBorderMargin);
    r.field("BasketMoveFactor", BasketMoveFactor);
    r.field("BasketSpawnPosDura", BasketSpawnPosDura);
    r.field("BasketSpawnPos", BasketSpawnPos);
    r.field("BasketSpawnZDist", BasketSpawnZDist);
    r.field("BasketSpawnXDist", BasketSpawnXDist);
    r.field("BasketScaleUpDownDura", BasketScaleUpDownDura);
    r.field("BasketScaleUpX", BasketScaleUpX);
    r.field("BasketScaleUpRotateZ", BasketScaleUpRotateZ);
    r.field("BasketScaleUpScale", BasketScaleUpScale);
    r.field("CellGizmoHeight", CellGizmoHeight);
    r.field("CellGizmoOneLayer", CellGizmoOneLayer);
    r.field("CellGizmoColor", CellGizmoColor);
    r.field("CellGizmoFillColor", CellGizmoFillColor);
    r.field("CellGizmoTextColor", CellGizmoTextColor);
    r.field("CellGizmoTextStyle", CellGizmoTextStyle);
    r.field("CellEditorColor", CellEditorColor);
    r.field("BoxExtendX1", BoxExtendX1);
    r.field("ObjectSpawnInterval", ObjectSpawnInterval);
    // The ease is text in the file, so it passes through a string that starts as the current
    // ease's name. An unknown name is reported with its text and leaves the member as it was.
    std::string ease(engine::ease_name(ObjectSpawnMoveEase));
    r.field("ObjectSpawnMoveEase", ease);
    if (const auto known = engine::ease_from_name(ease)) {
        ObjectSpawnMoveEase = *known;
    } else {
        r.fail("ObjectSpawnMoveEase", "unknown ease \"" + ease + "\"");
    }
    r.field("ObjectSpawnScale1", ObjectSpawnScale1);
    r.field("ObjectSpawnScale2", ObjectSpawnScale2);
    r.field("ObjectSpawnDura1", ObjectSpawnDura1);
    r.field("ObjectSpawnDura2", ObjectSpawnDura2);
    r.field("ObjectSpawnDura3", ObjectSpawnDura3);
    r.field("DoorOpenAngle", DoorOpenAngle);
    r.field("DoorOpenAngleShowItem", DoorOpenAngleShowItem);
    r.field("StarsProgress", StarsProgress);
    r.field("TouchMoveThreshold", TouchMoveThreshold);
    r.field("WrongObjectMat", WrongObjectMat);
    r.field("WrongObjectShowDura", WrongObjectShowDura);
    r.field("WrongObjectInterval", WrongObjectInterval);
    r.field("FinishBasketManagerPos", FinishBasketManagerPos);
    r.field("BasketMoveOutDura", BasketMoveOutDura);
    r.field("FinishWait", FinishWait);
    r.field("ItemShakeDura", ItemShakeDura);
    r.field("ItemShakeStrength", ItemShakeStrength);
    r.field("ItemShakeVibrato", ItemShakeVibrato);
    r.field("ItemShakeRandomness", ItemShakeRandomness);
    r.field("ItemShakeFadeOut", ItemShakeFadeOut);
    r.field("HideEmptyBasket", HideEmptyBasket);
    r.field("DefaultTheme", DefaultTheme);
}

void GameConfig::validate(engine::ValidationContext& context) const {
    context.check(BrushPerDist > 0.0f, "BrushPerDist", "the stroke step must be above 0");
    context.check(!StarsProgress.empty(), "StarsProgress", "needs at least one star threshold");
    // An empty list has already been reported above and simply skips this loop.
    for (std::size_t i = 0; i < StarsProgress.size(); ++i) {
        const std::string field = "StarsProgress[" + std::to_string(i) + "]";
        context.check(StarsProgress[i] >= 0.0f && StarsProgress[i] <= 1.0f, field,
                      "must be a share from 0 to 1");
        // The test for index 0 comes first because i - 1 would wrap around there. Equal neighbours
        // pass. Each threshold is compared only with the one directly before it: in 0.5, 0.4, 0.9
        // the second is reported, while the third passes against 0.4.
        context.check(i == 0 || StarsProgress[i] >= StarsProgress[i - 1], field,
                      "must not be below the threshold before it");
    }
}
