#include "app/effects/auto_destroy.hpp"

#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"

namespace {

// The number of frames an object made after `frames_before` frames lives.
int FramesLived(int frames_before) {
    engine::TestHost host;
    host.step(frames_before);
    engine::Ref<engine::GameObject> object(host.world().create_object("Spark"));
    object->add_component<AutoDestroy>();
    int frames = 0;
    while (object && frames < 100) {
        host.step();
        ++frames;
    }
    return frames;
}

TEST(AutoDestroy, RemovesItsObjectThreeTenthsOfASecondAfterItsFirstFrame) {
    // The first frame is the next one; 0.3 s at 60 Hz later is 18 frames on, whose end
    // removes it: 19 frames seen.
    EXPECT_EQ(FramesLived(0), 19);
    EXPECT_EQ(FramesLived(7), 19);
}

TEST(AutoDestroy, FollowsTheGameClock) {
    engine::TestHost host;
    engine::Ref<engine::GameObject> object(host.world().create_object("Spark"));
    object->add_component<AutoDestroy>().delay = 1.0f;
    host.world().set_time_scale(0.5);
    host.step(100);
    EXPECT_TRUE(object);
    host.step(30);
    EXPECT_FALSE(object);
}

}  // namespace
