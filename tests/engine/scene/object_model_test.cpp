/*
 * Exercises game objects and components through a World that the tests step by hand. The lifecycle
 * tests attach a Probe, whose hooks append to the fixture's log, and compare that log exactly, so
 * a missing, extra or reordered hook fails them. Others check handles after destruction, copies
 * made from templates, lookups, parent and sibling changes, Euler angles, objects that outlive a
 * scene load, and a hook that throws. Adding a component to an active object runs its first hooks
 * immediately, while start, update and destruction wait for a frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/host/fixed_step.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

// Records every hook it receives into a shared log, tagged with its object's name.
class Probe : public ComponentBase<Probe> {
  public:
    // The log is optional: tests that only need a component to find or copy leave it null, and
    // note() then records nothing.
    explicit Probe(std::vector<std::string>* log = nullptr) : log_(log) {}
    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void late_update() override { note("late"); }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }

    Ref<GameObject> target;
    Ref<Probe> peer;
    // Reports both handles to the visitor. The instantiate test relies on this pair being
    // redirected to the copied objects, so a new Ref field belongs here as well.
    void visit_refs(RefVisitor& visitor) override {
        visitor(target);
        visitor(peer);
    }

  private:
    void note(const char* what) {
        if (log_ != nullptr) {
            // The name is read at the time of the hook, so a copy logs under its own object's
            // name, and the object must still be reachable in on_destroy.
            log_->push_back(game_object().name() + ":" + what);
        }
    }
    std::vector<std::string>* log_;
};

class ObjectModelTest : public ::testing::Test {
  protected:
    void frame() { world.step(clock.next_delta()); }

    World world;
    FixedStep clock{60};
    std::vector<std::string> log;
};

TEST_F(ObjectModelTest, CreationRunsAwakeAndEnableAtOnceAndStartAtTheNextStartStep) {
    GameObject& a = world.create_object("a");
    a.add_component<Probe>(&log);
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable"}));
    frame();
    EXPECT_EQ(log,
              (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:update", "a:late"}));
}

// As a second single-instance holder does: it removes its own object while being created.
class SelfRemover : public ComponentBase<SelfRemover, Probe> {
  public:
    using ComponentBase::ComponentBase;
    void awake() override {
        // Logs before asking for destruction. The object stays usable until the end of the frame,
        // which is why the enable hook still follows and the test can still give it a child.
        Probe::awake();
        world().destroy(game_object());
    }
};

TEST_F(ObjectModelTest, AnObjectDestroyedDuringItsCreationNeverStartsOrUpdates) {
    GameObject& doomed = world.create_object("d");
    doomed.add_component<SelfRemover>(&log);
    world.create_object("c", &doomed.transform()).add_component<Probe>(&log);
    frame();
    // The frame adds no start, update or late entry for either object, since destroying the parent
    // takes the child with it. Both disable hooks come before the first destroy hook, parent ahead
    // of child in each pair.
    EXPECT_EQ(log, (std::vector<std::string>{"d:awake", "d:enable", "c:awake", "c:enable",
                                             "d:disable", "c:disable", "d:destroy", "c:destroy"}));
}

TEST_F(ObjectModelTest, InactiveObjectsWaitForActivationAndDisableRunsOnDeactivation) {
    GameObject& parent = world.create_object("p");
    GameObject& child = world.create_object("c", &parent.transform());
    // Must come before the probe is added: on an active object awake and enable would run inside
    // add_component and the log would not be empty.
    parent.set_active(false);
    child.add_component<Probe>(&log);
    EXPECT_TRUE(log.empty());
    frame();
    EXPECT_TRUE(log.empty());
    // Activating the parent reaches the child, and the awake held back since add_component runs
    // now, within this call and without a frame.
    parent.set_active(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:awake", "c:enable"}));
    log.clear();
    child.set_active(false);
    parent.set_active(false);  // the child was already inactive: nothing more
    EXPECT_EQ(log, (std::vector<std::string>{"c:disable"}));
    EXPECT_FALSE(child.active_in_hierarchy());
}

TEST_F(ObjectModelTest, DestroyIsDeferredAndHandlesReadAsNoneAfterwards) {
    GameObject& a = world.create_object("a");
    GameObject& child = world.create_object("child", &a.transform());
    Probe& probe = child.add_component<Probe>(&log);
    Ref<GameObject> handle(&a);
    Ref<Probe> probe_handle(&probe);
    frame();
    // Drops awake, enable and start from the first frame, so the list below covers only the frame
    // in which the object dies.
    log.clear();
    world.destroy(a);
    EXPECT_TRUE(handle);  // still there until the end of the frame
    frame();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(probe_handle);
    EXPECT_EQ(probe_handle.get(), nullptr);
    // A doomed object still gets its update and late update in its last frame; disable and destroy
    // follow. The child is logged although only its parent was passed to destroy.
    EXPECT_EQ(log, (std::vector<std::string>{"child:update", "child:late", "child:disable",
                                             "child:destroy"}));
    // A new object may reuse the slot; the old handle must not see it.
    GameObject& b = world.create_object("b");
    (void)b;
    EXPECT_FALSE(handle);
}

TEST_F(ObjectModelTest, InstantiateRedirectsInternalReferencesAndKeepsOutsideOnes) {
    GameObject& outside = world.create_object("outside");
    GameObject& prefab = world.create_template("prefab");
    GameObject& part = world.create_template("part", &prefab.transform());
    Probe& root_probe = prefab.add_component<Probe>(&log);
    Probe& part_probe = part.add_component<Probe>(&log);
    // Both root references point inside the tree that will be copied, while the part's target
    // points outside it. The copy must therefore lead to copy_part and its probe, but still to the
    // original outside object.
    root_probe.target = &part;
    root_probe.peer = &part_probe;
    part_probe.target = &outside;
    EXPECT_TRUE(log.empty()) << "templates never run";

    GameObject& copy = world.instantiate(prefab);
    Probe* copy_probe = copy.get_component<Probe>();
    GameObject* copy_part = &copy.transform().child(0)->game_object();
    // Stops the test here on failure, because the next lines dereference the pointer.
    ASSERT_NE(copy_probe, nullptr);
    EXPECT_EQ(copy_probe->target.get(), copy_part);
    EXPECT_EQ(copy_probe->peer.get(), copy_part->get_component<Probe>());
    EXPECT_EQ(copy_part->get_component<Probe>()->target.get(), &outside);
    // No frame has been stepped, so these hooks ran inside instantiate, with the root finished
    // before its child. The copies write to the same log as the template's probes.
    EXPECT_EQ(log, (std::vector<std::string>{"prefab:awake", "prefab:enable", "part:awake",
                                             "part:enable"}));
    EXPECT_FALSE(copy.is_template());
    EXPECT_EQ(copy.scene(), world.scenes().active_scene());
}

TEST_F(ObjectModelTest, InstantiateOfAComponentReturnsItsCopy) {
    GameObject& prefab = world.create_template("prefab");
    GameObject& part = world.create_template("part", &prefab.transform());
    Probe& part_probe = part.add_component<Probe>();
    // Passing a component copies the object that holds it. The copy becomes a root, although the
    // original part sits under prefab.
    Probe& copy = world.instantiate(part_probe);
    EXPECT_NE(&copy, &part_probe);
    EXPECT_EQ(copy.game_object().name(), "part");
    EXPECT_EQ(copy.transform().parent(), nullptr);
}

TEST_F(ObjectModelTest, FindsByNamePathAndTypeInCreationOrder) {
    GameObject& canvas = world.create_object("Canvas");
    GameObject& top = world.create_object("Top", &canvas.transform());
    GameObject& button = world.create_object("Button", &top.transform());
    // The deeper object gets its probe first, so creation order (p1, p2) differs from hierarchy
    // order (Top, then Button). The type search below must give the former, the search in children
    // the latter.
    Probe& p1 = button.add_component<Probe>();
    Probe& p2 = top.add_component<Probe>();
    top.set_active(false);
    // A path lookup reaches the button although Top is inactive, unlike the lookup by bare name on
    // the next line.
    EXPECT_EQ(world.find_path("Canvas/Top/Button"), &button);
    EXPECT_EQ(world.find("Button"), nullptr) << "inactive objects are not found by name";
    EXPECT_EQ(canvas.transform().find("Top/Button"), &button.transform());
    EXPECT_TRUE(world.find_objects_of_type<Probe>().empty());
    EXPECT_EQ(world.find_objects_of_type<Probe>(true), (std::vector<Probe*>{&p1, &p2}));
    EXPECT_EQ(canvas.get_component_in_children<Probe>(true), &p2);
    EXPECT_EQ(canvas.get_component_in_children<Probe>(false), nullptr);
    // The search starts at the button itself, so it returns p1 and not Top's p2.
    EXPECT_EQ(button.get_component_in_parent<Probe>(true), &p1);
}

TEST_F(ObjectModelTest, ParentChangesKeepOrResetTheWorldPose) {
    GameObject& parent = world.create_object("parent");
    parent.transform().set_position({10, 0, 0});
    parent.transform().set_euler_angles({0, 90, 0});
    parent.transform().set_local_scale({2, 2, 2});
    GameObject& a = world.create_object("a");
    a.transform().set_position({1, 2, 3});
    // True keeps the world pose, so the local values must absorb the parent's: under a parent
    // scale of 2 the local scale becomes 0.5, and 2 * 0.5 = 1.
    a.transform().set_parent(&parent.transform(), true);
    const Vec3 p = a.transform().position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    EXPECT_NEAR(a.transform().lossy_scale().x, 1, 1e-5);

    GameObject& b = world.create_object("b");
    b.transform().set_position({1, 0, 0});
    // False keeps the local values instead, so the object moves in the world.
    b.transform().set_parent(&parent.transform(), false);
    EXPECT_EQ(b.transform().local_position(), Vec3(1, 0, 0));
    // 90 degrees about y turns local +x into world -z; scale 2 doubles it.
    const Vec3 q = b.transform().position();
    EXPECT_NEAR(q.x, 10, 1e-4);
    EXPECT_NEAR(q.z, -2, 1e-4);
}

TEST_F(ObjectModelTest, SiblingIndexOrdersChildren) {
    GameObject& parent = world.create_object("parent");
    GameObject& a = world.create_object("a", &parent.transform());
    GameObject& b = world.create_object("b", &parent.transform());
    GameObject& c = world.create_object("c", &parent.transform());
    // The order goes from a, b, c to c, a, b here, and to c, b, a after a is moved last.
    c.transform().set_as_first_sibling();
    EXPECT_EQ(c.transform().sibling_index(), 0);
    EXPECT_EQ(a.transform().sibling_index(), 1);
    a.transform().set_as_last_sibling();
    EXPECT_EQ(parent.transform().child(1), &b.transform());
    EXPECT_EQ(parent.transform().child(2), &a.transform());
}

struct EulerCase {
    Vec3 set;
    Vec3 expected;
};

class EulerReadBack : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerReadBack, ReadsBackInZeroTo360) {
    const Vec3 got = euler_from_quat(quat_from_euler(GetParam().set));
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(got[i], 0.0f);
        EXPECT_LT(got[i], 360.0f);
        // Compares around the circle: a reading of 359.9999 against an expected 0 differs by
        // 359.9999, and the smaller way round is 0.0001, which passes.
        const float diff = std::fmod(std::abs(got[i] - GetParam().expected[i]), 360.0f);
        EXPECT_LT(std::min(diff, 360.0f - diff), 1e-2f) << "axis " << i << " got " << got[i];
    }
}

// The cases cover wrapping (-90 to 270, 370 to 10), a tiny negative angle that must not read as
// 360, and a pitch close to 90. Half turns about both y and z equal one half turn about x, so the
// last case pins which form is reported.
INSTANTIATE_TEST_SUITE_P(
    Angles, EulerReadBack,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{-90, 0, 0}, {270, 0, 0}},
                      EulerCase{{30, -45, 10}, {30, 315, 10}}, EulerCase{{0, 370, 0}, {0, 10, 0}},
                      EulerCase{{0, -0.0001f, 0}, {0, 0, 0}}, EulerCase{{89, 120, 0}, {89, 120, 0}},
                      EulerCase{{0, 180, 180}, {0, 180, 180}}));

TEST_F(ObjectModelTest, ObjectsKeptAcrossSceneLoadsSurviveASingleLoad) {
    world.scenes().add_scene("One", [](Scene& scene) {
        (void)scene;
        World::current().create_object("in-one");
    });
    world.scenes().add_scene("Two", [](Scene&) { World::current().create_object("in-two"); });
    world.scenes().load_scene("One");
    frame();
    GameObject& keeper = world.create_object("keeper");
    GameObject& keeper_child = world.create_object("keeper-child", &keeper.transform());
    // The child is passed, yet its root is what must survive: keeper itself is expected in the
    // survivor scene.
    world.dont_destroy_on_load(keeper_child);
    Ref<GameObject> in_one(world.find("in-one"));
    world.scenes().load_scene("Two");
    frame();
    EXPECT_FALSE(in_one);
    EXPECT_NE(world.find("keeper"), nullptr);
    EXPECT_EQ(keeper.scene(), &world.scenes().survivor_scene());
    EXPECT_NE(world.find("in-two"), nullptr);
}

TEST_F(ObjectModelTest, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
    struct Thrower : ComponentBase<Thrower> {
        void update() override { throw std::runtime_error("boom"); }
    };
    // Before :: the compiler looks only for namespaces and types, so log:: names the namespace
    // even though the fixture has a member called log.
    auto recorder = std::make_shared<log::Recorder>();
    log::add_sink(recorder);
    world.create_object("t").add_component<Thrower>();
    world.create_object("p").add_component<Probe>(&log);
    frame();
    // Removed ahead of the checks so that the sink does not stay registered after this test.
    log::remove_sink(recorder);
    EXPECT_TRUE(recorder->contains("boom"));
    EXPECT_NE(std::find(log.begin(), log.end(), "p:update"), log.end());
}

}  // namespace
}  // namespace engine
