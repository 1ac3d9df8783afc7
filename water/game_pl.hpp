#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/statics.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/time/clock.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "water/vessira_level_asset.hpp"
#include "water/water_rules.hpp"

class AddTube;
class Bottle;
class SwitchToFridgeButton;

// The water mode's controller: starts a level when the scene opens, rebuilds the board for a
// reset or an undo, moves to the next level after a win, and drives the two-level tutorial.
class GamePl : public engine::ComponentBase<GamePl> {
  public:
    // The wait between a win and what follows it.
    static constexpr float kSuccessDelay = 2.5f;

    static GamePl* Instance() { return s_instance.get().get(); }

    GamePl() = default;
    explicit GamePl(std::shared_ptr<const VessiraLevelAsset> levelAsset)
        : LevelAsset(std::move(levelAsset)) {}

    // --- scene objects -----------------------------------------------------------------------
    engine::Ref<engine::Transform> TopLayer;   // its audio source is the click sound
    engine::Ref<engine::GameObject> Bottle;    // the bottle template
    engine::Ref<engine::Transform> GameArea;   // the bottle area
    engine::Ref<engine::Transform> Lizi;       // parent of the success particles
    engine::Ref<engine::ui::Text> Level;       // the level number
    engine::Ref<engine::ui::Button> Btn_Skin;  // the skin shop
    engine::Ref<AddTube> BtnAddBottle;
    engine::Ref<engine::ui::RectTransform> Top;  // parent of result pop-ups

    // --- state ---------------------------------------------------------------------------------
    int ResetCount = 0;
    bool isSuccess = false;
    std::vector<engine::Ref<engine::Transform>> Bottles;  // holders in board order
    engine::Vec2 BottleRect{120.0f, 300.0f};              // w and h of the template's bottle
    float height = 700.0f;
    std::shared_ptr<const VessiraLevelAsset> LevelAsset;
    BoardArray levelInfoArr;
    bool m_isGameStarted = false;
    bool m_isGameResult = false;
    engine::Ref<engine::Transform> bottle1;
    engine::Ref<engine::Transform> bottle2;
    float timer = 0.0f;
    // The real level number of the last load and the stored level it plays.
    StoredLevelChoice choice;
    int levelCount() const { return choice.levelCount; }
    int levelNum() const { return choice.levelNum; }
    // Levels advanced by NextLevel since the scene opened (the program's autoplay counts them).
    int levelsAdvanced = 0;

    // What follows the 2.5 s wait after a win. The result pop-up is not built yet, so by default
    // the flow goes straight on to the next level.
    std::function<void()> ShowSuccessScreenHook;

    void awake() override;
    void start() override;
    void on_destroy() override;
    void visit_refs(engine::RefVisitor& visitor) override;

    void LoadLevel();
    void LoadLevelReset();
    void LoadLevelBack(const BoardArray& arr);
    void ReOpen();
    void NextLevel();
    void EnterSuccess();
    void OnGameInput();
    void ShowFridgeButton();
    void Guide();
    void FirstGuide();
    void ShowSuccessScreen();

    void BuildLevel(int count, const BoardArray& levelinfo);
    void InitBottles();
    // The board with one empty bottle more; a board that already has twelve comes back as it
    // was. Turns the add-tube button off either way.
    BoardArray AddOneTube(const BoardArray& arrInfo);

    // The board now in play, from the bottles' colours in board order.
    BoardArray CurrentBoard() const;
    // The bottles in board order.
    std::vector<::Bottle*> BoardBottles() const;
    // Plays the click sound of the top layer when sound is on.
    void PlayClick();

  private:
    void BuildStored(bool fresh);
    void ShowInterstitial(const char* scene, bool next);
    SwitchToFridgeButton* FridgeButton();
    engine::Routine FirstGuideGo();
    engine::Routine SuccessCo();

    engine::Ref<SwitchToFridgeButton> m_switchToFridgeButton;
    static inline engine::Static<engine::Ref<GamePl>> s_instance;
};

// The reset button: its handler and the idle pulse that hints at it.
class ResetButton : public engine::ComponentBase<ResetButton> {
  public:
    static ResetButton* Instance() { return s_instance.get().get(); }

    // Real time of the last bottle tap or board build.
    engine::Micros lastClick = 0;
    int Time = 15;
    engine::Ref<engine::Animator> animator;
    // The hint shows (the animator bool "Scale").
    bool scale = false;

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;
    void visit_refs(engine::RefVisitor& visitor) override { visitor(animator); }

    void Touch();
    void OnClickReset();

  private:
    static inline engine::Static<engine::Ref<ResetButton>> s_instance;
};
