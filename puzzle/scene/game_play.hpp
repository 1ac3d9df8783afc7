#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/core/statics.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/physics/ray.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "puzzle/scene/touch_listener.hpp"

class BasketController;
class ItemController;

enum class GameState { Hall = 0, Gaming = 1, Result = 2 };

// The play controller of the fridge scene: the play state, the level counter and the touch
// dispatch. A press casts a ray from the camera through the pointer; the touch receivers hit hear
// it nearest first until one takes it; otherwise it becomes a stroke in the open drawer.
class GamePlay : public engine::ComponentBase<GamePlay> {
  public:
    GamePlay();

    static GamePlay* Instance() { return s_instance.get().get(); }

    ::GameState State = ::GameState::Hall;
    // The level is built and its start-up step has run: presses count from then on.
    bool IsStageReady = false;
    // Items placed by the current stroke.
    int Combo = 0;
    // Strokes that reached their third item (the "perfect" tip of the in-game screen).
    int PerfectTipCount = 0;
    bool IsBonusLevel = false;
    engine::Ref<BasketController> CurrentEmptyBasket;
    bool HasWrongPlace = false;
    bool HasRightPlace = false;
    // Strokes that found a wrong position and placed nothing (the wrong tip on release).
    int WrongTipCount = 0;
    // The play reads the pointer events of each frame itself, until the UI's touch pad hands them
    // over.
    bool PollPointerInput = true;
    // The nearest placed item under the pointer by the latest ray: the erase target.
    engine::Ref<ItemController> HitObjectGridDataContainer;

    bool IsPlaying() const { return State != ::GameState::Result; }
    bool IsGameState() const { return State == ::GameState::Gaming; }
    bool IsPressed() const { return m_isPressed; }

    void awake() override;
    void on_destroy() override;
    void update() override;

    void OnPointerDown(const engine::input::PointerEvent& event);
    void OnDrag(const engine::input::PointerEvent& event);
    void OnPointerUp(const engine::input::PointerEvent& event);

    // The level being played: the saved counter, or the one asked for by Play(level).
    int CurrentLevelNum() const;
    // Rebuilds the current level and enters play; the stage is ready 0.3 s later.
    void Restart();
    void Play(int level);
    void NextLevel();
    void LoadBonusLevel();
    // Plays the bonus level that stands in for level `levelNum`.
    void PlayBonus(int levelNum);
    // Every item is placed (or the player finished early): the result state, and the level counter
    // raised and saved.
    void GameSuccess();
    void ResetGame(bool isHall);
    void EnterGameState() { State = ::GameState::Gaming; }
    void EnterHallState() { State = ::GameState::Hall; }
    void EnterResultState(bool isSucc);
    bool LastResultWon() const { return m_lastWon; }

    void visit_refs(engine::RefVisitor& v) override;

  private:
    struct Listener {
        engine::Ref<engine::Component> owner;
        ITouchListener* listener = nullptr;
    };

    void StageReady() { IsStageReady = true; }
    // The ray test: with `press`, the receivers hit are listed anew, nearest first.
    bool RaycastTouch(engine::Vec2 screenPoint, bool press);
    const engine::RaycastHit* HitOf(const ITouchListener* listener) const;

    bool m_isPressed = false;
    bool m_startGame = false;
    bool m_lastWon = false;
    int m_touchId = -1000;
    // The level asked for by Play(level); 0 plays the saved counter.
    int m_level = 0;
    // The counter kept when the fridge context is not up (a content check).
    int m_levelNum = 1;
    std::array<engine::RaycastHit, 64> m_hits{};
    std::vector<Listener> m_touchListeners;
    std::vector<std::pair<const ITouchListener*, engine::RaycastHit>> m_hitDict;

    static inline engine::Static<engine::Ref<GamePlay>> s_instance;
};
