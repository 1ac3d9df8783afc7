/*
 * Plays tween sequences in the fixture's 60 Hz world and checks when each step starts, ends and
 * calls back. The callbacks made by noter write "name@frame" into trace, so one list shows both
 * the order and the timing. Expected frames are a step's time in seconds times 60, as the fixture
 * has already run frame 0. The later tests cover what breaks a plain run: loops, completing,
 * killing, dying targets and steps that are refused.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/game_object.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_fixture.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using SequenceTest = TweenFixture;

// The second step has to begin at 0.21 s, inside frame 13, and not at the next frame. Otherwise
// every join between steps would push the end later, and "done" would miss frame 30.
TEST_F(SequenceTest, StepsCarryLeftoverTimeSoTheSequenceEndsOnTime) {
    Transform& box = make();
    // Neither step ends on a frame boundary: 0.21 s is between frames 12 and 13.
    SequenceHandle s = tweens.sequence();
    s.append(tweens.move_x(box, 1.0f, 0.21f).set_ease(Ease::Linear).on_complete(noter("first")))
        .append(tweens.move_x(box, 2.0f, 0.29f).set_ease(Ease::Linear).on_start(noter("second")))
        .on_complete(noter("done"));
    EXPECT_FLOAT_EQ(s.duration(), 0.5f);

    step(13);  // 216666 µs: 6666 µs into the second step, which starts from the first's end
    EXPECT_THAT(trace, ElementsAre("first@13", "second@13"));
    // 6666 of the second step's 290000 µs is about 0.023 of the way from 1 to 2. If the leftover
    // time were dropped, x would still be 1 here.
    EXPECT_NEAR(box.position().x, 1.0f + 6666.0f / 290000.0f, 1e-5);
    // Frame 29 is at 483333 µs, still short of 0.5 s, so nothing new may be traced.
    step(16);
    EXPECT_THAT(trace, ElementsAre("first@13", "second@13"));
    step();
    EXPECT_EQ(box.position().x, 2.0f);
    EXPECT_THAT(trace, ElementsAre("first@13", "second@13", "done@30"));
    EXPECT_FALSE(s.is_active());
}

TEST_F(SequenceTest, JoinRunsAlongsideAndInsertAtItsTime) {
    Transform& box = make();
    Transform& other = make("other");
    SequenceHandle inner = tweens.sequence();
    // Two steps of 0.1 s make this 0.2 s long. Inserted at 0.1 s below, it starts in frame 6 and
    // ends at 0.3 s, in frame 18.
    inner.append(tweens.scale(other, 2.0f, 0.1f)).append(tweens.scale(other, 1.0f, 0.1f));

    SequenceHandle s = tweens.sequence();
    // The joined scale starts together with the move at 0 s and ends in frame 15. The next append
    // waits for the longer move, so "up" runs from 0.5 s to 0.75 s, frames 30 to 45.
    s.append(tweens.move_x(box, 1.0f, 0.5f).on_complete(noter("move")))
        .join(tweens.scale(box, 3.0f, 0.25f).on_start(noter("scale+")).on_complete(noter("scale")))
        .append(tweens.move_y(box, 1.0f, 0.25f).on_complete(noter("up")))
        .insert(0.1f, inner.on_start(noter("inner+")).on_complete(noter("inner")))
        .on_complete(noter("done"));
    EXPECT_FLOAT_EQ(s.duration(), 0.75f);
    step(45);
    EXPECT_THAT(trace, ElementsAre("scale+@1", "inner+@6", "scale@15", "inner@18", "move@30",
                                   "up@45", "done@45"));
    EXPECT_EQ(box.position(), Vec3(1, 1, 0));
    EXPECT_EQ(box.local_scale(), Vec3(3.0f));
    // The inner sequence scaled up to 2 and back, so this end value equals the starting one. Only
    // the trace shows that it ran.
    EXPECT_EQ(other.local_scale(), Vec3(1.0f));
}

TEST_F(SequenceTest, IntervalsAndCallbacksFireAtTheirTimes) {
    Transform& box = make();
    SequenceHandle s = tweens.sequence();
    // The interval prepended last shifts everything already placed by 0.05 s, the inserted
    // callback too: "a" goes from 0 to 0.05 s (frame 3) and "at 0.1" to 0.15 s (frame 9). The move
    // is appended at 0.3 s, and its own delay holds back on_start to 0.35 s, frame 21. It ends at
    // 0.55 s, frame 33, along with "c" and "done".
    s.append_callback(noter("a"))
        .append_interval(0.25f)
        .append_callback(noter("b"))
        .append(tweens.move_x(box, 1.0f, 0.2f).set_delay(0.05f).on_start(noter("move")))
        .append_callback(noter("c"))
        .insert_callback(0.1f, noter("at 0.1"))
        .prepend_interval(0.05f)
        .on_complete(noter("done"));
    step(40);
    EXPECT_THAT(trace, ElementsAre("a@3", "at 0.1@9", "b@18", "move@21", "c@33", "done@33"));
    EXPECT_EQ(box.position().x, 1.0f);
}

TEST_F(SequenceTest, LoopsRewindPlayBackOrGoOn) {
    struct Case {
        TweenLoop type;
        float at_31;  // just after the first loop
        float end;
        int passes;  // the callback fires on forward passes only
    };
    // A loop is 0.5 s, or 30 frames, and x moves 1 unit in 15 frames. Frame 31 is therefore 1/15
    // of a unit into the second loop: up from 0, back from 2, or on from 2.
    const std::vector<Case> cases = {
        {TweenLoop::Restart, 1.0f / 15.0f, 2.0f, 2},
        {TweenLoop::Yoyo, 2.0f - 1.0f / 15.0f, 0.0f, 1},
        {TweenLoop::Incremental, 2.0f + 1.0f / 15.0f, 4.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The world keeps running from case to case, so the end is measured from the frame in
        // which this case began.
        const std::int64_t base = frame();
        Transform& box = make();
        int passes = 0;
        std::int64_t done = -1;
        SequenceHandle s = tweens.sequence();
        s.append(tweens.move_x(box, 1.0f, 0.25f).set_relative().set_ease(Ease::Linear))
            .append(tweens.move_x(box, 1.0f, 0.25f).set_relative().set_ease(Ease::Linear))
            .append_callback([&] { ++passes; })
            .set_loops(2, c.type)
            .on_complete([&] { done = frame() - base; });
        step(31);
        EXPECT_NEAR(box.position().x, c.at_31, 2e-3);
        // This goes to frame 66 of the case, past the end at 60. The sequence must be over before
        // the locals its callbacks capture by reference go out of scope.
        step(35);
        EXPECT_EQ(box.position().x, c.end);
        EXPECT_EQ(passes, c.passes);
        EXPECT_EQ(done, 60);
    }
}

TEST_F(SequenceTest, CompleteJumpsToTheEndThroughItsCallbacksAndKillStopsSilently) {
    Transform& a = make("a");
    Transform& b = make("b");
    SequenceHandle first = tweens.sequence();
    first.append(tweens.move_x(a, 1.0f, 0.25f))
        .append_callback(noter("half"))
        .append(tweens.move_y(a, 1.0f, 0.25f))
        .on_complete(noter("first"));
    SequenceHandle second = tweens.sequence();
    second.append(tweens.move_x(b, 1.0f, 0.25f))
        .append_callback(noter("never"))
        .on_complete(noter("never"));
    step(3);
    // Skips from frame 3 to the end, yet still runs the callback it passes and then its own
    // on_complete, both stamped with frame 3. Killing the second sequence runs neither of its
    // callbacks.
    first.complete();
    second.kill();
    EXPECT_EQ(a.position(), Vec3(1, 1, 0));
    EXPECT_THAT(trace, ElementsAre("half@3", "first@3"));
    const Vec3 b_at = b.position();
    step(30);
    EXPECT_EQ(b.position(), b_at);
    EXPECT_THAT(trace, ElementsAre("half@3", "first@3"));
}

TEST_F(SequenceTest, AStepWhoseTargetDiesOrIsKilledDropsOutAndTheSequenceGoesOn) {
    GameObject& doomed = world.create_object("doomed");
    Transform& box = make("box");
    Transform& killed = make("killed");
    SequenceHandle s = tweens.sequence();
    s.append(tweens.move_x(doomed.transform(), 1.0f, 0.25f).on_update(noter("doomed")))
        .join(tweens.move_x(killed, 1.0f, 0.25f).on_complete(noter("killed")))
        .append(tweens.move_x(box, 1.0f, 0.25f).on_complete(noter("box")))
        .on_complete(noter("done"));
    step();
    // The object is still updated during the next frame, which is why "doomed@2" is in the trace
    // but no "doomed@3".
    world.destroy(doomed);
    // Tweens inside a sequence are found by their target too. The dropped steps keep their place
    // in time: box still starts at 0.25 s and ends in frame 30.
    EXPECT_EQ(tweens.kill_tweens_of(killed), 1);
    step(40);
    EXPECT_THAT(trace, ElementsAre("doomed@1", "doomed@2", "box@30", "done@30"));
    EXPECT_EQ(box.position().x, 1.0f);
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
    Transform& box = make();
    SequenceHandle s = tweens.sequence();
    // The lambda captures the handle by reference, so `s` has to outlive the sequence. The kill
    // comes at 0.25 s, and the step placed there after it must not start.
    s.append(tweens.move_x(box, 1.0f, 0.25f))
        .append_callback([&] { s.kill(); })
        .append(tweens.move_x(box, 5.0f, 0.25f).on_start(noter("after")))
        .on_complete(noter("done"));
    step(40);
    EXPECT_EQ(box.position().x, 1.0f);
    EXPECT_THAT(trace, IsEmpty());
    EXPECT_FALSE(s.is_active());
}

TEST_F(SequenceTest, StepsThatCannotJoinAreRefused) {
    Transform& box = make();
    TweenHandle running = tweens.move_x(box, 1.0f, 0.5f);
    SequenceHandle s = tweens.sequence();
    s.append(tweens.move_y(box, 1.0f, 0.25f));
    step();
    // Emptied before each refused append, so that the message found afterwards can only come from
    // that append.
    log_->clear();
    SequenceHandle late = tweens.sequence();
    late.append(running);  // already running on its own
    EXPECT_TRUE(log_->contains("sequence:"));
    log_->clear();
    // Made after frame 1, this tween needs frames 2 to 16 to finish on its own. `running` takes
    // until frame 30, which is where the test stops.
    s.append(tweens.move_z(box, 1.0f, 0.25f));  // the sequence has started
    EXPECT_TRUE(log_->contains("sequence:"));
    // Refused tweens run on their own.
    step(29);
    EXPECT_EQ(box.position(), Vec3(1, 1, 1));
}

}  // namespace
}  // namespace engine
