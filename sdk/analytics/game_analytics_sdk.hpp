#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/time/clock.hpp"

// The game-analytics service's progression status.
enum class GAProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

std::string_view ProgressionStatusName(GAProgressionStatus status);

// How the stand-in behaves: the remote values it serves (all texts on the wire, as the real
// service's are) and when they become ready.
struct GameAnalyticsScript {
    std::map<std::string, std::string> values;
    // Seconds after initialisation at which the remote values are announced ready; none: never.
    std::optional<double> ready_after = 0.5;
};

// Stand-in for the game-analytics SDK: design and progression events, custom dimension 01,
// named timers, and remote values with a ready check and an update notice. It records what it
// receives; the notice arrives through the main-thread queue, never inside a call.
class GameAnalyticsSdk {
  public:
    struct Progression {
        GAProgressionStatus status = GAProgressionStatus::Undefined;
        std::vector<std::string> parts;  // one to three
        std::optional<int> score;

        bool operator==(const Progression&) const = default;
    };

    // The stand-in of this run, made on first use with the shipped behaviour (the stand-ins'
    // content settings when there are any, see ConfigureRemote).
    static GameAnalyticsSdk& Get();

    void SetScript(GameAnalyticsScript script) { script_ = std::move(script); }
    const GameAnalyticsScript& Script() const { return script_; }

    // --- start-up -----------------------------------------------------------------------------
    void initialize();
    bool initialized() const { return initialized_; }

    // --- remote values ------------------------------------------------------------------------
    // Raised (from the main-thread queue) whenever the service has announced remote values.
    engine::Signal<>& on_remote_configs_updated() { return updated_; }
    bool is_remote_configs_ready() const { return ready_; }
    std::string get_remote_configs_value_as_string(const std::string& key,
                                                   const std::string& default_value) const;
    // As if the service sent new values: they replace the served ones and the update notice
    // follows `latency_seconds` later, through the queue.
    void push_remote_values(std::map<std::string, std::string> values, double latency_seconds = 0);

    // --- events ------------------------------------------------------------------------------
    void add_design_event(const std::string& event_id);
    void add_progression_event(GAProgressionStatus status, const std::vector<std::string>& parts,
                               std::optional<int> score = std::nullopt);
    void set_custom_dimension01(const std::string& dimension);

    // --- timers (real time, in milliseconds) ---------------------------------------------------
    void start_timer(const std::string& key);
    // The elapsed milliseconds of a running or paused timer, which is then removed; 0 for an
    // unknown key.
    std::int64_t stop_timer(const std::string& key);
    void pause_timer(const std::string& key);
    void resume_timer(const std::string& key);

    // --- what it received ----------------------------------------------------------------------
    const std::vector<std::string>& design_events() const { return design_events_; }
    const std::vector<Progression>& progression_events() const { return progressions_; }
    const std::string& custom_dimension01() const { return dimension01_; }
    const std::vector<std::string>& custom_dimension01_history() const { return dimensions_; }
    int initialize_calls() const { return initialize_calls_; }

  private:
    struct Timer {
        engine::Micros accumulated = 0;
        engine::Micros running_since = 0;
        bool paused = false;
    };
    static engine::Micros Now();
    void AnnounceReady();

    GameAnalyticsScript script_;
    bool initialized_ = false;
    bool ready_ = false;
    int initialize_calls_ = 0;
    engine::Signal<> updated_;
    std::vector<std::string> design_events_;
    std::vector<Progression> progressions_;
    std::string dimension01_;
    std::vector<std::string> dimensions_;
    std::map<std::string, Timer> timers_;
};
