#include <regex>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/launch/launch.hpp"
#include "app/root/kelvadon.hpp"
#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "app/root/vessira.hpp"
#include "app_host.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/store/memory_store.hpp"
#include "sdk/analytics/game_analytics_sdk.hpp"
#include "ui/ui_manager.hpp"

namespace {

// Every key a fresh start writes, with its default. A changed key or default shows up here.
// The A/B group is drawn from the wall clock's millisecond, 0 in a test host: group B.
const char* kFreshStore = R"({
  "App_ABTest": 1, "App_CurrentMessageIndex": 0, "App_CurrentNotifyIndex": 0,
  "App_FirstOpenDate": "2026-01-01T00:00:00", "App_InterWatchCount": 0, "App_IsFirstOpen": 1,
  "App_IsFirstSpashOpen": 1, "App_IsNeedTutorials": 1, "App_IsNoAds": 0,
  "App_LastOpenDay": "0001-01-01T00:00:00", "App_LastPlayedGameId": 0,
  "App_LastRegressionDay": "2026-01-01T00:00:00", "App_OpenDayCount": 0, "App_PlayCount": 0,
  "App_ShowInterstitialSuccCount": 0, "App_ShowResultSuccCount": 0,
  "App_ShowRewardAdSuccCount": 0, "App_SolarHasUpdateConversionValue": 0, "App_SoundEnable": 1,
  "App_UserId": "<id>", "App_VibratorEnable": 1,
  "Kelvadon_BestScore": 0, "Kelvadon_ClipScreenShowCount": 0, "Kelvadon_Coins": 0,
  "Kelvadon_CurrentFridgeStickers": "", "Kelvadon_HasNewGashaponToken": 0,
  "Kelvadon_HasNewSkinUnlocked": 0, "Kelvadon_HasShowGashapon": 0, "Kelvadon_HasShowVessiraPop": 0,
  "Kelvadon_IsFirstInterstitial": 1, "Kelvadon_Keys": 0, "Kelvadon_LastBonusLevel": 0,
  "Kelvadon_LevelFailNew": 0, "Kelvadon_LevelFirstShowRevive": 0, "Kelvadon_LevelNum": 1,
  "Kelvadon_LevelPlayNew": 0, "Kelvadon_OwnedGroceryShops": "", "Kelvadon_OwnedTrophyList": "",
  "Kelvadon_Score": 0, "Kelvadon_Tokens": 0, "Kelvadon_UndoChanceCount": 99,
  "Vessira_BestScore": 0, "Vessira_Coins": 0, "Vessira_CurrentBackgroundIdx": 0,
  "Vessira_CurrentBottleIdx": 0, "Vessira_Keys": 0, "Vessira_LastRewardLevelCount": 0,
  "Vessira_LevelFailNew": 0, "Vessira_LevelFirstShowRevive": 0, "Vessira_LevelIdx": 0,
  "Vessira_LevelNum": 1, "Vessira_LevelPlayNew": 0, "Vessira_LevelsAddedBottle": "",
  "Vessira_OwnedBackgrounds": "", "Vessira_OwnedBottles": ""
})";

nlohmann::json Dump(const engine::KeyValueStore& store) {
    return nlohmann::json::parse(engine::entries_to_json(store.entries()));
}

TEST(StartUp, AFreshStartWritesEveryValueWithItsDefault) {
    engine::MemoryStore store;
    {
        AppHost app(&store);
        app.Start();
        app.host->step(2);
    }
    nlohmann::json dump = Dump(store);
    const std::string id = dump["App_UserId"];
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    dump["App_UserId"] = "<id>";
    EXPECT_EQ(dump, nlohmann::json::parse(kFreshStore));
}

TEST(StartUp, ASecondStartKeepsTheUserIdAndFirstOpenDate) {
    engine::MemoryStore store;
    std::string id;
    {
        AppHost app(&store);
        app.Start();
        app.host->step(2);
        id = SGame::User().UserId.Value();
        EXPECT_TRUE(SGame::User().IsFirstOpenApp);
    }
    engine::HostOptions later;
    later.wall_clock_utc += 86400LL * engine::kMicrosPerSecond;
    AppHost app(&store, later);
    app.Start();
    app.host->step(2);
    EXPECT_EQ(SGame::User().UserId.Value(), id);
    EXPECT_EQ(Dump(store)["App_FirstOpenDate"], "2026-01-01T00:00:00");
    EXPECT_EQ(Dump(store)["App_LastRegressionDay"], "2026-01-01T00:00:00");
}

TEST(StartUp, TheAppRootBindsStateAndOpensTheApp) {
    engine::MemoryStore store;
    store.set_int("App_SoundEnable", 0);
    AppHost app(&store);
    app.Start();
    app.host->step();  // frame 0: the scene arrives, the root binds it all and has its first frame
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_EQ(SGame::ActiveGame(), Kelvadon::Instance());
    EXPECT_EQ(SGame::TotalPlayedLevel(), 2);
    EXPECT_EQ(SGame::CurrentLevel(), 0);
    SGame::SetCurrentLevel(7);
    EXPECT_EQ(SGame::CurrentLevel(), 7);
    // The app's enter event, with the current level (none has started yet).
    EXPECT_EQ(GameAnalyticsSdk::Get().design_events(),
              std::vector<std::string>{"App:homepage:enter:0"});
    // No splash reports back here, so the launch cover goes at its limit: 0.5 s, four frames
    // and 0.5 s after its first frame it waits for the splash, and only more than 5 s ends
    // that wait (frame 365). The root sees it gone in the next frame and opens the app 0.1 s
    // later.
    int frame = 0;
    while (Launch::Instance() != nullptr && frame < 60 * 10) {
        EXPECT_FALSE(SGame::IsAppOpened());
        app.host->step();
        ++frame;
    }
    EXPECT_EQ(frame, 365);
    app.host->step(6);
    EXPECT_FALSE(SGame::IsAppOpened());
    app.host->step();
    EXPECT_TRUE(SGame::IsAppOpened());
}

TEST(StartUp, ASecondAppRootRemovesItselfAndDoesNothingMore) {
    AppHost app;
    ASSERT_TRUE(app.Open());
    SGame* first = SGame::Instance();
    engine::World& world = app.host->world();
    const engine::Ref<engine::GameObject> screen(
        &world.create_object("Screen", UIManager::Instance()->Top.get()));
    const auto events = GameAnalyticsSdk::Get().design_events();
    world.scenes().load_scene("Main", engine::LoadMode::Additive);
    app.host->step(2);
    EXPECT_EQ(SGame::Instance(), first);
    EXPECT_EQ(world.find_objects_of_type<SGame>().size(), 1u);
    // The doomed copy had no first frame: no second enter event, the live top layer kept.
    EXPECT_EQ(GameAnalyticsSdk::Get().design_events(), events);
    EXPECT_TRUE(screen);
}

TEST(StartUp, TheModesKeepSameNamedValuesApart) {
    engine::MemoryStore store;
    AppHost app(&store);
    app.Start();
    app.host->step();
    Kelvadon::Coins().SetValue(40);
    Vessira::Coins().SetValue(3);
    EXPECT_EQ(store.get_int("Kelvadon_Coins"), 40);
    EXPECT_EQ(store.get_int("Vessira_Coins"), 3);
}

}  // namespace
