#pragma once

#include <limits>
#include <span>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/layer_mask.hpp"
#include "engine/physics/ray.hpp"

// Queries over the colliders of the current world. They meet enabled colliders on active
// objects whose layer is in the mask (a destroyed object's colliders until the destroy step at
// the end of the frame). Each collider is met at most once, where the ray goes into it; a ray
// that starts inside a collider does not meet that collider.
namespace engine::physics {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Whether a query meets trigger colliders.
enum class TriggerHits {
    Default,  // as set by set_queries_hit_triggers (on at start)
    Collide,
    Ignore,
};

void set_queries_hit_triggers(bool hit);
bool queries_hit_triggers();

// The nearest hit within `max_distance`; ties go to the collider made first.
bool raycast(const Ray& ray, RaycastHit& hit, float max_distance = kInfinity,
             LayerMask mask = LayerMask::everything(), TriggerHits triggers = TriggerHits::Default);
bool raycast(const Ray& ray, float max_distance = kInfinity,
             LayerMask mask = LayerMask::everything(), TriggerHits triggers = TriggerHits::Default);

// Every hit, nearest first, ties in the order the colliders were made.
std::vector<RaycastHit> raycast_all(const Ray& ray, float max_distance = kInfinity,
                                    LayerMask mask = LayerMask::everything(),
                                    TriggerHits triggers = TriggerHits::Default);
// The nearest results.size() hits of raycast_all, written to `results`; returns how many.
int raycast_all_nonalloc(const Ray& ray, std::span<RaycastHit> results,
                         float max_distance = kInfinity, LayerMask mask = LayerMask::everything(),
                         TriggerHits triggers = TriggerHits::Default);

// The colliders that touch or overlap the ball, in creation order.
std::vector<Collider*> overlap_sphere(const Vec3& center, float radius,
                                      LayerMask mask = LayerMask::everything(),
                                      TriggerHits triggers = TriggerHits::Default);

}  // namespace engine::physics
