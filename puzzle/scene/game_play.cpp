#include "puzzle/scene/game_play.hpp"

#include <algorithm>
#include <limits>

#include "app/root/kelvadon.hpp"
#include "app/root/sgame.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/scene/basket.hpp"
#include "puzzle/scene/box_grid.hpp"
#include "puzzle/scene/item_controller.hpp"
#include "puzzle/scene/level_manager.hpp"

GamePlay::GamePlay() {
    register_method("StageReady", &GamePlay::StageReady);
}

void GamePlay::awake() {
    s_instance = engine::Ref<GamePlay>(this);
    State = ::GameState::Hall;
    IsStageReady = false;
    m_touchListeners.reserve(m_hits.size());
    m_hitDict.reserve(m_hits.size());
}

void GamePlay::on_destroy() {
    if (s_instance.get().get() == this) {
        s_instance = engine::Ref<GamePlay>();
    }
}

void GamePlay::update() {
    if (!PollPointerInput) {
        return;
    }
    const std::vector<engine::input::PointerEvent> events =
        world().system<engine::input::PointerInput>().frame_events();
    for (const engine::input::PointerEvent& event : events) {
        switch (event.kind) {
            case engine::input::PointerEventKind::Press:
                OnPointerDown(event);
                break;
            case engine::input::PointerEventKind::Drag:
                OnDrag(event);
                break;
            case engine::input::PointerEventKind::Release:
                OnPointerUp(event);
                break;
        }
    }
}

int GamePlay::CurrentLevelNum() const {
    if (m_level > 0) {
        return m_level;
    }
    return Kelvadon::Instance() ? Kelvadon::LevelNum() : m_levelNum;
}

void GamePlay::ResetGame(bool isHall) {
    m_isPressed = false;
    m_touchId = -1000;
    m_touchListeners.clear();
    m_hitDict.clear();
    Combo = 0;
    m_startGame = false;
    CurrentEmptyBasket = nullptr;
    HasWrongPlace = false;
    HasRightPlace = false;
    IsStageReady = false;
    cancel_invoke("StageReady");
    if (isHall) {
        EnterHallState();
    }
}

void GamePlay::Restart() {
    ResetGame(false);
    if (SGame::Instance()) {
        SGame::SetCurrentLevel(CurrentLevelNum());
    }
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->LoadLevel(CurrentLevelNum(), IsBonusLevel);
    }
    EnterGameState();
    invoke("StageReady", 0.3f);
}

void GamePlay::Play(int level) {
    m_level = level;
    IsBonusLevel = false;
    Restart();
}

void GamePlay::NextLevel() {
    m_level = 0;
    IsBonusLevel = false;
    Restart();
}

void GamePlay::LoadBonusLevel() {
    IsBonusLevel = true;
    Restart();
}

void GamePlay::PlayBonus(int levelNum) {
    m_level = levelNum;
    IsBonusLevel = true;
    Restart();
}

void GamePlay::EnterResultState(bool isSucc) {
    State = ::GameState::Result;
    m_isPressed = false;
    m_lastWon = isSucc;
}

void GamePlay::GameSuccess() {
    if (State != ::GameState::Gaming) {
        return;
    }
    const int played = CurrentLevelNum();
    EnterResultState(true);
    // The counter goes up when the newest level was won; a bonus level stands in for the level of
    // its number, which is then still to play.
    if (IsBonusLevel) {
        return;
    }
    if (Kelvadon::Instance()) {
        if (played == Kelvadon::LevelNum()) {
            Kelvadon::SetLevelNum(played + 1);
        }
    } else if (played == m_levelNum) {
        m_levelNum = played + 1;
    }
    m_level = 0;
}

const engine::RaycastHit* GamePlay::HitOf(const ITouchListener* listener) const {
    for (const auto& [key, hit] : m_hitDict) {
        if (key == listener) {
            return &hit;
        }
    }
    return nullptr;
}

bool GamePlay::RaycastTouch(engine::Vec2 screenPoint, bool press) {
    if (press) {
        m_touchListeners.clear();
    }
    m_hitDict.clear();
    HitObjectGridDataContainer = nullptr;
    const LevelManager* levels = LevelManager::Instance();
    engine::Camera* camera =
        levels && levels->MainCamera ? levels->MainCamera.get() : engine::Camera::main();
    if (camera == nullptr) {
        return false;
    }
    const engine::Ray ray = camera->screen_point_to_ray(screenPoint);
    const int count = engine::physics::raycast_all_nonalloc(ray, m_hits);
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = m_hits[static_cast<std::size_t>(i)];
        if (hit.collider == nullptr) {
            continue;
        }
        engine::GameObject& object = hit.collider->game_object();
        for (const auto& component : object.components()) {
            auto* listener = dynamic_cast<ITouchListener*>(component.get());
            if (listener == nullptr || component->is_destroy_pending()) {
                continue;
            }
            if (press) {
                m_touchListeners.push_back(
                    {engine::Ref<engine::Component>(component.get()), listener});
            }
            auto known = std::find_if(m_hitDict.begin(), m_hitDict.end(),
                                      [&](const auto& entry) { return entry.first == listener; });
            if (known != m_hitDict.end()) {
                known->second = hit;
            } else {
                m_hitDict.emplace_back(listener, hit);
            }
        }
        if (ItemController* item = object.get_component_in_parent<ItemController>()) {
            if (hit.distance < best) {
                best = hit.distance;
                HitObjectGridDataContainer = item;
            }
        }
    }
    if (press) {
        // Nearest first; receivers at equal distance keep the order the ray test gave.
        std::stable_sort(m_touchListeners.begin(), m_touchListeners.end(),
                         [this](const Listener& a, const Listener& b) {
                             const engine::RaycastHit* ha = HitOf(a.listener);
                             const engine::RaycastHit* hb = HitOf(b.listener);
                             return (ha ? ha->distance : 0.0f) < (hb ? hb->distance : 0.0f);
                         });
    }
    return count > 0;
}

