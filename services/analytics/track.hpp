#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/game_analytics_sdk.hpp"

// The one dispatcher every analytics event of the game passes through. It names each event by
// fixed rules and hands it to the services its route selects:
//   - the game-analytics service: design events "<game>:<name>:<level>" and progression events;
//   - the app-analytics service: "<game>_<name>" with every ":" made "_" (FirebaseWrapper);
//   - the attribution service: names with a row in AdjustTrack's table, by event token;
//   - the attribution-and-revenue service: custom events of the revenue route.
// Everything runs on the main thread and sends at once.
class Track {
  public:
    // The progression prefixes of the two modes.
    static constexpr std::string_view KelvadonProgressionPrefix = "kvd_";
    static constexpr std::string_view VessiraProgressionPrefix = "vz_";

    // Game route. With enable_firebase: the app-analytics event `game`_`eventname` and the
    // attribution lookup of `eventname` (":" made "_" in both). With enable_ga: the design event
    // `game`:`eventname`:level, ":" kept.
    static void LogEvent(const std::string& game, const std::string& eventname, bool enable_ga,
                         bool enable_firebase);
    // Plain route: ":" made "_", then the app-analytics event and the attribution lookup. The
    // flags are not used.
    static void LogEvent(const std::string& eventname, bool enable_ga = true,
                         bool enable_firebase = true);

    static void LogEvent_Kelvadon(const std::string& eventname, bool enable_ga,
                                  bool enable_firebase);
    static void LogEvent_Vessira(const std::string& eventname, bool enable_ga,
                                 bool enable_firebase);
    static void LogEvent_App(const std::string& eventname, bool enable_ga, bool enable_firebase);
    // Game word "Ad"; the first form appends ":" and the placement's name.
    static void LogEvent_Ad(const std::string& eventname, const std::string& placementName,
                            bool enable_ga);
    static void LogEvent_Ad(const std::string& eventname, bool enable_ga);

    // Revenue route: the attribution-and-revenue custom event, then the app-analytics event of
    // the same name. Never an attribution lookup.
    static void LogEventPlus(const std::string& eventName);
    // The attribution-and-revenue custom event alone, with its log line.
    static void SolarTrackEvent(const std::string& eventName);

    // Progression route: the game-analytics progression event with "kvd_" (or "vz_") in front
    // of the first part.
    static void NewProgressionEvent_Kelvadon(GAProgressionStatus progressionStatus,
                                             const std::string& progression01);
    static void NewProgressionEvent_Kelvadon(GAProgressionStatus progressionStatus,
                                             const std::string& progression01,
                                             const std::string& progression02);
    static void NewProgressionEvent_Kelvadon(GAProgressionStatus progressionStatus,
                                             const std::string& progression01,
                                             const std::string& progression02,
                                             const std::string& progression03);
    static void NewProgressionEvent_Kelvadon(GAProgressionStatus progressionStatus,
                                             const std::string& progression01, int score);
    static void NewProgressionEvent_Kelvadon(GAProgressionStatus progressionStatus,
                                             const std::string& progression01,
                                             const std::string& progression02, int score);
    static void NewProgressionEvent_Kelvadon(GAProgressionStatus progressionStatus,
                                             const std::string& progression01,
                                             const std::string& progression02,
                                             const std::string& progression03, int score);
    static void NewProgressionEvent_Vessira(GAProgressionStatus progressionStatus,
                                            const std::string& progression01);
    static void NewProgressionEvent_Vessira(GAProgressionStatus progressionStatus,
                                            const std::string& progression01,
                                            const std::string& progression02);
    static void NewProgressionEvent_Vessira(GAProgressionStatus progressionStatus,
                                            const std::string& progression01,
                                            const std::string& progression02,
                                            const std::string& progression03);
    static void NewProgressionEvent_Vessira(GAProgressionStatus progressionStatus,
                                            const std::string& progression01, int score);
    static void NewProgressionEvent_Vessira(GAProgressionStatus progressionStatus,
                                            const std::string& progression01,
                                            const std::string& progression02, int score);
    static void NewProgressionEvent_Vessira(GAProgressionStatus progressionStatus,
                                            const std::string& progression01,
                                            const std::string& progression02,
                                            const std::string& progression03, int score);

    // A game-analytics design event sent as it is: no game word, no level.
    static void DesignEvent(const std::string& eventName);

    // The level a design event carries: the active game's current level (0 before a level has
    // started in this run, as at start-up).
    static int DesignLevel();

    // "a:b" -> "a_b".
    static std::string Underscored(std::string name);
};

// The attribution table: the event names that the attribution service tracks, each by the
// event token it issued (tokens are settings, see AnalyticsSettings).
class AdjustTrack {
  public:
    // The 46 row names, in table order.
    static const std::vector<std::string>& RowNames();

    // Fills the table from the settings, once.
    static void Init();
    static bool isInit();
    // The token of a row, or "" for a name without a row (or a row without a token).
    static std::string TokenOf(const std::string& eventname);
    // Tracks `eventname` when its row has a token; other names are not sent.
    static void LogEvent(const std::string& eventname);
};
