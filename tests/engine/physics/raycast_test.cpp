/*
 * Checks ray, overlap and plane queries against shapes placed by hand, with expected distances
 * worked out from their geometry. The fixture's tests fill a shared world through two small
 * builders, then query it through the physics functions or a collider's own methods, often with
 * one ray along +z, and compare many results by object name. Order in those name lists matters:
 * nearest first for rays, creation order for ties. The statics are reset after each fixture test
 * because the trigger setting lives outside the world.
 */
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/statics.hpp"
#include "engine/host/fixed_step.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

constexpr float kEps = 1e-4f;

void expect_near(const Vec3& actual, const Vec3& expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

class RaycastTest : public ::testing::Test {
  protected:
    // Runs even when an assertion ends a test early, so a changed trigger setting can't leak into
    // the next test. The members are destroyed after this body, so the world still exists during
    // the reset.
    ~RaycastTest() override { StaticRegistry::reset_all(); }

    // `size` is the full edge length: size 2 at z = 5 puts the near face at z = 4. The returned
    // reference points into the world, so it lasts no longer than its object.
    BoxCollider& box(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1)) {
        GameObject& go = world.create_object(name);
        go.transform().set_position(position);
        return go.add_component<BoxCollider>(size);
    }
    SphereCollider& sphere(const std::string& name, const Vec3& position, float radius) {
        GameObject& go = world.create_object(name);
        go.transform().set_position(position);
        return go.add_component<SphereCollider>(radius);
    }
    // Keeps the order of the hits, so a comparison of names also checks sorting. Each hit must
    // have a collider; a buffer with unused slots can't be passed here.
    static std::vector<std::string> names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& hit : hits) {
            out.push_back(hit.collider->game_object().name());
        }
        return out;
    }

    World world;
    FixedStep clock{60};
    // Starts at the origin with a unit direction, so a hit's distance equals its z coordinate.
    const Ray along_z{Vec3(0), Vec3(0, 0, 1)};
};

TEST_F(RaycastTest, HitsBoxAndSphereWithPointNormalAndDistance) {
    BoxCollider& b = box("box", Vec3(0, 0, 5), Vec3(2));
    RaycastHit hit;
    ASSERT_TRUE(physics::raycast(along_z, hit));
    EXPECT_EQ(hit.collider, &b);
    EXPECT_EQ(hit.transform(), &b.transform());
    EXPECT_FLOAT_EQ(hit.distance, 4.0f);
    expect_near(hit.point, Vec3(0, 0, 4));
    expect_near(hit.normal, Vec3(0, 0, -1));

    // Off the sphere's axis: it enters at z = 10 - sqrt(1 - 0.6^2).
    SphereCollider& s = sphere("ball", Vec3(3, 0, 10), 1.0f);
    // The direction has length 2, yet the expected distance is 9.2 and not 4.6: distances are
    // world lengths, not multiples of the direction. At x = 3 the ray also clears the first box,
    // which ends at x = 1.
    ASSERT_TRUE(physics::raycast(Ray(Vec3(3, 0.6f, 0), Vec3(0, 0, 2)), hit));
    EXPECT_EQ(hit.collider, &s);
    EXPECT_NEAR(hit.distance, 9.2f, kEps);
    expect_near(hit.point, Vec3(3, 0.6f, 9.2f));
    expect_near(hit.normal, Vec3(0, 0.6f, -0.8f));
}

