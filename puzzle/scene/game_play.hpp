#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/statics.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/physics/ray.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "puzzle/scene/touch_listener.hpp"

class BasketController;
class BoxController;
class ItemController;

enum class GameState { Hall = 0, Gaming = 1, Result = 2 };

// The play controller of the fridge scene: the play state, the level flow and the touch
// dispatch. A press casts a ray from the camera through the primary pointer; the touch receivers
// hit hear it nearest first until one takes it; otherwise it becomes a stroke in the open drawer.
class GamePlay : public engine::ComponentBase<GamePlay> {
  public:
    GamePlay();

    static GamePlay* Instance() { return s_instance.get().get(); }

    ::GameState State = ::GameState::Hall;
    // The level is built and its start-up step has run: presses count from then on.
    bool IsStageReady = false;
    // Items placed by the current stroke.
    int Combo = 0;
    // Strokes that reached their third item (the "perfect" tip).
    int PerfectTipCount = 0;
    bool IsBonusLevel = false;
    bool IsNewRecord = false;
    bool IsLevelFirstFail = false;
    // The level in play was ended as won by a skip video; cleared by the next build.
    bool IsSkipping = false;
    // Restarts made with the HUD's reset button during this level.
    int ResetCount = 0;
    engine::Ref<BasketController> CurrentEmptyBasket;
    bool HasWrongPlace = false;
    bool HasRightPlace = false;
    // Strokes that found a wrong position and placed nothing (the wrong tip on release).
    int WrongTipCount = 0;
    // The nearest placed item under the pointer by the latest ray: the erase target.
    engine::Ref<ItemController> HitObjectGridDataContainer;

    bool IsPlaying() const { return State != ::GameState::Result; }
    bool IsGameState() const { return State == ::GameState::Gaming; }
    bool IsPressed() const { return m_isPressed; }
    int Score() const { return m_score; }
    void SetScore(int score);
    float Progress() const { return m_progress; }
    void SetProgress(float progress);
    bool IsShowSkinReward() const { return m_ShowSkinReward; }

    void awake() override;
    void on_destroy() override;
    // Losing the app's focus ends the press in progress: its release may never arrive.
    void on_application_pause(bool paused) override;

    void OnPointerDown(const engine::input::PointerEvent& event);
    void OnDrag(const engine::input::PointerEvent& event);
    void OnPointerUp(const engine::input::PointerEvent& event);

    // Rebuilds the level and enters play; the stage is ready two frames and 0.3 s later.
    void Restart();
    void Play();
    // Plays level `level` (not above the newest); winning it raises the newest level only when
    // it is the newest.
    void Play(int level);
    void NextLevel();
    void LoadBonusLevel();
    // Plays the bonus level that stands in for level `levelNum`.
    void PlayBonus(int levelNum);
    // Back to play with the level as it stands.
    void Revive();
    void GameSuccess();
    void GameFail();
    void ResetGame(bool isHall);
    void EnterGameState();
    void EnterHallState();
    void EnterResultState(bool isSucc);
    void OnResetGame() { m_startGame = false; }

    // The scene hops: reward scenes on top of the game scene, the skin shop and the capsule
    // machine in its place.
    void ShowCoinReward();
    void CloseCoinReward();
    void ShowSkinReward();
    void CloseSkinReward();
    void ShowSkinShop();
    static void CloseSkinShop();
    void ShowGashapon();
    static void CloseGashapon();

    // The win and the loss routines are running.
    bool IsFinishing() const { return m_finishing; }

    void visit_refs(engine::RefVisitor& v) override;

  private:
    struct Listener {
        engine::Ref<engine::Component> owner;
        ITouchListener* listener = nullptr;
    };

    engine::Routine LevelStartRoutine();
    engine::Routine WinRoutine();
    engine::Routine LossRoutine();
    void CancelPress();
    // The platform's primary pointer, where the ray of every touch step goes.
    engine::Vec2 PrimaryPointer(const engine::input::PointerEvent& event) const;
    // The ray test: with `press`, the receivers hit are listed anew, nearest first.
    bool RaycastTouch(engine::Vec2 screenPoint, bool press);
    const engine::RaycastHit* HitOf(const ITouchListener* listener) const;
    // The open drawer's stroke step; `press` for the first.
    void StrokeStep(engine::Vec2 pointer, bool press);
    // The open dirty drawer's wiping step: the press shows the sponge and starts it.
    void SpongeStep(BoxController& open, bool press);
    // The open dirty drawer's sponge put away: its stroke is over.
    void EndSponge();
    void Hop(const std::string& scene, bool additive);
    void CloseHop(const std::string& scene);
    int Newest() const;
    void SetNewest(int level);
    int Current() const;
    void SetCurrent(int level);

    float m_progress = 0.0f;
    int m_score = 0;
    bool m_isPressed = false;
    bool m_startGame = false;
    // This press started the sponge in a dirty drawer.
    bool m_isSpongeActive = false;
    bool m_ShowSkinReward = false;
    bool m_finishing = false;
    int m_touchId = -1000;
    // The level asked for by Play(level); 0 plays the newest.
    int m_level = 0;
    // The newest level when the fridge context is not up (a content check).
    int m_levelNum = 1;
    // The level being played when the app root is not up.
    int m_current = 1;
    engine::RoutineId m_startRoutine;
    std::array<engine::RaycastHit, 64> m_hits{};
    std::vector<Listener> m_touchListeners;
    std::vector<std::pair<const ITouchListener*, engine::RaycastHit>> m_hitDict;

    static inline engine::Static<engine::Ref<GamePlay>> s_instance;
};

// The scenes the fridge mode hops to.
inline constexpr const char* kCoinRewardScene = "CoinReward";
inline constexpr const char* kSkinRewardScene = "SkinReward";
inline constexpr const char* kSkinShopScene = "Skin";
inline constexpr const char* kGashaponScene = "Gashapon";
inline constexpr const char* kGameScene = "Game";
