/*
 * Carries a level from reset through play to a win or a loss, and turns pointer events into
 * touches on scene objects or strokes in the open drawer. Every restart goes through ResetGame,
 * which starts a routine that builds the level, and then EnterGameState. Presses are refused until
 * that routine sets IsStageReady and while State is not Gaming. A press collects the receivers
 * under its ray, and the drags and the release that follow go to that same list, with fresh hits
 * from a new ray each time. GameSuccess and GameFail move State to Result once, then leave the
 * slow part of the ending to a routine. The app root, the fridge context and the UI may each be
 * absent, so they are tested at each use.
 */
#include "puzzle/scene/game_play.hpp"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "app/audio/audio_manager.hpp"
#include "app/haptics/vibrator.hpp"
#include "app/root/kelvadon.hpp"
#include "app/root/sgame.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/event_system.hpp"
#include "puzzle/scene/basket.hpp"
#include "puzzle/scene/box_grid.hpp"
#include "puzzle/scene/clip_reward_manager.hpp"
#include "puzzle/scene/dirty_box.hpp"
#include "puzzle/scene/item_controller.hpp"
#include "puzzle/scene/level_manager.hpp"
#include "puzzle/scene/sponge.hpp"
#include "services/ads/ads.hpp"
#include "services/analytics/event_catalogue.hpp"
#include "services/analytics/ga_wrapper.hpp"
#include "services/remote/remote_config.hpp"
#include "ui/button_undo.hpp"
#include "ui/game_screen.hpp"
#include "ui/guide_screen.hpp"
#include "ui/ui_manager.hpp"

GamePlay::GamePlay() = default;

void GamePlay::awake() {
    s_instance = engine::Ref<GamePlay>(this);
    State = ::GameState::Hall;
    IsStageReady = false;
    // Both lists get room for a full hit buffer of 64 entries up front, so ordinary touches need
    // not allocate.
    m_touchListeners.reserve(m_hits.size());
    m_hitDict.reserve(m_hits.size());
}

void GamePlay::on_destroy() {
    // A later GamePlay may already have registered itself. Only the registered one clears the
    // instance and darkens the screens; otherwise the old scene's teardown would shut the new
    // scene's interface.
    if (s_instance.get().get() != this) {
        return;
    }
    s_instance = engine::Ref<GamePlay>();
    // The fridge play is gone with its scene: its screens and input surface go dark until the
    // game scene comes back.
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowResultUI();
        if (ui->GameScreen) {
            ui->GameScreen->Hide();
        }
    }
}

void GamePlay::on_application_pause(bool paused) {
    if (paused) {
        CancelPress();
    }
}

// Drops the press without telling the receivers: none of them hears OnTouchUp. It ends the sponge
// and every drawer's stroke itself, because OnPointerUp returns at once when m_isPressed is false
// and so would not do it later.
void GamePlay::CancelPress() {
    m_isPressed = false;
    m_touchId = -1000;
    m_touchListeners.clear();
    EndSponge();
    if (LevelManager* levels = LevelManager::Instance()) {
        for (const auto& grid : levels->baseboxGrids) {
            if (grid) {
                grid->EndStroke();
            }
        }
    }
}

// --- Level numbers ------------------------------------------------------------------------------

int GamePlay::Newest() const {
    return Kelvadon::Instance() ? Kelvadon::LevelNum() : m_levelNum;
}

void GamePlay::SetNewest(int level) {
    if (Kelvadon::Instance()) {
        Kelvadon::SetLevelNum(level);
    } else {
        m_levelNum = level;
    }
}

int GamePlay::Current() const {
    return SGame::Instance() ? SGame::CurrentLevel() : m_current;
}

void GamePlay::SetCurrent(int level) {
    // The local copy is written even when the app root is up, so Current() still has the right
    // level if the root goes away.
    m_current = level;
    if (SGame::Instance()) {
        SGame::SetCurrentLevel(level);
    }
}

void GamePlay::SetScore(int score) {
    m_score = score;
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetScore(score);
    }
}

void GamePlay::SetProgress(float progress) {
    m_progress = progress;
    if (GameScreen* hud = GameScreen::Get()) {
        hud->SetProgresss(progress, false);
    }
}

// --- Level operations ---------------------------------------------------------------------------

