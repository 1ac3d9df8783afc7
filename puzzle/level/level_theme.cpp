/*
 * Fills a theme's look from JSON, checks part of it, and can take the lights, camera and basket
 * row from a live scene instead. The capture methods write to the same fields that read binds, so
 * a read that follows a capture can replace what was captured. They change only the object in
 * memory; nothing here writes a theme back to JSON.
 */
#include "puzzle/level/level_theme.hpp"

#include "engine/assets/json_reader.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/scene/feedback.hpp"

// Each string is the key in the theme's JSON, so renaming a member is harmless to existing data
// only while its key stays the same.
void LevelTheme::read(engine::JsonReader& reader) {
    reader.field("ThemeName", ThemeName);
    reader.field("ThemeId", ThemeId);
    reader.field("LocalizedThemeName", LocalizedThemeName);
    reader.field("xGridSize", xGridSize);
    reader.field("yGridSize", yGridSize);
    reader.field("zGridSize", zGridSize);
    reader.field("BasketMargin", BasketMargin);
    reader.field("BasketRootPosition", BasketRootPosition);
    reader.field("BasketRootEuler", BasketRootEuler);
    reader.field("ModelScale", ModelScale);
    reader.field("ObjectSpawnUpDist", ObjectSpawnUpDist);
    reader.field("HasDoor", HasDoor);
    reader.field("FinishCamPos", FinishCamPos);
    reader.field("FinishCamRot", FinishCamRot);
    reader.field("FinishCamDura", FinishCamDura);
    reader.field("FinishFxDelay", FinishFxDelay);
    reader.field("FinishCloseDoorDelay", FinishCloseDoorDelay);
    reader.field("LightColor", LightColor);
    reader.field("LightRotation", LightRotation);
    reader.field("BoxItemLightColor", BoxItemLightColor);
    reader.field("BoxItemLightRotation", BoxItemLightRotation);
    reader.field("CameraPosition", CameraPosition);
    reader.field("CameraEuler", CameraEuler);
    reader.field("ProgressBg", ProgressBg);
    reader.field("ProgressBar", ProgressBar);
    reader.field("ClipTipSize", ClipTipSize);
    reader.field("BasketItemFolds", BasketItemFolds);
    reader.field("GroceryShopItems", GroceryShopItems);
}

void LevelTheme::validate(engine::ValidationContext& context) const {
    // One check covers all three axes, so a bad y or z size is also reported under xGridSize. A
    // NaN size fails too, since it compares false with 0.
    context.check(xGridSize > 0.0f && yGridSize > 0.0f && zGridSize > 0.0f, "xGridSize",
                  "the cell size must be above 0");
    for (std::size_t i = 0; i < GroceryShopItems.size(); ++i) {
        // The label carries the zero-based position: a problem with the third path is reported as
        // GroceryShopItems[2].
        context.require_file("GroceryShopItems[" + std::to_string(i) + "]", GroceryShopItems[i]);
    }
}

void LevelTheme::Edit(const engine::World& world) {
    const auto capture = [&](std::string_view name, glm::vec4& color, glm::quat& rotation) {
        const engine::GameObject* object = world.find(name);
        // An object that exists but has no SceneLight counts as not found, so colour and rotation
        // are replaced together or not at all.
        const SceneLight* light = object ? object->get_component<SceneLight>() : nullptr;
        if (light != nullptr) {
            color = light->Color;
            rotation = object->transform().local_rotation();
        }
    };
    capture("Directional Light", LightColor, LightRotation);
    capture("Directional Light BoxItem", BoxItemLightColor, BoxItemLightRotation);
}

void LevelTheme::EditCam(const engine::World& world) {
    if (const engine::GameObject* camera = world.find("MainCamera")) {
        // These are values relative to the camera's parent, so they reproduce the view only under
        // a parent with the same pose.
        CameraPosition = camera->transform().local_position();
        CameraEuler = camera->transform().local_euler_angles();
    }
}

void LevelTheme::SaveBasketRoot(const engine::World& world) {
    if (const engine::GameObject* row = world.find("BasketManager")) {
        BasketRootPosition = row->transform().local_position();
        BasketRootEuler = row->transform().local_euler_angles();
    }
}
