#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/host/fixed_step.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"

namespace engine {

// A world at 60 Hz that has run frame 0 (which lasts 0 s), so that frame n is at n/60 s and a
// tween made now first moves in frame 1.
class TweenFixture : public ::testing::Test {
  protected:
    TweenFixture() {
        log::add_sink(log_);
        step();
    }
    ~TweenFixture() override { log::remove_sink(log_); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.step(clock.next_delta());
        }
    }
    std::int64_t frame() const { return world.time().frame; }
    Transform& make(const std::string& name = "box") {
        return world.create_object(name).transform();
    }
    // "what@frame".
    void note(const std::string& what) { trace.push_back(what + "@" + std::to_string(frame())); }
    std::function<void()> noter(const std::string& what) {
        return [this, what] { note(what); };
    }

    World world;
    FixedStep clock{60};
    TweenSystem& tweens = world.system<TweenSystem>();
    std::shared_ptr<log::Recorder> log_ = std::make_shared<log::Recorder>();
    std::vector<std::string> trace;
};

}  // namespace engine