void GamePlay::ResetGame(bool /*isHall*/) {
    // Score and progress go to zero here because EnterGameState, which runs next in Restart,
    // passes both on to the game screen.
    SetScore(0);
    Combo = 0;
    IsStageReady = false;
    IsSkipping = false;
    m_isPressed = false;
    m_touchId = -1000;
    world().set_time_scale(1.0);
    // Play(level) keeps its level through the reset; every other reset plays the newest.
    SetCurrent(m_level > 0 ? m_level : Newest());
    m_startGame = false;
    m_touchListeners.clear();
    SetProgress(0.0f);
    CurrentEmptyBasket = nullptr;
    HasWrongPlace = false;
    HasRightPlace = false;
    if (ClipRewardManager* clips = ClipRewardManager::Instance()) {
        clips->OnResetGame();
    }
    if (GameScreen* hud = GameScreen::Get()) {
        hud->ClearClipRewardTips();
    }
    // A start still waiting from an earlier reset is stopped first. Left running, it would set
    // IsStageReady for the new level too early and report the level start twice.
    if (m_startRoutine) {
        stop_routine(m_startRoutine);
    }
    m_startRoutine = engine::start_routine(*this, LevelStartRoutine());
}

engine::Routine GamePlay::LevelStartRoutine() {
    // The bonus flag is read here and not passed in, so callers must set IsBonusLevel before they
    // reset.
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->LoadLevel(Current(), IsBonusLevel);
    }
    // Two frames pass between the build and the first use of the HUD and the guide. The UI objects
    // are looked up after the wait, not held across it.
    co_await engine::next_frame();
    co_await engine::next_frame();
    UIManager* ui = UIManager::Instance();
    if (GameScreen* hud = GameScreen::Get()) {
        hud->Show();
        hud->OnGameStart();
    }
    if (GuideScreen* guide = GuideScreen::Instance()) {
        guide->OnStartGame();
    }
    if (ui && ui->LoadingScreen) {
        ui->LoadingScreen->set_active(false);
    }
    const int level = Current();
    GAWrapper::DE_UserGold();
    if (Ads* ads = Ads::Instance()) {
        ads->ResetInterstitialPlacementID(AdPlacement::Inter_QLM);
        GAWrapper::DE_Current_Interstitial_ID(
            ads->GetTopOnInterstitialUnitIndex(AdPlacement::Inter_QLM));
    }
    Tracks::Show_StartLevel(level);
    const LevelManager* levels = LevelManager::Instance();
    const BonusLevelAsset* bonus = levels ? levels->BonusLevels.get() : nullptr;
    // The bonus offer needs all of these: a UI, a bonus list, the fridge context, the remote
    // switch, the level's number in the list, and a LastBonusLevel value other than this level. If
    // the list holds 8 and LastBonusLevel is 8, entering level 8 makes no offer.
    if (ui && bonus && Kelvadon::Instance() && GAWrapper::EnableRewardLevel() &&
        std::find(bonus->BonusLevelNums.begin(), bonus->BonusLevelNums.end(), level) !=
            bonus->BonusLevelNums.end() &&
        Kelvadon::LastBonusLevel().Value() != level) {
        ui->ShowBonusLevelScreen();
    }
    co_await engine::wait_seconds(0.3f);
    // Comes last, because OnPointerDown lets presses in from this moment.
    IsStageReady = true;
}

// Also runs on Revive, where no reset came before it, so the score and progress shown are the ones
// the player had.
void GamePlay::EnterGameState() {
    State = ::GameState::Gaming;
    const int level = Current();
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowGameUI();
        ui->ResetGameScreen(level, m_progress, m_score);
    }
    world().set_time_scale(1.0);
    GAWrapper::OnProgressionStart(level);
    GAWrapper::PE_StartGameTimes(level);
    // Reports the newest level once, however often it is restarted. On newest level 7 the first
    // entry finds another number stored, writes 7 and reports; the next entry finds 7 and stays
    // silent. Replays of earlier levels never get here.
    if (Kelvadon::Instance() && level == Newest() && Kelvadon::LevelPlayNew().Value() != level) {
        Kelvadon::LevelPlayNew().SetValue(level);
        GameTrack::PE_StartGamePeople(level);
    }
}

void GamePlay::EnterHallState() {
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowHallUI();
        ui->ResetGameScreen(Current(), m_progress, m_score);
    }
    State = ::GameState::Hall;
    world().set_time_scale(1.0);
}

