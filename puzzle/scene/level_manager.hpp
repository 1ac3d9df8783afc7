#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/config/game_config.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "puzzle/grid/box_grid_model.hpp"
#include "puzzle/level/level_data.hpp"
#include "puzzle/scene/feedback.hpp"
#include "puzzle/scene/fridge_door.hpp"

class BaseBoxGrid;
class BasketController;
class BasketManager;
class BoxController;

// The root of a level's fridge model.
class Level : public engine::ComponentBase<Level> {
  public:
    // The fridge door, when the model has one.
    engine::Ref<FridgeConroller> fridgeController;
    // Closes the door at the win after `delay` seconds; a level without a door does nothing.
    void CloseDoor(float delay);
    void visit_refs(engine::RefVisitor& v) override { v(fridgeController); }
};

// A decoration of a level model that a level can hide by its tag.
class LevelDecoration : public engine::ComponentBase<LevelDecoration> {
  public:
    std::string ItemTag;
};

// The level builder of the game scene: builds a level from the catalogue (model, drawers, baskets,
// theme), counts placed and erased items and ends the level when all are placed.
class LevelManager : public engine::ComponentBase<LevelManager> {
  public:
    static LevelManager* Instance() { return s_instance.get().get(); }

    // The level catalogue and the bonus numbers.
    std::shared_ptr<AllLevels> rewardedAllLeves;
    std::shared_ptr<BonusLevelAsset> BonusLevels;
    void SetConfig(std::shared_ptr<const GameConfig> config) { m_config = std::move(config); }
    const GameConfig& Config() const;

    engine::Ref<::Level> Level;
    ::LevelData* LevelData = nullptr;
    // The grids of the built drawers in drawer order, and the baskets in row order.
    std::vector<engine::Ref<BaseBoxGrid>> baseboxGrids;
    std::vector<engine::Ref<BasketController>> BasketControllers;
    bool IsEraseMode = false;
    int CompletedCount = 0;
    int TotalCount = 0;
    engine::Ref<engine::Camera> MainCamera;
    // The camera touches are cast from: the level's, else the scene's main camera.
    static engine::Camera* SceneCamera();
    engine::Ref<SceneLight> Light;
    engine::Ref<SceneLight> BoxItemLight;
    engine::Ref<::BasketManager> BasketManager;
    bool IsPlayingBoxAd = false;
    // The win effect: shown, with its sounds, at the end of a won level.
    engine::Ref<engine::GameObject> WinFx;
    void PlayWinFx();
    void StopWinFx();
    // The build starts the first level on the scene's first frame.
    bool AutoStart = true;

    void awake() override;
    void start() override;
    void on_destroy() override;

    // Builds level `levelNum` (its bonus level with isBonusLevel), replacing everything the
    // previous build made.
    void LoadLevel(int levelNum, bool isBonusLevel = false);
    ::LevelData* GetLevelData(int levelNum, bool isBonusLevel = false) const;

    // The drawer that is open or opening, or none.
    BoxController* ActiveBox() const;
    // Placed over total, 0..1.
    float GetProgress() const;
    // The first star threshold is reached: the player may finish early.
    bool CanNextLevel() const;
    void OnPlaceObject();
    void OnEraseObject();
    // Closes the open drawer (unless a drawer's ad is running) and stops the items' shake.
    void InActiveBox();
    void Shake();
    void StopShake();
    // Leaves erase mode.
    void CancelEraseMode();
    // A basket's number in the row, as the drawer grids know it.
    BasketId BasketIdOf(const BasketController& basket) const;

    // The new row order of baskets in build order, given which hold newly bought items: the first
    // half (rounded down) of the others, then the new ones, then the rest.
    static std::vector<int> ResortOrder(const std::vector<bool>& isNewItem);

    // Levels built so far.
    int BuildCount() const { return m_buildCount; }

    void visit_refs(engine::RefVisitor& v) override;

  private:
    struct KindTemplates {
        const BasketObjectData* Kind = nullptr;
        engine::Ref<engine::GameObject> ItemKind;
    };
    struct PlacedTemplate {
        std::string Name;
        ItemSizeData Size;
        engine::Ref<engine::GameObject> Object;
    };

    void RecordCamera();
    void Count(int change);
    void ResortBaskets(std::vector<engine::Ref<BasketController>>& list);
    engine::GameObject* ItemKindTemplate(const BasketObjectData& kind, const ::LevelTheme& theme);
    engine::GameObject& PlacedItemTemplate(const BasketObjectData& kind, const ::LevelTheme& theme);
    void BuildDrawer(const BoxData& box, const PlacementTuning& tuning, float screenSize);
    BasketController& BuildBasket(const std::string& name, engine::Transform& row);
    void BuildDoor(engine::Transform& model);

    std::shared_ptr<const GameConfig> m_config;
    bool m_camRecorded = false;
    engine::Vec3 m_mainCamPos{0.0f};
    engine::Quat m_mainCamRot{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<KindTemplates> m_kindTemplates;
    std::vector<PlacedTemplate> m_placedTemplates;
    int m_buildCount = 0;

    static inline engine::Static<engine::Ref<LevelManager>> s_instance;
};
