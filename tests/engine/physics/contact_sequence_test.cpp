// Busy scenes of moving colliders, their trigger events and the hits of rays and overlap
// queries frame after frame, pinned as they are now: a faster way of finding contacts or hits
// must give the same events in the same order and the same hits in the same order.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/host/fixed_step.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

// Notes "<frame> <own object> enter|exit <other collider's object>".
class EventLog : public ComponentBase<EventLog> {
  public:
    explicit EventLog(std::vector<std::string>* log) : log_(log) {}
    void on_trigger_enter(Collider& other) override { note("enter", other); }
    void on_trigger_exit(Collider& other) override { note("exit", other); }

  private:
    void note(const char* what, const Collider& other) {
        log_->push_back(fmt::format("{} {} {} {}", world().time().frame, game_object().name(), what,
                                    other.game_object().name()));
    }
    std::vector<std::string>* log_;
};

// Moves its object along a fixed loop, a different one per object, and turns it.
class Wander : public ComponentBase<Wander> {
  public:
    Wander(Vec3 centre, float radius, float speed)
        : centre_(centre), radius_(radius), speed_(speed) {}
    void update() override {
        phase_ += speed_ / 60.0f;
        transform().set_local_position(
            centre_ + radius_ * Vec3(std::cos(phase_), std::sin(1.3f * phase_), std::sin(phase_)));
        transform().set_local_euler_angles({0.0f, 40.0f * phase_, 10.0f * phase_});
    }

  private:
    Vec3 centre_;
    float radius_;
    float speed_;
    float phase_ = 0.0f;
};

// A small deterministic generator, so the scenes stay the same whatever the engine's random.
struct Lcg {
    std::uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float in(float lo, float hi) { return lo + (hi - lo) * next(); }
};

struct SceneCase {
    std::string name;
    int colliders;
    float spread;  // half the side of the cube they roam
    float moving;  // share that wanders
    std::uint32_t seed;
    std::uint64_t expected_hash;
};

std::uint64_t Fnv(const std::vector<std::string>& lines) {
    std::uint64_t h = 1469598103934665603ull;
    for (const std::string& line : lines) {
        for (const char c : line + "\n") {
            h ^= static_cast<std::uint8_t>(c);
            h *= 1099511628211ull;
        }
    }
    return h;
}

// Builds the scene, runs it for 90 frames with some colliders switched off, on, destroyed,
// moved under a parent; logs every event and, every third frame, the hits of a fan of rays and
// of an overlap sphere.
std::vector<std::string> RunScene(const SceneCase& scene_case) {
    World world;
    FixedStep clock(60);
    std::vector<std::string> log;
    Lcg random{scene_case.seed};
    std::vector<GameObject*> objects;
    GameObject& carrier = world.create_object("carrier");
    carrier.add_component<Wander>(Vec3(0.0f), scene_case.spread * 0.3f, 0.7f);
    for (int i = 0; i < scene_case.colliders; ++i) {
        const bool child = random.next() < 0.15f;
        GameObject& go =
            world.create_object(fmt::format("c{}", i), child ? &carrier.transform() : nullptr);
        const Vec3 at(random.in(-scene_case.spread, scene_case.spread),
                      random.in(-scene_case.spread, scene_case.spread),
                      random.in(-scene_case.spread, scene_case.spread));
        go.transform().set_local_position(at);
        go.transform().set_local_scale(Vec3(random.in(0.5f, 1.5f), random.in(0.5f, 1.5f), 1.0f));
        Collider& collider =
            random.next() < 0.5f
                ? static_cast<Collider&>(go.add_component<BoxCollider>(
                      Vec3(random.in(0.5f, 2.0f), random.in(0.5f, 2.0f), random.in(0.5f, 2.0f))))
                : static_cast<Collider&>(go.add_component<SphereCollider>(random.in(0.3f, 1.0f)));
        collider.set_is_trigger(random.next() < 0.4f);
        if (random.next() < 0.4f) {
            go.add_component<Rigidbody>().set_is_kinematic(true);
        }
        if (random.next() < scene_case.moving) {
            go.add_component<Wander>(at, random.in(0.5f, 3.0f), random.in(0.5f, 4.0f));
        }
        go.add_component<EventLog>(&log);
        objects.push_back(&go);
    }
    const Vec3 eye(0.0f, 0.0f, -scene_case.spread * 3.0f);
    for (int frame = 0; frame < 90; ++frame) {
        if (frame == 20) {
            for (std::size_t i = 0; i < objects.size(); i += 7) {
                objects[i]->set_active(false);
            }
        }
        if (frame == 40) {
            for (std::size_t i = 0; i < objects.size(); i += 7) {
                objects[i]->set_active(true);
            }
            for (std::size_t i = 3; i < objects.size(); i += 11) {
                objects[i]->get_component<Collider>()->set_enabled(false);
            }
        }
        if (frame == 60) {
            for (std::size_t i = 5; i < objects.size(); i += 13) {
                world.destroy(*objects[i]);
            }
        }
        world.step(clock.next_delta());
        if (frame % 3 != 0) {
            continue;
        }
        for (int r = 0; r < 5; ++r) {
            const float a = static_cast<float>(r - 2) * 0.08f + 0.01f * static_cast<float>(frame);
            const Ray ray(eye, Vec3(std::sin(a), 0.1f * static_cast<float>(r - 2), 3.0f));
            std::string line = fmt::format("{} ray {}:", world.time().frame, r);
            for (const RaycastHit& hit : physics::raycast_all(ray, 1000.0f)) {
                line += fmt::format(" {}@{:.4f}", hit.collider->game_object().name(), hit.distance);
            }
            RaycastHit nearest;
            if (physics::raycast(ray, nearest, 1000.0f, LayerMask::everything(),
                                 physics::TriggerHits::Ignore)) {
                line += fmt::format(" | solid {}", nearest.collider->game_object().name());
            }
            log.push_back(line);
        }
        std::string line = fmt::format("{} sphere:", world.time().frame);
        for (const Collider* c : physics::overlap_sphere(Vec3(0.0f), scene_case.spread * 0.4f)) {
            line += " " + c->game_object().name();
        }
        log.push_back(line);
    }
    return log;
}

TEST(ContactSequence, EventsAndHitsStayAsTheyWere) {
    const std::vector<SceneCase> scenes = {
        {"few", 12, 3.0f, 0.8f, 1u, 4523749711275071458ull},
        {"crowded", 150, 6.0f, 0.5f, 2u, 3039056069899514407ull},
        {"sparse and still", 400, 40.0f, 0.05f, 3u, 13354013006373202781ull},
        {"all moving", 250, 10.0f, 1.0f, 4u, 13654072452728885477ull},
    };
    for (const SceneCase& scene_case : scenes) {
        const std::vector<std::string> log = RunScene(scene_case);
        EXPECT_EQ(Fnv(log), scene_case.expected_hash)
            << scene_case.name << ": " << log.size() << " lines, e.g. " << log[log.size() / 2];
    }
}

}  // namespace
}  // namespace engine
