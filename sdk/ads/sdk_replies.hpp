#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/frame_phase.hpp"
#include "engine/time/clock.hpp"

namespace engine {
class World;
}

// The answers of the service stand-ins. Each answer falls due after a delay of real time and
// then reaches the game through the world's main-thread queue, so it never runs inside the
// call that caused it: an answer with no delay arrives in the queue step of the next frame.
// Answers due in the same frame keep the order of their due times, then of their scheduling.
class SdkReplies final : public engine::System {
  public:
    explicit SdkReplies(engine::World& world) : world_(world) {}
    static std::vector<engine::FramePhase> phases() { return {engine::FramePhase::Clocks}; }

    // The replies of the current world.
    static SdkReplies& Get();

    void After(double seconds, std::function<void()> reply);
    std::size_t Pending() const { return replies_.size(); }

    void run(engine::FramePhase phase) override;

  private:
    struct Reply {
        engine::Micros due;
        std::int64_t frame;  // scheduled in this frame; posted in a later one
        std::uint64_t sequence;
        std::function<void()> call;
    };

    engine::World& world_;
    std::vector<Reply> replies_;
    std::uint64_t next_sequence_ = 0;
};
