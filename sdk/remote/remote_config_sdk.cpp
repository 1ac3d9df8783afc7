#include "sdk/remote/remote_config_sdk.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "engine/core/statics.hpp"
#include "engine/scene/world.hpp"
#include "sdk/analytics/sdk_events.hpp"
#include "sdk/bridge/sdk_answers.hpp"
#include "sdk/remote/remote_script.hpp"

namespace {

engine::StaticObject<RemoteConfigSdk> g_sdk;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

std::string RemoteValueText(const RemoteValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) {
        return *b ? "true" : "false";
    }
    if (const int* i = std::get_if<int>(&value)) {
        return std::to_string(*i);
    }
    return std::get<std::string>(value);
}

RemoteConfigSdk& RemoteConfigSdk::Get() {
    if (!g_sdk.exists()) {
        g_sdk.get().SetScript(ShippedRemoteScripts().remote_config);
    }
    return g_sdk.get();
}

void RemoteConfigSdk::check_and_fix_dependencies(std::function<void(DependencyStatus)> done) {
    ++dependency_checks_;
    const DependencyStatus status = script_.dependencies;
    AnswerLater(script_.latency, [done = std::move(done), status] { done(status); });
}

void RemoteConfigSdk::set_defaults(std::vector<std::pair<std::string, RemoteValue>> defaults,
                                   std::function<void()> done) {
    defaults_ = std::move(defaults);
    default_texts_.clear();
    for (const auto& [key, value] : defaults_) {
        default_texts_[key] = RemoteValueText(value);
    }
    AnswerLater(script_.latency, std::move(done));
}

void RemoteConfigSdk::fetch(engine::Micros cache_age, std::function<void(TaskStatus)> done) {
    const std::size_t attempt = fetch_requests_.size();
    FetchRequest request;
    request.cache_age = cache_age;
    if (engine::World::has_current()) {
        request.frame = engine::World::current().time().frame;
        request.real_time = engine::World::current().time().real_time;
    }
    fetch_requests_.push_back(request);
    const FetchStep step = script_.fetches.empty()
                               ? FetchStep{}
                               : script_.fetches[std::min(attempt, script_.fetches.size() - 1)];
    AnswerLater(step.latency, [this, step, done = std::move(done)] {
        const engine::Micros now =
            engine::World::has_current() ? engine::World::current().wall_clock_utc() : 0;
        TaskStatus task = TaskStatus::Faulted;
        switch (step.outcome) {
            case FetchOutcome::Success:
                fetched_ = script_.values;
                has_unactivated_fetch_ = true;
                info_.last_fetch_status = LastFetchStatus::Success;
                info_.fetch_time = now;
                task = TaskStatus::Completed;
                break;
            case FetchOutcome::Throttled:
                info_.last_fetch_status = LastFetchStatus::Failure;
                info_.last_fetch_failure_reason = FetchFailureReason::Throttled;
                info_.throttled_end_time =
                    now + engine::seconds_to_micros(script_.throttle_seconds);
                break;
            case FetchOutcome::Error:
                info_.last_fetch_status = LastFetchStatus::Failure;
                info_.last_fetch_failure_reason = FetchFailureReason::Error;
                break;
            case FetchOutcome::Canceled:
                info_.last_fetch_status = LastFetchStatus::Failure;
                info_.last_fetch_failure_reason = FetchFailureReason::Error;
                task = TaskStatus::Canceled;
                break;
            case FetchOutcome::Pending:
                info_.last_fetch_status = LastFetchStatus::Pending;
                task = TaskStatus::Completed;
                break;
        }
        done(task);
    });
}

void RemoteConfigSdk::activate(std::function<void(bool)> done) {
    ++activations_;
    AnswerLater(script_.activate_latency, [this, done = std::move(done)] {
        const bool changed = has_unactivated_fetch_;
        if (changed) {
            active_ = fetched_;
            has_unactivated_fetch_ = false;
        }
        done(changed);
    });
}

const std::string* RemoteConfigSdk::Find(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) {
        return &it->second;
    }
    if (auto it = default_texts_.find(key); it != default_texts_.end()) {
        return &it->second;
    }
    return nullptr;
}

std::int64_t RemoteConfigSdk::get_long(const std::string& key) const {
    const std::string* text = Find(key);
    if (text == nullptr) {
        return 0;
    }
    std::int64_t value = 0;
    const char* end = text->data() + text->size();
    if (auto [ptr, ec] = std::from_chars(text->data(), end, value);
        ec == std::errc() && ptr == end) {
        return value;
    }
    // A number written with a fraction counts by its whole part; anything else is 0.
    char* parsed_end = nullptr;
    const double real = std::strtod(text->c_str(), &parsed_end);
    if (parsed_end != text->c_str() && *parsed_end == '\0' && real > -9.2e18 && real < 9.2e18) {
        return static_cast<std::int64_t>(real);
    }
    return 0;
}

bool RemoteConfigSdk::get_bool(const std::string& key) const {
    const std::string* text = Find(key);
    if (text == nullptr) {
        return false;
    }
    const std::string lower = Lower(*text);
    return lower == "1" || lower == "true" || lower == "t" || lower == "yes" || lower == "y" ||
           lower == "on";
}

std::string RemoteConfigSdk::get_string(const std::string& key) const {
    const std::string* text = Find(key);
    return text == nullptr ? std::string() : *text;
}

void RemoteConfigSdk::log_event(const std::string& name) {
    logged_.push_back(name);
    SdkEvents::Emit(kAppAnalyticsService, name);
}
