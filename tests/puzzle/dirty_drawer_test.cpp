// Dirty drawers as a player meets them: a stroke in the open dirty drawer wipes with the sponge
// instead of placing, the dirt falls with every dab, and the drawer takes items once clean.

#include <gtest/gtest.h>

#include <vector>

#include "engine/paint/paint_counter.hpp"
#include "engine/paint/paintable_surface.hpp"
#include "puzzle/fridge_app.hpp"
#include "puzzle/rules/dirt_clean.hpp"
#include "puzzle/rules/sponge_pose.hpp"
#include "puzzle/scene/dirty_box.hpp"
#include "puzzle/scene/sponge.hpp"
#include "ui/guide_screen.hpp"

namespace {

// The first level whose first drawer is dirty.
constexpr int kDirtyLevel = 13;

TEST(SpongePoseTest, LooksAlongWorldRightOnlyOnSurfacesFacingForwardOrBack) {
    struct Case {
        const char* surface;
        float degreesFromForward;  // the normal's tilt away from world forward, towards up
        bool towardsBack;
        engine::Vec3 look;
    };
    const engine::Vec3 right(1.0f, 0.0f, 0.0f);
    const engine::Vec3 forward(0.0f, 0.0f, 1.0f);
    const Case cases[] = {
        {"wall facing forward", 0.0f, false, right},
        {"29 degrees off forward", 29.0f, false, right},
        {"31 degrees off forward", 31.0f, false, forward},
        {"29 degrees off back", 29.0f, true, right},
        {"31 degrees off back", 31.0f, true, forward},
        {"floor", 90.0f, false, forward},
    };
    for (const Case& c : cases) {
        const float a = glm::radians(c.degreesFromForward);
        const engine::Vec3 normal(0.0f, std::sin(a), (c.towardsBack ? -1.0f : 1.0f) * std::cos(a));
        const engine::Vec3 look = SpongeLookDirection(normal, 30.0f);
        EXPECT_EQ(look, c.look) << c.surface;
        // The sponge looks exactly so, its up leaning towards the surface normal.
        const engine::Quat rot = SpongeRotation(normal, 30.0f);
        EXPECT_NEAR(glm::dot(rot * engine::Vec3(0, 0, 1), c.look), 1.0f, 1e-5f) << c.surface;
        EXPECT_NEAR(glm::dot(rot * engine::Vec3(1, 0, 0), normal), 0.0f, 1e-5f) << c.surface;
        EXPECT_GT(glm::dot(rot * engine::Vec3(0, 1, 0), normal), 0.5f) << c.surface;
    }
}

TEST(DirtCleanTest, CleanOnlyBelowBothThresholdsWithNoDirtObjectLeft) {
    struct Case {
        DirtState state;
        bool clean;
    };
    const Case cases[] = {
        {{1.0f, 1.0f, 0}, false},    // untouched
        {{0.44f, 0.19f, 0}, true},   // both below
        {{0.45f, 0.19f, 0}, false},  // main at its threshold is not below it
        {{0.44f, 0.2f, 0}, false},   // secondary at its threshold
        {{0.0f, 0.0f, 1}, false},    // a crumb left
        {{0.0f, 0.0f, 0}, true},     // spotless
        {{0.44f, 0.5f, 0}, false},   // the secondary surfaces still dirty
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDirtCleared(c.state, {}), c.clean)
            << c.state.MainRatio << " " << c.state.SecondRatio << " " << c.state.DirtyObjectsLeft;
    }
}