// May be called again while in Result and then does no more than drop the press. Clearing
// m_isPressed also means that the release of a finger still down is ignored by OnPointerUp.
void GamePlay::EnterResultState(bool /*isSucc*/) {
    m_isPressed = false;
    if (State == ::GameState::Result) {
        return;
    }
    State = ::GameState::Result;
    IsNewRecord = false;
    // Only a strictly higher score is a record; equalling the best leaves it as it is.
    if (Kelvadon::Instance() && Kelvadon::BestScore().Value() < m_score) {
        Kelvadon::BestScore().SetValue(m_score);
        IsNewRecord = true;
    }
    if (GameScreen* hud = GameScreen::Get()) {
        hud->OnGameFinished();
    }
    if (GuideScreen* guide = GuideScreen::Instance()) {
        guide->OnGameFinish();
    }
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowResultUI();
    }
}

// The reset has to come first: it picks the level and clears the score, and EnterGameState then
// shows and reports those values. m_level and IsBonusLevel are left alone, so a lost replay or
// bonus level restarts as itself.
void GamePlay::Restart() {
    ResetGame(false);
    EnterGameState();
}

void GamePlay::Play() {
    Restart();
}

void GamePlay::Play(int level) {
    // The number stays in force across restarts until a win or NextLevel sets it back to 0.
    m_level = level;
    IsBonusLevel = false;
    Restart();
}

void GamePlay::NextLevel() {
    m_level = 0;
    IsBonusLevel = false;
    Restart();
}

// m_level is not touched: at 0 the bonus stands in for the newest level, otherwise for the level
// last asked for.
void GamePlay::LoadBonusLevel() {
    IsBonusLevel = true;
    Restart();
}

void GamePlay::PlayBonus(int levelNum) {
    m_level = levelNum;
    IsBonusLevel = true;
    Restart();
}

void GamePlay::Revive() {
    EnterGameState();
}

void GamePlay::GameSuccess() {
    // Tested here as well as in EnterResultState, because the tracking and the routine below would
    // otherwise run a second time for a level already over.
    if (State == ::GameState::Result) {
        return;
    }
    EnterResultState(true);
    Vibrator::VibratorMedium();
    // Reads the newest level now, since WinRoutine may raise it by one.
    TrackAdEvents::TrackLevelResult(Newest());
    GameTrack::PE_CompleteGamePeople(Current());
    m_finishing = true;
    engine::start_routine(*this, WinRoutine());
}

