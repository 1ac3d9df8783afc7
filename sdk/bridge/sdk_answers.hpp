#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/frame_phase.hpp"
#include "engine/time/clock.hpp"

namespace engine {
class World;
}

// How the service stand-ins answer: never inside the call that asked, always on the main
// thread through the world's queue, as the real services' main-thread continuations do.
//
// An answer without latency is posted at once and so runs in the next frame's queue step. An
// answer with a latency is held until the first frame whose real time has reached the time of
// the request plus the latency; it is posted in that frame's clock step and runs in the same
// frame's queue step. Held answers are posted in order of due time, then of request.
class SdkAnswers final : public engine::System {
  public:
    explicit SdkAnswers(engine::World& world) : world_(world) {}
    static std::vector<engine::FramePhase> phases() { return {engine::FramePhase::Clocks}; }

    void later(engine::Micros latency, std::function<void()> answer);
    // Answers not yet posted.
    std::size_t held() const { return held_.size(); }

    void run(engine::FramePhase phase) override;

  private:
    struct Held {
        engine::Micros due;
        std::uint64_t sequence;
        std::function<void()> answer;
    };

    engine::World& world_;
    std::vector<Held> held_;
    std::uint64_t next_sequence_ = 0;
};

// `answer` runs on the main thread of the current world `latency_seconds` of real time from
// now, in the next frame at the earliest. Without a current world the answer is dropped with
// a warning: there is no main thread to bring it to.
void AnswerLater(double latency_seconds, std::function<void()> answer);