// Level 13 with its dirty first drawer open, the dirt untouched.
class DirtyDrawerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fridge.Play(kDirtyLevel);
        ASSERT_TRUE(fridge.grid(0).BoxController->DirtyBox) << "level 13 lost its dirty drawer";
        fridge.OpenDrawer(0, fridge.CentralBasket());
    }
    DirtyBox& dirt() { return *fridge.grid(0).BoxController->DirtyBox; }
    float MainRatio() { return engine::unpainted_ratio(dirt().MainCounters); }
    // A screen point over the floor's dirt, `u` and `v` (0..1) across it.
    glm::vec2 FloorPoint(float u, float v) {
        const auto k = dirt().MainCounters.front()->surfaces.front()->world_corners();
        return fridge.ScreenOf(k[0] + (k[1] - k[0]) * u + (k[3] - k[0]) * v);
    }
    // A press, one drag and a release across the middle of the floor, from `fromU` to `toU`.
    void WipeAcross(float fromU, float toU) {
        engine::TestHost& host = fridge.host();
        host.press(FloorPoint(fromU, 0.5f));
        host.step();
        host.drag(FloorPoint(toU, 0.5f));
        host.step();
        host.release(FloorPoint(toU, 0.5f));
        host.step();
    }

    FridgeApp fridge;
};

TEST_F(DirtyDrawerTest, ADragWipesInsteadOfPlacingAndTheDirtFallsWithEveryDab) {
    engine::TestHost& host = fridge.host();
    EXPECT_FALSE(fridge.grid(0).BoxController->IsCanPlay());
    EXPECT_FALSE(dirt().Sponge->game_object().active_self());
    EXPECT_EQ(MainRatio(), 1.0f);

    host.press(FloorPoint(0.1f, 0.5f));
    host.step();
    EXPECT_TRUE(dirt().Sponge->game_object().active_self()) << "the press shows the sponge";
    std::vector<float> ratios{MainRatio()};
    for (int i = 1; i <= 8; ++i) {
        host.drag(FloorPoint(0.1f + 0.1f * static_cast<float>(i), 0.5f));
        host.step();
        ratios.push_back(MainRatio());
    }
    host.release(FloorPoint(0.9f, 0.5f));
    host.step();
    for (std::size_t i = 1; i < ratios.size(); ++i) {
        EXPECT_LE(ratios[i], ratios[i - 1]) << "dab " << i;
    }
    EXPECT_LT(ratios.back(), 0.9f) << "a stroke across the floor wipes a band of it";
    EXPECT_EQ(fridge.grid(0).ItemCount(), 0) << "a wiping stroke places nothing";
    EXPECT_TRUE(dirt().IsGuideFinished);
    EXPECT_FALSE(dirt().Sponge->game_object().active_self()) << "the release hides the sponge";
    EXPECT_FALSE(dirt().IsCleard);
}

TEST_F(DirtyDrawerTest, LosingTheAppsFocusMidWipePutsTheSpongeAway) {
    engine::TestHost& host = fridge.host();
    host.press(FloorPoint(0.3f, 0.5f));
    host.step();
    ASSERT_TRUE(dirt().Sponge->game_object().active_self());
    host.world().set_paused(true);
    host.step();
    EXPECT_FALSE(dirt().Sponge->game_object().active_self());
    host.world().set_paused(false);
}

TEST_F(DirtyDrawerTest, APressWithoutDragPaintsOnceButDoesNotStartTheCleanTest) {
    fridge.Tap(FloorPoint(0.5f, 0.5f));
    EXPECT_FALSE(dirt().IsGuideFinished);
    // Wiped clean by other means, the drawer still waits for a wiping drag.
    for (auto& counter : dirt().MainCounters) {
        for (auto& surface : counter->surfaces) {
            surface->surface().paint_sphere(surface->surface().center(), 100.0f);
        }
    }
    fridge.host().step(3);
    EXPECT_FALSE(dirt().IsCleard);
}

TEST_F(DirtyDrawerTest, WipedByThePlayerItComesCleanAndThenTakesItems) {
    engine::TestHost& host = fridge.host();
    FridgeAutoplay& player = StartFridgeAutoplay(host.world(), 1);
    ASSERT_TRUE(
        host.step_until([&] { return dirt().IsCleard || !player.Failure().empty(); }, 60 * 120))
        << player.Failure();
    EXPECT_EQ(player.Failure(), "");
    EXPECT_TRUE(dirt().DirtyObjects.empty()) << "the crumbs are wiped off";
    EXPECT_LT(engine::unpainted_ratio(dirt().MainCounters), dirt().MainCompleteRatio);
    EXPECT_LT(engine::unpainted_ratio(dirt().SecondCounters), dirt().SecondCompleteRatio);
    EXPECT_TRUE(fridge.grid(0).BoxController->IsCanPlay());
    for (const auto& look : dirt().PaintBoxes) {
        EXPECT_FALSE(look->active_self()) << "the dirty look is gone";
    }
    EXPECT_TRUE(dirt().ResultBox->active_self());
    EXPECT_TRUE(host.step_until([&] { return fridge.grid(0).ItemCount() > 0; }, 60 * 60))
        << "the clean drawer takes items";
}

