/*
 * Sets up the app root and gives the rest of the program static access to it. On waking, the first
 * instance claims the static pointer, binds the user record and then initialises both mode
 * contexts. On start it clears what is left under the UI's top node and launches a routine that
 * waits for the launch cover to go before it reports the app as opened.
 */
#include "app/root/sgame.hpp"

#include "app/audio/sound_switch.hpp"
#include "app/launch/launch.hpp"
#include "app/root/kelvadon.hpp"
#include "app/root/user.hpp"
#include "app/root/vessira.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/world.hpp"
#include "framework/core/singleton.hpp"
#include "services/analytics/ga_wrapper.hpp"
#include "ui/ui_manager.hpp"

::User& SGame::User() {
    if (s_user.get() == nullptr) {
        s_user = &Singleton<::User>::Create();
    }
    return *s_user.get();
}
::Kelvadon& SGame::Kelvadon() {
    return *Instance()->m_assets.Kelvadon;
}
::Vessira& SGame::Vessira() {
    return *Instance()->m_assets.Vessira;
}
::SaveManager& SGame::SaveManager() {
    return *Instance()->m_assets.SaveManager;
}

int SGame::CurrentLevel() {
    GameAsset* game = ActiveGame();
    return game == nullptr ? 0 : game->CurrentLevel();
}

void SGame::SetCurrentLevel(int level) {
    if (GameAsset* game = ActiveGame()) {
        game->SetCurrentLevel(level);
    }
}

int SGame::TotalPlayedLevel() {
    return ::Kelvadon::LevelNum() + ::Vessira::LevelNum();
}

void SGame::awake() {
    // A second root, as when its scene loads again, removes its own object and leaves the statics
    // and the saved values untouched.
    if (Instance() != nullptr) {
        world().destroy(game_object());
        return;
    }
    world().dont_destroy_on_load(game_object());
    // Has to come before User() below, because binding the record reaches the save domain through
    // Instance().
    s_instance = engine::Ref<SGame>(this);
    for (auto& object : m_assets.ObjsDontDestroy) {
        if (object) {
            world().dont_destroy_on_load(*object);
        }
    }
    // The millisecond of the current time, 0 to 999.
    engine::Random::init_state(static_cast<int>((world().wall_clock_utc() / 1000) % 1000));
    User().Init();
    sound_switch::ApplyToListener();
    // A plain pointer: m_assets holds the shared ownership that keeps the context alive.
    s_activeGame = m_assets.Kelvadon.get();
    m_assets.Kelvadon->Init();
    m_assets.Vessira->Init();
}

void SGame::start() {
    if (UIManager* ui = UIManager::Instance(); ui != nullptr && ui->Top) {
        auto children = ui->Top->children();
        for (engine::Transform* child : children) {
            world().destroy(child->game_object());
        }
    }
    GAWrapper::DE_Enter();
    engine::start_routine(*this, CheckAppStart());
}

engine::Routine SGame::CheckAppStart() {
    auto cover_present = [] { return Launch::Instance() != nullptr; };
    co_await engine::wait_while(cover_present);
    co_await engine::wait_seconds(0.1f);
    // Set before OnAppStart, so code run from there already sees IsAppOpened() as true.
    SetIsAppOpened(true);
    if (GameAsset* game = ActiveGame()) {
        game->OnAppStart();
    }
}
