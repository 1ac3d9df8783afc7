/*
 * Answers ray and ball queries over the current world's colliders. Each query asks the
 * PhysicsScene for colliders that take part, drops those the layer mask or trigger setting rules
 * out, then tests the exact shapes of the rest. Ray queries start from the scene's ray grid, the
 * ball query from the full live list. The only state held here is the default trigger setting.
 * With no current world or no PhysicsScene, queries find nothing.
 */
#include "engine/physics/physics.hpp"

#include <algorithm>

#include "engine/core/statics.hpp"
#include "engine/physics/physics_scene.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace engine::physics {
namespace {

Static<bool> g_queries_hit_triggers{true};

PhysicsScene* current_scene() {
    return World::has_current() ? World::current().find_system<PhysicsScene>() : nullptr;
}

// Leaves the colliders the mask and the trigger setting let a query meet.
std::vector<Collider*> filtered(std::vector<Collider*> colliders, LayerMask mask,
                                TriggerHits triggers) {
    // Default is resolved here on each call, so a changed setting applies from the next query on.
    const bool with_triggers = triggers == TriggerHits::Default ? g_queries_hit_triggers.get()
                                                                : triggers == TriggerHits::Collide;
    std::erase_if(colliders, [&](const Collider* c) {
        return !mask.contains(c->game_object().layer()) || (c->is_trigger() && !with_triggers);
    });
    return colliders;
}

// The colliders a query may meet, in creation order.
std::vector<Collider*> candidates(LayerMask mask, TriggerHits triggers) {
    PhysicsScene* scene = current_scene();
    return scene != nullptr ? filtered(scene->live_colliders(), mask, triggers)
                            : std::vector<Collider*>{};
}

// Those of them whose boxes the ray may cross, in creation order.
std::vector<Collider*> ray_candidates(const Ray& ray, float max_distance, LayerMask mask,
                                      TriggerHits triggers) {
    PhysicsScene* scene = current_scene();
    // The grid narrows the list by boxes only; callers still have to test the exact shape.
    return scene != nullptr ? filtered(scene->ray_candidates(ray, max_distance), mask, triggers)
                            : std::vector<Collider*>{};
}

}  // namespace

void set_queries_hit_triggers(bool hit) {
    g_queries_hit_triggers = hit;
}
bool queries_hit_triggers() {
    return g_queries_hit_triggers.get();
}

std::vector<RaycastHit> raycast_all(const Ray& ray, float max_distance, LayerMask mask,
                                    TriggerHits triggers) {
    std::vector<RaycastHit> hits;
    for (Collider* c : ray_candidates(ray, max_distance, mask, triggers)) {
        RaycastHit hit;
        if (c->raycast(ray, max_distance, hit)) {
            hits.push_back(hit);
        }
    }
    // Stable: equal distances keep the creation order of their colliders.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

int raycast_all_nonalloc(const Ray& ray, std::span<RaycastHit> results, float max_distance,
                         LayerMask mask, TriggerHits triggers) {
    const std::vector<RaycastHit> hits = raycast_all(ray, max_distance, mask, triggers);
    // The full list is found and sorted first, so a short span gets the nearest hits: 5 hits and 3
    // slots write and return 3.
    const std::size_t count = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), count, results.begin());
    return static_cast<int>(count);
}

bool raycast(const Ray& ray, RaycastHit& hit, float max_distance, LayerMask mask,
             TriggerHits triggers) {
    // For hits at 5, 3 and 3 in creation order, the second replaces the first and the third loses,
    // since 3 < 3 is false. When nothing is met, `hit` keeps what the caller passed in.
    bool found = false;
    for (Collider* c : ray_candidates(ray, max_distance, mask, triggers)) {
        RaycastHit candidate;
        // Strictly nearer only, so a tie stays with the collider made first.
        if (c->raycast(ray, max_distance, candidate) &&
            (!found || candidate.distance < hit.distance)) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

bool raycast(const Ray& ray, float max_distance, LayerMask mask, TriggerHits triggers) {
    RaycastHit ignored;
    return raycast(ray, ignored, max_distance, mask, triggers);
}

std::vector<Collider*> overlap_sphere(const Vec3& center, float radius, LayerMask mask,
                                      TriggerHits triggers) {
    const Shape ball = Sphere{center, radius};
    std::vector<Collider*> out = candidates(mask, triggers);
    // Exact shapes are tested with no box check first; erase_if keeps the order of what stays, so
    // the result is still in creation order.
    std::erase_if(out, [&](const Collider* c) { return !overlaps(ball, c->cached_world_shape()); });
    return out;
}

}  // namespace engine::physics
