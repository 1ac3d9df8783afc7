/*
 * Records the analytics calls it gets and serves remote values from a script. The first initialize
 * schedules AnnounceReady, and until that has run lookups answer with the caller's default. Design
 * and progression events are stored here and also passed to SdkEvents, while the custom dimension
 * and the timers stay inside this object.
 */
#include "sdk/analytics/game_analytics_sdk.hpp"

#include "engine/core/statics.hpp"
#include "engine/scene/world.hpp"
#include "sdk/analytics/sdk_events.hpp"
#include "sdk/bridge/sdk_answers.hpp"
#include "sdk/remote/remote_script.hpp"

namespace {

engine::StaticObject<GameAnalyticsSdk> g_sdk;

}  // namespace

std::string_view ProgressionStatusName(GAProgressionStatus status) {
    switch (status) {
        case GAProgressionStatus::Start:
            return "Start";
        case GAProgressionStatus::Complete:
            return "Complete";
        case GAProgressionStatus::Fail:
            return "Fail";
        case GAProgressionStatus::Undefined:
            break;
    }
    return "Undefined";
}

GameAnalyticsSdk& GameAnalyticsSdk::Get() {
    // The shipped script is loaded only when the object is created, so a later Get does not
    // overwrite one given to SetScript.
    if (!g_sdk.exists()) {
        GameAnalyticsSdk& sdk = g_sdk.get();
        sdk.SetScript(ShippedRemoteScripts().game_analytics);
    }
    return g_sdk.get();
}

engine::Micros GameAnalyticsSdk::Now() {
    return engine::World::has_current() ? engine::World::current().time().real_time : 0;
}

void GameAnalyticsSdk::initialize() {
    ++initialize_calls_;
    if (initialized_) {
        return;
    }
    initialized_ = true;
    // The delay is read now, so changing the script afterwards does not move a pending
    // announcement. The values themselves are looked up at the time of each query.
    if (script_.ready_after) {
        AnswerLater(*script_.ready_after, [this] { AnnounceReady(); });
    }
}

void GameAnalyticsSdk::AnnounceReady() {
    // Set before the notice goes out, so a listener that reads values at once gets the served
    // ones.
    ready_ = true;
    updated_.emit();
}

std::string GameAnalyticsSdk::get_remote_configs_value_as_string(
    const std::string& key, const std::string& default_value) const {
    if (!ready_) {
        return default_value;
    }
    auto it = script_.values.find(key);
    return it == script_.values.end() ? default_value : it->second;
}

void GameAnalyticsSdk::push_remote_values(std::map<std::string, std::string> values,
                                          double latency_seconds) {
    // The new map waits in the closure and replaces the whole old one when the answer arrives;
    // until then lookups see the old values. Keys missing from it fall back to the default. This
    // also makes the values ready if initialize was never called.
    AnswerLater(latency_seconds, [this, values = std::move(values)]() mutable {
        script_.values = std::move(values);
        AnnounceReady();
    });
}

void GameAnalyticsSdk::add_design_event(const std::string& event_id) {
    design_events_.push_back(event_id);
    SdkEvents::Emit(kGameAnalyticsService, event_id, {{"kind", "design"}});
}

void GameAnalyticsSdk::add_progression_event(GAProgressionStatus status,
                                             const std::vector<std::string>& parts,
                                             std::optional<int> score) {
    progressions_.push_back({status, parts, score});
    std::string name(ProgressionStatusName(status));
    nlohmann::json fields{{"kind", "progression"}, {"status", name}};
    // Complete with parts "a" and "b" gives the name "Complete:a:b" and the fields progression01 =
    // "a" and progression02 = "b". A score goes into the fields only.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        name += ":" + parts[i];
        fields["progression0" + std::to_string(i + 1)] = parts[i];
    }
    if (score) {
        fields["score"] = *score;
    }
    SdkEvents::Emit(kGameAnalyticsService, std::move(name), std::move(fields));
}

void GameAnalyticsSdk::set_custom_dimension01(const std::string& dimension) {
    dimension01_ = dimension;
    dimensions_.push_back(dimension);
}

void GameAnalyticsSdk::start_timer(const std::string& key) {
    // Starting a key again discards the time it had gathered.
    timers_[key] = Timer{0, Now(), false};
}

std::int64_t GameAnalyticsSdk::stop_timer(const std::string& key) {
    auto it = timers_.find(key);
    if (it == timers_.end()) {
        return 0;
    }
    Timer timer = it->second;
    timers_.erase(it);
    // Started at 1,000,000 µs, paused at 3,500,000, resumed at 10,000,000 and stopped at
    // 11,000,000, a timer gives 2,500,000 + 1,000,000, which is 3500 ms.
    const engine::Micros elapsed =
        timer.accumulated + (timer.paused ? 0 : Now() - timer.running_since);
    return elapsed / 1000;
}

void GameAnalyticsSdk::pause_timer(const std::string& key) {
    auto it = timers_.find(key);
    // Pausing twice must not add the span again.
    if (it != timers_.end() && !it->second.paused) {
        it->second.accumulated += Now() - it->second.running_since;
        it->second.paused = true;
    }
}

void GameAnalyticsSdk::resume_timer(const std::string& key) {
    auto it = timers_.find(key);
    // A running timer is left alone, since moving its start would lose the current span.
    if (it != timers_.end() && it->second.paused) {
        it->second.running_since = Now();
        it->second.paused = false;
    }
}