void GamePlay::OnPointerDown(const engine::input::PointerEvent& event) {
    if (m_isPressed || !IsStageReady || State != ::GameState::Gaming) {
        return;
    }
    m_isPressed = true;
    m_touchId = event.pointer_id;
    CurrentEmptyBasket = nullptr;
    HasWrongPlace = false;
    HasRightPlace = false;
    m_startGame = true;
    Combo = 0;

    LevelManager* levels = LevelManager::Instance();
    // Every press starts every drawer's stroke afresh: none continues from an earlier press.
    if (levels) {
        for (const auto& grid : levels->baseboxGrids) {
            if (grid) {
                grid->EndStroke();
            }
        }
    }

    const bool hit_any = RaycastTouch(event.position, true);
    bool swallow = false;
    for (const Listener& entry : std::vector<Listener>(m_touchListeners)) {
        if (!entry.owner) {
            continue;
        }
        const engine::RaycastHit* hit = HitOf(entry.listener);
        entry.listener->OnTouchDown(hit ? *hit : engine::RaycastHit{}, swallow);
        if (swallow) {
            break;
        }
    }
    if (swallow || State == ::GameState::Result || levels == nullptr) {
        return;
    }
    if (BoxController* open = levels->ActiveBox(); open && open->BoxGrid && open->IsCanPlay()) {
        BaseBoxGrid& grid = *open->BoxGrid;
        grid.OnTouchDown(event.position);
        if (levels->IsEraseMode) {
            if (HitObjectGridDataContainer) {
                grid.EraseObject(HitObjectGridDataContainer.get());
            }
        } else {
            grid.PlaceObject(true, event.position);
        }
    }
    if (!hit_any && State != ::GameState::Result) {
        levels->InActiveBox();
        levels->CancelEraseMode();
    }
}

void GamePlay::OnDrag(const engine::input::PointerEvent& event) {
    if (!m_isPressed) {
        return;
    }
    RaycastTouch(event.position, false);
    bool swallow = false;
    for (const Listener& entry : std::vector<Listener>(m_touchListeners)) {
        if (!entry.owner) {
            continue;
        }
        const engine::RaycastHit* hit = HitOf(entry.listener);
        entry.listener->OnTouchDrag(hit ? *hit : engine::RaycastHit{}, hit != nullptr, swallow);
        if (swallow) {
            break;
        }
    }
    LevelManager* levels = LevelManager::Instance();
    if (swallow || State == ::GameState::Result || levels == nullptr) {
        return;
    }
    if (BoxController* open = levels->ActiveBox(); open && open->BoxGrid && open->IsCanPlay()) {
        BaseBoxGrid& grid = *open->BoxGrid;
        if (levels->IsEraseMode) {
            if (HitObjectGridDataContainer) {
                grid.EraseObject(HitObjectGridDataContainer.get());
            }
        } else {
            grid.PlaceObject(false, event.position);
        }
    }
}

void GamePlay::OnPointerUp(const engine::input::PointerEvent& event) {
    if (!m_isPressed || event.pointer_id != m_touchId) {
        return;
    }
    m_isPressed = false;
    RaycastTouch(event.position, false);
    bool swallow = false;
    for (const Listener& entry : std::vector<Listener>(m_touchListeners)) {
        if (!entry.owner) {
            continue;
        }
        const engine::RaycastHit* hit = HitOf(entry.listener);
        entry.listener->OnTouchUp(hit ? *hit : engine::RaycastHit{}, hit != nullptr, swallow);
        if (swallow) {
            break;
        }
    }
    if (CurrentEmptyBasket) {
        CurrentEmptyBasket->NoObjectShake();
        CurrentEmptyBasket = nullptr;
    }
    if (HasWrongPlace && !HasRightPlace) {
        ++WrongTipCount;
    }
    HasWrongPlace = false;
    HasRightPlace = false;
}

void GamePlay::visit_refs(engine::RefVisitor& v) {
    v(CurrentEmptyBasket);
    v(HitObjectGridDataContainer);
}
