#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/frame_phase.hpp"

namespace engine {
class World;
}

struct NativeLocale {
    std::string language;
    std::string country;
};

// Stand-in for the native side of the phone: its user-interface thread (a real thread of its
// own here) with the toasts made on it, the activity and application-context handles, the
// default locale, a texture-format query and the app's own impression tracker.
//
// Work posted to the user-interface thread runs there in posting order. What it hands back to
// the game (log lines, the toast to draw) is collected under a lock and delivered on the main
// thread in the next frame's queue step, so nothing of the engine is touched off its thread.
class NativeBridge {
  public:
    enum class ToastLength { Short, Long };

    static NativeBridge& Get();

    NativeBridge() = default;
    ~NativeBridge();
    NativeBridge(const NativeBridge&) = delete;
    NativeBridge& operator=(const NativeBridge&) = delete;

    // --- the user-interface thread -------------------------------------------------------------
    void run_on_ui_thread(std::function<void()> job);
    // While held, posted work waits (for tests that post several jobs before any runs).
    void hold_ui_thread(bool hold);
    // Blocks until every job posted so far has run. Throws std::logic_error when the thread is
    // held with work waiting, which would never end.
    void wait_ui_idle();
    bool on_ui_thread() const;

    // On the user-interface thread: makes and shows a toast in `context`.
    void show_toast(std::int64_t context, const std::string& text, ToastLength length);
    // On the user-interface thread: a line for the game's log.
    void ui_log(std::string line);
    // The toasts shown so far, oldest first.
    std::vector<std::string> toasts_shown() const;

    // --- handles (only on an Android device) -----------------------------------------------------
    std::optional<std::int64_t> current_activity() const;
    std::optional<std::int64_t> application_context(std::int64_t activity) const;

    // --- locale ---------------------------------------------------------------------------------
    // The default locale: by default the device's language and country.
    std::optional<NativeLocale> default_locale() const;
    bool locale_class_available() const { return locale_class_available_; }
    void set_locale(std::optional<NativeLocale> locale) {
        locale_ = std::move(locale);
        locale_set_ = true;
    }
    void set_locale_class_available(bool available) { locale_class_available_ = available; }

    // --- graphics -------------------------------------------------------------------------------
    bool supports_astc_4x4() const { return astc_4x4_; }
    void set_supports_astc_4x4(bool supported) { astc_4x4_ = supported; }

    // --- the app's own impression tracker
    // ---------------------------------------------------------
    void track_ad_impression(const std::string& impression_json);
    const std::vector<std::string>& tracked_impressions() const { return impressions_; }

    // Delivers what the user-interface thread handed back. Main thread only.
    void deliver_to_main_thread();

  private:
    struct Outgoing {
        std::string log_line;
        std::optional<std::string> toast;
        bool long_toast = false;
    };

    void Loop();
    void EnsureThread();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool held_ = false;
    bool running_job_ = false;
    bool stopping_ = false;
    std::thread thread_;
    std::thread::id thread_id_;
    std::vector<Outgoing> outgoing_;
    std::vector<std::string> toasts_;

    std::optional<NativeLocale> locale_;
    bool locale_set_ = false;
    bool locale_class_available_ = true;
    bool astc_4x4_ = false;
    std::vector<std::string> impressions_;
};

// Brings the bridge's hand-backs to the main thread in each frame's queue step.
class NativeBridgeDelivery final : public engine::System {
  public:
    explicit NativeBridgeDelivery(engine::World& /*world*/) {}
    static std::vector<engine::FramePhase> phases() {
        return {engine::FramePhase::MainThreadQueue};
    }
    void run(engine::FramePhase phase) override;
};

// True when the device stands in for an Android phone.
bool IsAndroidDevice();
bool IsIosDevice();
