#include "puzzle/level/level_theme.hpp"

#include "engine/assets/json_reader.hpp"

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
    context.check(xGridSize > 0.0f && yGridSize > 0.0f && zGridSize > 0.0f, "xGridSize",
                  "the cell size must be above 0");
    for (std::size_t i = 0; i < GroceryShopItems.size(); ++i) {
        context.require_file("GroceryShopItems[" + std::to_string(i) + "]", GroceryShopItems[i]);
    }
}
