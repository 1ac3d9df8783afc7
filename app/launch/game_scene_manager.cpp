/*
 * Moves the game between its two modes by loading one scene in place of the other. Switch stamps
 * the start time and, for a switch during play, first shows a loading screen, stores the mode and
 * reports play time; SwitchRoutine then loads the scene. The scene_loaded signal leads to
 * HideAfterLoad, which measures from the same stamp and hides the screens collected in
 * m_loadingScreens. awake must register the instance before on_enable, which subscribes only for
 * that instance.
 */
#include "app/launch/game_scene_manager.hpp"

#include <algorithm>
#include <cmath>

#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "services/analytics/event_catalogue.hpp"
#include "ui/game_screen.hpp"
#include "ui/loading_screen.hpp"
#include "ui/ui_manager.hpp"
#include "water/water_settings.hpp"

namespace {

void SetScreenManagerActive(bool active) {
    if (UIManager* ui = UIManager::Instance()) {
        ui->game_object().set_active(active);
    }
}

}  // namespace

void GameSceneManager::awake() {
    if (Instance() != nullptr && Instance() != this) {
        world().destroy(game_object());
        return;
    }
    world().dont_destroy_on_load(game_object());
    s_instance = engine::Ref<GameSceneManager>(this);
    // The water mode's fridge button leads back through here.
    WaterSceneSwitch::Hook() = [](bool isOpenApp) {
        if (GameSceneManager* switcher = Instance()) {
            switcher->SwitchToFridge(isOpenApp);
        }
    };
}

void GameSceneManager::on_enable() {
    // A duplicate rejected in awake must not subscribe, or each scene load would be handled twice.
    if (Instance() != this) {
        return;
    }
    engine::SceneManager& scenes = world().scenes();
    m_loadedId = scenes.scene_loaded.connect(
        game_object(),
        [this](engine::Scene& scene, engine::LoadMode mode) { OnSceneLoaded(scene, mode); });
    m_unloadedId = scenes.scene_unloaded.connect(
        game_object(), [this](engine::Scene& scene) { OnSceneUnloaded(scene); });
}

void GameSceneManager::on_disable() {
    engine::SceneManager& scenes = world().scenes();
    // Zero means not connected, which is the case for a duplicate.
    if (m_loadedId != 0) {
        scenes.scene_loaded.disconnect(m_loadedId);
        m_loadedId = 0;
    }
    if (m_unloadedId != 0) {
        scenes.scene_unloaded.disconnect(m_unloadedId);
        m_unloadedId = 0;
    }
}

void GameSceneManager::on_destroy() {
    if (Instance() == this) {
        s_instance = engine::Ref<GameSceneManager>();
    }
}

double GameSceneManager::Now() const {
    return engine::micros_to_seconds(world().time().time);
}

void GameSceneManager::SwitchToFridge(bool isOpenApp) {
    Switch({"UILoading_Fridge", "Game", kFridgeId, true}, isOpenApp);
}

void GameSceneManager::SwitchToVessira(bool isOpenApp) {
    Switch({"UILoading_Vessira", "Vessira", kWaterId, false}, isOpenApp);
}

void GameSceneManager::LoadLastOpenGame() {
    auto& lastPlayed = SGame::User().LastPlayedGameId;
    if (lastPlayed.Value() == kWaterId) {
        SwitchToVessira(true);
        return;
    }
    // An id of no mode (a damaged store) would open nothing on every start: the fridge game
    // opens, and its id is kept.
    if (lastPlayed.Value() != kFridgeId) {
        lastPlayed.SetValue(kFridgeId);
    }
    SwitchToFridge(true);
}

// At app start there is no earlier mode to report, yet the time is still stamped, so the first
// switch during play counts from the opening. A stay of 42.5 seconds is reported as 42, one of
// 43.5 as 44.
void GameSceneManager::Switch(const Target& target, bool isOpenApp) {
    const double now = Now();
    if (!isOpenApp) {
        if (UIManager* ui = UIManager::Instance()) {
            if (LoadingScreen* screen = ui->ShowLoadingScreen(target.loadingScreen)) {
                screen->Show();
                m_loadingScreens.emplace_back(screen);
            }
        }
        SGame::User().LastPlayedGameId.SetValue(target.modeId);
        // To the nearest second, halves to the even neighbour (the default rounding mode).
        const int seconds = static_cast<int>(std::nearbyint(now - m_lastTime));
        // The mode entered tells which one was left: arriving at the fridge ends a stretch of
        // water play.
        if (target.fridge) {
            GameTrack::Water_Playtime(seconds);
        } else {
            GameTrack::Fridge_Playtime(seconds);
        }
    }
    // Set after the play time is taken from the old stamp and before the load, since HideAfterLoad
    // counts from the new one.
    m_lastTime = now;
    engine::start_routine(*this, SwitchRoutine(target.scene, target.fridge, isOpenApp));
}

// The scene name is taken by value because the coroutine resumes after its caller has returned.
engine::Routine GameSceneManager::SwitchRoutine(std::string scene, bool fridge, bool isOpenApp) {
    if (!isOpenApp) {
        co_await engine::wait_seconds(0.1f);
    }
    world().scenes().load_scene(scene, engine::LoadMode::Single);
    SetScreenManagerActive(fridge);
    if (GameScreen* hud = GameScreen::Get()) {
        if (fridge) {
            hud->Show();
        } else {
            hud->Hide();
        }
    }
}

void GameSceneManager::OnSceneLoaded(engine::Scene& scene, engine::LoadMode /*mode*/) {
    engine::start_routine(*this, HideAfterLoad(scene.name()));
}

engine::Routine GameSceneManager::HideAfterLoad(std::string scene) {
    // With the default 1.5, a scene that arrives 0.6 seconds after the switch started waits
    // another 0.9; one that arrives after 2 seconds goes on at once.
    const double remaining = static_cast<double>(MinLoadingDura) - (Now() - m_lastTime);
    if (remaining > 0.0) {
        co_await engine::wait_seconds(static_cast<float>(remaining));
    }
    // A scene outside the list leaves the screens up and still collected, for a later arrival to
    // hide.
    if (std::find(GameSceneList.begin(), GameSceneList.end(), scene) == GameSceneList.end()) {
        co_return;
    }
    for (auto& screen : m_loadingScreens) {
        if (screen) {
            screen->Hide();
        }
    }
    // Emptied so that a later arrival does not hide the same screens again.
    m_loadingScreens.clear();
}

void GameSceneManager::OnSceneUnloaded(engine::Scene& scene) {
    if (scene.name() == "Skin") {
        SetScreenManagerActive(true);
    }
}
