#pragma once

#include <array>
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
#include "water/water_skins.hpp"

namespace engine {
class ParticleSystem;
}

class AddTube;
class BackdropPicture;
class Bottle;
class SkinShopManager;
class SwitchToFridgeButton;

// The water mode's controller: starts a level when the scene opens, rebuilds the board for a
// reset or an undo, moves to the next level after a win, and drives the two-level tutorial.
class GamePl : public engine::ComponentBase<GamePl> {
  public:
    // The wait between a win and what follows it.
    static constexpr float kSuccessDelay = 2.5f;

    static GamePl* Instance() { return s_instance.get().get(); }

    // The levels whose win gives a milestone background: milestone i gives background 6 + i.
    static constexpr std::array<int, 6> levelNeed{60, 80, 100, 140, 180, 220};
    static constexpr int kMilestoneFirstBackground = 6;
    // From a milestone win to its claim panel.
    static constexpr float kGetSkinDelay = 0.5f;

    GamePl();
    explicit GamePl(std::shared_ptr<const VessiraLevelAsset> levelAsset);

    // --- scene objects -----------------------------------------------------------------------
    engine::Ref<engine::Transform> TopLayer;   // its audio source is the click sound
    engine::Ref<engine::GameObject> Bottle;    // the bottle template
    engine::Ref<engine::Transform> GameArea;   // the bottle area
    engine::Ref<engine::Transform> Lizi;       // parent of the success particles
    engine::Ref<engine::ui::Text> Level;       // the level number
    engine::Ref<engine::ui::Button> Btn_Skin;  // the skin shop
    engine::Ref<AddTube> BtnAddBottle;
    engine::Ref<engine::ui::RectTransform> Top;             // parent of result pop-ups
    engine::Ref<engine::GameObject> ScucessScreenTemplate;  // the result pop-up

    // --- backgrounds, milestones and the skin shop ---------------------------------------------
    std::vector<BackgroundSkin> MainBgs;       // the backgrounds by index, as the shop has them
    engine::Ref<BackdropPicture> Mainbg;       // the board's background
    engine::Ref<engine::GameObject> SkinShop;  // the shop panel
    engine::Ref<::SkinShopManager> SkinShopManager;
    engine::Ref<engine::GameObject> get;  // the milestone claim panel
    // Child 1 is hidden and child 2 shows the milestone's picture.
    engine::Ref<engine::Transform> Bg_fx;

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
    // Levels advanced since the scene opened (the program's autoplay counts them).
    int levelsAdvanced = 0;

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
    void CloseSuccessScreen();
    void PlaySuccessFx();
    void StopSuccessFx();
    // The next level without an interstitial: the common part of both ways on from a win.
    void AdvanceLevel();

    void InitBg();
    int GetBgIndex(const std::string& str) const;
    std::string GetBgName(int idx) const;
    // Shows the background named `str` and makes it the one in use; an unknown name changes
    // nothing.
    void ChangeBg(const std::string& str);
    void OpenSkinShop();
    // The milestone step at the end of a win: offers the background of a milestone level.
    void UnlockMilestone();
    void GetSkin();
    // The claim panel's button: the offered background becomes the one in use.
    void GetTubeOrBgSkin();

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
    std::vector<engine::ParticleSystem*> SuccessParticles() const;

    // The level now built has been won: its success sequence has run or is waiting, so a
    // second win after a reset opens nothing more.
    bool m_levelWon = false;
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
