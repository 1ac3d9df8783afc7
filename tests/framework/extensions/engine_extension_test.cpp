/*
 * Exercises a mixed set of helpers: rectangle and vector maths, layer masks, UI colour, particles,
 * animators and explosion forces. The maths tests need no host and compare against small tables,
 * while the others build objects in a test host and read their state back. Where time matters,
 * frames are stepped by hand at 60 Hz, so expected times follow from frame counts.
 */
#include "framework/extensions/engine_extension.hpp"

#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/particle_system.hpp"
#include "engine/host/test_host.hpp"
#include "engine/ui/graphic.hpp"

namespace {

using engine::ui::Rect;

TEST(EngineExtensionTest, IntersectsOnlyOnRealOverlap) {
    struct Case {
        Rect r1;
        Rect r2;
        bool overlap;
        Rect area;
    };
    // A Rect is x, y, width, height. In the first row both rectangles cover 1 to 2 on each axis,
    // giving a 1 by 1 area at (1, 1).
    const Case cases[] = {
        {{0, 0, 2, 2}, {1, 1, 2, 2}, true, {1, 1, 1, 1}},
        {{0, 0, 1, 1}, {1, 0, 1, 1}, false, {}},  // touching edges
        {{0, 0, 4, 4}, {1, 1, 1, 1}, true, {1, 1, 1, 1}},
        {{0, 0, 1, 1}, {0, 3, 1, 1}, false, {}},
    };
    for (const Case& c : cases) {
        // Starts with values that no case expects, so a call returning false must still overwrite
        // the area with an empty one.
        Rect area{9, 9, 9, 9};
        EXPECT_EQ(EngineExtension::Intersects(c.r1, c.r2, area), c.overlap);
        EXPECT_EQ(area, c.area);
    }
}

TEST(EngineExtensionTest, RemapClampsAndToleratesAnEmptySourceRange) {
    // 5 is half way through 0 to 10, hence 150 in 100 to 200. Inputs outside the source range stop
    // at the nearer end.
    EXPECT_FLOAT_EQ(EngineExtension::Remap(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(EngineExtension::Remap(-3, 0, 10, 100, 200), 100);
    EXPECT_FLOAT_EQ(EngineExtension::Remap(30, 0, 10, 100, 200), 200);
    // The source range 4 to 4 has no width, so a plain division would be by zero; the result is
    // the lower output bound.
    EXPECT_FLOAT_EQ(EngineExtension::Remap(7, 4, 4, 100, 200), 100);
    // The vector packs source minimum, source maximum, output minimum and output maximum, in that
    // order.
    EXPECT_FLOAT_EQ(EngineExtension::Remap(5, glm::vec4(0, 10, 100, 200)), 150);
    // Each component is mapped separately, and an output range may run downwards: z goes from 20
    // to 0 and gives 10 at the half way point.
    EXPECT_EQ(EngineExtension::Remap(5, 0, 10, glm::vec3(0, 10, 20), glm::vec3(2, 10, 0)),
              glm::vec3(1, 10, 10));
}

TEST(EngineExtensionTest, DirectionsAndZeroVectors) {
    // The angle is in degrees and turns counterclockwise. The cosine of 90 degrees is not exactly
    // zero in floating point, hence the tolerance.
    const glm::vec2 turned = EngineExtension::Rotate({1, 0}, 90);
    EXPECT_NEAR(turned.x, 0, 1e-6f);
    EXPECT_NEAR(turned.y, 1, 1e-6f);

    // The arguments are point, a point on the line, and direction. The direction need not have
    // unit length: (2, 0) still projects (3, 5) to (3, 1). A zero direction defines no line and
    // gives back the line's own point.
    EXPECT_EQ(EngineExtension::FindNearestPointOnLine({3, 5}, {1, 1}, {2, 0}), glm::vec2(3, 1));
    EXPECT_EQ(EngineExtension::FindNearestPointOnLine({3, 5}, {1, 1}, {0, 0}), glm::vec2(1, 1));

    // On XZ the way to the target is (3, 4) with length 5, so 10 units along it add (6, 8). Height
    // stays at 7, and the move goes past the target without stopping.
    EXPECT_EQ(EngineExtension::MoveTowardsDirOnXZ({0, 7, 0}, {3, -1, 4}, 10), glm::vec3(6, 7, 8));
    // The target differs in height alone, which leaves no direction on XZ, so the position comes
    // back unchanged.
    EXPECT_EQ(EngineExtension::MoveTowardsDirOnXZ({1, 7, 1}, {1, 99, 1}, 10), glm::vec3(1, 7, 1));
}

TEST(EngineExtensionTest, EveryLayerCountsInAMaskLayer31Included) {
    engine::TestHost host;
    engine::GameObject& object = host.world().create_object("Item");
    struct Case {
        int layer;
        std::uint32_t mask;
        bool in;
    };
    // Layer 31 is the top bit of the 32-bit mask, the sign bit if it were handled as a signed int.
    // 0x7FFFFFFF has each bit but that one, and 0x80000000 has it alone.
    for (const Case& c :
         {Case{30, 0xFFFFFFFFu, true}, Case{31, 0xFFFFFFFFu, true}, Case{31, 0x7FFFFFFFu, false},
          Case{31, 0x80000000u, true}, Case{0, 0x1u, true}, Case{10, 0x1u, false}}) {
        object.set_layer(c.layer);
        EXPECT_EQ(EngineExtension::IsInLayerMask(object, c.mask), c.in)
            << "layer " << c.layer << " mask " << c.mask;
    }
    object.set_layer(31);
    EXPECT_TRUE(EngineExtension::IsInLayerMask(object, engine::LayerMask::of(31)));
}

TEST(EngineExtensionTest, FindNearestPointPrefersTheEarlierOnATie) {
    engine::TestHost host;
    auto& w = host.world();
    engine::Transform* left = &w.create_object("L").transform();
    engine::Transform* right = &w.create_object("R").transform();
    engine::Transform* far = &w.create_object("F").transform();
    left->set_position({-1, 0, 0});
    right->set_position({1, 0, 0});
    far->set_position({0, 5, 0});

    // Left and right are both at distance 1. Left replaces the farther first entry, and right must
    // be strictly nearer to replace left.
    const std::vector<engine::Transform*> nodes{far, left, right};
    EXPECT_EQ(EngineExtension::FindNearestPoint({0, 0, 0}, nodes), left);
    EXPECT_EQ(EngineExtension::FindNearestPoint({0, 0, 0}, {}), nullptr);
}

TEST(EngineExtensionTest, SetInteractableColorSpreadsTheButtonImageAlpha) {
    engine::TestHost host;
    auto& w = host.world();
    engine::GameObject& object = w.create_object_with<engine::ui::RectTransform>("Button");
    auto& button = object.add_component<engine::ui::Button>();
    // This alpha is the source value that is spread to the button's children.
    object.add_component<engine::ui::Image>().set_alpha(0.25f);
    auto& label = w.create_object_with<engine::ui::RectTransform>("Label", &object.transform())
                      .add_component<engine::ui::Text>();
    engine::GameObject& icon =
        w.create_object_with<engine::ui::RectTransform>("Icon", &object.transform());
    auto& iconImage = icon.add_component<engine::ui::Image>();
    auto& iconText = icon.add_component<engine::ui::Text>();  // an image takes precedence

    EngineExtension::SetInteractableColor(button);

    EXPECT_FLOAT_EQ(label.alpha(), 0.25f);
    EXPECT_FLOAT_EQ(iconImage.alpha(), 0.25f);
    // Icon has both an image and a text; the image takes the alpha and the text on the same object
    // is left at 1.
    EXPECT_FLOAT_EQ(iconText.alpha(), 1.0f);
}

TEST(EngineExtensionTest, ParticleHelpersTouchChildrenOnly) {
    engine::TestHost host;
    auto& w = host.world();
    engine::GameObject& root = w.create_object("Fx");
    auto& own = root.add_component<engine::ParticleSystem>();
    engine::GameObject& child = w.create_object("Spark", &root.transform());
    auto& spark = child.add_component<engine::ParticleSystem>();
    engine::GameObject& plain = w.create_object("Plain", &root.transform());
    for (auto* p : {&own, &spark}) {
        // Without play on awake, a playing system can only have been started by PlayParticle.
        // Looping keeps one from running out by itself before StopParticle is checked.
        p->set_play_on_awake(false);
        p->set_loop(true);
    }

    EngineExtension::PlayParticle(root.transform());
    EXPECT_TRUE(spark.is_playing());
    EXPECT_FALSE(own.is_playing());
    EngineExtension::StopParticle(root.transform());
    // Checks emission, since particles already in the air may outlive the stop.
    EXPECT_FALSE(spark.is_emitting());

    EngineExtension::ScaleParticle(root.transform(), 2.0f);
    // Scaling differs from play and stop in that the root's own transform is set too. The child
    // without a particle system keeps its scale.
    EXPECT_EQ(root.transform().local_scale(), glm::vec3(2));
    EXPECT_EQ(child.transform().local_scale(), glm::vec3(2));
    EXPECT_EQ(plain.transform().local_scale(), glm::vec3(1));
}

TEST(EngineExtensionTest, AnimatorIsHeldAtATimeOrRestarted) {
    engine::TestHost host;
    // The single state lasts one second, so normalized time equals seconds: 6 frames advance it by
    // 0.1. The controller has no transitions, so the trigger cannot switch to another state.
    const auto controller = std::make_shared<engine::AnimatorController>(
        engine::AnimatorController::from_json(nlohmann::json::parse(R"({
            "name": "Pop",
            "parameters": [{"name": "Go", "type": "trigger"}],
            "layers": [{"name": "Base", "default_state": "Show",
                        "states": [{"name": "Show", "length": 1.0}]}]
        })")));
    auto& animator = host.world().create_object("Tip").add_component<engine::Animator>(controller);
    host.step(6);

    EngineExtension::MoveToNormalizedTime(animator, 0.5f);
    host.step(10);
    // Ten frames have gone by without moving the time, so the animator is held and not just placed
    // there.
    EXPECT_DOUBLE_EQ(animator.current_state().normalized_time, 0.5);
    // Other code driving the animator afterwards is not held back by it.
    animator.set_trigger("Go");
    host.step(6);
    // The trigger ended the hold at 0.5, and 6 frames bring the time to about 0.6.
    EXPECT_GT(animator.current_state().normalized_time, 0.55);
    EngineExtension::MoveToNormalizedTime(animator, 0.25f);
    animator.play("Show", 0, 0.0);
    host.step(6);
    // An explicit play also ends the hold; starting from 0, the time reaches about 0.1.
    EXPECT_GT(animator.current_state().normalized_time, 0.05);
    EXPECT_EQ(animator.speed(), 1.0f);

    EngineExtension::MoveToNormalizedTime(animator, 0.5f);
    // Called while the animator is held at 0.5, so it has to both rewind and release it. The 30
    // frames that follow are worth about 0.5, above the 0.4 required.
    EngineExtension::PlayFromStart(animator);
    const double restarted = animator.current_state().normalized_time;
    EXPECT_LT(restarted, 0.1);
    host.step(30);
    EXPECT_GT(animator.current_state().normalized_time, restarted + 0.4);
}

}  // namespace

namespace {

TEST(EngineExtensionTest, ExplosionsPushWithinTheRadiusAndTheSpaceFormPullsFromBeyond) {
    engine::TestHost host;
    // Makes a new body for each call, so forces from one form or case do not add to another.
    const auto body_at = [&](glm::vec3 at) -> engine::Rigidbody2D& {
        engine::GameObject& object = host.world().create_object("Crate");
        object.transform().set_position(at);
        return object.add_component<engine::Rigidbody2D>();
    };
    struct Case {
        glm::vec3 at;
        glm::vec2 flat;   // AddExplosionForce1 from the origin, force 10, radius 4
        glm::vec2 space;  // AddExplosionForce from the origin, force 10, radius 4
    };
    // Strength falls off linearly as force * (1 - distance / radius): at distance 1 that is 10 *
    // (1 - 1/4) = 7.5. At distance 6 it is 10 * (1 - 6/4) = -5, which the space form applies as a
    // pull and the flat form cuts to zero.
    const Case cases[] = {
        {{1, 0, 0}, {7.5f, 0}, {7.5f, 0}},
        {{0, 4, 0}, {0, 0}, {0, 0}},      // on the radius
        {{6, 0, 0}, {0, 0}, {-5.0f, 0}},  // beyond it: the space form pulls in
        {{0, 0, 0}, {0, 0}, {0, 0}},      // at the centre: no direction
    };
    for (const Case& c : cases) {
        engine::Rigidbody2D& flat = body_at(c.at);
        // An impulse changes the velocity at once, so it can be read without a step. The space
        // form leaves a pending force instead, which is read before any step consumes it.
        EngineExtension::AddExplosionForce1(flat, 10, {0, 0}, 4, 0, engine::ForceMode2D::Impulse);
        EXPECT_NEAR(glm::length(flat.velocity() - c.flat), 0.0f, 1e-5f) << c.at.x << "," << c.at.y;
        engine::Rigidbody2D& space = body_at(c.at);
        EngineExtension::AddExplosionForce(space, 10, glm::vec3(0), 4, 0);
        EXPECT_NEAR(glm::length(space.accumulated_force() - c.space), 0.0f, 1e-5f)
            << c.at.x << "," << c.at.y;
    }
    // The uplift is added upwards.
    engine::Rigidbody2D& lifted = body_at({1, 0, 0});
    // The uplift of 2 adds 5 on y, and the sideways push of 7.5 is the same as without it.
    EngineExtension::AddExplosionForce(lifted, 10, glm::vec3(0), 4, 2);
    EXPECT_NEAR(glm::length(lifted.accumulated_force() - glm::vec2(7.5f, 5.0f)), 0.0f, 1e-5f);

    // In space, the engine's own explosion: falling off to the radius, nothing beyond it.
    engine::GameObject& ball = host.world().create_object("Ball");
    ball.transform().set_position({0, 0, 2});
    auto& body = ball.add_component<engine::Rigidbody>();
    // The vector starts with force 10 and radius 4. The body is 2 away along z, so half the force,
    // 5, pushes it along +z.
    EngineExtension::AddExplosionForce(body, glm::vec3(0), {10, 4, 0});
    EXPECT_NEAR(glm::length(body.accumulated_force() - glm::vec3(0, 0, 5)), 0.0f, 1e-5f);
    // From this centre the body is 5 away, beyond the radius. Forces add up until a step, so an
    // unchanged total means that this call contributed nothing.
    EngineExtension::AddExplosionForce(body, glm::vec3(0, 0, -3), {10, 4, 0});
    EXPECT_NEAR(glm::length(body.accumulated_force() - glm::vec3(0, 0, 5)), 0.0f, 1e-5f);
}

}  // namespace
