#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/host/fixed_step.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_scene.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

// Notes "<frame> <own object> enter|exit <other collider's object>" in a shared log.
class TriggerLog : public ComponentBase<TriggerLog> {
  public:
    explicit TriggerLog(std::vector<std::string>* log) : log_(log) {}
    void on_trigger_enter(Collider& other) override { note("enter", other); }
    void on_trigger_exit(Collider& other) override { note("exit", other); }

  private:
    void note(const char* what, Collider& other) {
        log_->push_back(std::to_string(world().time().frame) + " " + game_object().name() + " " +
                        what + " " + other.game_object().name());
    }
    std::vector<std::string>* log_;
};

class Thrower : public ComponentBase<Thrower> {
  public:
    void on_trigger_enter(Collider&) override { throw std::runtime_error("boom"); }
};

// Destroys whatever enters its trigger, on the spot.
class Crusher : public ComponentBase<Crusher> {
  public:
    void on_trigger_enter(Collider& other) override {
        world().destroy_immediate(other.game_object());
    }
};

class TriggerTest : public ::testing::Test {
  protected:
    // A trigger box of size 2 at `x` that logs its events.
    GameObject& trigger_at(const std::string& name, float x) {
        GameObject& go = world.create_object(name);
        go.transform().set_position(Vec3(x, 0, 0));
        go.add_component<BoxCollider>(Vec3(2)).set_is_trigger(true);
        go.add_component<TriggerLog>(&log);
        return go;
    }
    // A kinematic ball of radius 0.5 at `x` that logs its events.
    GameObject& mover_at(float x) {
        GameObject& go = world.create_object("mover");
        go.transform().set_position(Vec3(x, 0, 0));
        go.add_component<Rigidbody>().set_is_kinematic(true);
        go.add_component<SphereCollider>(0.5f);
        go.add_component<TriggerLog>(&log);
        return go;
    }
    void step() { world.step(clock.next_delta()); }
    // What the log gained since the last call.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    World world;
    FixedStep clock{60};
    std::vector<std::string> log;
};

TEST_F(TriggerTest, MovingThroughATriggerEntersAndExitsOnceOnBothSides) {
    trigger_at("gate", 0.0f);
    Rigidbody& body = *mover_at(-3.0f).get_component<Rigidbody>();
    // Half a unit a frame from x = -3 to x = 3: touching from x = -1.5 (frame 3) to x = 1.5
    // (frame 9); apart again at frame 10.
    for (int frame = 0; frame <= 12; ++frame) {
        body.move_position(Vec3(-3.0f + 0.5f * static_cast<float>(frame), 0, 0));
        step();
    }
    EXPECT_EQ(take(), (std::vector<std::string>{"3 gate enter mover", "3 mover enter gate",
                                                "10 gate exit mover", "10 mover exit gate"}));
}

TEST_F(TriggerTest, PairsNeedATriggerAndABody) {
    trigger_at("lonely", 0.0f);
    GameObject& plain = world.create_object("plain");  // overlaps, but no body on either side
    plain.add_component<SphereCollider>(1.0f);
    plain.add_component<TriggerLog>(&log);
    GameObject& solid = mover_at(5.0f);  // a body, but neither it nor its partner is a trigger
    GameObject& wall = world.create_object("wall");
    wall.transform().set_position(Vec3(5, 0, 0));
    wall.add_component<BoxCollider>();
    // One body carrying two overlapping colliders does not trigger itself.
    GameObject& compound = mover_at(10.0f);
    compound.add_component<BoxCollider>().set_is_trigger(true);
    step();
    step();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(world.system<PhysicsScene>().contact_count(), 0u);
    (void)solid;
}

TEST_F(TriggerTest, BodyOnAParentCarriesItsChildColliderAndHearsItsEvents) {
    trigger_at("zone", 0.0f);
    GameObject& cart = world.create_object("cart");
    cart.transform().set_position(Vec3(-10, 0, 0));
    cart.add_component<Rigidbody>();
    cart.add_component<TriggerLog>(&log).set_enabled(false);  // disabled scripts hear too
    GameObject& wheel = world.create_object("wheel", &cart.transform());
    wheel.transform().set_local_position(Vec3(1, 0, 0));
    wheel.add_component<SphereCollider>(0.5f);
    wheel.add_component<TriggerLog>(&log);
    step();
    cart.get_component<Rigidbody>()->move_position(Vec3(-1, 0, 0));  // the wheel is at x = 0
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"1 zone enter wheel", "1 wheel enter zone",
                                                "1 cart enter zone"}));
}

TEST_F(TriggerTest, ExitsComeBeforeEntersAndPairsGoInCreationOrder) {
    trigger_at("a", 0.0f);
    trigger_at("b", 20.0f);
    trigger_at("c", 20.5f);
    GameObject& mover = mover_at(0.0f);
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"0 a enter mover", "0 mover enter a"}));
    mover.transform().set_position(Vec3(20.2f, 0, 0));  // leaves a, enters b and c at once
    step();
    EXPECT_EQ(take(),
              (std::vector<std::string>{"1 a exit mover", "1 mover exit a", "1 b enter mover",
                                        "1 mover enter b", "1 c enter mover", "1 mover enter c"}));
}

