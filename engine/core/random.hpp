#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A small deterministic generator (xoshiro128**, seeded through splitmix64). The same seed gives
// the same sequence on every platform and library version: no std distributions are used, and
// the float draws are built from integer bits only.
class RandomGenerator {
  public:
    using State = std::array<std::uint32_t, 4>;

    static constexpr int kDefaultSeed = 0x5eed;

    RandomGenerator() : RandomGenerator(kDefaultSeed) {}
    explicit RandomGenerator(int seed) { init_state(seed); }

    void init_state(int seed);

    // The whole generator state, to save and later resume a sequence exactly.
    const State& state() const { return state_; }
    void set_state(const State& state);

    // The next raw 32 bits.
    std::uint32_t next_u32();

    // An int in [min_inclusive, max_exclusive), without modulo bias; min when max <= min.
    int range(int min_inclusive, int max_exclusive);
    // A float in [min_inclusive, max_inclusive]; the bounds may be given in either order.
    float range(float min_inclusive, float max_inclusive);
    // A float in [0, 1], both ends included.
    float value();

    // A point in the ball of radius 1 (uniform in volume).
    glm::vec3 inside_unit_sphere();
    // A point on the sphere of radius 1 (uniform over the surface).
    glm::vec3 on_unit_sphere();
    // A point in the disc of radius 1 (uniform in area).
    glm::vec2 inside_unit_circle();

  private:
    // A float in [-1, 1], used by the rejection samplers.
    float signed_unit();

    State state_{};
};

// The engine's global generator. Not thread-safe: draw from the main thread, or give a worker its
// own RandomGenerator.
class Random {
  public:
    static RandomGenerator& global();

    static void init_state(int seed) { global().init_state(seed); }
    // Back to RandomGenerator::kDefaultSeed, as at start-up. StaticRegistry::reset_all() calls it.
    static void reset() { global().init_state(RandomGenerator::kDefaultSeed); }

    static int range(int min_inclusive, int max_exclusive) {
        return global().range(min_inclusive, max_exclusive);
    }
    static float range(float min_inclusive, float max_inclusive) {
        return global().range(min_inclusive, max_inclusive);
    }
    static float value() { return global().value(); }
    static glm::vec3 inside_unit_sphere() { return global().inside_unit_sphere(); }
    static glm::vec3 on_unit_sphere() { return global().on_unit_sphere(); }
    static glm::vec2 inside_unit_circle() { return global().inside_unit_circle(); }
};

}  // namespace engine
