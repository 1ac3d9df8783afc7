#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/frame_phase.hpp"
#include "engine/time/clock.hpp"

namespace engine {

class World;

// Calls of a component's named methods after a delay in scaled game time, optionally
// repeating. Due calls run in the order of their due time, then of their scheduling. They are
// dropped when their component is destroyed; disabling it does not stop them.
class DelayedCalls final : public System {
  public:
    explicit DelayedCalls(World& world) : world_(world) {}
    static std::vector<FramePhase> phases() { return {FramePhase::DelayedCalls}; }

    void schedule(Component& owner, std::string_view method, Micros delay, Micros repeat_every);
    void cancel(const Component& owner, std::string_view method);
    void cancel_all(const Component& owner);
    bool is_pending(const Component& owner, std::string_view method) const;
    bool is_pending(const Component& owner) const;

    void run(FramePhase phase) override;
    void on_object_destroyed(Object& object) override;

  private:
    struct Call {
        Ref<Component> owner;
        std::string method;
        Micros due;
        Micros repeat_every;  // 0: once
        std::uint64_t sequence;
        bool cancelled = false;
    };

    World& world_;
    std::vector<Call> calls_;
    std::uint64_t next_sequence_ = 0;
};

}  // namespace engine
