/*
 * Steps ParticleSystems through a World at 60 frames a second and checks when they play, end and
 * signal it. The fixture's systems emit for 1 s and their particles live 0.5 s, so one left alone
 * stops emitting at frame 60 and is stopped at frame 90. Settings are changed between make and the
 * first step, which is frame 0 and takes no time. All systems of a test write their stops to one
 * shared list. The last two tests look at the particles themselves: how many are alive, how far
 * they get and whether a second run repeats them.
 */
#include "engine/anim/particle_system.hpp"

#include <cstdint>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/host/fixed_step.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public ::testing::Test {
  protected:
    // A system with a 1 s emission and 0.5 s particles that counts its stops.
    ParticleSystem& make(const char* name = "Sparks", engine::Transform* parent = nullptr) {
        auto& ps = world.create_object(name, parent).add_component<ParticleSystem>();
        ps.set_duration(1.0f);
        ps.set_start_lifetime(0.5f);
        ps.set_loop(false);
        ps.on_stopped.connect(
            [this](ParticleSystem&) { stop_frames.push_back(world.time().frame); });
        return ps;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.step(clock.next_delta());
        }
    }

    engine::World world;
    engine::FixedStep clock{60};
    std::vector<std::int64_t> stop_frames;
};

TEST_F(ParticleSystemTest, OneShotTimeline) {
    ParticleSystem& ps = make();  // plays on awake, from frame 0
    step(31);
    EXPECT_TRUE(ps.is_playing());
    EXPECT_FLOAT_EQ(ps.time(), 0.5f);
    step(29);  // frame 59
    EXPECT_TRUE(ps.is_playing());
    step();  // frame 60: 1 s, emission ends
    EXPECT_FALSE(ps.is_playing());
    // A state in between: no longer playing, yet not stopped, because particles emitted just
    // before 1 s live on until just before 1.5 s.
    EXPECT_TRUE(ps.is_alive());
    EXPECT_FALSE(ps.is_stopped());
    step(29);  // frame 89
    EXPECT_TRUE(ps.is_alive());
    step();  // frame 90: the last particles are gone
    EXPECT_TRUE(ps.is_stopped());
    EXPECT_THAT(stop_frames, ::testing::ElementsAre(90));
    step(60);
    EXPECT_EQ(stop_frames.size(), 1u);
}

TEST_F(ParticleSystemTest, LoopingPlaysUntilStop) {
    ParticleSystem& ps = make();
    ps.set_loop(true);
    step(91);  // frames 0..90
    EXPECT_TRUE(ps.is_playing());
    // Frame 90 is at 1.5 s, and time wraps at the 1 s duration, so it reads 0.5.
    EXPECT_FLOAT_EQ(ps.time(), 0.5f);
    step(300);
    EXPECT_TRUE(ps.is_playing());

    ps.stop();  // between frames 390 and 391
    EXPECT_FALSE(ps.is_playing());
    EXPECT_TRUE(ps.is_alive());
    step(30);
    // The youngest particles at the stop have up to 0.5 s to live, which is 30 frames after frame
    // 390.
    EXPECT_THAT(stop_frames, ::testing::ElementsAre(420));

    ps.play();
    EXPECT_TRUE(ps.is_playing());
    EXPECT_FLOAT_EQ(ps.time(), 0.0f);
}

TEST_F(ParticleSystemTest, ClearAndStopWithClear) {
    ParticleSystem& ps = make();
    step(10);
    ps.clear();  // particles go, emission goes on
    EXPECT_TRUE(ps.is_playing());
    EXPECT_TRUE(stop_frames.empty());

    ps.stop();
    ps.clear();  // nothing left to wait for
    EXPECT_TRUE(ps.is_stopped());
    // The signal is sent from within clear, between steps, so it carries the last frame stepped: 9
    // after ten steps.
    EXPECT_THAT(stop_frames, ::testing::ElementsAre(9));

    ps.play();
    step();
    // The first argument takes the children along, the second removes the particles. With none
    // left to wait for, the system stops at once and not 0.5 s later.
    ps.stop(true, true);
    EXPECT_TRUE(ps.is_stopped());
    EXPECT_THAT(stop_frames, ::testing::ElementsAre(9, 10));
}

TEST_F(ParticleSystemTest, PlayOnAwakeAppliesSettingsMadeAfterAdding) {
    ParticleSystem& idle = make("Idle");
    // Comes after the component was added and still counts, since play on awake is not decided
    // before the first step.
    idle.set_play_on_awake(false);
    ParticleSystem& playing = make("Playing");
    step();
    EXPECT_FALSE(idle.is_playing());
    EXPECT_TRUE(playing.is_playing());

    // Deactivating clears silently; activating plays again from the start.
    step(30);
    playing.game_object().set_active(false);
    EXPECT_TRUE(playing.is_stopped());
    playing.game_object().set_active(true);
    step();
    EXPECT_TRUE(playing.is_playing());
    // The 0.5 s played before are forgotten: time begins at 0 again and the single step adds 1/60
    // s.
    EXPECT_NEAR(playing.time(), 1.0 / 60.0, 1e-6);
    EXPECT_TRUE(stop_frames.empty());
}

TEST_F(ParticleSystemTest, ChildrenFollowUnlessTold) {
    ParticleSystem& parent = make("Parent");
    ParticleSystem& child = make("Child", &parent.transform());
    parent.set_play_on_awake(false);
    child.set_play_on_awake(false);
    step();

    parent.play();
    EXPECT_TRUE(child.is_playing());
    parent.stop(false);
    EXPECT_FALSE(parent.is_playing());
    EXPECT_TRUE(child.is_playing());
    // The parent has already ended its emission, but the call is still passed on to the child.
    parent.stop(true, true);
    EXPECT_TRUE(child.is_stopped());
}

