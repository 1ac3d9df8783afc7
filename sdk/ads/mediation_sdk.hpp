#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/signal.hpp"
#include "sdk/ads/stand_in_settings.hpp"

// A stand-in for the ad-mediation service: start with an app id and key, the user's location
// and the service's data-protection dialog, banners, automatically loading interstitials and
// rewarded videos by placement id, and splash ads with a load time-out. Every answer and event
// arrives later through the main-thread queue (SdkReplies), never inside the call that caused
// it. What each load and show does comes from a script per placement id, one step per attempt,
// and from the settings once the script has run out. Everything it is asked is recorded.

// What the service knows of one shown ad.
struct AdImpression {
    int firm_id = 0;                   // the ad network's number
    std::string network_placement_id;  // the network's own placement id
    double price = 0.0;                // the ad source's price
    std::string currency;
    std::string json;  // the whole record as the service writes it
};

enum class AdEventKind {
    Load,
    LoadFailure,
    LoadTimeout,  // splash ads
    Show,         // interstitials, splash ads
    ShowFailure,  // interstitials
    Impression,   // banners
    AutoRefresh,  // banners
    AutoRefreshFailure,
    Click,
    Close,
    VideoStart,
    VideoEnd,
    VideoFailure,
    SourceAttempt,
    SourceFilled,
    SourceFailure,
    BiddingAttempt,
    BiddingFilled,
    BiddingFailure,
};
const char* AdEventKindName(AdEventKind kind);

struct AdEvent {
    AdEventKind kind = AdEventKind::Load;
    std::string placement_id;
    std::string error_code;     // failures
    std::string error_message;  // failures
    AdImpression impression;    // shows, impressions, refreshes
    bool is_rewarded = false;   // the close of a rewarded video
    bool timed_out = false;     // the load of a splash ad that came after its time-out
};

enum class AdService { Banner, Interstitial, RewardedVideo, Splash };
const char* AdServiceName(AdService service);

// One load: whether it fills, and when it answers.
struct AdLoadStep {
    bool fill = true;
    double latency = 0.5;
};

enum class AdShowOutcome {
    Close,            // shown, then closed
    ShowFailure,      // fails before anything is seen
    PlaybackFailure,  // shown, then the video fails instead of closing
    Silence,          // never reported
};

// One show: how it ends, when, and what extra events follow.
struct AdShowStep {
    AdShowOutcome outcome = AdShowOutcome::Close;
    double close_after = 1.0;      // from the show to its close or playback failure
    bool rewarded = true;          // rewarded videos: the close grants the reward
    bool duplicate_close = false;  // the close is reported twice
    bool late_failure = false;     // a playback failure is reported after the close
};

// The steps for one placement id, used up one per attempt.
struct AdScript {
    std::deque<AdLoadStep> loads;
    std::deque<AdShowStep> shows;
};

// A full-screen ad on the screen that waits for the player to close it.
struct ShownAd {
    std::uint64_t serial = 0;  // raised by every show
    AdService service = AdService::Interstitial;
    std::string id;
    double length = 1.0;   // seconds until the ad has been watched to its end
    bool granted = false;  // rewarded videos: watched to the end, the close grants the reward
    AdShowStep step;
};

// What the service was asked.
struct SdkCall {
    std::int64_t frame = 0;
    std::string op;       // "init", "interstitial.show", "banner.status" ...
    std::string id;       // placement id, where there is one
    bool answer = false;  // readiness queries
};

// An event as it was delivered.
struct DeliveredAdEvent {
    std::int64_t frame = 0;
    AdService service = AdService::Banner;
    AdEvent event;
};

// The replies of the service's start.
class MediationListener {
  public:
    virtual ~MediationListener() = default;
    virtual void didGetUserLocation(int location) = 0;
    virtual void initSuccess() = 0;
    virtual void initFail(const std::string& message) = 0;
};

class MediationSdk {
  public:
    static constexpr int kUserLocationInEu = 1;
    static constexpr int kUserLocationOutOfEu = 2;
    static constexpr int kConsentPersonalized = 0;
    static constexpr int kConsentNonPersonalized = 1;
    static constexpr int kConsentUnknown = 2;

    struct BannerStatus {
        bool is_loading = false;
        bool is_ready = false;
    };
    using EventSignal = engine::Signal<const AdEvent&>;

    // The one service of the run (reset with the game's statics).
    static MediationSdk& Get();

    MediationSdk();
    MediationSdk(const MediationSdk&) = delete;
    MediationSdk& operator=(const MediationSdk&) = delete;

    void Configure(const AdsStandInSettings& settings) { settings_ = settings; }
    const AdsStandInSettings& Settings() const { return settings_; }
    AdScript& Script(const std::string& placement_id) { return scripts_[placement_id]; }

