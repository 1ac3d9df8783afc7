#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// All engine time is whole microseconds in 64-bit integers, so that waits compare exactly.
using Micros = std::int64_t;

constexpr Micros kMicrosPerSecond = 1'000'000;

// The longest span a time setting may ask for (over 115 days): settings and inputs refuse more.
constexpr double kMaxSettingSeconds = 1e7;
// Conversions saturate here, far enough from the type's limits that adding a saturated span
// to any clock time cannot overflow.
constexpr Micros kMicrosForever = Micros{1} << 62;

constexpr Micros seconds_to_micros(double seconds) {
    // A NaN is no span at all; a span beyond the limit is "never" (or "long ago").
    if (!(seconds == seconds)) {
        return 0;
    }
    const double micros = seconds * 1e6;
    if (micros >= static_cast<double>(kMicrosForever)) {
        return kMicrosForever;
    }
    if (micros <= -static_cast<double>(kMicrosForever)) {
        return -kMicrosForever;
    }
    // Rounded to the nearest microsecond: 0.1 s is 100000 µs, not 99999.
    return static_cast<Micros>(micros + (seconds >= 0 ? 0.5 : -0.5));
}
constexpr double micros_to_seconds(Micros micros) {
    return static_cast<double>(micros) / 1e6;
}

// The frame clocks: scaled game time and unscaled real time. Game time stops while the app is
// in the background; real time goes on.
struct FrameTime {
    Micros time = 0;        // scaled game time since start
    Micros delta = 0;       // scaled time of the current frame
    Micros real_time = 0;   // unscaled time since start
    Micros real_delta = 0;  // unscaled time of the current frame
    double time_scale = 1.0;
    std::int64_t frame = -1;  // index of the current frame; -1 before the first

    float seconds() const { return static_cast<float>(micros_to_seconds(time)); }
    float delta_seconds() const { return static_cast<float>(micros_to_seconds(delta)); }
    float real_seconds() const { return static_cast<float>(micros_to_seconds(real_time)); }
    float real_delta_seconds() const { return static_cast<float>(micros_to_seconds(real_delta)); }
};

// The time at frame `n` of a fixed-step run at `hz` frames a second.
constexpr Micros fixed_step_time(std::int64_t n, int hz) {
    return n * kMicrosPerSecond / hz;
}

}  // namespace engine
