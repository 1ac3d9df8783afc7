#pragma once

#include <cstdint>

#include "engine/time/clock.hpp"

namespace engine {

// Frame times of a fixed-rate run: frame n is at floor(n * 1e6 / hz) µs, so the step lengths
// vary by a microsecond and never drift.
class FixedStep {
  public:
    explicit FixedStep(int hz) : hz_(hz > 0 ? hz : 60) {}

    int hz() const { return hz_; }
    std::int64_t frames() const { return frames_; }
    // The real time that the next frame lasts. The first frame lasts 0.
    Micros next_delta() {
        const Micros now = fixed_step_time(frames_, hz_);
        const Micros previous = frames_ == 0 ? 0 : fixed_step_time(frames_ - 1, hz_);
        ++frames_;
        return now - previous;
    }
    // How many frames reach `seconds` from the start of the run.
    std::int64_t frames_for_seconds(double seconds) const {
        return static_cast<std::int64_t>(seconds * hz_ + 0.5);
    }

  private:
    int hz_;
    std::int64_t frames_ = 0;
};

}  // namespace engine
