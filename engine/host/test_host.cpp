/*
 * Builds a world in known surroundings, drives it frame by frame and takes it all down again. Both
 * constructors end in one boot routine that resets the statics, installs the recorders, seeds the
 * random numbers and then makes the world. Stepping feeds the world deltas from the fixed-rate
 * clock, and a click is a queued press and a queued release with a frame run after each. Booting
 * replaces the log sinks and the current store for the whole process, so hosts should live one
 * after another, not side by side.
 */
#include "engine/host/test_host.hpp"

#include <utility>

#include "engine/core/random.hpp"
#include "engine/core/statics.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/ui/event_system.hpp"

namespace engine {

void reset_statics() {
    StaticRegistry::reset_all();
    Random::reset();
}

TestHost::TestHost(HostOptions options)
    : own_store_(std::make_unique<MemoryStore>()), clock_(options.hz) {
    store_ = own_store_.get();
    boot(options);
}

// The host keeps only a pointer to the caller's store, so the store must outlive the host.
TestHost::TestHost(KeyValueStore& store, HostOptions options) : store_(&store), clock_(options.hz) {
    boot(options);
}

namespace {
TestHost::FailureReporter& failure_reporter() {
    // Not registered with StaticRegistry, so an installed reporter stays in place while hosts come
    // and go.
    static TestHost::FailureReporter reporter;
    return reporter;
}
}  // namespace

TestHost::FailureReporter TestHost::set_failure_reporter(FailureReporter reporter) {
    return std::exchange(failure_reporter(), std::move(reporter));
}

void TestHost::boot(const HostOptions& options) {
    // Resetting comes before the seeding further down, so that the seed from the options is the
    // one the world starts with.
    reset_statics();
    set_missing_method_handler(
        [this](std::string_view message) { missing_methods_.emplace_back(message); });
    log_ = std::make_shared<log::Recorder>();
    log::clear_sinks();
    log::add_sink(log_);
    if (options.console_log) {
        console_ = std::make_shared<log::ConsoleSink>();
        log::add_sink(console_);
    }
    KeyValueStore::set_current(store_);
    platform_ = platform::Recorders::install();
    audio_ = std::make_shared<AudioRecorder>();
    set_audio_device(audio_);
    Random::init_state(options.seed);
    // Made last, so that whatever runs during its construction finds this host's store, recorders
    // and seed in place.
    world_ = std::make_unique<World>();
    world_->set_wall_clock_utc(options.wall_clock_utc);
}

TestHost::~TestHost() {
    // The world goes first, while the log, the store and missing_methods_ still exist: a failed
    // call by name made during its teardown is still recorded and reported below.
    world_.reset();
    reset_statics();
    if (const auto& report = failure_reporter()) {
        for (const std::string& fault : missing_methods_) {
            report("a call by name found no method: " + fault);
        }
    }
    log::clear_sinks();
    log::add_sink(std::make_shared<log::ConsoleSink>());
}

void TestHost::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        world_->step(clock_.next_delta());
    }
}

void TestHost::step_seconds(double seconds) {
    const Micros until = world_->time().real_time + seconds_to_micros(seconds);
    // The frame test makes a world that has not run yet take a frame even for 0 seconds. The
    // clock's first delta is 0, so at 60 Hz its 61st delta is the one that reaches one second.
    while (world_->time().real_time < until || world_->time().frame < 0) {
        world_->step(clock_.next_delta());
    }
}

void TestHost::press(Vec2 screen_point, int pointer_id) {
    world_->system<input::PointerInput>().press(screen_point, pointer_id);
}

void TestHost::drag(Vec2 screen_point, int pointer_id) {
    world_->system<input::PointerInput>().drag(screen_point, pointer_id);
}

void TestHost::release(Vec2 screen_point, int pointer_id) {
    world_->system<input::PointerInput>().release(screen_point, pointer_id);
}

TestHost::ClickResult TestHost::click(const GameObject& ui_object) {
    ClickResult result;
    if (!ui_object.active_in_hierarchy()) {
        return result;
    }
    result.found = true;
    const std::int64_t frame_before = world_->time().frame;
    // A control may close (destroy) its own screen: it is known by its path after the click.
    const std::string path = ui_object.transform().path();
    // The last use of ui_object: the frames run below may destroy it.
    const Vec2 centre = ui::screen_center(ui_object);
    press(centre);
    step();
    release(centre);
    step();
    const auto& last = world_->system<ui::EventSystem>().last_click();
    // last_click may still hold an older click. Only one with a later frame than before the press
    // counts as the result of this tap; otherwise just found is set.
    if (last.frame > frame_before) {
        result.on_target = last.target_path == path;
        result.reached = last.target_path;
        result.handlers = last.listener_calls;
    }
    return result;
}

TestHost::ClickResult TestHost::click(std::string_view object_path) {
    const GameObject* object = world_->find_path(object_path);
    return object == nullptr ? ClickResult{} : click(*object);
}

std::vector<std::string> TestHost::take_missing_methods() {
    // Taking empties the list, so the destructor no longer reports these calls.
    return std::exchange(missing_methods_, {});
}

// done is asked before each frame and once more after the last. If it is true at the start no
// frame runs, and with max_frames at 0 it is still asked once.
bool TestHost::step_until(const std::function<bool()>& done, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
        if (done()) {
            return true;
        }
        world_->step(clock_.next_delta());
    }
    return done();
}

}  // namespace engine
