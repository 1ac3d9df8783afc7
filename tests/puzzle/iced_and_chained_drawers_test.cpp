/*
 * Drives the whole game through FridgeApp and checks drawers held shut by chains, by ice, or by
 * ice behind a padlock. A search over the shipped levels finds a fitting drawer; the test then
 * plays that level, taps points on it and steps the host until the ad service or the drawer has
 * changed. Timed effects are checked by stepping to just before and just after they are due. Where
 * a level has to be altered, IcedContent edits a temporary copy of the content, and the app is
 * started on that copy afterwards.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/root/sgame.hpp"
#include "fridge_app.hpp"
#include "puzzle/scene/ice_box.hpp"
#include "puzzle/scene/rewarded_box_render_controller.hpp"
#include "sdk/ads/mediation_sdk.hpp"
#include "services/ads/ads.hpp"

namespace {

namespace fs = std::filesystem;

void Rewarded(bool rewarded) {
    AdsStandInSettings settings = MediationSdk::Get().Settings();
    settings.reward = rewarded ? 1.0 : 0.0;
    MediationSdk::Get().Configure(settings);
}

// A shipped level: its number, or the number a bonus level stands in for.
struct Found {
    int level = 1;
    bool bonus = false;
};

// The first shipped level (bonus levels last) of at least `drawers` drawers with one that
// satisfies `wanted`.
template <typename Wanted>
Found FirstLevelWith(FridgeApp& app, Wanted wanted, std::size_t drawers = 1) {
    std::vector<Found> all;
    for (int level = 1; level <= 30; ++level) {
        all.push_back({level, false});
    }
    for (const int level : app.levels().BonusLevels->BonusLevelNums) {
        all.push_back({level, true});
    }
    for (const Found& found : all) {
        const LevelData* data = app.levels().GetLevelData(found.level, found.bonus);
        if (data->BoxDatas.size() < drawers) {
            continue;
        }
        for (const BoxData& box : data->BoxDatas) {
            if (wanted(box)) {
                return found;
            }
        }
    }
    // The failure is recorded without stopping the test, and the default Found, numbered level 1,
    // gives the caller something to go on with.
    ADD_FAILURE() << "no shipped level has such a drawer";
    return {};
}

const LevelData& DataOf(FridgeApp& app, Found found) {
    return *app.levels().GetLevelData(found.level, found.bonus);
}

// The video flag sits on the level's own box entry and the ice flag on the template it refers to,
// so the three predicates combine both. They exclude one another, and a drawer with neither flag
// matches none of them.
bool Chained(const BoxData& box) {
    return box.IsRV && !box.BoxTemplate->HasIceBox;
}
bool IcedOnly(const BoxData& box) {
    return !box.IsRV && box.BoxTemplate->HasIceBox;
}
bool Padlocked(const BoxData& box) {
    return box.IsRV && box.BoxTemplate->HasIceBox;
}

// The game on its first level with the ad service started.
class DrawerObstacles : public ::testing::Test {
  protected:
    // Assigning to game builds the new app before the old one is destroyed, so a test that starts
    // twice resets game in between. The ad service is waited for because tests go on to tap video
    // drawers.
    void Start(const fs::path* content = nullptr) {
        game = std::make_unique<FridgeApp>(nullptr, nullptr, content);
        ASSERT_TRUE(app().host().step_until([] { return Ads::Instance()->IsInited(); }, 60 * 20));
    }
    FridgeApp& app() { return *game; }
    Ads& ads() { return *Ads::Instance(); }
    float Now() { return app().host().world().time().seconds(); }
    // The drawer of the level found by `wanted`, the door open and a basket selected.
    std::size_t PlayDrawer(bool (*wanted)(const BoxData&)) {
        const Found found = FirstLevelWith(app(), wanted);
        app().Play(found.level, found.bonus);
        const auto& boxes = app().levels().LevelData->BoxDatas;
        std::size_t drawer = 0;
        while (drawer + 1 < boxes.size() && !wanted(boxes[drawer])) {
            ++drawer;
        }
        app().OpenDoor();
        app().SelectBasket(app().CentralBasket());
        return drawer;
    }
    BoxController& Drawer(std::size_t i) { return *app().grid(i).BoxController; }
    // Both have to be over: the ad service's full-screen task and the level's own flag that a
    // drawer video is playing.
    bool VideoAnswered() {
        return !ads().HasFullScreenRunningTask() && !app().levels().IsPlayingBoxAd;
    }

    std::unique_ptr<FridgeApp> game;
};

TEST_F(DrawerObstacles, AChainVideoNotRewardedLeavesTheDrawerChainedAndARewardedOneOpensIt) {
    Start();
    const std::size_t i = PlayDrawer(Chained);
    BoxController& drawer = Drawer(i);
    RewardedBoxRenderController& chains = *drawer.chainRenderController;
    ASSERT_TRUE(drawer.IsLocked());
    const int level = SGame::CurrentLevel();

    Rewarded(false);
    // Cleared so that the level read back below can only have been written by this video.
    ads().LastRewardVideoLevel = 0;
    app().Tap(app().DrawerPoint(i));
    EXPECT_TRUE(app().levels().IsPlayingBoxAd);
    ASSERT_TRUE(app().host().step_until([&] { return VideoAnswered(); }, 60 * 20));
    EXPECT_EQ(ads().LastRewardVideoLevel, level);
    EXPECT_FALSE(chains.IsPlayingAd());
    EXPECT_TRUE(drawer.IsLocked());
    // Three seconds outlast the 1.6 s a paid video takes to open the chains, so a late opening
    // would show here.
    app().host().step_seconds(3.0);
    EXPECT_FALSE(drawer.IsBoxActive);

    // Paid out, with the last interstitial 50 s ago and the interval 60 s: at least 15 s remain
    // before the next in-level interstitial.
    Rewarded(true);
    ads().LastInterstitialTime =
        app().host().world().wall_clock_utc() - engine::seconds_to_micros(50.0);
    app().Tap(app().DrawerPoint(i));
    ASSERT_TRUE(app().host().step_until([&] { return VideoAnswered(); }, 60 * 20));
    // The rewarded video has pulled the figure down from 50 s to at most 45 s, which leaves 60 -
    // 45 = 15 s or more of the interval.
    EXPECT_LE(ads().SecondsSinceLastInterstitial(), 45.0);
    EXPECT_TRUE(chains.IsPlayingAd());
    const float answered = Now();
    ASSERT_TRUE(app().host().step_until([&] { return drawer.IsBoxActive; }, 60 * 5));
    EXPECT_NEAR(Now() - answered, 1.6f, 0.04f);
    EXPECT_TRUE(chains.isRewardedWatched);
    EXPECT_FALSE(drawer.IsLocked());
}

TEST_F(DrawerObstacles, IceBreaksAfterFourTapsAtLeastADebounceApartAndThenTheDrawerOpens) {
    Start();
    const std::size_t i = PlayDrawer(IcedOnly);
    BoxController& drawer = Drawer(i);
    IceBox& ice = *drawer.IceBox;
    EXPECT_EQ(drawer.chainRenderController.get(), nullptr);
    EXPECT_FALSE(drawer.IsLocked());
    // The door has opened: the hand points at the ice, over the screens.
    ASSERT_NE(ice.Guide(), nullptr);
    EXPECT_EQ(ice.Guide()->transform().parent(), app().ui().Top.get());

    for (int hit = 1; hit <= 3; ++hit) {
        // Longer than the debounce, so the first tap of each pair counts and the second falls
        // inside it.
        app().host().step_seconds(0.35);
        app().Tap(app().DrawerPoint(i));
        // A second tap at once counts for nothing.
        app().Tap(app().DrawerPoint(i));
        EXPECT_EQ(ice.HitCount(), hit);
        EXPECT_EQ(ice.IceSpriteRenderer->sprite(), "ice_" + std::to_string(hit));
        EXPECT_EQ(ice.Guide(), nullptr);
        EXPECT_FALSE(drawer.IsBoxActive);
    }
    EXPECT_FALSE(ice.IsCleard);
    app().host().step_seconds(0.35);
    app().Tap(app().DrawerPoint(i));
    EXPECT_TRUE(ice.IsCleard);
    EXPECT_FALSE(ice.IceSpriteRenderer->game_object().active_self());
    // The hit that clears the ice does not also open the drawer; that takes one more tap.
    EXPECT_FALSE(drawer.IsBoxActive);
    int victory = 0;
    int cracks = 0;
    // The log holds the plays so far, so the totals cover the whole test: one crack for each of
    // the four counted hits and none for the three ignored taps.
    for (const auto& play : app().host().audio().plays) {
        victory += play.clip == "victory_2" ? 1 : 0;
        cracks += play.clip == "ice_clear" ? 1 : 0;
    }
    EXPECT_EQ(victory, 1);
    EXPECT_EQ(cracks, 4);

    app().Tap(app().DrawerPoint(i));
    EXPECT_TRUE(drawer.IsBoxActive);
}

// A copy of the shipped content with the drawers of one level iced.
class IcedContent : public DrawerObstacles {
  protected:
    IcedContent() {
        // The process id keeps test processes running side by side out of each other's copy, and
        // the removal clears what a dead process with the same id left behind.
        root = fs::temp_directory_path() / ("kelvadon_ice_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::copy(KELVADON_CONTENT_DIR, root, fs::copy_options::recursive);
    }
    ~IcedContent() override { fs::remove_all(root); }
    // Ices drawers `first` on of level `id`, the first `padlocked` of them behind a video;
    // the level's number of drawers.
    int IceDrawers(const std::string& id, std::size_t first, std::size_t padlocked) {
        const fs::path file = root / "fridge" / "levels" / (id + ".json");
        nlohmann::ordered_json level = nlohmann::ordered_json::parse(std::ifstream(file));
        auto& boxes = level["BoxDatas"];
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            std::string path = boxes[i]["BoxTemplate"];
            const bool iced = i >= first;
            // A template that is iced already keeps its path. Otherwise the suffix goes in front
            // of the five characters of .json, so drawer.json becomes drawer_ice.json. Drawers
            // before the first one to ice keep their template as it is.
            if (iced && path.find("_ice") == std::string::npos) {
                path.insert(path.size() - 5, "_ice");
            }
            boxes[i]["BoxTemplate"] = path;
            // Written for every drawer, so a video lock the level had before is dropped. With
            // first = 1 and padlocked = 0 no drawer gets one; with 0 and 2, drawers 0 and 1 do.
            // Testing iced first keeps the unsigned i - first from wrapping.
            boxes[i]["IsRV"] = iced && i - first < padlocked;
        }
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before an app reads it.
        std::ofstream(file) << level.dump(2);
        return static_cast<int>(boxes.size());
    }
    fs::path root;
};

TEST_F(IcedContent, OneIceVideoUnlocksTheIceOfEveryDrawer) {
    Start();
    const Found found = FirstLevelWith(app(), Padlocked, 3);
    const std::string id = DataOf(app(), found).id;
    game.reset();
    ASSERT_GE(IceDrawers(id, 0, 2), 3);
    Start(&root);
    app().Play(found.level, found.bonus);
    app().OpenDoor();
    app().SelectBasket(app().CentralBasket());
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(Drawer(i).IceBox) << i;
    }
    EXPECT_TRUE(Drawer(0).IsLocked());
    EXPECT_FALSE(Drawer(2).IsLocked());

    app().Tap(app().DrawerPoint(0));
    EXPECT_TRUE(IceBox::IsPlayingAd());
    ASSERT_TRUE(app().host().step_until([&] { return VideoAnswered(); }, 60 * 20));
    // The padlocks open together, 1.6 s after the answer.
    app().host().step_seconds(1.5);
    EXPECT_FALSE(Drawer(1).IceBox->isRewardedWatched);
    // Now 1.5 + 0.15 = 1.65 s after the answer, just past the 1.6 s.
    app().host().step_seconds(0.15);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Drawer(i).IceBox->isRewardedWatched) << i;
    }
    EXPECT_FALSE(IceBox::IsPlayingAd());
    // The second padlocked drawer needs no video of its own: its first tap is a hit.
    app().Tap(app().DrawerPoint(1));
    EXPECT_FALSE(ads().HasFullScreenRunningTask());
    EXPECT_EQ(Drawer(1).IceBox->HitCount(), 1);
    EXPECT_TRUE(Drawer(1).IsLocked());
}

TEST_F(DrawerObstacles, AVideoAnsweredAfterARebuildLeavesTheNewLevelsDrawersFree) {
    Start();
    for (bool (*wanted)(const BoxData&) : {Chained, Padlocked}) {
        const std::size_t i = PlayDrawer(wanted);
        const Found found = FirstLevelWith(app(), wanted);
        const int level = found.level;
        app().Tap(app().DrawerPoint(i));
        ASSERT_TRUE(app().levels().IsPlayingBoxAd);
        // The level is built again while the video plays.
        app().Play(found.level, found.bonus);
        ASSERT_TRUE(app().host().step_until([&] { return VideoAnswered(); }, 60 * 20));
        // The flag belongs to IceBox as a whole, not to one drawer, so it has to be down even
        // though the drawer that asked for the video is gone.
        EXPECT_FALSE(IceBox::IsPlayingAd());
        app().host().step_seconds(2.0);
        // The answer was for the destroyed drawer: the new one stays locked.
        EXPECT_TRUE(Drawer(i).IsLocked()) << level;
        if (const IceBox* ice = Drawer(i).IceBox.get()) {
            EXPECT_FALSE(ice->isRewardedWatched) << level;
        }
        // The new drawer asks for its own video.
        app().OpenDoor();
        app().Tap(app().DrawerPoint(i));
        EXPECT_TRUE(app().levels().IsPlayingBoxAd) << level;
        // An iced drawer still reports IsLocked once its video is paid, so the watched flag is
        // asked instead; a chained one is free when IsLocked ends. The drawer is looked up afresh
        // on each call.
        const auto unlocked = [&] {
            const IceBox* ice = Drawer(i).IceBox.get();
            return ice ? ice->isRewardedWatched : !Drawer(i).IsLocked();
        };
        ASSERT_TRUE(app().host().step_until(unlocked, 60 * 20)) << level;
    }
}

TEST_F(DrawerObstacles, TheBuiltInPlayerAsksAgainAfterARefusedVideoAndBreaksTheIce) {
    Start();
    for (bool (*wanted)(const BoxData&) : {Chained, Padlocked}) {
        const Found found = FirstLevelWith(app(), wanted);
        app().Play(found.level, found.bonus);
        const int level = SGame::CurrentLevel();
        ads().LastRewardVideoLevel = 0;
        Rewarded(false);
        FridgeAutoplay& player = StartFridgeAutoplay(app().host().world(), 1);
        player.ClickNext = false;
        // Also ends when the player gives up, so its message is reported below instead of a wait
        // running out.
        ASSERT_TRUE(app().host().step_until(
            [&] { return ads().LastRewardVideoLevel == level || !player.Failure().empty(); },
            60 * 60))
            << level;
        Rewarded(true);
        ASSERT_TRUE(app().host().step_until([&] { return player.Finished(); }, 60 * 240)) << level;
        EXPECT_EQ(player.Failure(), "") << level;
        EXPECT_EQ(player.LevelsWon(), 1) << level;
        app().host().world().destroy(player.game_object());
        app().host().step();
    }
}

// Looks at the first child only. A piece that is active itself but sits under an inactive parent
// counts as hidden, and so does a lock without pieces.
bool PiecesShown(const engine::Animator* animator) {
    const engine::Transform& pieces = animator->transform();
    return pieces.child_count() > 0 && pieces.child(0)->game_object().active_in_hierarchy();
}

TEST_F(DrawerObstacles, LockPiecesShowOnceTheDoorTurnsPastTheRevealAngleOrAtOnceWithoutADoor) {
    Start();
    for (bool (*wanted)(const BoxData&) : {Chained, Padlocked}) {
        const Found found = FirstLevelWith(app(), wanted);
        const int level = found.level;
        const bool has_door = DataOf(app(), found).LevelTheme->HasDoor;
        app().Play(found.level, found.bonus);
        const auto& boxes = app().levels().LevelData->BoxDatas;
        std::size_t i = 0;
        while (!wanted(boxes[i])) {
            ++i;
        }
        const engine::Animator* lock = Drawer(i).IceBox
                                           ? Drawer(i).IceBox->lockAnimator.get()
                                           : Drawer(i).chainRenderController->lockAnimator.get();
        app().host().step();
        // Without a door the chains show from the start; an ice padlock waits for a door.
        EXPECT_EQ(PiecesShown(lock), !has_door && Drawer(i).IceBox == nullptr) << level;
        app().OpenDoor();
        // With the door open, chains show either way, while an ice padlock shows only where the
        // level has a door.
        EXPECT_EQ(PiecesShown(lock), has_door || Drawer(i).IceBox == nullptr) << level;
    }
}

TEST_F(IcedContent, TheIceGuideHandHidesWhileADrawerIsOpenAndReturnsSoonAfter) {
    // A level with a door and two drawers, the second iced.
    Start();
    const Found found = FirstLevelWith(app(), Chained, 2);
    ASSERT_TRUE(DataOf(app(), found).LevelTheme->HasDoor);
    const std::string id = DataOf(app(), found).id;
    game.reset();
    // Drawer 1 gets ice and no padlock, and drawer 0 loses a video lock it may have had, so a
    // plain tap opens it.
    IceDrawers(id, 1, 0);
    Start(&root);
    app().Play(found.level, found.bonus);
    const std::size_t iced = 1;
    app().OpenDoor();
    const IceBox& ice = *Drawer(iced).IceBox;
    ASSERT_NE(ice.Guide(), nullptr);
    EXPECT_TRUE(ice.Guide()->active_self());
    const std::size_t other = 0;
    app().SelectBasket(app().CentralBasket());
    app().Tap(app().DrawerPoint(other));
    app().host().step();
    EXPECT_FALSE(ice.Guide()->active_self());
    app().Tap(app().EmptyPoint());
    app().host().step_seconds(0.9);
    EXPECT_FALSE(ice.Guide()->active_self());
    // Hidden at 0.9 s and back at 0.9 + 0.2 = 1.1 s, so the delay lies between the two.
    app().host().step_seconds(0.2);
    EXPECT_TRUE(ice.Guide()->active_self());
}

}  // namespace
