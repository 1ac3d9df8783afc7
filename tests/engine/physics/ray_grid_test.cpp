// Ray queries through the grid meet exactly what a test of every collider meets, in the same
// order, as colliders come, move, change and go.

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/statics.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_scene.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

class RayGridTest : public ::testing::Test {
  protected:
    ~RayGridTest() override { StaticRegistry::reset_all(); }

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    Vec3 point(float reach) {
        return {uniform(-reach, reach), uniform(-reach, reach), uniform(-reach, reach)};
    }

    // Boxes turned and scaled, some under a turned parent, and spheres, over a cube `reach`
    // wide; one huge box, and a flat layer of thin boxes.
    void scatter(int count, float reach) {
        GameObject& parent = world.create_object("Parent");
        parent.transform().set_euler_angles({10, 35, 5});
        for (int i = 0; i < count; ++i) {
            GameObject& go = world.create_object("c" + std::to_string(i),
                                                 i % 5 == 0 ? &parent.transform() : nullptr);
            go.transform().set_position(point(reach));
            if (i % 3 == 0) {
                go.add_component<SphereCollider>(uniform(0.1f, 2.0f));
            } else {
                go.transform().set_euler_angles(point(180.0f));
                go.transform().set_local_scale({uniform(0.5f, 2), uniform(0.5f, 2), 1});
                go.add_component<BoxCollider>(Vec3(uniform(0.2f, 3.0f)));
            }
        }
        world.create_object("Huge").add_component<BoxCollider>(Vec3(500, 1, 500));
        for (int i = 0; i < 20; ++i) {
            GameObject& go = world.create_object("flat" + std::to_string(i));
            go.transform().set_position({static_cast<float>(i) * 2.0f, 30.0f, 0.0f});
            go.add_component<BoxCollider>(Vec3(2.0f, 0.0f, 2.0f));
        }
    }

    // Every collider tested, nearest first, ties in creation order.
    std::vector<RaycastHit> every_collider(const Ray& ray, float max_distance) {
        std::vector<RaycastHit> hits;
        for (Collider* c : world.system<PhysicsScene>().live_colliders()) {
            RaycastHit hit;
            if (c->raycast(ray, max_distance, hit)) {
                hits.push_back(hit);
            }
        }
        std::stable_sort(hits.begin(), hits.end(),
                         [](const auto& a, const auto& b) { return a.distance < b.distance; });
        return hits;
    }

    void expect_same_hits(int rays, float reach) {
        for (int r = 0; r < rays; ++r) {
            Vec3 direction = point(1.0f);
            if (r % 7 == 0) {
                direction = Vec3(0);
                direction[r % 3] = r % 2 == 0 ? 1.0f : -1.0f;  // along an axis
            }
            const Ray ray(point(reach * 1.5f), direction);
            const float limit =
                r % 4 == 0 ? std::numeric_limits<float>::infinity() : uniform(0.0f, reach * 2);
            const std::vector<RaycastHit> expected = every_collider(ray, limit);
            const std::vector<RaycastHit> actual = physics::raycast_all(ray, limit);
            ASSERT_EQ(actual.size(), expected.size()) << "ray " << r;
            for (std::size_t i = 0; i < actual.size(); ++i) {
                EXPECT_EQ(actual[i].collider, expected[i].collider) << "ray " << r;
                EXPECT_EQ(actual[i].distance, expected[i].distance) << "ray " << r;
            }
            RaycastHit nearest;
            ASSERT_EQ(physics::raycast(ray, nearest, limit), !expected.empty());
            if (!expected.empty()) {
                EXPECT_EQ(nearest.collider, expected.front().collider) << "ray " << r;
            }
        }
    }

    World world;
    std::mt19937 rng{7};
};

TEST_F(RayGridTest, MeetsWhatEveryColliderMeetsAsTheSceneChanges) {
    scatter(400, 20.0f);
    expect_same_hits(300, 20.0f);

    // Moves, a changed shape, a new collider, a disabled one and a destroyed one.
    std::vector<Collider*> live = world.system<PhysicsScene>().live_colliders();
    for (std::size_t i = 0; i < live.size(); i += 9) {
        live[i]->transform().set_position(point(25.0f));
    }
    static_cast<BoxCollider*>(live[1])->set_size(Vec3(8.0f));
    world.create_object("Late").add_component<SphereCollider>(6.0f);
    live[2]->set_enabled(false);
    world.destroy(live[4]->game_object());
    expect_same_hits(300, 20.0f);
    world.step(16'667);
    expect_same_hits(300, 20.0f);
}

TEST_F(RayGridTest, RaysThatCannotMoveOrStartFarAway) {
    scatter(50, 5.0f);
    // A ray with no direction meets nothing; one from far away still meets what it crosses.
    EXPECT_TRUE(physics::raycast_all(Ray(Vec3(0), Vec3(0))).empty());
    const Ray from_afar(Vec3(-1e6f, 0.5f, 0.25f), Vec3(1, 0, 0));
    EXPECT_EQ(physics::raycast_all(from_afar).size(), every_collider(from_afar, 1e30f).size());
    EXPECT_FALSE(physics::raycast_all(from_afar).empty());
}

}  // namespace
}  // namespace engine