    // --- core ---------------------------------------------------------------------------
    void SetDebugLog(bool on);
    void GetUserLocation(std::weak_ptr<MediationListener> listener);
    void Init(const std::string& app_id, const std::string& app_key,
              std::weak_ptr<MediationListener> listener);
    int ConsentLevel() const { return consent_level_; }
    void SetConsentLevel(int level) { consent_level_ = level; }
    void ShowConsentDialog();

    // --- banners ------------------------------------------------------------------------
    void LoadBanner(const std::string& id, int width, int height, int adaptive_width,
                    bool portrait);
    BannerStatus CheckBannerStatus(const std::string& id);
    void ShowBannerAtBottom(const std::string& id);
    void HideBanner(const std::string& id);

    // --- automatic interstitials and rewarded videos --------------------------------------
    void AddAutoLoadInterstitials(const std::vector<std::string>& ids);
    bool IsInterstitialReady(const std::string& id);
    void ShowInterstitial(const std::string& id);
    void AddAutoLoadRewardedVideos(const std::vector<std::string>& ids);
    bool IsRewardedVideoReady(const std::string& id);
    void ShowRewardedVideo(const std::string& id);

    // --- splash ads ---------------------------------------------------------------------
    bool IsSplashReady(const std::string& id);
    void LoadSplash(const std::string& id, int timeout_ms, const std::string& default_config);
    void ShowSplash(const std::string& id);

    // --- on the screen ---------------------------------------------------------------------
    // When on, a shown interstitial or rewarded video stays on the screen until the player
    // closes it (CloseShown) instead of closing by the script's time; failures and silences
    // keep to the script. Off (headless runs) by default.
    void SetPlayerCloses(bool on) { player_closes_ = on; }
    const std::optional<ShownAd>& Shown() const { return shown_; }
    // The player closes the shown ad: a rewarded video grants its reward only when `watched`
    // (it ran to its end).
    void CloseShown(bool watched);
    // The placement id of a banner that is shown at the bottom with an ad in it.
    std::optional<std::string> VisibleBanner() const;

    // Every subscriber of a service hears the events of all its placement ids.
    std::shared_ptr<EventSignal> Events(AdService service) { return events_.at(service); }

    // --- records ------------------------------------------------------------------------
    const std::vector<SdkCall>& Calls() const { return calls_; }
    std::size_t CallCount(const std::string& op, const std::string& id = "") const;
    const std::vector<DeliveredAdEvent>& Delivered() const { return delivered_; }
    // The app id and key it was started with. The key stays in memory: it is never logged.
    const std::string& ReceivedAppId() const { return app_id_; }
    const std::string& ReceivedAppKey() const { return app_key_; }
    bool DebugLog() const { return debug_log_; }
    int ConsentDialogsShown() const { return consent_dialogs_; }

  private:
    enum class State { Idle, Loading, Ready, Showing, Failed };
    struct Slot {
        State state = State::Idle;
        bool auto_load = false;  // interstitials and rewarded videos
        bool visible = false;    // banners: shown at the bottom
        bool impressed = false;  // banners: the impression of this showing was reported
        int loads = 0;           // attempts so far
        int shows = 0;
        std::uint64_t generation = 0;  // raised by every change that stales pending replies
    };

    Slot& SlotOf(AdService service, const std::string& id) { return slots_[{service, id}]; }
    void Record(std::string op, std::string id = "", bool answer = false);
    void Deliver(AdService service, AdEvent event);
    void DeliverLater(double seconds, AdService service, AdEvent event);
    AdLoadStep NextLoad(AdService service, const std::string& id);
    AdShowStep NextShow(AdService service, const std::string& id);
    AdImpression MakeImpression(const std::string& id) const;

    void StartLoad(AdService service, const std::string& id);
    void FinishLoad(AdService service, const std::string& id, std::uint64_t generation, bool fill);
    void ShowFullScreen(AdService service, const std::string& id);
    void EndShow(AdService service, const std::string& id, bool granted, const AdShowStep& step);
    void ReloadAfterShow(AdService service, const std::string& id);
    void ReportBannerImpression(const std::string& id);
    void ScheduleRefresh(const std::string& id, std::uint64_t generation);

    AdsStandInSettings settings_;
    std::map<std::string, AdScript> scripts_;
    std::map<std::pair<AdService, std::string>, Slot> slots_;
    std::map<AdService, std::shared_ptr<EventSignal>> events_;
    std::vector<SdkCall> calls_;
    std::vector<DeliveredAdEvent> delivered_;
    std::string app_id_;
    std::string app_key_;
    bool debug_log_ = false;
    bool player_closes_ = false;
    std::optional<ShownAd> shown_;
    std::uint64_t shown_serial_ = 0;
    int consent_level_ = kConsentUnknown;
    int consent_dialogs_ = 0;
};

// Whether attempt `n` (from 0) belongs to a share spread evenly over the attempts: the first
// attempt always does unless the share is 0.
bool InShare(double share, int n);
