#pragma once

// What the tween kinds animate, for the tween system.

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/transform.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_node.hpp"

namespace engine::detail {

// A value read and written through a getter and a setter.
std::unique_ptr<TweenDriver> value_driver(std::function<float()> get,
                                          std::function<void(float)> set, float end);
std::unique_ptr<TweenDriver> value_driver(std::function<Vec2()> get, std::function<void(Vec2)> set,
                                          Vec2 end);
std::unique_ptr<TweenDriver> value_driver(std::function<Vec3()> get, std::function<void(Vec3)> set,
                                          Vec3 end);
std::unique_ptr<TweenDriver> value_driver(std::function<Vec4()> get, std::function<void(Vec4)> set,
                                          Vec4 end);
std::unique_ptr<TweenDriver> value_driver(std::function<Quat()> get, std::function<void(Quat)> set,
                                          Quat end);

// A rotation to Euler angles (degrees), world or local.
std::unique_ptr<TweenDriver> euler_driver(Transform& transform, const Vec3& degrees, bool local,
                                          TweenRotate mode);
// A world position along `jumps` arcs of height `power` on world y.
std::unique_ptr<TweenDriver> jump_driver(Transform& transform, const Vec3& to, float power,
                                         int jumps);
// The offsets (Euler degrees) a rotation shake passes through, evenly spaced in time, starting
// and ending at zero. Drawn from a generator seeded with `seed` alone.
std::vector<Vec3> shake_waypoints(float duration, const Vec3& strength, int vibrato,
                                  float randomness, bool fade_out, int seed);
std::unique_ptr<TweenDriver> shake_rotation_driver(Transform& transform,
                                                   std::vector<Vec3> waypoints);
std::unique_ptr<TweenDriver> punch_scale_driver(Transform& transform, const Vec3& punch,
                                                int vibrato, float elasticity);

}  // namespace engine::detail
