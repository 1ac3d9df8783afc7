/*
 * Drives single tweens frame by frame in a 60 Hz world and checks the values they write, the
 * frames their callbacks fire in and how they end. A duration in seconds times 60 gives the frame
 * in which a tween made after frame 0 finishes, so 0.25 s is frame 15. Callbacks made by noter log
 * "name@frame" into trace, and most checks compare that list or read the target back. Tests that
 * need frame numbers from 0 or a separate random seed build a world of their own instead of using
 * the fixture's.
 */
#include "engine/tween/tween.hpp"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/tween/tween_fixture.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs `action` in its update of frame `at_frame`.
class Spawner : public ComponentBase<Spawner> {
  public:
    // The default matches no frame, so a Spawner does nothing until both fields are set.
    std::int64_t at_frame = -1;
    std::function<void()> action;
    void update() override {
        if (world().time().frame == at_frame && action) {
            action();
        }
    }
};

// Something with an alpha, as a UI image will have.
class Faded : public ComponentBase<Faded> {
  public:
    float alpha = 1.0f;
};

// The shorter distance between two angles in degrees.
float angle_apart(float a, float b) {
    // fmod takes off whole turns, and the smaller of d and 360 - d is the short way round. For 350
    // and 10, d is 340 and the result is 20.
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

using TweenTest = TweenFixture;

TEST_F(TweenTest, MoveLandsExactlyOnItsEndInTheFrameItsDurationElapses) {
    Transform& box = make();
    box.set_position(Vec3(1, 2, 3));
    TweenHandle move = tweens.move(box, Vec3(10, -4, 0.5f), 0.5f).on_complete(noter("done"));

    // Frame 29 is at 0.483 s, one frame short of the end, so the tween has to be active still and
    // on_complete silent.
    step(29);
    EXPECT_TRUE(move.is_active());
    EXPECT_NEAR(move.elapsed(), 29.0f / 60.0f, 1e-6f);
    EXPECT_NE(box.position(), Vec3(10, -4, 0.5f));
    EXPECT_THAT(trace, IsEmpty());

    step();  // frame 30: 0.5 s
    EXPECT_EQ(box.position(), Vec3(10, -4, 0.5f));
    EXPECT_THAT(trace, ElementsAre("done@30"));
    EXPECT_FALSE(move.is_active());
    // Further frames must not call on_complete a second time.
    step(5);
    EXPECT_THAT(trace, ElementsAre("done@30"));
}

TEST_F(TweenTest, ATweenMadeInAFrameFirstMovesInTheNextByThatFramesDelta) {
    Transform& box = make();
    auto& spawner = box.game_object().add_component<Spawner>();
    spawner.at_frame = 5;
    // The tween is made while frame 5 is being updated. It may not use up any of that frame's
    // time, or x would already have left 0 by the end of it.
    spawner.action = [&] {
        tweens.move_x(box, 10.0f, 1.0f).set_ease(Ease::Linear).on_start(noter("start"));
    };
    step(5);  // frames 1..5; the tween is made in the update of frame 5
    EXPECT_EQ(box.position().x, 0.0f);
    EXPECT_THAT(trace, IsEmpty());

    step();  // frame 6 lasts 16667 µs
    EXPECT_THAT(trace, ElementsAre("start@6"));
    // The step times are whole microseconds, so frames differ by 1 µs in length. The expected x is
    // therefore taken from the real step, about 0.1667, and not from 10 / 60.
    const double delta = static_cast<double>(fixed_step_time(6, 60) - fixed_step_time(5, 60));
    EXPECT_NEAR(box.position().x, 10.0 * delta / 1e6, 1e-5);

    // Made between frames, the same: frame 7 leaves it, frame 8 moves it.
    Transform& other = make("other");
    tweens.move_x(other, 10.0f, 1.0f).set_ease(Ease::Linear);
    EXPECT_EQ(other.position().x, 0.0f);
    step();
    EXPECT_GT(other.position().x, 0.0f);
    EXPECT_NEAR(other.position().x, 10.0 * (fixed_step_time(7, 60) - fixed_step_time(6, 60)) / 1e6,
                1e-5);
}

TEST_F(TweenTest, DelayCountsFirstAndTheStartValueIsReadWhenTheTweenStarts) {
    Transform& box = make();
    tweens.move_x(box, 10.0f, 0.5f)
        .set_delay(0.5f)
        .set_ease(Ease::Linear)
        .on_start(noter("start"))
        .on_complete(noter("done"));
    step(10);
    box.set_position(Vec3(4, 0, 0));  // moved during the delay: the tween starts from here
    step(19);
    // Frame 29 is still within the delay, so the tween must not have written over the position set
    // by hand.
    EXPECT_EQ(box.position().x, 4.0f);
    step();  // frame 30: the delay is over
    EXPECT_THAT(trace, ElementsAre("start@30"));
    // The delay ends exactly on this frame, leaving no time for the move itself: on_start has
    // fired, but x is unchanged.
    EXPECT_EQ(box.position().x, 4.0f);
    step(15);
    // Half of the 0.5 s move from 4 to 10 gives 7. If the start had been read when the tween was
    // made, x would be 5.
    EXPECT_NEAR(box.position().x, 7.0f, 1e-4);
    step(15);
    EXPECT_EQ(box.position().x, 10.0f);
    EXPECT_THAT(trace, ElementsAre("start@30", "done@60"));
}

TEST_F(TweenTest, RelativeAndFromTweens) {
    Transform& a = make("a");
    a.set_position(Vec3(1, 0, 0));
    // The vector is an offset from the start: (1, 0, 0) + (2, 1, 0) ends at (3, 1, 0).
    tweens.move(a, Vec3(2, 1, 0), 0.25f).set_relative();

    Transform& b = make("b");
    b.set_position(Vec3(1, 0, 0));
    // With from() the given value is the start and the present one the end, so x runs from 5 to 1,
    // 4/15 of a unit in each of 15 frames.
    tweens.move(b, Vec3(5, 0, 0), 0.25f).from().set_ease(Ease::Linear);

    step();
    EXPECT_NEAR(b.position().x, 5.0f - 4.0f / 15.0f, 1e-4);  // it jumped to 5 and heads back
    step(14);
    EXPECT_EQ(a.position(), Vec3(3, 1, 0));
    EXPECT_EQ(b.position(), Vec3(1, 0, 0));
}

TEST_F(TweenTest, EulerRotationTurnsTheShorterWayUnlessExactIsAsked) {
    struct Case {
        TweenRotate mode;
        float halfway;  // y at half time
        float widest;   // the farthest the path strays from there
    };
    // From 350 to 10 the short way is 20 degrees through 0, which is 10 on each side of the
    // midpoint. Taken exactly, y falls by 340 degrees through 180, which is 170 on each side.
    for (const Case& c :
         {Case{TweenRotate::Shortest, 0.0f, 10.0f}, Case{TweenRotate::Exact, 180.0f, 170.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Transform& box = make();
        box.set_local_euler_angles(Vec3(0, 350, 0));
        tweens.rotate_local(box, Vec3(0, 10, 0), 1.0f, c.mode).set_ease(Ease::Linear);
        float farthest = 0.0f;  // from the path's midpoint
        for (int i = 0; i < 60; ++i) {
            step();
            const float y = box.local_euler_angles().y;
            farthest = std::max(farthest, angle_apart(y, c.halfway));
            // The 30th of 60 frames, so half time.
            if (i == 29) {
                EXPECT_LT(angle_apart(y, c.halfway), 0.01f);
            }
        }
        // A tween turning the wrong way would stray to the far side, and this would catch it even
        // though both ways end at 10 degrees.
        EXPECT_NEAR(farthest, c.widest, 0.01f);
        EXPECT_LT(angle_apart(box.local_euler_angles().y, 10.0f), 1e-3f);
    }
}

TEST_F(TweenTest, QuaternionAndGenericTweensLandOnTheirEnds) {
    Transform& box = make();
    const Quat turned = quat_from_euler(Vec3(0, 90, 0));
    tweens.rotate(box, turned, 0.25f);
    Vec2 v(0, 0);
    tweens.tween_to<Vec2>([&] { return v; }, [&](Vec2 x) { v = x; }, Vec2(3, -1), 0.25f);
    // Starts outside the tween's range of 2 to 4, so the check after one frame shows that the
    // setter was called and that the given start value was used.
    float f = -1.0f;
    tweens.tween_float(2.0f, 4.0f, 0.25f, [&](float x) { f = x; }).set_ease(Ease::Linear);
    step();
    EXPECT_GT(f, 2.0f);
    step(14);
    // Compared exactly: the last frame has to write the end value itself and not an interpolated
    // one that is merely close.
    EXPECT_EQ(box.rotation(), turned);
    EXPECT_EQ(v, Vec2(3, -1));
    EXPECT_EQ(f, 4.0f);
}

TEST_F(TweenTest, AxisTweensOfOneObjectCombine) {
    Transform& box = make();
    tweens.move_x(box, 3.0f, 0.25f);
    // Both tweens write the same position, so each may change only its own axis. Were whole
    // vectors written, the y tween, running on until frame 30, could undo the x that was reached
    // in frame 15.
    tweens.move_y(box, -2.0f, 0.5f);
    step(15);
    EXPECT_EQ(box.position().x, 3.0f);
    step(15);
    EXPECT_EQ(box.position(), Vec3(3, -2, 0));
}

TEST_F(TweenTest, LoopsRepeatCarryOverAndEndOnTheRightValue) {
    struct Case {
        TweenLoop type;
        int loops;
        float at_first_wrap;  // x in frame 16, just after the first loop ended in frame 15
        float end;
    };
    // One loop is 15 frames, so frame 16 is 1/15 of the way into the second, or 10/15 of a unit.
    // Yoyo ends at 0 after an even number of loops and at 10 after an odd one, while Incremental
    // adds 10 per loop and ends at 30.
    const std::vector<Case> cases = {
        {TweenLoop::Restart, 3, 10.0f / 15.0f, 10.0f},
        {TweenLoop::Yoyo, 2, 10.0f - 10.0f / 15.0f, 0.0f},
        {TweenLoop::Yoyo, 3, 10.0f - 10.0f / 15.0f, 10.0f},
        {TweenLoop::Incremental, 3, 10.0f + 10.0f / 15.0f, 30.0f},
    };
    for (const Case& c : cases) {
        // Type and loop count together, as Yoyo appears twice.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        World fresh;  // frame numbers from 0 again
        FixedStep fresh_clock(60);
        fresh.step(fresh_clock.next_delta());
        Transform& box = fresh.create_object("box").transform();
        int steps = 0;
        std::int64_t done_frame = -1;
        TweenHandle tween = fresh.system<TweenSystem>()
                                .move_x(box, 10.0f, 0.25f)
                                .set_ease(Ease::Linear)
                                .set_loops(c.loops, c.type)
                                .on_step_complete([&] { ++steps; })
                                .on_complete([&] { done_frame = fresh.time().frame; });
        for (int i = 0; i < 16; ++i) {
            fresh.step(fresh_clock.next_delta());
        }
        EXPECT_NEAR(box.position().x, c.at_first_wrap, 2e-3f);
        EXPECT_EQ(steps, 1);
        EXPECT_EQ(tween.completed_loops(), 1);
        // Goes on to five frames past the end. With three loops that is frame 50, while the tween
        // is done in frame 45, so an extra loop or a late write would show.
        for (int i = 16; i < 15 * c.loops + 5; ++i) {
            fresh.step(fresh_clock.next_delta());
        }
        EXPECT_EQ(box.position().x, c.end);
        // The last loop counts as a step too, so on_step_complete fires for it as well as
        // on_complete.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(done_frame, 15 * c.loops);
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilCompletedAtTheEndOfTheirLoop) {
    Transform& box = make();
    TweenHandle tween =
        tweens.move_x(box, 10.0f, 0.25f).set_loops(-1, TweenLoop::Yoyo).on_complete(noter("done"));
    step(100);  // loop 6 (a forward one) is under way
    EXPECT_TRUE(tween.is_active());
    EXPECT_EQ(tween.completed_loops(), 6);
    // Frame 100 is 6 whole loops of 15 frames and 10 frames more. Counted from 0, even loops run
    // forward, so completing the current one lands on 10.
    tween.complete();
    EXPECT_EQ(box.position().x, 10.0f);
    EXPECT_THAT(trace, ElementsAre("done@100"));
    EXPECT_FALSE(tween.is_active());
}

TEST_F(TweenTest, UnscaledTweensRunInRealTimeAndPausedOnesWait) {
    Transform& scaled = make("scaled");
    Transform& unscaled = make("unscaled");
    Transform& paused = make("paused");
    tweens.move_x(scaled, 1.0f, 0.5f);
    tweens.move_x(unscaled, 1.0f, 0.5f).set_unscaled();
    TweenHandle held = tweens.move_x(paused, 1.0f, 0.5f);
    held.pause();
    // Scaled time now stands still, yet each frame still hands 1/60 s of real time to the unscaled
    // tween, which ends after 30 frames.
    world.set_time_scale(0.0);
    step(30);
    EXPECT_EQ(scaled.position().x, 0.0f);
    EXPECT_EQ(unscaled.position().x, 1.0f);
    EXPECT_EQ(paused.position().x, 0.0f);
    EXPECT_TRUE(held.is_active());
    // A paused tween is still active: it keeps its place and can be played again, but it is not
    // playing.
    EXPECT_FALSE(held.is_playing());

    world.set_time_scale(1.0);
    held.play();
    // The two tweens used up no time in the first 30 frames, so they need their whole 0.5 s now.
    step(30);
    EXPECT_EQ(scaled.position().x, 1.0f);
    EXPECT_EQ(paused.position().x, 1.0f);
}

TEST_F(TweenTest, KillByTargetStopsOrCompletesOnlyThatTargetsTweens) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        trace.clear();
        // The second pass starts where the first one ended, so expected frames are offsets from
        // here. `at` builds the trace entries in the same form as the fixture's note().
        const std::int64_t base = frame();
        const auto at = [base](const char* what, int offset) {
            return std::string(what) + "@" + std::to_string(base + offset);
        };
        Transform& box = make("box");
        Transform& other = make("other");
        tweens.move_x(box, 10.0f, 0.5f).on_complete(noter("box"));
        tweens.scale(box, 2.0f, 0.5f).on_complete(noter("box scale"));
        tweens.move_x(other, 10.0f, 0.5f).on_complete(noter("other"));
        step(10);
        // Read before the kill, so that a tween that went on moving afterwards would show as a
        // difference.
        const float x = box.position().x;
        const float scale = box.local_scale().x;

        EXPECT_EQ(tweens.kill_tweens_of(box, complete), 2);
        EXPECT_FALSE(tweens.is_tweening(box));
        EXPECT_TRUE(tweens.is_tweening(other));
        step(25);
        EXPECT_EQ(box.position().x, complete ? 10.0f : x);
        EXPECT_EQ(box.local_scale().x, complete ? 2.0f : scale);
        if (complete) {
            // With `complete` the callbacks run inside the kill call itself, at offset 10 and in
            // the order in which the tweens were made. The other target's tween goes on to its
            // normal end at offset 30.
            EXPECT_THAT(trace, ElementsAre(at("box", 10), at("box scale", 10), at("other", 30)));
        } else {
            EXPECT_THAT(trace, ElementsAre(at("other", 30)));
        }
    }
}

TEST_F(TweenTest, KillByObjectIdAndHandle) {
    GameObject& go = world.create_object("go");
    auto& faded = go.add_component<Faded>();
    // The target here is the component and not its object. This is the one tween left when the
    // test kills by object at the end.
    tweens.fade(
        faded, [&] { return faded.alpha; }, [&](float a) { faded.alpha = a; }, 0.0f, 1.0f);
    tweens.move_x(go.transform(), 1.0f, 1.0f).set_id("slide");
    TweenHandle spin = tweens.rotate(go.transform(), Vec3(0, 90, 0), 1.0f);
    step();
    // The scene object stands for its components' tweens.
    EXPECT_EQ(tweens.kill_tweens_with_id("slide"), 1);
    // Of three tweens the id took one and the handle takes another.
    spin.kill();
    EXPECT_EQ(tweens.active_count(), 1);
    EXPECT_EQ(tweens.kill_tweens_of(go), 1);
    EXPECT_EQ(tweens.active_count(), 0);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedDiesWithoutCallingBack) {
    GameObject& go = world.create_object("image");
    // The callbacks below keep this plain pointer, so calling either of them after the component
    // is freed would read freed memory. The tween has to be dropped before that can happen.
    auto* faded = &go.add_component<Faded>();
    int updates = 0;
    TweenHandle fade = tweens
                           .fade(
                               *faded, [faded] { return faded->alpha; },
                               [faded](float a) { faded->alpha = a; }, 0.0f, 1.0f)
                           .on_update([&] { ++updates; })
                           .on_complete(noter("fade done"));
    TweenHandle move = tweens.move(go.transform(), Vec3(5, 0, 0), 1.0f).on_complete(noter("done"));
    TweenHandle later =
        tweens.scale(go.transform(), 2.0f, 1.0f).set_delay(0.5f).on_start(noter("start"));
    step(10);
    EXPECT_EQ(updates, 10);

    world.destroy(go);  // freed at the end of the next frame
    // The object still exists during this frame, so on_update runs an 11th time. The tweens end
    // along with the object afterwards.
    step();
    EXPECT_EQ(updates, 11);
    EXPECT_FALSE(fade.is_active());
    EXPECT_FALSE(move.is_active());
    EXPECT_FALSE(later.is_active());
    // Long enough to pass both the 1 s durations and the delay of `later`, so any callback still
    // pending would have fired.
    step(60);
    EXPECT_EQ(updates, 11);
    EXPECT_THAT(trace, IsEmpty());
    // Completing a dead tween must not reach into the freed object either.
    move.kill(true);
    later.complete();
    EXPECT_THAT(trace, IsEmpty());
}

TEST_F(TweenTest, ThrowingCallbacksAreLoggedAndTheSystemGoesOn) {
    Transform& a = make("a");
    Transform& b = make("b");
    // An exception from on_update does not end the tween: `a` still arrives at 1 in frame 15.
    tweens.move_x(a, 1.0f, 0.25f).on_update([] { throw std::runtime_error("boom"); });
    float value = 0.0f;
    TweenHandle bad = tweens.tween_float(0.0f, 1.0f, 0.25f, [&](float v) {
        if (v > 0.5f) {
            throw std::runtime_error("setter");
        }
        value = v;
    });
    // Made last, so it comes after the two throwing tweens and shows that neither of them cuts the
    // frame short.
    tweens.move_x(b, 1.0f, 0.25f).on_complete(noter("b"));
    step(15);
    EXPECT_TRUE(log_->contains("boom"));
    EXPECT_TRUE(log_->contains("setter"));
    EXPECT_EQ(a.position().x, 1.0f);
    EXPECT_THAT(trace, ElementsAre("b@15"));
    // The throwing setter stopped its tween at once instead of throwing every frame.
    EXPECT_FALSE(bad.is_active());
    EXPECT_EQ(log_->count("setter"), 1u);
    // Values up to 0.5 were stored. The first one above it threw, and nothing was written from
    // then on.
    EXPECT_LE(value, 0.5f);
}

TEST_F(TweenTest, CallbacksMayKillTweensWhileTheyRun) {
    Transform& a = make("a");
    Transform& b = make("b");
    // Declared before the tweens exist, because the callback captures both by reference and reads
    // them only when it runs. By frame 5 `second` has been assigned.
    TweenHandle first;
    TweenHandle second;
    int updates = 0;
    first = tweens.move_x(a, 10.0f, 0.5f).on_update([&] {
        if (++updates == 5) {
            first.kill();
            second.kill();  // later in this frame's order: it does not move again
        }
    });
    first.on_complete(noter("first"));
    second = tweens.move_x(b, 10.0f, 0.5f).on_complete(noter("second"));
    step(4);
    // Taken in frame 4. Killing `second` in frame 5 has to stop it before its move in that same
    // frame.
    const float b_x = b.position().x;
    step();
    // `first` is killed from its own callback in frame 5, so this is its final position. Neither
    // tween may call on_complete later.
    const float a_x = a.position().x;
    EXPECT_EQ(b.position().x, b_x);
    step(40);
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(a.position().x, a_x);
    EXPECT_EQ(b.position().x, b_x);
    EXPECT_THAT(trace, IsEmpty());
    EXPECT_EQ(tweens.active_count(), 0);
}

TEST_F(TweenTest, ACallbackMayStartANewTweenWhichMovesFromTheNextFrame) {
    Transform& box = make();
    tweens.move_x(box, 1.0f, 0.25f).on_complete([&] {
        note("first");
        // Started in frame 15 at x = 1, it covers 1/15 of the way to 2 in frame 16 and ends in
        // frame 30. The end of the first tween must stay exactly 1 in its own frame.
        tweens.move_x(box, 2.0f, 0.25f).set_ease(Ease::Linear).on_complete(noter("second"));
    });
    step(15);
    EXPECT_EQ(box.position().x, 1.0f);
    step();
    EXPECT_NEAR(box.position().x, 1.0f + 1.0f / 15.0f, 1e-3);
    step(14);
    EXPECT_EQ(box.position().x, 2.0f);
    EXPECT_THAT(trace, ElementsAre("first@15", "second@30"));
}

TEST_F(TweenTest, HandlesOfEndedTweensDoNothing) {
    Transform& box = make();
    TweenHandle empty;
    // A handle that never had a tween accepts every call, and its setters can still be chained.
    empty.kill(true);
    empty.set_ease(Ease::InBack).set_loops(3).on_complete(noter("empty"));
    EXPECT_FALSE(empty.is_active());

    TweenHandle tween = tweens.move_x(box, 1.0f, 0.1f);
    step(6);
    EXPECT_FALSE(tween.is_active());
    step();  // the system lets go of ended tweens
    // More loops must not bring an ended tween back to life, and a callback added now must not
    // fire.
    tween.set_loops(5).on_complete(noter("late"));
    tween.play();
    tween.complete();
    step(10);
    EXPECT_THAT(trace, IsEmpty());
    EXPECT_EQ(box.position().x, 1.0f);
}

TEST_F(TweenTest, ShakesAreReproducibleLeaveTheGlobalRandomAloneAndSettleBack) {
    // Builds a world of its own each time, so two runs can differ only by the seed. Returns the
    // rotation after each of the 30 frames.
    auto run_shake = [](int seed) {
        World w;
        FixedStep c(60);
        w.step(c.next_delta());
        Transform& box = w.create_object("box").transform();
        box.set_local_euler_angles(Vec3(0, 30, 0));
        const Quat start = box.local_rotation();
        auto& system = w.system<TweenSystem>();
        system.set_shake_seed(seed);
        system.shake_rotation(box, 0.5f, Vec3(10, 20, 0));
        std::vector<Quat> path;
        float widest = 0.0f;
        for (int i = 0; i < 30; ++i) {
            w.step(c.next_delta());
            path.push_back(box.local_rotation());
            // The turn relative to the start, since the box already stands at 30 degrees. A
            // quaternion and its negative are the same rotation but can give angles on either side
            // of 180, hence the smaller of off and 360 - off.
            const float off = glm::degrees(
                glm::angle(glm::normalize(box.local_rotation() * glm::inverse(start))));
            widest = std::max(widest, std::min(off, 360.0f - off));
        }
        EXPECT_LT(glm::angle(glm::normalize(box.local_rotation() * glm::inverse(start))), 1e-3f);
        EXPECT_GT(widest, 5.0f);
        // Turns of 10 degrees about x and 20 about y combine to about 22.3 at most, so 25 leaves a
        // small margin.
        EXPECT_LT(widest, 25.0f);
        return path;
    };
    // The state of the shared generator is compared before and after. Shakes that drew from it
    // would change the random numbers of everything else that uses it.
    const RandomGenerator::State before = Random::global().state();
    EXPECT_EQ(run_shake(1), run_shake(1));
    EXPECT_NE(run_shake(1), run_shake(2));
    EXPECT_EQ(Random::global().state(), before);
}

TEST_F(TweenTest, PunchAndJumpSwingOutAndLandOnTheirEnds) {
    Transform& punched = make("punched");
    tweens.punch_scale(punched, Vec3(0.5f), 0.5f, 4);
    Transform& jumper = make("jumper");
    tweens.jump(jumper, Vec3(4, 0, 0), 2.0f, 2, 0.5f).set_ease(Ease::Linear);
    float largest = 1.0f;
    for (int i = 0; i < 30; ++i) {
        step();
        largest = std::max(largest, punched.local_scale().x);
        // The whole move is 30 frames, so each jump takes 15. Both frames are 7/15 of the way
        // through their jump, where a parabola 2 high stands at 1.991.
        if (frame() == 7 || frame() == 22) {
            // Next to the tops of the two jumps, at frames 7.5 and 22.5.
            EXPECT_NEAR(jumper.position().y, 2.0f, 0.05f);
        }
    }
    // The scale starts at 1 and is punched by 0.5, so the swing has to use most of that before it
    // settles back to exactly 1.
    EXPECT_GT(largest, 1.3f);
    EXPECT_EQ(punched.local_scale(), Vec3(1.0f));
    EXPECT_EQ(jumper.position(), Vec3(4, 0, 0));
}

}  // namespace
}  // namespace engine