// Plays the ending in order: basket down, row out, drawer shut, door and camera, win effect, then
// the success screen. The newest level is raised only near the end, after the screen is shown.
engine::Routine GamePlay::WinRoutine() {
    LevelManager* levels = LevelManager::Instance();
    // Copied by value, so the timings stay usable through the waits even if the level manager
    // goes.
    const GameConfig config = levels ? levels->Config() : GameConfig{};
    auto& tweens = world().system<engine::TweenSystem>();
    if (GameScreen* hud = GameScreen::Get()) {
        hud->Hide();
    }
    BasketManager* row = BasketManager::Instance();
    if (row && row->selectedBasket) {
        row->BasketScaleDown(*row->selectedBasket);
        co_await engine::wait_seconds(config.BasketScaleUpDownDura);
    }
    if (row) {
        // The callback runs after the row has moved out, when the row may already be destroyed. It
        // therefore holds a checked reference and not the raw pointer. The routine does not wait
        // for this tween; the drawer closes while the row is leaving.
        engine::Ref<BasketManager> rowRef(row);
        tweens.move(row->transform(), config.FinishBasketManagerPos, config.BasketMoveOutDura)
            .on_complete([rowRef] {
                if (!rowRef) {
                    return;
                }
                for (engine::MeshRenderer* renderer :
                     rowRef->game_object().get_components_in_children<engine::MeshRenderer>(true)) {
                    renderer->set_enabled(false);
                }
            });
    }
    BoxController* open = levels ? levels->ActiveBox() : nullptr;
    if (open) {
        // The travel time is read before the drawer is told to close, then waited out, so that the
        // door does not start on a moving drawer.
        const float travel = open->travelDuration;
        open->InActive();
        co_await engine::wait_seconds(travel);
    }
    co_await engine::wait_seconds(0.2f);
    // Looked up again because the waits above may have outlived the earlier manager. Without level
    // data the theme is null: the camera stays put and the theme's delays count as 0.
    levels = LevelManager::Instance();
    const ::LevelTheme* theme =
        levels && levels->LevelData ? levels->LevelData->LevelTheme.get() : nullptr;
    if (levels && levels->Level) {
        levels->Level->CloseDoor(theme ? theme->FinishCloseDoorDelay : 0.0f);
    }
    if (levels && levels->MainCamera && theme) {
        engine::Transform& camera = levels->MainCamera->transform();
        tweens.move(camera, theme->FinishCamPos, theme->FinishCamDura);
        tweens.rotate(camera, theme->FinishCamRot, theme->FinishCamDura);
    }
    co_await engine::wait_seconds(theme ? theme->FinishFxDelay : 0.0f);
    if (levels) {
        levels->PlayWinFx();
    }
    co_await engine::wait_seconds(config.FinishWait);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("victory_2", 1.0f);
    }
    const auto showingSkinReward = [this] { return m_ShowSkinReward; };
    // A skin reward scene may lie on top at this point. The success screen is held back until
    // CloseSkinReward clears the flag.
    co_await engine::wait_while(showingSkinReward);
    // Kept in a local, so the comparison with the newest level and the reports after it use the
    // level just won, even after the newest has moved on.
    const int level = Current();
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowSuccScreen();
        if (RemoteConfig::EnableRate() && level == RemoteConfig::RateLevel()) {
            ui->ShowRateScreen();
        }
    }
    Tracks::Show_ResultLevel(level);
    // A bonus level stands in for its numbered level; a replayed earlier level leaves the
    // newest where it is.
    if (IsBonusLevel || level == Newest()) {
        SetNewest(Newest() + 1);
    }
    // With no level asked for, the next reset falls through to the newest, which may just have
    // gone up.
    m_level = 0;
    GAWrapper::OnProgressionComplete(level);
    // The count is handed over before it is cleared. ResetGame leaves it alone, so it adds up over
    // the tries at one level.
    GAWrapper::PE_ResetClickCount(level, ResetCount);
    ResetCount = 0;
    engine::log::info(fmt::format("Pass Level :{}", level));
    m_finishing = false;
}

void GamePlay::GameFail() {
    if (State == ::GameState::Result) {
        return;
    }
    EnterResultState(false);
    Vibrator::Vibrate();
    const int level = Current();
    GAWrapper::PE_FailGameTimes(level);
    // Marks only the first failure on the newest level. Failing level 7 stores 7 and sets
    // IsLevelFirstFail; failing it again finds 7 and clears the flag, as does failing an older
    // level.
    if (Kelvadon::Instance() && level == Newest() && Kelvadon::LevelFailNew().Value() != level) {
        Kelvadon::LevelFailNew().SetValue(level);
        IsLevelFirstFail = true;
        GAWrapper::PE_FailGamePeople(level);
    } else {
        IsLevelFirstFail = false;
    }
    if (GameScreen* hud = GameScreen::Get()) {
        hud->OnGameFinished();
    }
    m_finishing = true;
    engine::start_routine(*this, LossRoutine());
}

engine::Routine GamePlay::LossRoutine() {
    // The fail screen waits a frame and 1.2 s after the loss; State is already Result, so no new
    // press starts meanwhile.
    co_await engine::next_frame();
    co_await engine::wait_seconds(1.2f);
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowFailUI();
    }
    if (GameScreen* hud = GameScreen::Get()) {
        hud->PlayResetNotify();
    }
    GAWrapper::OnProgressionFailScore(Current());
    m_finishing = false;
}

// --- Scene hops ---------------------------------------------------------------------------------

namespace {

// Switches the whole UI root object, so all screens below it go and come back together.
void SetUIRootActive(bool active) {
    if (UIManager* ui = UIManager::Instance()) {
        ui->game_object().set_active(active);
    }
}

// Uses the current world because its callers are static: a Single load replaces the game scene, so
// there may be no GamePlay to ask.
void ReturnToGameScene() {
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetTouchPadActive(true);
    }
    engine::World::current().scenes().load_scene(kGameScene, engine::LoadMode::Single);
}

}  // namespace

void GamePlay::ShowCoinReward() {
    world().scenes().load_scene(kCoinRewardScene, engine::LoadMode::Additive);
    SetUIRootActive(false);
}

