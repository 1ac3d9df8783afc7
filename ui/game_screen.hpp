#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"

class ButtonUndo;
class GashaponButton;
class ShopButton;
class UILevelProgress;

// One star mark of the progress bar: lit once the fill reaches its threshold, with its effect.
class UIProgressStar : public engine::ComponentBase<UIProgressStar> {
  public:
    engine::Ref<engine::GameObject> Effect;

    bool IsHighLight() const { return m_isHighLight; }
    void PlayStarAni(bool highLight);
    void Reset();
    void visit_refs(engine::RefVisitor& v) override { v(Effect); }

  private:
    bool m_isHighLight = false;
};

// The heads-up display of a fridge level: level number, the progress bar with its star marks
// and pointer, the placement tips and the buttons (OK, Next, Skip, Reset, Settings, Back, skin
// shop, capsule machine, water mode). A permanent layer of the UI root, shown and hidden.
class GameScreen : public engine::ComponentBase<GameScreen> {
  public:
    GameScreen();

    // The in-game screen of the live UI root, or none.
    static GameScreen* Get();

    engine::Ref<engine::ui::Text> LevelText;
    engine::Ref<engine::GameObject> LevelTextObject;
    engine::Ref<engine::GameObject> BonusLevelTextObject;
    engine::Ref<engine::GameObject> IdleScreen;
    engine::Ref<engine::GameObject> CoinUi;
    engine::Ref<ButtonUndo> Undo;
    engine::Ref<engine::ui::Button> BtnOk;
    engine::Ref<engine::ui::Button> BtnNext;
    engine::Ref<engine::ui::Button> BtnSkip;
    engine::Ref<engine::ui::Button> BtnReset;
    engine::Ref<engine::ui::Button> BtnSetting;
    engine::Ref<engine::ui::Button> BtnBack;
    engine::Ref<::ShopButton> ShopButton;
    engine::Ref<::GashaponButton> GashaponButton;
    engine::Ref<engine::ui::Button> VessiraButton;
    // Where the water mode's invitation goes when declined: the water button's place.
    engine::Ref<engine::ui::RectTransform> VessiraButtonPoint;
    engine::Ref<UILevelProgress> LevelProgress;
    engine::Ref<engine::GameObject> ProgressObj;
    engine::Ref<engine::ui::Image> ProgressBar;
    std::vector<engine::Ref<engine::ui::Image>> StarImages;
    std::vector<engine::Ref<UIProgressStar>> Stars;
    // Star colours: a threshold not yet met, and one met.
    engine::ui::Color StarColors[2] = {engine::ui::Color(0.55f, 0.55f, 0.6f, 1.0f),
                                       engine::ui::Color(1.0f, 0.82f, 0.15f, 1.0f)};
    engine::Ref<engine::ui::RectTransform> Pointer;
    engine::Ref<engine::ui::RectTransform> PointerStartPoint;
    engine::Ref<engine::ui::RectTransform> PointerEndPoint;
    // The pointer's effect: on while the bar rises.
    engine::Ref<engine::GameObject> PointerPs;
    engine::Ref<engine::GameObject> PerfectTipTemplate;
    engine::Ref<engine::GameObject> WrongTipTemplate;
    std::vector<engine::Ref<engine::GameObject>> AdsTagObjects;
    engine::Ref<engine::ui::RectTransform> ClipRewardTipParent;
    float ProgressBarFillSpeed = 1.0f;

    bool IsShowClipRewardTips() const { return m_isShowClipRewardTips; }
    float TargetProgress() const { return m_progress; }

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

    void SetLevel(int lv);
    void SetProgresss(float p, bool smooth);
    void OnGameStart();
    void OnGameRunning();
    void OnGameFinished();
    void Show();
    void Hide();
    void CanNextLevel(bool b);
    void ShowSkipButton();
    void OnPlaceObject();
    void OnEraseObject();
    void OnOpenBox();
    void OnCloseBox();
    void ShowPerfectTip();
    void ShowWrongTip();
    // One marker over every drawer that is not locked (ui/game_screen_clip_tips.cpp).
    void ShowClipRewardTips();
    void UpdateClipRewardTips();
    void ClearClipRewardTips();
    void RefreshVessiraButton();
    void RefreshShopButtons();
    void RefreshAdsTags();

    void OnClickOk();
    void OnClickNextLevel();
    void OnClickShop();
    void OnClickGashapon();
    void OnClickSetting();
    void OnClickBack();
    void OnClickVessiraButton();
    void OnClickSkip();
    void OnClickReset();

    // Callers may invoke these; they do nothing.
    void SetScore(int /*score*/) {}
    void PlayResetNotify() {}

    void visit_refs(engine::RefVisitor& v) override;

    // The HUD layer under `parent`, hidden until a level starts.
    static GameScreen& Build(engine::Transform& parent);

  private:
    void UpdateProgress(float fill);
    bool CanShowUndoButton() const;
    void HideUndo();
    void ShowTip(const engine::Ref<engine::GameObject>& tip);
    void SetPointerFx(bool on);
    // The screen and the touch pad go before another scene takes the game scene's place.
    void HideForSceneHop();

    float m_progress = 0.0f;
    bool m_canGotNextLevel = false;
    bool m_isShowClipRewardTips = false;
    std::uint64_t m_noAdsId = 0;
};
