#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/time/clock.hpp"

// What the remote-configuration SDK's dependency check answers.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
std::string_view DependencyStatusName(DependencyStatus status);

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
// How an asynchronous task of the SDK ended.
enum class TaskStatus { Completed, Faulted, Canceled };

// About the last fetch, as the SDK reports it. Times are wall-clock microseconds (UTC).
struct ConfigInfo {
    LastFetchStatus last_fetch_status = LastFetchStatus::Pending;
    FetchFailureReason last_fetch_failure_reason = FetchFailureReason::Invalid;
    engine::Micros throttled_end_time = 0;
    engine::Micros fetch_time = 0;
};

// A default handed to the SDK.
using RemoteValue = std::variant<int, bool, std::string>;

// How one fetch attempt ends.
enum class FetchOutcome { Success, Error, Throttled, Pending, Canceled };

struct FetchStep {
    FetchOutcome outcome = FetchOutcome::Success;
    double latency = 0.5;  // seconds until the fetch task ends

    bool operator==(const FetchStep&) const = default;
};

// How the stand-in behaves.
struct RemoteConfigScript {
    DependencyStatus dependencies = DependencyStatus::Available;
    double latency = 0.1;  // seconds until the dependency check and the defaults answer
    // One step per fetch attempt, in order; the last one repeats.
    std::vector<FetchStep> fetches{FetchStep{}};
    double activate_latency = 0.05;
    double throttle_seconds = 3600;             // how far ahead a throttled fetch says it may retry
    std::map<std::string, std::string> values;  // the server's values, as texts
};

// Stand-in for the remote-configuration and event-logging SDK: dependency check, defaults,
// fetch with a cache age, last-fetch information, activation, typed reads and analytics
// events. Every asynchronous step answers through the main-thread queue; it records what it
// was asked.
class RemoteConfigSdk {
  public:
    struct FetchRequest {
        std::int64_t frame = 0;        // the world's frame index when it was asked
        engine::Micros real_time = 0;  // and its real time
        engine::Micros cache_age = 0;
    };

    static RemoteConfigSdk& Get();

    void SetScript(RemoteConfigScript script) { script_ = std::move(script); }
    const RemoteConfigScript& Script() const { return script_; }

    void check_and_fix_dependencies(std::function<void(DependencyStatus)> done);
    void set_defaults(std::vector<std::pair<std::string, RemoteValue>> defaults,
                      std::function<void()> done);
    // Fetches the server's values (not yet in use: see activate).
    void fetch(engine::Micros cache_age, std::function<void(TaskStatus)> done);
    const ConfigInfo& info() const { return info_; }
    // Puts the last fetched values in use; answers whether anything new was activated.
    void activate(std::function<void(bool)> done);

    // The active value of `key`, else its default, else zero, false or "".
    std::int64_t get_long(const std::string& key) const;
    bool get_bool(const std::string& key) const;
    std::string get_string(const std::string& key) const;

    // The SDK's analytics side.
    void log_event(const std::string& name);

    // --- what it received ----------------------------------------------------------------------
    const std::vector<FetchRequest>& fetch_requests() const { return fetch_requests_; }
    const std::vector<std::pair<std::string, RemoteValue>>& defaults() const { return defaults_; }
    const std::vector<std::string>& logged_events() const { return logged_; }
    int dependency_checks() const { return dependency_checks_; }
    int activations() const { return activations_; }

  private:
    const std::string* Find(const std::string& key) const;

    RemoteConfigScript script_;
    ConfigInfo info_;
    std::vector<std::pair<std::string, RemoteValue>> defaults_;
    std::map<std::string, std::string> default_texts_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    bool has_unactivated_fetch_ = false;
    std::vector<FetchRequest> fetch_requests_;
    std::vector<std::string> logged_;
    int dependency_checks_ = 0;
    int activations_ = 0;
};

// The text a value has on the wire: "true"/"false" for booleans, decimal for integers.
std::string RemoteValueText(const RemoteValue& value);