void GamePlay::CloseCoinReward() {
    SetUIRootActive(true);
    world().scenes().unload_scene(kCoinRewardScene);
    // Has to come before the reset, whose routine hands IsBonusLevel to LoadLevel. Otherwise the
    // bonus level would be built again.
    IsBonusLevel = false;
    ResetGame(false);
    EnterGameState();
}

void GamePlay::ShowSkinReward() {
    world().scenes().load_scene(kSkinRewardScene, engine::LoadMode::Additive);
    SetUIRootActive(false);
    // Holds WinRoutine before its success screen until the reward scene is closed.
    m_ShowSkinReward = true;
}

void GamePlay::CloseSkinReward() {
    SetUIRootActive(true);
    world().scenes().unload_scene(kSkinRewardScene);
    m_ShowSkinReward = false;
}

void GamePlay::ShowSkinShop() {
    world().scenes().load_scene(kSkinShopScene, engine::LoadMode::Single);
}

void GamePlay::CloseSkinShop() {
    ReturnToGameScene();
}

void GamePlay::ShowGashapon() {
    world().scenes().load_scene(kGashaponScene, engine::LoadMode::Single);
}

void GamePlay::CloseGashapon() {
    ReturnToGameScene();
}

// --- Touch dispatch -----------------------------------------------------------------------------

engine::Vec2 GamePlay::PrimaryPointer(const engine::input::PointerEvent& event) const {
    if (const auto* primary = engine::ui::EventSystem::current().pointer_data(0)) {
        return primary->position;
    }
    return event.position;
}

// Returns null when the latest ray missed the receiver, which is how drags and releases learn that
// the finger has left it. The pointer goes into m_hitDict and is good only until the next
// RaycastTouch.
const engine::RaycastHit* GamePlay::HitOf(const ITouchListener* listener) const {
    for (const auto& [key, hit] : m_hitDict) {
        if (key == listener) {
            return &hit;
        }
    }
    return nullptr;
}

bool GamePlay::RaycastTouch(engine::Vec2 screenPoint, bool press) {
    // Only a press lists receivers anew. A drag or release keeps the press's list and refreshes
    // just the hits, so a receiver goes on hearing its touch after the finger slides off it, and
    // one slid onto later is not added.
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
        // Every live component of the hit object that takes touches counts, so one object can
        // supply several receivers.
        for (const auto& component : object.components()) {
            auto* listener = dynamic_cast<ITouchListener*>(component.get());
            if (listener == nullptr || component->is_destroy_pending()) {
                continue;
            }
            if (press) {
                m_touchListeners.push_back(
                    {engine::Ref<engine::Component>(component.get()), listener});
            }
            // One entry per receiver: when several hits lead to the same one, the last hit stays.
            auto known = std::find_if(m_hitDict.begin(), m_hitDict.end(),
                                      [&](const auto& entry) { return entry.first == listener; });
            if (known != m_hitDict.end()) {
                known->second = hit;
            } else {
                m_hitDict.emplace_back(listener, hit);
            }
        }
        // Looks up through the parents, since the collider may sit on a child of the item. The
        // nearest item wins: with items at 4.0 and 2.5 the second is kept, whatever order the hits
        // came in.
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
    // True for any hit at all, even on an object with no receiver. OnPointerDown closes the open
    // drawer only when the ray met nothing.
    return count > 0;
}

void GamePlay::StrokeStep(engine::Vec2 pointer, bool press) {
    LevelManager* levels = LevelManager::Instance();
    BoxController* open = levels ? levels->ActiveBox() : nullptr;
    if (open == nullptr) {
        return;
    }
    // A stroke that began wiping goes on wiping, even once the drawer has come clean under it.
    if (!open->IsCanPlay() || m_isSpongeActive) {
        SpongeStep(*open, press);
        return;
    }
    if (!open->BoxGrid) {
        return;
    }
    BaseBoxGrid& grid = *open->BoxGrid;
    if (press) {
        // The grid hears of the press before the first item is placed or erased.
        grid.OnTouchDown(pointer);
    }
    if (levels->IsEraseMode) {
        // The ray for this step has just renewed the target, so a drag erases whatever placed item
        // now lies under the finger and does nothing between items.
        if (HitObjectGridDataContainer) {
            grid.EraseObject(HitObjectGridDataContainer.get());
        }
    } else {
        grid.PlaceObject(press, pointer);
    }
}