TEST_F(ParticleSystemTest, PauseHoldsTheTimeline) {
    ParticleSystem& ps = make();
    step(31);
    ps.pause();
    step(100);
    EXPECT_TRUE(ps.is_paused());
    EXPECT_FALSE(ps.is_playing());
    EXPECT_FLOAT_EQ(ps.time(), 0.5f);
    // On a paused system play resumes at 0.5 s, while on a stopped one it starts from 0.
    ps.play();
    step(30);
    EXPECT_FALSE(ps.is_playing());  // 0.5 s more ends the 1 s emission
    EXPECT_TRUE(ps.is_alive());
}

TEST_F(ParticleSystemTest, StopActions) {
    ParticleSystem& disabling = make("Disabling");
    disabling.set_stop_action(ParticleSystem::StopAction::Disable);
    ParticleSystem& destroying = make("Destroying");
    destroying.set_stop_action(ParticleSystem::StopAction::Destroy);
    // Ends at frame 89, one frame before the last particles die, so neither action has run yet.
    step(90);
    EXPECT_TRUE(disabling.game_object().active_self());
    EXPECT_NE(world.find("Destroying"), nullptr);
    step();  // frame 90: both stop
    EXPECT_FALSE(disabling.game_object().active_self());
    EXPECT_EQ(world.find("Destroying"), nullptr);
}

TEST_F(ParticleSystemTest, TimeScaleAndUnscaledTime) {
    ParticleSystem& scaled = make("Scaled");
    ParticleSystem& unscaled = make("Unscaled");
    unscaled.set_unscaled_time(true);
    world.set_time_scale(0.5);
    // Frame 60 is 1 s of real time: the unscaled system has finished its emission, the scaled one
    // is halfway.
    step(61);
    EXPECT_TRUE(scaled.is_playing());
    EXPECT_NEAR(scaled.time(), 0.5f, 1e-4);  // the world rounds each scaled frame down
    EXPECT_FALSE(unscaled.is_playing());
}

}  // namespace

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
    // 20 a second living 0.5 s: at time T the particles due in (T - 0.5, T) are alive.
    ParticleSystem& ps = make();
    ps.set_loop(true);
    ps.set_rate_over_time(20.0f);
    step(16);  // 0.25 s: due at 0, 0.05, ..., 0.2
    EXPECT_EQ(ps.particles().size(), 5u);
    step(15);  // 0.5 s: the first is gone
    // Those due at 0.05 to 0.45 s make nine. The one due at 0 has just reached its lifetime, and
    // the one due at 0.5 is not out yet.
    EXPECT_EQ(ps.particles().size(), 9u);
    step(30);  // 1 s
    EXPECT_EQ(ps.particles().size(), 9u);
    for (const ParticleSystem::Particle& p : ps.particles()) {
        EXPECT_LT(p.age, engine::seconds_to_micros(0.5));
        EXPECT_NEAR(glm::length(p.velocity), ps.start_speed(), 1e-5f);
        // A particle starts within the shape's radius and flies at constant speed for less than
        // 0.5 s, which limits its distance. The small addend allows for float rounding.
        EXPECT_LE(glm::length(p.position()), ps.shape_radius() + ps.start_speed() * 0.5f + 1e-5f);
    }

    // After stop none are emitted and the last dies 0.5 s on.
    ps.stop();
    step(15);
    // Now 1.25 s: those due at 0.8, 0.85, 0.9 and 0.95 s are left, as emission ended at 1 s.
    EXPECT_EQ(ps.particles().size(), 4u);
    EXPECT_TRUE(ps.is_alive());
    step(15);
    EXPECT_TRUE(ps.particles().empty());
    EXPECT_TRUE(ps.is_stopped());

    // Clear removes the particles and emission goes on.
    ps.play();
    step(16);
    ASSERT_FALSE(ps.particles().empty());
    ps.clear();
    EXPECT_TRUE(ps.particles().empty());
    step(3);
    // 19 frames after play, about 0.317 s, only the particle due at 0.3 s has come since the clear
    // at 0.267 s.
    EXPECT_EQ(ps.particles().size(), 1u);

    // A one-shot system emits rate x duration in all.
    ParticleSystem& burst = make("Burst");
    burst.set_rate_over_time(30.0f);
    // Longer than the 200 frames below, so no particle dies and the count is the total emitted.
    burst.set_start_lifetime(5.0f);
    step(200);
    EXPECT_EQ(burst.particles().size(), 30u);
}

TEST_F(ParticleSystemTest, SameWorldSameParticles) {
    // Builds a new world and clock on each call, so equal results show that nothing random carries
    // over from one run to the next.
    auto positions = [] {
        engine::World w;
        engine::FixedStep frames{60};
        std::vector<ParticleSystem*> systems;
        for (const char* name : {"A", "B"}) {
            auto& ps = w.create_object(name).add_component<ParticleSystem>();
            ps.set_rate_over_time(50.0f);
            systems.push_back(&ps);
        }
        for (int i = 0; i < 30; ++i) {
            w.step(frames.next_delta());
        }
        std::vector<engine::Vec3> out;
        for (const ParticleSystem* ps : systems) {
            for (const ParticleSystem::Particle& p : ps->particles()) {
                out.push_back(p.position());
            }
        }
        return out;
    };
    const std::vector<engine::Vec3> a = positions();
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, positions());
    // Each system draws its own sequence.
    EXPECT_NE(a.front(), a[a.size() / 2]);
}