TEST_F(TriggerTest, DisabledOrDestroyedCollidersLeaveWithoutAnExit) {
    GameObject& gate = trigger_at("gate", 0.0f);
    GameObject& mover = mover_at(0.0f);
    step();
    EXPECT_EQ(take().size(), 2u);

    auto& ball = *mover.get_component<SphereCollider>();
    ball.set_enabled(false);
    step();
    ball.set_enabled(true);  // still overlapping: a fresh enter
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"2 gate enter mover", "2 mover enter gate"}));

    mover.set_active(false);
    step();
    mover.set_active(true);
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"4 gate enter mover", "4 mover enter gate"}));

    world.destroy(*gate.get_component<BoxCollider>());
    step();
    step();
    world.destroy(mover);
    step();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(world.system<PhysicsScene>().live_colliders().size(), 0u);
}

TEST_F(TriggerTest, AThrowingListenerDoesNotStopTheOthers) {
    auto recorder = std::make_shared<log::Recorder>();
    log::add_sink(recorder);
    GameObject& gate = trigger_at("gate", 0.0f);
    gate.add_component<Thrower>();
    GameObject& mover = mover_at(0.0f);
    mover.add_component<Thrower>();
    mover.add_component<TriggerLog>(&log);  // a second listener after the thrower
    step();
    log::remove_sink(recorder);
    EXPECT_EQ(recorder->count("exception in on_trigger_enter"), 2u);
    EXPECT_EQ(take(), (std::vector<std::string>{"0 gate enter mover", "0 mover enter gate",
                                                "0 mover enter gate"}));
}

TEST_F(TriggerTest, AListenerMayDestroyTheOtherObjectAtOnce) {
    GameObject& crusher = trigger_at("crusher", 0.0f);
    crusher.add_component<Crusher>();
    trigger_at("gate", 0.0f);
    mover_at(0.0f);
    step();
    // The mover is gone before it hears of the crusher, and before the gate hears of it.
    EXPECT_EQ(take(), std::vector<std::string>{"0 crusher enter mover"});
    step();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(world.system<PhysicsScene>().contact_count(), 0u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Nothing moves, yet what makes a pair changes: a body added or destroyed, a trigger flag or a
// shape's size set. Each is seen in the frame it happens.
TEST_F(TriggerTest, StillCollidersPairAnewWhenABodyTheTriggerFlagOrTheShapeChanges) {
    GameObject& gate = trigger_at("gate", 0.0f);
    GameObject& crate = world.create_object("crate");
    crate.transform().set_position(Vec3(1.5f, 0, 0));
    BoxCollider& box = crate.add_component<BoxCollider>();
    crate.add_component<TriggerLog>(&log);
    step();
    step();
    EXPECT_TRUE(take().empty());  // neither has a body

    Rigidbody& body = crate.add_component<Rigidbody>();
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"2 gate enter crate", "2 crate enter gate"}));

    gate.get_component<BoxCollider>()->set_is_trigger(false);
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"3 gate exit crate", "3 crate exit gate"}));

    gate.get_component<BoxCollider>()->set_is_trigger(true);
    box.set_size(Vec3(0.2f));  // from 1.4 to 1.6 along x: apart from the gate (up to 1)
    step();
    EXPECT_TRUE(take().empty());
    box.set_size(Vec3(1.0f));
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"5 gate enter crate", "5 crate enter gate"}));

    // The body is removed at the end of the frame; the next frame finds the pair gone.
    world.destroy(body);
    step();
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"7 gate exit crate", "7 crate exit gate"}));
}

// Nothing of a still pair itself changes, but what lies above one of them does: its parent
// changes, goes inactive, or moves it by being moved or by taking it in.
TEST_F(TriggerTest, StillCollidersFollowWhatChangesAboveThem) {
    mover_at(1.0f);
    GameObject& shelf = world.create_object("shelf");
    shelf.set_active(false);
    GameObject& cart = world.create_object("cart");
    cart.transform().set_position(Vec3(10, 0, 0));
    GameObject& gate = world.create_object("gate", &cart.transform());
    gate.add_component<BoxCollider>(Vec3(2)).set_is_trigger(true);
    gate.add_component<TriggerLog>(&log);
    step();
    step();
    EXPECT_TRUE(take().empty());

    cart.transform().set_position(Vec3(0, 0, 0));  // carries the gate to the crate
    step();
    auto at = [](int frame, const std::vector<std::string>& events) {
        std::vector<std::string> out;
        for (const std::string& event : events) {
            out.push_back(std::to_string(frame) + " " + event);
        }
        return out;
    };
    const std::vector<std::string> enter = {"mover enter gate", "gate enter mover"};
    EXPECT_EQ(take(), at(2, enter));

    gate.transform().set_parent(&shelf.transform());  // out of play, without an exit
    step();
    gate.transform().set_parent(&cart.transform());
    step();
    EXPECT_EQ(take(), at(4, enter));

    cart.set_active(false);
    step();
    cart.set_active(true);
    step();
    EXPECT_EQ(take(), at(6, enter));

    // Keeping its local pose under a parent far away takes it out.
    GameObject& far = world.create_object("far");
    far.transform().set_position(Vec3(30, 0, 0));
    gate.transform().set_parent(&far.transform(), false);
    step();
    EXPECT_EQ(take(), at(7, {"mover exit gate", "gate exit mover"}));
}

}  // namespace
}  // namespace engine