TEST_F(DirtyDrawerTest, ACrumbLeftKeepsTheDrawerDirtyUntilTheSpongeTouchesIt) {
    // The films as good as wiped, the crumbs still lying there.
    for (const auto* counters : {&dirt().MainCounters, &dirt().SecondCounters}) {
        for (const auto& counter : *counters) {
            for (const auto& film : counter->surfaces) {
                film->surface().paint_sphere(film->surface().center(), 100.0f);
            }
        }
    }
    ASSERT_EQ(dirt().DirtyObjects.size(), 3u);
    WipeAcross(0.45f, 0.55f);  // between the crumbs
    ASSERT_TRUE(dirt().IsGuideFinished);
    EXPECT_FALSE(dirt().IsCleard);
    EXPECT_EQ(dirt().DirtyObjects.size(), 3u);

    engine::TestHost& host = fridge.host();
    const std::vector<engine::Ref<engine::GameObject>> crumbObjects = dirt().DirtyObjects;
    std::vector<glm::vec2> crumbs;
    for (const auto& crumb : dirt().DirtyObjects) {
        crumbs.push_back(fridge.ScreenOf(crumb->transform().position()));
    }
    host.press(crumbs.front());
    host.step();
    EXPECT_EQ(dirt().DirtyObjects.size(), 2u) << "the sponge wipes the crumb it lands on";
    EXPECT_FALSE(dirt().IsCleard);
    for (std::size_t i = 1; i < crumbs.size(); ++i) {
        host.drag(crumbs[i]);
        host.step();
    }
    host.release(crumbs.back());
    host.step();
    EXPECT_TRUE(dirt().DirtyObjects.empty());
    EXPECT_TRUE(dirt().IsCleard);
    host.step(30);
    for (const auto& crumb : crumbObjects) {
        EXPECT_FALSE(crumb->active_self()) << "a wiped crumb disappears";
    }
}

TEST_F(DirtyDrawerTest, OnlyDirtySurfacesOfTheCoverCatchTheSponge) {
    engine::TestHost& host = fridge.host();
    engine::GameObject& floor = dirt().MainCounters.front()->game_object();
    // Where the sponge ends up after a stroke.
    const auto wipe = [&] {
        WipeAcross(0.4f, 0.6f);
        return dirt().Sponge->transform().position();
    };
    // A dirty-layer pane outside the cover, between the camera and the floor, is looked through.
    engine::GameObject& pane = host.world().create_object("Pane");
    pane.set_layer(kDirtySurfaceLayer);
    pane.transform().set_position(floor.transform().position() + engine::Vec3(0.0f, 0.6f, 0.0f));
    pane.add_component<engine::BoxCollider>(engine::Vec3(4.0f, 0.02f, 4.0f));
    const engine::Vec3 onFloor = wipe();
    EXPECT_NEAR(floor.transform().inverse_transform_point(onFloor).y, dirt().Sponge->Offset, 0.01f);
    const float wiped = MainRatio();
    EXPECT_LT(wiped, 1.0f);

    // The floor moved off the dirty layer no longer catches it: it stays and paints nothing.
    floor.set_layer(0);
    EXPECT_EQ(wipe(), onFloor);
    EXPECT_EQ(MainRatio(), wiped);
}

TEST_F(DirtyDrawerTest, TheHintShowsOnOpeningAndGoesWithTheFirstWipe) {
    GuideScreen* guide = GuideScreen::Instance();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->DirtyBoxGuide->active_self());
    WipeAcross(0.2f, 0.4f);
    EXPECT_FALSE(guide->DirtyBoxGuide->active_self());
}

}  // namespace