TEST_F(RaycastTest, RotatedAndScaledBoxIsHitOnItsOwnFaces) {
    BoxCollider& b = box("box", Vec3(0), Vec3(1));
    b.transform().set_euler_angles(Vec3(0, 45, 0));
    b.transform().set_local_scale(Vec3(2, 1, 1));

    // Along world x the ray meets the local -z face first (at local z = -0.5).
    RaycastHit hit;
    ASSERT_TRUE(b.raycast(Ray(Vec3(-10, 0, 0), Vec3(1, 0, 0)), 100.0f, hit));
    // The ray crosses both slabs at 45 degrees. It enters the z slab 0.5 / cos 45 = 0.707 before
    // the centre and the x slab, doubled by the scale, 1.414 before it. The later entry is the
    // hit, so the distance is 10 - 0.707 = 9.293.
    const float half_diagonal = std::sqrt(0.5f);
    EXPECT_NEAR(hit.distance, 10.0f - half_diagonal, kEps);
    expect_near(hit.point, Vec3(-half_diagonal, 0, 0));
    expect_near(hit.normal, b.transform().transform_direction(Vec3(0, 0, -1)));

    // From any side, the hit lies on a face of the box in its local space, with that face's
    // normal, and a ray from the hit point's outward side comes back to the same point.
    const std::array<Ray, 3> rays = {Ray(Vec3(5, 3, 4), Vec3(-5, -3.2f, -4)),
                                     Ray(Vec3(0, 9, 0.2f), Vec3(0, -1, 0)),
                                     Ray(Vec3(-3, -1, 6), Vec3(3, 1.1f, -6))};
    for (const Ray& ray : rays) {
        SCOPED_TRACE(testing::Message()
                     << ray.origin.x << "," << ray.origin.y << "," << ray.origin.z);
        ASSERT_TRUE(b.raycast(ray, 100.0f, hit));
        // The inverse transform undoes the scale too, so every face lies at 0.5 in local space,
        // even on the x axis, where the box is 2 long in the world.
        const Vec3 local = b.transform().inverse_transform_point(hit.point);
        const Vec3 local_normal = b.transform().inverse_transform_direction(hit.normal);
        int faces = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_LE(std::abs(local[i]), 0.5f + kEps);
            // Near an edge two coordinates can be close to 0.5, but a unit normal has at most one
            // component above 0.99, so one face at most is counted.
            if (std::abs(std::abs(local[i]) - 0.5f) < kEps && std::abs(local_normal[i]) > 0.99f) {
                ++faces;
                EXPECT_GT(local[i] * local_normal[i], 0.0f);  // outward
            }
        }
        EXPECT_EQ(faces, 1);
        // Distance and point must describe the same place, measured along the ray as given.
        expect_near(ray.point_at(hit.distance), hit.point);
    }
}

TEST_F(RaycastTest, DistanceLimitAndRaysStartingInside) {
    box("box", Vec3(0, 0, 5), Vec3(2));
    // The near face is at z = 4, so these two lines pin the limit as inclusive: 3.99 falls short
    // and exactly 4 hits.
    EXPECT_FALSE(physics::raycast(along_z, 3.99f));
    EXPECT_TRUE(physics::raycast(along_z, 4.0f));
    EXPECT_FALSE(physics::raycast(along_z, -1.0f));
    EXPECT_FALSE(physics::raycast(Ray(Vec3(0), Vec3(0)), 100.0f));  // no direction

    // From inside the first box the ray passes it and meets the next one.
    box("far", Vec3(0, 0, 9), Vec3(2));
    RaycastHit hit;
    ASSERT_TRUE(physics::raycast(Ray(Vec3(0, 0, 5), Vec3(0, 0, 1)), hit));
    EXPECT_EQ(hit.collider->game_object().name(), "far");
    // The far box is centred at z = 9 with half size 1, so its face at z = 8 is 3 away from the
    // start at z = 5.
    EXPECT_FLOAT_EQ(hit.distance, 3.0f);
    sphere("ball", Vec3(0, 0, -5), 2.0f);
    // A ray from a sphere's centre doesn't report the way out either, and both boxes lie behind
    // it.
    EXPECT_FALSE(physics::raycast(Ray(Vec3(0, 0, -5), Vec3(0, 0, -1))));
}

TEST_F(RaycastTest, AllHitsNearestFirstWithTiesInColliderCreationOrder) {
    // "late" is made first but its object only wakes up last; creation order still wins ties.
    GameObject& sleeper = world.create_object("late");
    sleeper.set_active(false);
    sleeper.transform().set_position(Vec3(0, 0, 15));
    sleeper.add_component<BoxCollider>();
    box("a15", Vec3(0, 0, 15));
    box("b10", Vec3(0, 0, 10));
    box("c15", Vec3(0, 0, 15));
    sphere("d5", Vec3(0, 0, 5), 0.5f);
    sleeper.set_active(true);

    const auto hits = physics::raycast_all(along_z);
    // The three boxes at z = 15 all have their face at 14.5, so only the tie rule orders them.
    EXPECT_EQ(names(hits), (std::vector<std::string>{"d5", "b10", "late", "a15", "c15"}));
    RaycastHit nearest;
    // Starts past b10, which ends at z = 10.5, so the nearest hit is the three-way tie at distance
    // 2.5. The single-hit query must settle it as the full list does.
    ASSERT_TRUE(physics::raycast(Ray(Vec3(0, 0, 12), Vec3(0, 0, 1)), nearest));
    EXPECT_EQ(nearest.collider->game_object().name(), "late");

    // A buffer with less room keeps the nearest; one with more room is left alone past the
    // count.
    std::array<RaycastHit, 2> small{};
    EXPECT_EQ(physics::raycast_all_nonalloc(along_z, small), 2);
    EXPECT_EQ(names({small.begin(), small.end()}), (std::vector<std::string>{"d5", "b10"}));
    std::array<RaycastHit, 8> large{};
    EXPECT_EQ(physics::raycast_all_nonalloc(along_z, large), 5);
    // The five hits fill slots 0 to 4, so slot 5 still holds its initial null collider.
    EXPECT_EQ(large[5].collider, nullptr);
    EXPECT_EQ(physics::raycast_all_nonalloc(along_z, std::span<RaycastHit>()), 0);
    // Only the faces at 4.5 and 9.5 are within 10; the tied boxes at 14.5 are not.
    EXPECT_EQ(physics::raycast_all_nonalloc(along_z, large, 10.0f), 2);
}

