#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/stand_in_settings.hpp"

// A stand-in for the user-consent service: an update of the consent information, then the
// consent form when the service says one is required. Completions arrive later through the
// main-thread queue, never inside the call that caused them; the form's completion comes when
// the user has dismissed it. What it was asked is recorded.
class ConsentSdk {
  public:
    struct FormError {
        int code = 0;
        std::string message;
    };
    using Completion = std::function<void(std::optional<FormError>)>;

    // The one service of the run (reset with the game's statics).
    static ConsentSdk& Get();

    void Configure(const AdsStandInSettings& settings) { settings_ = settings; }

    // With the default request parameters.
    void RequestConsentInfoUpdate(Completion done);
    void LoadAndShowConsentFormIfRequired(Completion dismissed);

    bool ConsentObtained() const { return obtained_; }
    const std::vector<std::string>& Calls() const { return calls_; }
    // The frames of the calls, in the same order.
    const std::vector<std::int64_t>& CallFrames() const { return call_frames_; }
    int FormsShown() const { return forms_shown_; }

  private:
    void Record(std::string op);

    AdsStandInSettings settings_;
    bool updated_ = false;
    bool obtained_ = false;
    int forms_shown_ = 0;
    std::vector<std::string> calls_;
    std::vector<std::int64_t> call_frames_;
};
