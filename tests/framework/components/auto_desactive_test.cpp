/*
 * Tests the ways in which AutoDesactive removes its object: a delay counted from Init(), a call to
 * Desactive(), and the end of an animation. The last two need their flag set. Each test holds a
 * Ref to the object and steps the host before checking whether the Ref has turned false.
 */
#include "framework/components/auto_desactive.hpp"

#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"

namespace {

class AutoDesactiveTest : public ::testing::Test {
  protected:
    // Each call overwrites object, so a test with several tips has to copy it before the next
    // call.
    AutoDesactive& Tip() {
        engine::GameObject& tip = world.create_object("Tip");
        object = &tip;
        return tip.add_component<AutoDesactive>();
    }

    // Must stay above world, which is bound to it during construction.
    engine::TestHost host;
    engine::World& world = host.world();
    engine::Ref<engine::GameObject> object;
};

// The object goes in the first frame whose clock (game or real) has run one second since Init.
TEST_F(AutoDesactiveTest, WaitsItsDelayInGameOrRealTime) {
    struct Case {
        bool ignoreTimeScale;
        double timeScale;
    };
    // Real time must run on while the game is stopped. At half speed the object has to wait for
    // the slowed game clock.
    for (const Case& c : {Case{true, 0.0}, Case{false, 1.0}, Case{false, 0.5}}) {
        SCOPED_TRACE(c.timeScale);
        engine::TestHost h;
        auto& tip = h.world().create_object("Tip").add_component<AutoDesactive>();
        const engine::Ref<engine::GameObject> tipObject(&tip.game_object());
        tip.IgnoreTimeScale = c.ignoreTimeScale;
        h.world().set_time_scale(c.timeScale);
        h.step();
        tip.Init();
        const auto clock = [&] {
            return c.ignoreTimeScale ? h.world().time().real_time : h.world().time().time;
        };

        engine::Micros before = clock();
        // The frame limit ends the loop if the object never goes, and the check below then fails.
        while (tipObject && h.world().time().frame < 1000) {
            // Keeps the clock from before the last step. Under one second here and at least one
            // second afterwards pins the removal to a single frame.
            before = clock();
            h.step();
        }
        EXPECT_FALSE(tipObject);
        EXPECT_LT(before, engine::kMicrosPerSecond);
        EXPECT_GE(clock(), engine::kMicrosPerSecond);
    }
}

TEST_F(AutoDesactiveTest, WithoutIgnoreTimeScaleAStoppedGameHoldsTheObject) {
    auto& tip = Tip();
    // Game time stands still, so 300 frames bring the delay no nearer to its end.
    world.set_time_scale(0.0);
    host.step();
    tip.Init();
    host.step(300);
    EXPECT_TRUE(object);
}

TEST_F(AutoDesactiveTest, DismissesWhenHiddenOrWhenAnAnimationEnds) {
    auto& hidden = Tip();
    hidden.DismissWhenInvisible = true;
    const auto hiddenObject = object;
    auto& animated = Tip();
    const auto animatedObject = object;
    auto& kept = Tip();
    const auto keptObject = object;
    host.step();

    hidden.Desactive();
    // The same call as on hidden, but with DismissWhenInvisible left at its default, so this
    // object stays.
    kept.Desactive();
    animated.OnAnimationPlayFinished(3);  // not dismissed by animation: nothing happens
    host.step();
    EXPECT_FALSE(hiddenObject);
    EXPECT_TRUE(keptObject);
    EXPECT_TRUE(animatedObject);

    // The same object that ignored the earlier callback goes once the flag is set, here through
    // the variant that takes a string.
    animated.DismissByAnimEvent = true;
    animated.OnAnimationPlayFinished2("close");
    host.step();
    EXPECT_FALSE(animatedObject);
}

}  // namespace
