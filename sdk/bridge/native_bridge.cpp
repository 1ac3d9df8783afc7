/*
 * Plays the phone's native side, with a worker thread standing for the user-interface thread.
 * run_on_ui_thread queues a job, Loop runs the jobs one at a time, and the toasts and log lines
 * they produce wait in a list until NativeBridgeDelivery hands them to the engine. One mutex
 * guards the jobs, the flags and that list. The remaining methods answer device queries and
 * forward ad impressions to the event sinks.
 */
#include "sdk/bridge/native_bridge.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/platform.hpp"
#include "engine/scene/world.hpp"
#include "sdk/analytics/sdk_events.hpp"

namespace {

engine::StaticObject<NativeBridge> g_bridge;

// Fixed handle values: the stand-in has one activity and one application context.
constexpr std::int64_t kActivityHandle = 1;
constexpr std::int64_t kApplicationContextHandle = 2;

std::string LanguageCode(const std::string& language) {
    if (language.size() == 2) {
        return language;
    }
    std::string code = language.substr(0, std::min<std::size_t>(2, language.size()));
    // The unsigned char parameter matters, since std::tolower is undefined for negative char
    // values.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return code;
}

}  // namespace

bool IsAndroidDevice() {
    return engine::platform::device_info().platform == "Android";
}

bool IsIosDevice() {
    return engine::platform::device_info().platform == "IPhonePlayer";
}

NativeBridge& NativeBridge::Get() {
    return g_bridge.get();
}

NativeBridge::~NativeBridge() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Releasing a hold lets Loop finish the waiting jobs, as it exits only once the queue is
        // empty. The lock is dropped before the join because Loop needs it to get there.
        held_ = false;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void NativeBridge::EnsureThread() {
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { Loop(); });
    }
}

void NativeBridge::run_on_ui_thread(std::function<void()> job) {
    // Requests the delivery system before queuing, so that it is in place for whatever the job
    // produces.
    if (engine::World::has_current()) {
        engine::World::current().system<NativeBridgeDelivery>();
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    EnsureThread();
    wake_.notify_all();
}

void NativeBridge::Loop() {
    std::unique_lock lock(mutex_);
    thread_id_ = std::this_thread::get_id();
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || (!held_ && !jobs_.empty()); });
        // On stopping, jobs still queued are run first, unless the thread is held.
        if (stopping_ && (held_ || jobs_.empty())) {
            return;
        }
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock as the pop, so wait_ui_idle cannot take an empty queue for idle
        // while this job is still to run.
        running_job_ = true;
        // Jobs may call show_toast, ui_log or run_on_ui_thread, which take this mutex and would
        // deadlock if it were still held.
        lock.unlock();
        // An exception escaping a thread function ends the program, so a std::exception is turned
        // into a log line.
        try {
            job();
        } catch (const std::exception& e) {
            ui_log(std::string("exception on the user-interface thread: ") + e.what());
        }
        lock.lock();
        running_job_ = false;
        idle_.notify_all();
    }
}

void NativeBridge::hold_ui_thread(bool hold) {
    {
        std::lock_guard lock(mutex_);
        // A job already running is not interrupted; the hold applies from the next one.
        held_ = hold;
    }
    wake_.notify_all();
}

void NativeBridge::wait_ui_idle() {
    std::unique_lock lock(mutex_);
    // Throws because Loop takes no jobs while held, so the wait would not end. Do not call this
    // from a job either: it would wait for itself.
    if (held_ && !jobs_.empty()) {
        throw std::logic_error("the user-interface thread is held with work waiting");
    }
    idle_.wait(lock, [this] { return jobs_.empty() && !running_job_; });
}

bool NativeBridge::on_ui_thread() const {
    std::lock_guard lock(mutex_);
    return std::this_thread::get_id() == thread_id_;
}

void NativeBridge::show_toast(std::int64_t /*context*/, const std::string& text,
                              ToastLength length) {
    std::lock_guard lock(mutex_);
    // The history grows at once, so toasts_shown can include toasts the engine has not yet been
    // given.
    toasts_.push_back(text);
    outgoing_.push_back({"", text, length == ToastLength::Long});
}

void NativeBridge::ui_log(std::string line) {
    std::lock_guard lock(mutex_);
    outgoing_.push_back({std::move(line), std::nullopt, false});
}

std::vector<std::string> NativeBridge::toasts_shown() const {
    std::lock_guard lock(mutex_);
    return toasts_;
}

void NativeBridge::deliver_to_main_thread() {
    std::vector<Outgoing> outgoing;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short: jobs can go on adding output while the engine handles
        // this batch in order.
        outgoing.swap(outgoing_);
    }
    for (const auto& item : outgoing) {
        if (!item.log_line.empty()) {
            engine::log::info(item.log_line);
        }
        if (item.toast) {
            engine::platform::toasts().show_toast(*item.toast, item.long_toast);
        }
    }
}

std::optional<std::int64_t> NativeBridge::current_activity() const {
    if (!IsAndroidDevice()) {
        return std::nullopt;
    }
    return kActivityHandle;
}

std::optional<std::int64_t> NativeBridge::application_context(std::int64_t activity) const {
    if (!IsAndroidDevice() || activity != kActivityHandle) {
        return std::nullopt;
    }
    return kApplicationContextHandle;
}

std::optional<NativeLocale> NativeBridge::default_locale() const {
    // A set locale is answered as it stands, without consulting the device.
    if (locale_set_) {
        return locale_;
    }
    const auto& device = engine::platform::device_info();
    return NativeLocale{LanguageCode(device.system_language), device.country_code};
}

void NativeBridge::track_ad_impression(const std::string& impression_json) {
    impressions_.push_back(impression_json);
    nlohmann::json fields = nlohmann::json::object();
    // With exceptions turned off, malformed text yields a discarded value, which is replaced by
    // the raw string. So {"a":1} arrives as an object, oops as plain text, and the event goes out
    // either way.
    fields["impression"] = nlohmann::json::parse(impression_json, nullptr, false);
    if (fields["impression"].is_discarded()) {
        fields["impression"] = impression_json;
    }
    SdkEvents::Emit(kAppTrackerService, "TrackAdImpression", std::move(fields));
}

void NativeBridgeDelivery::run(engine::FramePhase /*phase*/) {
    NativeBridge::Get().deliver_to_main_thread();
}
