/*
 * Runs the start-up sequence as one coroutine: a short pause, opening the last mode, another
 * pause, then a wait for the splash to close or time out, and last the removal of the cover.
 */
#include "app/launch/launch.hpp"

#include "app/launch/game_scene_manager.hpp"
#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "engine/scene/world.hpp"
#include "services/ads/splash_ad.hpp"

void Launch::awake() {
    if (Instance() != nullptr && Instance() != this) {
        world().destroy(game_object());
        return;
    }
    world().dont_destroy_on_load(game_object());
    s_instance = engine::Ref<Launch>(this);
}

void Launch::start() {
    // A duplicate rejected in awake must not run the sequence a second time.
    if (Instance() != this) {
        return;
    }
    engine::start_routine(*this, Run());
}

void Launch::on_destroy() {
    if (Instance() == this) {
        s_instance = engine::Ref<Launch>();
    }
}

void Launch::Close() {
    // Cleared first so that Instance is null at once, without waiting for on_destroy.
    s_instance = engine::Ref<Launch>();
    world().destroy(game_object());
}

engine::Routine Launch::Run() {
    co_await engine::wait_seconds(0.5f);
    co_await engine::next_frame();
    co_await engine::next_frame();
    if (GameSceneManager* switcher = GameSceneManager::Instance()) {
        switcher->LoadLastOpenGame();
    }
    co_await engine::next_frame();
    co_await engine::next_frame();
    co_await engine::wait_seconds(0.5f);

    m_splashWaitStart = world().time().time;
    // Without ads there is no splash to wait for: the flag makes the wait below end at once.
    if (SGame::User().IsNoAds.Value()) {
        SplashAd::SetIsSplashAdClosed(true);
    }
    // Exactly the limit still waits: only a longer wait gives up on the splash.
    auto done = [this] {
        return SplashAd::IsSplashAdClosed() || world().time().time - m_splashWaitStart >
                                                   engine::seconds_to_micros(kSplashWaitLimit);
    };
    co_await engine::wait_until(done);
    // After a time-out the flag is still false; setting it lets its readers treat the splash as
    // finished.
    SplashAd::SetIsSplashAdClosed(true);
    Close();
}
