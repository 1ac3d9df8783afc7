#include "engine/core/random.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/statics.hpp"

namespace engine {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    x += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

constexpr std::uint32_t rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// 2^24 - 1: a float holds every integer up to 2^24 exactly, so k / kFloatSteps is exact in
// rounding terms and reaches both 0 and 1.
constexpr float kFloatSteps = 16777215.0f;

}  // namespace

void RandomGenerator::init_state(int seed) {
    std::uint64_t x = static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed));
    const std::uint64_t a = splitmix64(x);
    const std::uint64_t b = splitmix64(x);
    set_state({static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
               static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)});
}

void RandomGenerator::set_state(const State& state) {
    state_ = state;
    // The all-zero state is the one fixed point of xoshiro: it would yield zeros for ever.
    if (state_[0] == 0 && state_[1] == 0 && state_[2] == 0 && state_[3] == 0) {
        state_[0] = 1;
    }
}

std::uint32_t RandomGenerator::next_u32() {
    const std::uint32_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 11);
    return result;
}

int RandomGenerator::range(int min_inclusive, int max_exclusive) {
    if (max_exclusive <= min_inclusive) {
        return min_inclusive;
    }
    // The span fits in 32 bits unsigned even for [INT_MIN, INT_MAX).
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max_exclusive) -
                                                 static_cast<std::int64_t>(min_inclusive));
    // Multiply-shift with rejection of the few low products that would bias the result.
    std::uint64_t product = static_cast<std::uint64_t>(next_u32()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(next_u32()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    const auto offset = static_cast<std::int64_t>(product >> 32);
    return static_cast<int>(static_cast<std::int64_t>(min_inclusive) + offset);
}

float RandomGenerator::value() {
    return static_cast<float>(next_u32() >> 8) / kFloatSteps;
}

float RandomGenerator::range(float min_inclusive, float max_inclusive) {
    const float t = value();
    const float result = min_inclusive + (max_inclusive - min_inclusive) * t;
    // Rounding in the lerp can step just past a bound; keep the promise of a closed range.
    return std::clamp(result, std::min(min_inclusive, max_inclusive),
                      std::max(min_inclusive, max_inclusive));
}

float RandomGenerator::signed_unit() {
    return value() * 2.0f - 1.0f;
}

glm::vec3 RandomGenerator::inside_unit_sphere() {
    // Rejection from the cube: uniform, and free of trigonometry whose last bits vary by libm.
    for (;;) {
        const glm::vec3 p{signed_unit(), signed_unit(), signed_unit()};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) {
            return p;
        }
    }
}

glm::vec3 RandomGenerator::on_unit_sphere() {
    for (;;) {
        const glm::vec3 p{signed_unit(), signed_unit(), signed_unit()};
        const float length_squared = p.x * p.x + p.y * p.y + p.z * p.z;
        // Points very near the centre are skipped: their direction is poorly resolved.
        if (length_squared <= 1.0f && length_squared > 1e-6f) {
            return p / std::sqrt(length_squared);
        }
    }
}

glm::vec2 RandomGenerator::inside_unit_circle() {
    for (;;) {
        const glm::vec2 p{signed_unit(), signed_unit()};
        if (p.x * p.x + p.y * p.y <= 1.0f) {
            return p;
        }
    }
}

RandomGenerator& Random::global() {
    static RandomGenerator instance;
    return instance;
}

namespace {

// Registered while statics are set up, so never while the registry is running its resets.
[[maybe_unused]] const bool registered_reset = [] {
    StaticRegistry::add([] { Random::reset(); });
    return true;
}();

}  // namespace

}  // namespace engine
