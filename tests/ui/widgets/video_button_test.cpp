/*
 * Checks a button that offers a rewarded video and shows whether one is ready. The app is started
 * first, then `Build()` puts the button with its shine, loading mark, animator and amount text on
 * a canvas of its own. The tests step frames until the ad service changes its state and measure
 * how long the button takes to follow. They also tap it, counting the taps that reach the listener
 * apart from the answers the ad service gives back.
 */
#include "ui/widgets/video_button.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/app_host.hpp"
#include "engine/anim/animator.hpp"
#include "engine/ui/ui.hpp"
#include "services/ads/ads.hpp"

namespace {

// The ad service may not exist yet early in the start, so that counts as not ready.
bool Ready() {
    return Ads::Instance() != nullptr && Ads::Instance()->IsRewardedVideoReady(AdPlacement::Coin);
}

// The shipped game with a coin video button on a canvas that survives its scene loads; the
// button plays the rewarded video when tapped, as the screens wire it.
class VideoButtonTest : public ::testing::Test {
  protected:
    VideoButtonTest() = default;

    // Not part of the constructor, because the app has to be started or opened first; a test calls
    // it once, after that.
    void Build() {
        engine::World& world = app.host->world();
        canvas = &world.create_object_with<engine::ui::RectTransform>("VideoCanvas");
        // Above the game's own screens, as a pop-up's canvas is.
        canvas->add_component<engine::ui::Canvas>().set_sort_order(50);
        // A scene load would otherwise destroy the canvas and leave the fixture's pointers
        // dangling.
        world.dont_destroy_on_load(*canvas);
        engine::GameObject& object =
            world.create_object_with<engine::ui::RectTransform>("CoinVideo", &canvas->transform());
        auto& rect = static_cast<engine::ui::RectTransform&>(object.transform());
        rect.set_anchors(engine::Vec2(0.5f), engine::Vec2(0.5f));
        rect.set_size_delta({300, 120});
        object.add_component<engine::ui::Image>();
        engine::ui::Button& button_component = object.add_component<engine::ui::Button>();
        button_component.on_click.add_listener(object, [this] {
            ++taps;
            // An answer is counted whatever its outcome, since the tests only need to know that
            // the video is over.
            Ads::Instance()->ShowRewardedVideo([this](bool, bool, Advertiser) { ++answers; },
                                               AdPlacement::Coin, "CoinReward", false);
        });
        shine = &world.create_object("Shine", &object.transform());
        loading = &world.create_object("Loading", &object.transform());
        // The single state lasts 100 s, so the animation is still on its way when the test reads
        // its progress.
        auto controller = std::make_shared<engine::AnimatorController>(
            engine::AnimatorController::from_json(nlohmann::json::parse(R"({"name": "Pulse",
                "layers": [{"name": "Base", "default_state": "Pulse",
                            "states": [{"name": "Pulse", "length": 100.0}]}]})")));
        animator = &object.add_component<engine::Animator>(controller);
        num = &world.create_object_with<engine::ui::RectTransform>("Num", &object.transform())
                   .add_component<engine::ui::Text>();
        // Added after the animator and the child objects, and its fields are filled in before the
        // next frame runs.
        button = &object.add_component<VideoButton>();
        button->Placement = AdPlacement::Coin;
        button->Button = &button_component;
        button->Shine = shine;
        button->Loading = loading;
        button->NumText = num;
    }

    // Frames from now until the button's look follows the video's readiness.
    int FramesToFollow(bool ready, int max_frames = 120) {
        // Gives 0 if the look already fits and `max_frames` if it never does, which at 120 is well
        // over the limit of 31 the tests allow. The loading mark must be the opposite of the
        // shine, so a half-changed look does not count.
        for (int frames = 0; frames < max_frames; ++frames) {
            if (button->IsEnable() == ready && shine->active_self() == ready &&
                loading->active_self() != ready) {
                return frames;
            }
            app.host->step();
        }
        return max_frames;
    }

    AppHost app;
    // These point at objects the world owns and are null until `Build()` has run.
    engine::GameObject* canvas = nullptr;
    engine::GameObject* shine = nullptr;
    engine::GameObject* loading = nullptr;
    engine::Animator* animator = nullptr;
    engine::ui::Text* num = nullptr;
    VideoButton* button = nullptr;
    int taps = 0;
    int answers = 0;
};

TEST_F(VideoButtonTest, GreysOutUntilTheVideoIsLoadedThenShinesWithinHalfASecond) {
    // Made while the game starts, before any video has loaded.
    app.Start();
    app.host->step();
    // Makes sure the test really begins without a video; otherwise the greyed look below would
    // prove nothing.
    ASSERT_FALSE(Ready());
    Build();
    app.host->step();
    EXPECT_FALSE(button->IsEnable());
    EXPECT_FALSE(shine->active_self());
    EXPECT_TRUE(loading->active_self());
    EXPECT_FALSE(button->Button->interactable());
    EXPECT_FALSE(animator->enabled());

    // Up to 60 * 30 = 1800 frames, 30 s of game time, for the load.
    ASSERT_TRUE(app.host->step_until(Ready, 60 * 30));
    // Half a second is 30 frames; the limit leaves one frame over.
    EXPECT_LE(FramesToFollow(true), 31);
    EXPECT_TRUE(button->Button->interactable());
    EXPECT_TRUE(animator->enabled());

    // Staying ready does not enable it again: its animation runs on.
    const double played = animator->current_state().normalized_time;
    // 90 frames are 1.5 s, long enough for several half-second checks. If one of them enabled the
    // animator anew, its progress could start over instead of growing.
    app.host->step(90);
    EXPECT_GT(animator->current_state().normalized_time, played);
}

TEST_F(VideoButtonTest, ATappedVideoGreysTheButtonUntilTheNextOneLoads) {
    ASSERT_TRUE(app.Open());
    Build();
    ASSERT_TRUE(app.host->step_until(Ready, 60 * 30));
    ASSERT_LE(FramesToFollow(true), 31);

    app.host->click(button->game_object());
    EXPECT_EQ(taps, 1);
    // The tap uses the video up, so the button has to turn grey within the same half second as it
    // lit up.
    EXPECT_LE(FramesToFollow(false), 31);
    // Waits for the answer, so that the next tap falls between two videos and not during the
    // first.
    ASSERT_TRUE(app.host->step_until([this] { return answers == 1; }, 60 * 30));
    // The next video is still loading: a tap on the greyed button reaches nothing.
    ASSERT_FALSE(Ready());
    app.host->click(button->game_object());
    // Still 1: the click was made, but a button that is not interactable does not pass it to its
    // listener.
    EXPECT_EQ(taps, 1);
    ASSERT_TRUE(app.host->step_until(Ready, 60 * 30));
    EXPECT_LE(FramesToFollow(true), 31);
    // With the next video loaded the same button works again, without being rebuilt.
    app.host->click(button->game_object());
    EXPECT_EQ(taps, 2);
}

TEST_F(VideoButtonTest, ShowsItsAmountWithAPlus) {
    app.Start();
    app.host->step();
    Build();
    // 150 becomes "+150"; the widget puts the sign in front itself.
    button->SetNum(150);
    EXPECT_EQ(num->text(), "+150");
}

}  // namespace