TEST_F(RaycastTest, LayerMasksCoverEveryLayerFromZeroToThirtyOne) {
    EXPECT_EQ(LayerMask::of(31).value, 0x8000'0000u);
    EXPECT_EQ(LayerMask::of(0, 31).value, 0x8000'0001u);
    // Layers outside 0 to 31 add no bit. Shifting a 32-bit value by 32 or -1 would be undefined in
    // C++, so they can't simply be shifted in.
    EXPECT_EQ(LayerMask::of(32, -1).value, 0u);
    EXPECT_TRUE(LayerMask::everything().contains(31));
    EXPECT_FALSE(LayerMask::everything().without(31).contains(31));

    for (int layer : {0, 5, 31}) {
        // The boxes stand at z = 5, 10 and 36, so nearest first is also ascending layer order, as
        // the expected lists assume.
        box("layer" + std::to_string(layer), Vec3(0, 0, 5.0f + static_cast<float>(layer)))
            .game_object()
            .set_layer(layer);
    }
    struct Case {
        LayerMask mask;
        std::vector<std::string> hit;
    };
    const std::vector<Case> cases = {
        {LayerMask::everything(), {"layer0", "layer5", "layer31"}},
        {LayerMask::nothing(), {}},
        {LayerMask::of(0), {"layer0"}},
        {LayerMask::of(31), {"layer31"}},
        {LayerMask::of(5, 31), {"layer5", "layer31"}},
        {~LayerMask::of(0), {"layer5", "layer31"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask.value);
        EXPECT_EQ(names(physics::raycast_all(along_z, physics::kInfinity, c.mask)), c.hit);
    }
}

TEST_F(RaycastTest, OnlyEnabledCollidersOnActiveObjectsAreHit) {
    BoxCollider& disabled = box("disabled", Vec3(0, 0, 2));
    disabled.set_enabled(false);
    GameObject& parent = world.create_object("parent");
    GameObject& child = world.create_object("child", &parent.transform());
    child.transform().set_position(Vec3(0, 0, 4));
    child.add_component<BoxCollider>();
    // The child stays active itself; its inactive parent alone must be enough to hide its
    // collider.
    parent.set_active(false);
    GameObject& dying = box("dying", Vec3(0, 0, 6)).game_object();
    world.destroy(dying);
    GameObject& plan = world.create_template("plan");
    plan.transform().set_position(Vec3(0, 0, 8));
    plan.add_component<BoxCollider>();
    box("live", Vec3(0, 0, 10));

    // A destroyed object stays until the end of its frame.
    EXPECT_EQ(names(physics::raycast_all(along_z)), (std::vector<std::string>{"dying", "live"}));

    world.step(clock.next_delta());
    EXPECT_EQ(names(physics::raycast_all(along_z)), std::vector<std::string>{"live"});
    disabled.set_enabled(true);
    parent.set_active(true);
    world.instantiate(plan);
    // "plan" appears once: the instantiated copy is hit at the template's position, while the
    // template itself stays out of queries.
    EXPECT_EQ(names(physics::raycast_all(along_z)),
              (std::vector<std::string>{"disabled", "child", "plan", "live"}));
}

TEST_F(RaycastTest, TriggersAreHitUnlessTheQueryOrTheSettingSkipsThem) {
    box("trigger", Vec3(0, 0, 2)).set_is_trigger(true);
    box("solid", Vec3(0, 0, 4));
    EXPECT_EQ(names(physics::raycast_all(along_z)), (std::vector<std::string>{"trigger", "solid"}));
    const LayerMask all = LayerMask::everything();
    // A query's own choice wins over the global setting in both directions: Ignore skips triggers
    // while the setting allows them, and Collide below finds them while it doesn't.
    EXPECT_EQ(
        names(physics::raycast_all(along_z, physics::kInfinity, all, physics::TriggerHits::Ignore)),
        std::vector<std::string>{"solid"});
    physics::set_queries_hit_triggers(false);
    EXPECT_EQ(names(physics::raycast_all(along_z)), std::vector<std::string>{"solid"});
    EXPECT_EQ(names(physics::raycast_all(along_z, physics::kInfinity, all,
                                         physics::TriggerHits::Collide)),
              (std::vector<std::string>{"trigger", "solid"}));
    StaticRegistry::reset_all();
    EXPECT_TRUE(physics::queries_hit_triggers());
}

TEST_F(RaycastTest, OverlapSphereFindsTouchingCollidersInCreationOrder) {
    box("right", Vec3(2, 0, 0));           // face at x = 1.5
    sphere("left", Vec3(-3, 0, 0), 1.0f);  // surface at x = -2
    box("far", Vec3(0, 9, 0));
    std::vector<std::string> found;
    for (Collider* c : physics::overlap_sphere(Vec3(0), 2.0f)) {
        found.push_back(c->game_object().name());
    }
    // The left sphere's surface is exactly 2 from the centre, so touching counts as overlap. At
    // radius 1.4 even the box face at 1.5 is out of reach.
    EXPECT_EQ(found, (std::vector<std::string>{"right", "left"}));
    EXPECT_TRUE(physics::overlap_sphere(Vec3(0), 1.4f).empty());
}

TEST(Plane, RaycastInFrontBehindAndParallel) {
    // The normal comes first, then a point on the plane. The normal is given with length 2, so the
    // distances below hold only if it is brought to unit length.
    const Plane floor(Vec3(0, 2, 0), Vec3(0, 1, 0));  // y = 1, normal up
    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float enter;
    };
    const std::vector<Case> cases = {
        {"down from above", Ray(Vec3(0, 5, 0), Vec3(0, -1, 0)), true, 4.0f},
        {"up from below", Ray(Vec3(3, -1, 0), Vec3(0, 1, 0)), true, 2.0f},
        {"slanted", Ray(Vec3(0, 3, 0), Vec3(1, -1, 0)), true, 2.0f * std::sqrt(2.0f)},
        {"away, plane behind", Ray(Vec3(0, 5, 0), Vec3(0, 1, 0)), false, -4.0f},
        {"parallel", Ray(Vec3(0, 5, 0), Vec3(1, 0, 0)), false, 0.0f},
        {"parallel in the plane", Ray(Vec3(0, 1, 0), Vec3(0, 0, 1)), false, 0.0f},
        {"starting on it", Ray(Vec3(0, 1, 0), Vec3(0, 1, 1)), true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A value no case expects, which shows that raycast writes `enter` even when it returns
        // false: -4 for a plane behind the ray, 0 for a parallel one.
        float enter = 99.0f;
        EXPECT_EQ(floor.raycast(c.ray, enter), c.hit);
        EXPECT_NEAR(enter, c.enter, kEps);
        if (c.hit) {
            EXPECT_NEAR(c.ray.point_at(enter).y, 1.0f, kEps);
        }
    }
    // The order of the points sets the side: (0,0,1) cross (1,0,0) gives +y. Swapping the last two
    // would turn the normal down.
    const Plane through(Vec3(0, 1, 0), Vec3(0, 1, 1), Vec3(1, 1, 0));
    expect_near(through.normal, Vec3(0, 1, 0));
    EXPECT_NEAR(through.signed_distance_to(Vec3(4, 3, 4)), 2.0f, kEps);
    expect_near(floor.closest_point(Vec3(4, 3, 4)), Vec3(4, 1, 4));
}

TEST_F(RaycastTest, ClosestPointAndBounds) {
    BoxCollider& b = box("box", Vec3(0), Vec3(2));
    expect_near(b.closest_point(Vec3(3, 4, 5)), Vec3(1, 1, 1));        // past a corner
    expect_near(b.closest_point(Vec3(5, 0.5f, 0)), Vec3(1, 0.5f, 0));  // off a face
    expect_near(b.closest_point(Vec3(0.2f, 0.3f, -0.1f)), Vec3(0.2f, 0.3f, -0.1f));  // inside
    b.transform().set_euler_angles(Vec3(0, 45, 0));
    expect_near(b.closest_point(Vec3(10, 0, 0)), Vec3(std::sqrt(2.0f), 0, 0));  // an edge
    // Turned by 45 degrees, each half size of 1 adds 0.707 along both x and z, giving 1.414; y is
    // unchanged.
    expect_near(b.bounds().extents, Vec3(std::sqrt(2.0f), 1, std::sqrt(2.0f)));

    SphereCollider& s = sphere("ball", Vec3(0, 10, 0), 0.5f);
    // A sphere stays round under uneven scale and takes the largest absolute factor: 0.5 * 3 =
    // 1.5. The point (0.5, 11, 0) is 1.118 from the centre, so it is inside and comes back
    // unchanged.
    s.transform().set_local_scale(Vec3(1, 3, -2));
    expect_near(s.closest_point(Vec3(0, 10, 9)), Vec3(0, 10, 1.5f));
    expect_near(s.closest_point(Vec3(0.5f, 11, 0)), Vec3(0.5f, 11, 0));
    expect_near(s.bounds().extents, Vec3(1.5f));
}

}  // namespace
}  // namespace engine