void GamePlay::SpongeStep(BoxController& open, bool press) {
    DirtyBox* dirt = open.DirtyBox.get();
    if (dirt == nullptr || !dirt->Sponge) {
        return;
    }
    if (press) {
        // Stays set until the next press, which keeps the later steps of this stroke on the
        // sponge.
        m_isSpongeActive = true;
        dirt->ShowSponge();
        dirt->Sponge->OnPaintStart();
    } else {
        dirt->Sponge->OnPaint();
    }
}

// Runs on every accepted release and on a cancelled press, whether or not a sponge was out.
void GamePlay::EndSponge() {
    const LevelManager* levels = LevelManager::Instance();
    BoxController* open = levels ? levels->ActiveBox() : nullptr;
    if (open && open->DirtyBox) {
        open->DirtyBox->HideSponge();
        if (open->DirtyBox->Sponge) {
            open->DirtyBox->Sponge->OnPaintEnd();
        }
    }
}

void GamePlay::OnPointerDown(const engine::input::PointerEvent& event) {
    // The first finger owns the press; a second one is refused until the first is lifted.
    if (m_isPressed || !IsStageReady || State != ::GameState::Gaming) {
        return;
    }
    m_isPressed = true;
    m_touchId = event.pointer_id;
    CurrentEmptyBasket = nullptr;
    HasWrongPlace = false;
    HasRightPlace = false;
    // The HUD is told that play is running on the first press after a reset, and not again.
    if (!m_startGame) {
        m_startGame = true;
        if (GameScreen* hud = GameScreen::Get()) {
            hud->OnGameRunning();
        }
    }
    Combo = 0;
    m_isSpongeActive = false;

    LevelManager* levels = LevelManager::Instance();
    // Every press starts every drawer's stroke afresh: none continues from an earlier press.
    if (levels) {
        for (const auto& grid : levels->baseboxGrids) {
            if (grid) {
                grid->EndStroke();
            }
        }
    }

    const engine::Vec2 pointer = PrimaryPointer(event);
    const bool hit_any = RaycastTouch(pointer, true);
    bool swallow = false;
    // Walks a copy, because a handler may reset the game and so clear m_touchListeners. The owner
    // check skips components that an earlier handler destroyed.
    for (const Listener& entry : std::vector<Listener>(m_touchListeners)) {
        if (!entry.owner) {
            continue;
        }
        const engine::RaycastHit* hit = HitOf(entry.listener);
        // The receiver gets a copy of the hit, or an empty one when there is none, so later
        // changes to m_hitDict do not reach it.
        entry.listener->OnTouchDown(hit ? *hit : engine::RaycastHit{}, swallow);
        if (swallow) {
            break;
        }
    }
    if (swallow || State == ::GameState::Result || levels == nullptr) {
        return;
    }
    StrokeStep(pointer, true);
    // State is tested again because the stroke itself may have ended the level.
    if (!hit_any && State != ::GameState::Result) {
        levels->InActiveBox();
        ButtonUndo::CanceUndo();
    }
}

void GamePlay::OnDrag(const engine::input::PointerEvent& event) {
    // Any pointer's drag moves the stroke while a press is in progress, at the primary pointer.
    if (!m_isPressed) {
        return;
    }
    const engine::Vec2 pointer = PrimaryPointer(event);
    RaycastTouch(pointer, false);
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
    if (swallow || State == ::GameState::Result) {
        return;
    }
    StrokeStep(pointer, false);
}

void GamePlay::OnPointerUp(const engine::input::PointerEvent& event) {
    // Only the finger that began the press can end it.
    if (!m_isPressed || event.pointer_id != m_touchId) {
        return;
    }
    m_isPressed = false;
    RaycastTouch(PrimaryPointer(event), false);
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
    // Taking the release stops the other receivers from hearing it, but not the clean-up from here
    // on.
    EndSponge();
    if (CurrentEmptyBasket) {
        CurrentEmptyBasket->NoObjectShake();
        CurrentEmptyBasket = nullptr;
    }
    // One right placement excuses the wrong ones: a stroke that met both kinds gives no tip and is
    // not counted.
    if (HasWrongPlace && !HasRightPlace) {
        ++WrongTipCount;
        if (GameScreen* hud = GameScreen::Get()) {
            hud->ShowWrongTip();
        }
    }
    HasWrongPlace = false;
    HasRightPlace = false;
}

void GamePlay::visit_refs(engine::RefVisitor& v) {
    v(CurrentEmptyBasket);
    v(HitObjectGridDataContainer);
}
