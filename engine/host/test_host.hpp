#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/core/log.hpp"
#include "engine/host/fixed_step.hpp"
#include "engine/platform/recorders.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/store/memory_store.hpp"

namespace engine {

struct HostOptions {
    int hz = 60;
    int seed = 1;
    // 2026-01-01 00:00:00 UTC: tests never read the machine's clock.
    Micros wall_clock_utc = 1'767'225'600LL * kMicrosPerSecond;
    // Echo log lines to the console as well as recording them.
    bool console_log = false;
};

// Boots a world for a test: every game static reset, a fixed-rate clock, a recorded log and a
// key-value store (an in-memory one, or one the test passes in so that a second host can
// restart the app over the same saved state).
class TestHost {
  public:
    explicit TestHost(HostOptions options = {});
    TestHost(KeyValueStore& store, HostOptions options = {});
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    World& world() { return *world_; }
    KeyValueStore& store() { return *store_; }
    log::Recorder& log() { return *log_; }
    const FixedStep& clock() const { return clock_; }

    // Runs `frames` frames at the fixed rate.
    void step(int frames = 1);
    // Runs frames until game-independent real time has advanced by `seconds`.
    void step_seconds(double seconds);
    // Runs frames until `done` answers true or `max_frames` have run; true when it answered.
    bool step_until(const std::function<bool()>& done, int max_frames = 100000);

    // The pointer at a screen point in pixels (origin bottom-left), taking effect in the next
    // frame's input step.
    void press(Vec2 screen_point, int pointer_id = 0);
    void drag(Vec2 screen_point, int pointer_id = 0);
    void release(Vec2 screen_point, int pointer_id = 0);
    // What a tap on a UI object came to.
    struct ClickResult {
        bool found = false;          // the object was there and active
        bool on_target = false;      // the click was taken by that object itself
        std::string reached;         // the path of the object that took the click, if any
        std::uint64_t handlers = 0;  // UI listeners that ran because of it
    };
    // Presses and releases at the centre of a UI object, a frame apart, as a tap would,
    // through the UI event system.
    ClickResult click(const GameObject& ui_object);
    // The same for the active object at a path of names from a root ("Canvas/Settings").
    ClickResult click(std::string_view object_path);

    // Calls by name that found no method, since boot or the last take. A host reports those
    // not taken to the failure reporter when it ends, so the test in which they happened fails.
    std::vector<std::string> take_missing_methods();
    // How the test framework learns of a fault of the game found by a host (tests install one
    // that fails the running test); none by default. Returns the one it replaces.
    using FailureReporter = std::function<void(std::string_view fault)>;
    static FailureReporter set_failure_reporter(FailureReporter reporter);

    // What the game asked of the device and the speakers.
    platform::Recorders& platform() { return platform_; }
    AudioRecorder& audio() { return *audio_; }

  private:
    void boot(const HostOptions& options);

    std::unique_ptr<MemoryStore> own_store_;
    KeyValueStore* store_ = nullptr;
    std::shared_ptr<log::Recorder> log_;
    std::shared_ptr<log::Sink> console_;
    platform::Recorders platform_;
    std::shared_ptr<AudioRecorder> audio_;
    FixedStep clock_;
    std::unique_ptr<World> world_;
    std::vector<std::string> missing_methods_;
};

// Puts every engine and game static back to its initial state.
void reset_statics();

}  // namespace engine
