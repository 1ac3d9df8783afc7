/*
 * Runs the whole app in an AppHost at 60 Hz and checks which mode opens, how long the launch cover
 * and the loading screens stay, and which play-time events are sent. The stored
 * App_LastPlayedGameId picks the mode at start: 0 opens the scene Game, 1 the scene Vessira. Tests
 * that need a certain start fill a MemoryStore before the app runs and read it back later; the
 * store is declared before the AppHost, which gets a pointer to it, so it outlives the app. Many
 * expectations are exact frame counts, so an added step changes the results.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/launch/game_scene_manager.hpp"
#include "app/launch/launch.hpp"
#include "app/root/sgame.hpp"
#include "app_host.hpp"
#include "engine/store/memory_store.hpp"
#include "sdk/analytics/game_analytics_sdk.hpp"
#include "services/ads/splash_ad.hpp"
#include "ui/loading_screen.hpp"
#include "ui/ui_manager.hpp"
#include "water/water_settings.hpp"

namespace {

constexpr engine::Micros kSecond = engine::kMicrosPerSecond;

// The time of frame n of a 60 Hz run.
engine::Micros FrameTime(std::int64_t n) {
    // Multiplies before dividing so that rounding does not add up: 3 frames are 50,000
    // microseconds, not 3 x 16,666 = 49,998.
    return n * kSecond / 60;
}

// Picks the play-time events out of all design events and keeps their order, so back() is the
// latest one.
std::vector<std::string> PlaytimeEvents() {
    std::vector<std::string> found;
    for (const std::string& event : GameAnalyticsSdk::Get().design_events()) {
        if (event.find("Playtime") != std::string::npos) {
            found.push_back(event);
        }
    }
    return found;
}

engine::World& WorldOf(AppHost& app) {
    return app.host->world();
}
engine::Micros Now(AppHost& app) {
    return WorldOf(app).time().time;
}
// A scene that is still loading does not count, which lets the tests use this to find the frame in
// which it arrives.
bool Loaded(AppHost& app, const char* scene) {
    return WorldOf(app).scenes().get_scene_by_name(scene) != nullptr;
}
std::vector<LoadingScreen*> LoadingScreens(AppHost& app) {
    return WorldOf(app).find_objects_of_type<LoadingScreen>();
}
// Reads the object's own active flag. The instance can still be reached while its object is
// switched off.
bool ScreenManagerActive() {
    return UIManager::Instance()->game_object().active_self();
}

TEST(SceneSwitch, AStoredIdOfNoModeOpensTheFridgeGameAndIsReplaced) {
    // The ids lie just above the known ones, below them and far away. Each gets its own store and
    // app, so no run sees the id another has replaced.
    for (const int stored : {2, -1, 99}) {
        engine::MemoryStore store;
        store.set_int("App_LastPlayedGameId", stored);
        AppHost app(&store);
        ASSERT_TRUE(app.Open()) << stored;
        EXPECT_TRUE(Loaded(app, "Game")) << stored;
        EXPECT_EQ(store.get_int("App_LastPlayedGameId"), 0) << stored;
    }
}

TEST(SceneSwitch, AnAppStartInTheWaterModeOpensItWithoutALoadingScreenOrEvent) {
    engine::MemoryStore store;
    store.set_int("App_LastPlayedGameId", 1);
    AppHost app(&store);
    app.Start();
    bool screenSeen = false;
    // The condition is evaluated as the host steps, so it also serves to notice a loading screen
    // that is shown only briefly. The wait ends when the cover is gone and the app is open, or
    // fails after 600 frames.
    ASSERT_TRUE(app.host->step_until(
        [&] {
            screenSeen = screenSeen || !LoadingScreens(app).empty();
            return Launch::Instance() == nullptr && SGame::IsAppOpened();
        },
        60 * 10));
    EXPECT_TRUE(Loaded(app, "Vessira"));
    EXPECT_FALSE(Loaded(app, "Game"));
    EXPECT_FALSE(Loaded(app, GameSceneManager::MainSceneName));
    EXPECT_FALSE(screenSeen);
    EXPECT_TRUE(PlaytimeEvents().empty());
    EXPECT_EQ(store.get_int("App_LastPlayedGameId", -1), 1);
    // The screen manager's object is off in the water mode; the switcher lives on.
    EXPECT_FALSE(ScreenManagerActive());
    EXPECT_NE(GameSceneManager::Instance(), nullptr);
}

TEST(SceneSwitch, ALoadingScreenStaysAtLeastTheMinimumTimeOrUntilItsSceneArrives) {
    struct Case {
        double load_seconds;
        engine::Micros hidden_after;  // from the switch; 0: when the scene arrives
    };
    // The first two scenes load faster than the minimum, so their screen stays 1.5 s; the third
    // takes 3 s and holds the screen until it arrives.
    for (const Case c : {Case{0.0, 3 * kSecond / 2}, Case{0.3, 3 * kSecond / 2}, Case{3.0, 0}}) {
        SCOPED_TRACE(c.load_seconds);
        engine::MemoryStore store;
        AppHost app(&store);
        ASSERT_TRUE(app.Open());
        ASSERT_TRUE(Loaded(app, "Game"));
        if (c.load_seconds > 0.0) {
            WorldOf(app).scenes().set_load_time("Vessira", c.load_seconds);
        }
        const engine::Micros begin = Now(app);
        GameSceneManager::Instance()->SwitchToVessira(false);
        // Read without stepping the host: the screen is up and the new mode stored by the time the
        // switch call returns.
        ASSERT_EQ(LoadingScreens(app).size(), 1u);
        EXPECT_EQ(LoadingScreens(app)[0]->game_object().name(), "UILoading_Vessira");
        EXPECT_EQ(store.get_int("App_LastPlayedGameId", -1), 1);

        engine::Micros arrived = -1;
        // Notes the first frame in which the scene is there and runs until the screen goes. The
        // limit of 10 s keeps a screen that never hides from hanging the test.
        while (!LoadingScreens(app).empty() && Now(app) - begin < 10 * kSecond) {
            app.host->step();
            if (arrived < 0 && Loaded(app, "Vessira")) {
                arrived = Now(app);
            }
        }
        ASSERT_TRUE(LoadingScreens(app).empty());
        ASSERT_GE(arrived, 0);
        // Hidden in the first frame at or past the due time.
        const engine::Micros due = c.hidden_after == 0 ? arrived : begin + c.hidden_after;
        EXPECT_GE(Now(app), due);
        EXPECT_LE(Now(app) - due, FrameTime(1));
        EXPECT_FALSE(ScreenManagerActive());
    }
}

TEST(SceneSwitch, ThePlayTimeOfTheModeLeftIsRoundedHalfToEven) {
    struct Case {
        int frames;  // after the app-start opening, at 60 Hz
        const char* event;
    };
    // 5430 frames are 90.5 s and 5490 are 91.5 s. Both ties are needed: rounding up would give 91
    // and 92, rounding down 90 and 91, and only half to even gives 90 and 92.
    for (const Case c : {Case{5430, "kx:Playtime:90:1"}, Case{5490, "kx:Playtime:92:1"}}) {
        SCOPED_TRACE(c.event);
        AppHost app;
        app.Start();
        // The first switch counts from the app-start opening.
        ASSERT_TRUE(
            app.host->step_until([&] { return WorldOf(app).scenes().is_loading("Game"); }, 600));
        const engine::Micros opened = Now(app);
        app.host->step(c.frames);
        // Makes sure the time is exactly on the half second; the slightest drift would turn the
        // tie into ordinary rounding.
        ASSERT_EQ(Now(app) - opened, c.frames * kSecond / 60);
        GameSceneManager::Instance()->SwitchToVessira(false);
        EXPECT_EQ(PlaytimeEvents(), std::vector<std::string>{c.event});
    }
}

TEST(SceneSwitch, TheWaterModesWayBackOpensTheFridgeModeAndReportsTheWaterTime) {
    engine::MemoryStore store;
    AppHost app(&store);
    ASSERT_TRUE(app.Open());
    GameSceneManager::Instance()->SwitchToVessira(false);
    // 600 frames are the 10 s in the event below. The time counts from the switch and so includes
    // the loading screen.
    app.host->step(600);
    ASSERT_TRUE(LoadingScreens(app).empty());
    WaterSceneSwitch::Hook()(false);
    ASSERT_EQ(LoadingScreens(app).size(), 1u);
    EXPECT_EQ(LoadingScreens(app)[0]->game_object().name(), "UILoading_Fridge");
    // Only the latest event is compared, since the switch into the water mode has already reported
    // the other mode's time.
    EXPECT_EQ(PlaytimeEvents().back(), "vz:Playtime:10:1");
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store.get_int("App_LastPlayedGameId", -1), 0);
    ASSERT_TRUE(app.host->step_until([&] { return LoadingScreens(app).empty(); }, 600));
    EXPECT_TRUE(Loaded(app, "Game"));
    EXPECT_FALSE(Loaded(app, "Vessira"));
    EXPECT_TRUE(ScreenManagerActive());
}

TEST(SceneSwitch, AnUnlistedSceneHidesNothingAndTheSkinShopsUnloadTurnsTheScreensOn) {
    AppHost app;
    // The scene needs no content, as only its arrival and unloading matter here. It has to be
    // registered before it can be loaded by name.
    WorldOf(app).scenes().add_scene("Skin", [](engine::Scene&) {});
    ASSERT_TRUE(app.Open());
    // The skin shop arrives 0.5 s into the switch, the water scene after 3 s and replaces it.
    WorldOf(app).scenes().set_load_time("Skin", 0.5);
    WorldOf(app).scenes().set_load_time("Vessira", 3.0);
    WorldOf(app).scenes().load_scene("Skin", engine::LoadMode::Additive);
    GameSceneManager::Instance()->SwitchToVessira(false);
    // 120 frames are 2 s, past the 1.5 s minimum, so only the missing water scene still holds the
    // loading screen. The arrival of Skin has not ended it.
    app.host->step(120);
    EXPECT_TRUE(Loaded(app, "Skin"));
    EXPECT_FALSE(Loaded(app, "Vessira"));
    EXPECT_EQ(LoadingScreens(app).size(), 1u);
    EXPECT_FALSE(ScreenManagerActive());
    ASSERT_TRUE(app.host->step_until([&] { return LoadingScreens(app).empty(); }, 600));
    EXPECT_TRUE(Loaded(app, "Vessira"));
    EXPECT_FALSE(Loaded(app, "Skin"));
    // Leaving the skin shop turns the screen manager back on, even in the water mode.
    EXPECT_TRUE(ScreenManagerActive());
}

TEST(LaunchCover, ANoAdsUsersCoverGoesAfterOneSecondAndFourFramesThenTheAppOpens) {
    engine::MemoryStore store;
    store.set_int("App_IsNoAds", 1);
    AppHost app(&store);
    app.Start();
    app.host->step();  // frame 0: the cover's first frame
    ASSERT_NE(Launch::Instance(), nullptr);
    // One second is 60 frames and four more make 64, so at frame 63 the cover must still be there.
    app.host->step(63);
    EXPECT_NE(Launch::Instance(), nullptr);
    app.host->step();  // frame 64
    EXPECT_EQ(Launch::Instance(), nullptr);
    // Looks for the component itself, since an empty Instance() alone would not show that the
    // object is gone.
    EXPECT_TRUE(app.host->world().find_objects_of_type<Launch>().empty());
    EXPECT_TRUE(SplashAd::IsSplashAdClosed());
    // The app root sees the cover gone in the next frame and opens the app 0.1 s later.
    app.host->step(6);
    EXPECT_FALSE(SGame::IsAppOpened());
    app.host->step();
    EXPECT_TRUE(SGame::IsAppOpened());
    EXPECT_EQ(app.host->world().time().time, FrameTime(71));
}

TEST(LaunchCover, ASecondCoverRemovesItself) {
    AppHost app;
    app.Start();
    app.host->step(2);
    Launch* first = Launch::Instance();
    // Loading Main again brings a second cover and a second scene manager. The two frames that
    // follow give the copies time to go, and the first cover is still up then.
    app.host->world().scenes().load_scene("Main", engine::LoadMode::Additive);
    app.host->step(2);
    EXPECT_EQ(Launch::Instance(), first);
    EXPECT_EQ(app.host->world().find_objects_of_type<Launch>().size(), 1u);
    EXPECT_EQ(app.host->world().find_objects_of_type<GameSceneManager>().size(), 1u);
}

}  // namespace
