#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform.hpp"

namespace engine::platform {

// Implementations that keep what was asked of them, for tests.

class HapticsRecorder final : public Haptics {
  public:
    struct Vibration {
        int milliseconds = 0;
        int amplitude = 0;
        bool is_default = false;  // vibrate_default; milliseconds and amplitude are 0

        bool operator==(const Vibration&) const = default;
    };

    void vibrate(int milliseconds, int amplitude) override {
        // Arguments are stored as given, with no clamping, so an amplitude of 300 is recorded as
        // 300.
        vibrations.push_back({milliseconds, amplitude, false});
    }
    void vibrate_default() override { vibrations.push_back({0, 0, true}); }
    // Earlier vibrations stay in the list, and the count does not tell where among them a cancel
    // came.
    void cancel() override { ++cancels; }
    bool has_vibrator() const override { return vibrator; }

    std::vector<Vibration> vibrations;
    int cancels = 0;
    // A test can clear this to act as a device without a vibrator; the null haptics report false.
    bool vibrator = true;
};

class UrlRecorder final : public UrlOpener {
  public:
    void open_url(const std::string& url) override { urls.push_back(url); }
    std::vector<std::string> urls;
};

class ToastRecorder final : public Toasts {
  public:
    struct Toast {
        std::string text;
        bool long_duration = false;

        bool operator==(const Toast&) const = default;
    };
    void show_toast(const std::string& text, bool long_duration) override {
        shown.push_back({text, long_duration});
    }
    std::vector<Toast> shown;
};

class ReviewRecorder final : public ReviewRequests {
  public:
    void request_review() override { ++requests; }
    int requests = 0;
};

// One recorder of each kind, installed as the current services.
struct Recorders {
    // Copies of the struct share the same recorders, since only the pointers are copied.
    std::shared_ptr<HapticsRecorder> haptics = std::make_shared<HapticsRecorder>();
    std::shared_ptr<UrlRecorder> urls = std::make_shared<UrlRecorder>();
    std::shared_ptr<ToastRecorder> toasts = std::make_shared<ToastRecorder>();
    std::shared_ptr<ReviewRecorder> reviews = std::make_shared<ReviewRecorder>();

    static Recorders install();
};

}  // namespace engine::platform
