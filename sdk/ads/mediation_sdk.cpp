/*
 * Plays an ad mediation service from settings and per-placement scripts. Each pair of service and
 * placement id has a slot whose state moves through loading, ready and showing, and whose counters
 * choose the next outcome. Calls are recorded, and their results come back as timed replies from
 * SdkReplies, which end in Deliver: it logs the event and emits it on the signal of its service.
 * Full-screen ads need a ready slot and load again after the show, banners stay visible and
 * refresh, and splash ads follow a load path of their own with a timeout.
 */
#include "sdk/ads/mediation_sdk.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/statics.hpp"
#include "engine/scene/world.hpp"
#include "sdk/ads/sdk_replies.hpp"
#include "sdk/ads/stand_in_view.hpp"

namespace {

engine::StaticObject<MediationSdk> g_sdk;

// Calls may be recorded while no world exists; they get frame -1.
std::int64_t CurrentFrame() {
    return engine::World::has_current() ? engine::World::current().time().frame : -1;
}

AdEvent Event(AdEventKind kind, const std::string& id) {
    AdEvent event;
    event.kind = kind;
    event.placement_id = id;
    return event;
}

AdEvent Failure(AdEventKind kind, const std::string& id, std::string code, std::string message) {
    AdEvent event = Event(kind, id);
    event.error_code = std::move(code);
    event.error_message = std::move(message);
    return event;
}

}  // namespace

const char* AdEventKindName(AdEventKind kind) {
    switch (kind) {
        case AdEventKind::Load:
            return "load";
        case AdEventKind::LoadFailure:
            return "load_failure";
        case AdEventKind::LoadTimeout:
            return "load_timeout";
        case AdEventKind::Show:
            return "show";
        case AdEventKind::ShowFailure:
            return "show_failure";
        case AdEventKind::Impression:
            return "impression";
        case AdEventKind::AutoRefresh:
            return "auto_refresh";
        case AdEventKind::AutoRefreshFailure:
            return "auto_refresh_failure";
        case AdEventKind::Click:
            return "click";
        case AdEventKind::Close:
            return "close";
        case AdEventKind::VideoStart:
            return "video_start";
        case AdEventKind::VideoEnd:
            return "video_end";
        case AdEventKind::VideoFailure:
            return "video_failure";
        case AdEventKind::SourceAttempt:
            return "source_attempt";
        case AdEventKind::SourceFilled:
            return "source_filled";
        case AdEventKind::SourceFailure:
            return "source_failure";
        case AdEventKind::BiddingAttempt:
            return "bidding_attempt";
        case AdEventKind::BiddingFilled:
            return "bidding_filled";
        case AdEventKind::BiddingFailure:
            return "bidding_failure";
    }
    return "?";
}

// CloseShown builds its recorded operation from this name, as in "interstitial.close", so changing
// a name also changes what CallCount has to be asked for.
const char* AdServiceName(AdService service) {
    switch (service) {
        case AdService::Banner:
            return "banner";
        case AdService::Interstitial:
            return "interstitial";
        case AdService::RewardedVideo:
            return "rewarded";
        case AdService::Splash:
            return "splash";
    }
    return "?";
}

// Decides without chance whether try n, counted from 0, belongs to the share, and spreads the hits
// evenly. A hit is a try at which the rounded-up running total grows. For a share of 0.25, try 0
// gives ceil(0.25) = 1 over 0 and hits, tries 1 to 3 stay at 1 and miss, and try 4 gives
// ceil(1.25) = 2 and hits. Any positive share therefore hits on the first try.
bool InShare(double share, int n) {
    if (share <= 0.0) {
        return false;
    }
    if (share >= 1.0) {
        return true;
    }
    return std::ceil(share * (n + 1)) > std::ceil(share * n);
}

MediationSdk& MediationSdk::Get() {
    return g_sdk.get();
}

// Deliver looks signals up with at(), which throws for a missing key, so a new service has to be
// added to this list.
MediationSdk::MediationSdk() {
    for (AdService service : {AdService::Banner, AdService::Interstitial, AdService::RewardedVideo,
                              AdService::Splash}) {
        events_[service] = std::make_shared<EventSignal>();
    }
}

// An empty id counts the operation for all placements.
std::size_t MediationSdk::CallCount(const std::string& op, const std::string& id) const {
    std::size_t n = 0;
    for (const SdkCall& call : calls_) {
        n += call.op == op && (id.empty() || call.id == id) ? 1 : 0;
    }
    return n;
}

void MediationSdk::Record(std::string op, std::string id, bool answer) {
    calls_.push_back(SdkCall{CurrentFrame(), std::move(op), std::move(id), answer});
}

// Logs before emitting, so the event is on record even without a subscriber, and it precedes
// events that a subscriber sets off in turn.
void MediationSdk::Deliver(AdService service, AdEvent event) {
    delivered_.push_back(DeliveredAdEvent{CurrentFrame(), service, event});
    // A copy of the signal's handle: a subscriber may go away while it is told.
    std::shared_ptr<EventSignal> signal = events_.at(service);
    signal->emit(event);
}

void MediationSdk::DeliverLater(double seconds, AdService service, AdEvent event) {
    SdkReplies::Get().After(seconds, [service, event = std::move(event)] {
        MediationSdk::Get().Deliver(service, event);
    });
}

// Scripted steps are used up first, in order, and the settings take over when none are left. The
// load counter also advances on scripted steps: with a fill of 0.5 and one scripted load, the
// first load from the settings is n = 1 and gets no fill. Scripts are keyed by id alone, so two
// services using the same id would draw from one script.
AdLoadStep MediationSdk::NextLoad(AdService service, const std::string& id) {
    Slot& slot = SlotOf(service, id);
    const int n = slot.loads++;
    AdScript& script = scripts_[id];
    if (!script.loads.empty()) {
        AdLoadStep step = script.loads.front();
        script.loads.pop_front();
        return step;
    }
    if (service == AdService::Splash) {
        return AdLoadStep{InShare(settings_.splash_fill, n), settings_.splash_latency};
    }
    return AdLoadStep{InShare(settings_.fill, n), settings_.latency};
}

// Works like NextLoad, with its own counter and list of steps. The shares for reward, silence and
// failure are all tested against the same n. Silence is tested first and wins where both apply:
// with silence and show_fail both at 0.5, shows 0, 2 and 4 fall in both shares and all turn out
// silent.
AdShowStep MediationSdk::NextShow(AdService service, const std::string& id) {
    Slot& slot = SlotOf(service, id);
    const int n = slot.shows++;
    AdScript& script = scripts_[id];
    if (!script.shows.empty()) {
        AdShowStep step = script.shows.front();
        script.shows.pop_front();
        return step;
    }
    AdShowStep step;
    step.close_after = service == AdService::Splash ? settings_.splash_close : settings_.close;
    step.rewarded = InShare(settings_.reward, n);
    if (InShare(settings_.silence, n)) {
        step.outcome = AdShowOutcome::Silence;
    } else if (InShare(settings_.show_fail, n)) {
        step.outcome = AdShowOutcome::ShowFailure;
    }
    return step;
}

AdImpression MediationSdk::MakeImpression(const std::string& id) const {
    AdImpression impression;
    impression.firm_id = settings_.firm_id;
    impression.network_placement_id = "net_" + id;
    impression.price = settings_.price;
    impression.currency = settings_.currency;
    // Repeats the fields of the struct, so a reader of either form gets the same values; the
    // placement id is added in the JSON alone.
    nlohmann::json json = {{"placement_id", id},
                           {"network_firm_id", impression.firm_id},
                           {"network_placement_id", impression.network_placement_id},
                           {"adsource_price", impression.price},
                           {"currency", impression.currency}};
    impression.json = json.dump();
    return impression;
}

// --- core ------------------------------------------------------------------------------------

void MediationSdk::SetDebugLog(bool on) {
    debug_log_ = on;
    Record(on ? "debug.on" : "debug.off");
}

// The listener is held weakly, so one that is gone before the reply is skipped and not kept alive
// by the wait. The location is read now, and later changes to the settings do not reach this
// answer.
void MediationSdk::GetUserLocation(std::weak_ptr<MediationListener> listener) {
    Record("location");
    const int location = settings_.in_eu ? kUserLocationInEu : kUserLocationOutOfEu;
    SdkReplies::Get().After(0.0, [listener = std::move(listener), location] {
        if (auto live = listener.lock()) {
            live->didGetUserLocation(location);
        }
    });
}

void MediationSdk::Init(const std::string& app_id, const std::string& app_key,
                        std::weak_ptr<MediationListener> listener) {
    Record("init", app_id);
    app_id_ = app_id;
    app_key_ = app_key;
    const bool success = settings_.init_success;
    SdkReplies::Get().After(settings_.init_latency, [listener = std::move(listener), success] {
        if (auto live = listener.lock()) {
            if (success) {
                live->initSuccess();
            } else {
                live->initFail("the service refused to start");
            }
        }
    });
}

void MediationSdk::ShowConsentDialog() {
    Record("consent.dialog");
    ++consent_dialogs_;
}

// --- loading ---------------------------------------------------------------------------------

void MediationSdk::StartLoad(AdService service, const std::string& id) {
    Slot& slot = SlotOf(service, id);
    slot.state = State::Loading;
    // Each load gets a new number, and replies carry the number they were made for. A reply whose
    // number no longer matches belongs to an earlier load and is dropped.
    const std::uint64_t generation = ++slot.generation;
    const AdLoadStep step = NextLoad(service, id);
    DeliverLater(0.0, service, Event(AdEventKind::SourceAttempt, id));
    SdkReplies::Get().After(step.latency, [service, id, generation, fill = step.fill] {
        MediationSdk::Get().FinishLoad(service, id, generation, fill);
    });
}

// Ends a load if it is still the current one. The state changes before the events go out, so a
// subscriber that asks for readiness or shows the ad from inside the load event finds the slot
// already up to date. The source's event comes before the placement's.
void MediationSdk::FinishLoad(AdService service, const std::string& id, std::uint64_t generation,
                              bool fill) {
    Slot& slot = SlotOf(service, id);
    if (slot.generation != generation || slot.state != State::Loading) {
        return;
    }
    if (fill) {
        slot.state = State::Ready;
        Deliver(service, Event(AdEventKind::SourceFilled, id));
        Deliver(service, Event(AdEventKind::Load, id));
        // Covers a banner that was shown before its load had finished. The flags are read after
        // the delivery: a subscriber that calls ShowBannerAtBottom in the load event has already
        // reported the impression, and impressed then prevents a second one.
        if (service == AdService::Banner && slot.visible && !slot.impressed) {
            ReportBannerImpression(id);
        }
        return;
    }
    slot.state = State::Failed;
    Deliver(service, Failure(AdEventKind::SourceFailure, id, "4001", "no fill"));
    Deliver(service, Failure(AdEventKind::LoadFailure, id, "4001", "no fill"));
    if (slot.auto_load) {
        // The retry checks both number and state, because another load may have begun during the
        // wait. If AddAutoLoadInterstitials restarts a failed slot of generation 3, the slot moves
        // on to 4 and this retry does nothing.
        SdkReplies::Get().After(settings_.reload, [service, id, generation] {
            MediationSdk& sdk = MediationSdk::Get();
            Slot& again = sdk.SlotOf(service, id);
            if (again.generation == generation && again.state == State::Failed) {
                sdk.StartLoad(service, id);
            }
        });
    }
}

// --- banners ---------------------------------------------------------------------------------

void MediationSdk::LoadBanner(const std::string& id, int width, int height, int adaptive_width,
                              bool portrait) {
    Record("banner.load", id);
    (void)width;
    (void)height;
    (void)adaptive_width;
    (void)portrait;
    Slot& slot = SlotOf(AdService::Banner, id);
    // Only a load in progress blocks a new one; a ready banner is loaded again. If it is visible
    // and has had its impression, it keeps both flags through the reload, so the new fill reports
    // no further impression.
    if (slot.state == State::Loading) {
        return;
    }
    StartLoad(AdService::Banner, id);
}

MediationSdk::BannerStatus MediationSdk::CheckBannerStatus(const std::string& id) {
    const Slot& slot = SlotOf(AdService::Banner, id);
    // Both flags are false for a slot that was never loaded and for one whose load failed.
    BannerStatus status{slot.state == State::Loading, slot.state == State::Ready};
    Record("banner.status", id, status.is_ready);
    return status;
}

// A banner that is not ready is just marked visible, and FinishLoad reports the impression once it
// fills. Calling this again during the same showing does not report another.
void MediationSdk::ShowBannerAtBottom(const std::string& id) {
    Record("banner.show", id);
    Slot& slot = SlotOf(AdService::Banner, id);
    if (!slot.visible) {
        slot.visible = true;
        slot.impressed = false;
    }
    if (slot.state == State::Ready && !slot.impressed) {
        ReportBannerImpression(id);
    }
}

void MediationSdk::HideBanner(const std::string& id) {
    Record("banner.hide", id);
    Slot& slot = SlotOf(AdService::Banner, id);
    // Clearing both flags ends the showing: a waiting refresh finds the banner hidden and stops,
    // and the next show earns a new impression.
    slot.visible = false;
    slot.impressed = false;
}

// Marks the impression at once but queues its event, so the caller returns before subscribers hear
// of it. Banners do not pass through NextShow, so shows is advanced here, and its new value
// identifies this showing to the refresh timer.
void MediationSdk::ReportBannerImpression(const std::string& id) {
    Slot& slot = SlotOf(AdService::Banner, id);
    slot.impressed = true;
    ShowAdStandInView();
    AdEvent event = Event(AdEventKind::Impression, id);
    event.impression = MakeImpression(id);
    DeliverLater(0.0, AdService::Banner, event);
    ++slot.shows;
    if (settings_.banner_refresh > 0.0) {
        ScheduleRefresh(id, static_cast<std::uint64_t>(slot.shows));
    }
}

// Each refresh queues the next with the same showing number, and the chain ends when the banner is
// hidden or a newer showing has begun. If a banner with shows = 1 is hidden and then shown again
// with an impression, shows becomes 2; the old timer still carries 1 and stops, so two chains do
// not run side by side.
void MediationSdk::ScheduleRefresh(const std::string& id, std::uint64_t showing) {
    SdkReplies::Get().After(settings_.banner_refresh, [id, showing] {
        MediationSdk& sdk = MediationSdk::Get();
        Slot& slot = sdk.SlotOf(AdService::Banner, id);
        if (!slot.visible || static_cast<std::uint64_t>(slot.shows) != showing) {
            return;
        }
        AdEvent event = Event(AdEventKind::AutoRefresh, id);
        event.impression = sdk.MakeImpression(id);
        sdk.Deliver(AdService::Banner, event);
        sdk.ScheduleRefresh(id, showing);
    });
}

// --- automatic interstitials and rewarded videos -----------------------------------------------

void MediationSdk::AddAutoLoadInterstitials(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        Record("interstitial.autoload", id);
        Slot& slot = SlotOf(AdService::Interstitial, id);
        slot.auto_load = true;
        // Adding an id again leaves a slot alone that is loading, ready or showing. A failed one
        // starts at once instead of waiting for its retry.
        if (slot.state == State::Idle || slot.state == State::Failed) {
            StartLoad(AdService::Interstitial, id);
        }
    }
}

bool MediationSdk::IsInterstitialReady(const std::string& id) {
    const bool ready = SlotOf(AdService::Interstitial, id).state == State::Ready;
    Record("interstitial.ready", id, ready);
    return ready;
}

void MediationSdk::ShowInterstitial(const std::string& id) {
    Record("interstitial.show", id);
    ShowFullScreen(AdService::Interstitial, id);
}

void MediationSdk::AddAutoLoadRewardedVideos(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        Record("rewarded.autoload", id);
        Slot& slot = SlotOf(AdService::RewardedVideo, id);
        slot.auto_load = true;
        if (slot.state == State::Idle || slot.state == State::Failed) {
            StartLoad(AdService::RewardedVideo, id);
        }
    }
}

bool MediationSdk::IsRewardedVideoReady(const std::string& id) {
    const bool ready = SlotOf(AdService::RewardedVideo, id).state == State::Ready;
    Record("rewarded.ready", id, ready);
    return ready;
}

void MediationSdk::ShowRewardedVideo(const std::string& id) {
    Record("rewarded.show", id);
    ShowFullScreen(AdService::RewardedVideo, id);
}

// Takes the next show step and queues the events that belong to its outcome. No event is delivered
// inside this call, even on failure.
void MediationSdk::ShowFullScreen(AdService service, const std::string& id) {
    const bool rewarded_service = service == AdService::RewardedVideo;
    // Rewarded videos report every failure to show as a failure of the video.
    const AdEventKind failure_kind =
        rewarded_service ? AdEventKind::VideoFailure : AdEventKind::ShowFailure;
    Slot& slot = SlotOf(service, id);
    // Returns before NextShow, so a show without a ready ad uses up no scripted step and does not
    // advance the shares.
    if (slot.state != State::Ready) {
        DeliverLater(0.0, service, Failure(failure_kind, id, "2001", "no ad ready"));
        return;
    }
    // From here a second show of the same placement fails as not ready. ReloadAfterShow also
    // relies on this state to know that the ad is still to be replaced.
    slot.state = State::Showing;
    const AdShowStep step = NextShow(service, id);
    const AdImpression impression = MakeImpression(id);
    auto reload = [service, id] { MediationSdk::Get().ReloadAfterShow(service, id); };
    SdkReplies& replies = SdkReplies::Get();
    switch (step.outcome) {
        case AdShowOutcome::ShowFailure:
            replies.After(0.0, [service, id, failure_kind, reload] {
                MediationSdk::Get().Deliver(service,
                                            Failure(failure_kind, id, "3001", "failed to show"));
                reload();
            });
            return;
        case AdShowOutcome::Silence:
            // No event tells of this show, but the slot still has to leave Showing, or the
            // placement would never be ready again.
            replies.After(step.close_after, reload);
            return;
        case AdShowOutcome::Close:
        case AdShowOutcome::PlaybackFailure:
            break;
    }
    replies.After(0.0, [service, id, impression, rewarded_service] {
        MediationSdk& sdk = MediationSdk::Get();
        AdEvent start = Event(AdEventKind::VideoStart, id);
        start.impression = impression;
        // An interstitial reports Show and then VideoStart, a rewarded video VideoStart alone.
        if (!rewarded_service) {
            AdEvent show = Event(AdEventKind::Show, id);
            show.impression = impression;
            sdk.Deliver(service, show);
        }
        sdk.Deliver(service, start);
    });
    if (step.outcome == AdShowOutcome::PlaybackFailure) {
        // The video starts and then fails; no Close follows, so a subscriber that waits for Close
        // to resume has to handle VideoFailure too.
        replies.After(step.close_after, [service, id, reload] {
            MediationSdk::Get().Deliver(
                service, Failure(AdEventKind::VideoFailure, id, "3002", "playback failed"));
            reload();
        });
        return;
    }
    const bool granted = rewarded_service && step.rewarded;
    // With the player closing ads, no timer ends the show: the slot stays in Showing until
    // CloseShown is called. The silent and failing outcomes have already returned above and keep
    // their own timing.
    if (player_closes_) {
        shown_ = ShownAd{++shown_serial_, service, id, step.close_after, granted, step};
        ShowAdStandInView();
        return;
    }
    replies.After(step.close_after, [service, id, granted, step] {
        MediationSdk::Get().EndShow(service, id, granted, step);
    });
}

// Delivers the end of the video, then Close with the reward flag. A duplicate close repeats the
// same flag, so a subscriber has to guard against granting the reward twice. The late failure
// comes 0.1 seconds after the close, when the next load has already been started.
void MediationSdk::EndShow(AdService service, const std::string& id, bool granted,
                           const AdShowStep& step) {
    Deliver(service, Event(AdEventKind::VideoEnd, id));
    AdEvent close = Event(AdEventKind::Close, id);
    close.is_rewarded = granted;
    Deliver(service, close);
    if (step.duplicate_close) {
        Deliver(service, close);
    }
    ReloadAfterShow(service, id);
    if (step.late_failure) {
        SdkReplies::Get().After(0.1, [service, id] {
            MediationSdk::Get().Deliver(
                service, Failure(AdEventKind::VideoFailure, id, "3003", "late failure"));
        });
    }
}

void MediationSdk::CloseShown(bool watched) {
    if (!shown_) {
        return;
    }
    // Copied and cleared before the reply is queued, so a second call before that reply finds
    // nothing to close.
    const ShownAd ad = *shown_;
    shown_.reset();
    Record(std::string(AdServiceName(ad.service)) + ".close", ad.id);
    SdkReplies::Get().After(0.0, [ad, watched] {
        MediationSdk& sdk = MediationSdk::Get();
        // Closed before its end, an ad has not been seen through: no end of video, no reward.
        if (watched) {
            sdk.EndShow(ad.service, ad.id, ad.granted, ad.step);
            return;
        }
        sdk.Deliver(ad.service, Event(AdEventKind::Close, ad.id));
        sdk.ReloadAfterShow(ad.service, ad.id);
    });
}

// Shared by the ways a full-screen show can end. A slot no longer in Showing is left alone, so a
// repeated call does not start a second load.
void MediationSdk::ReloadAfterShow(AdService service, const std::string& id) {
    // After the ad has ended, the automatic loader fetches the next one.
    if (SlotOf(service, id).state == State::Showing) {
        StartLoad(service, id);
    }
}

std::optional<std::string> MediationSdk::VisibleBanner() const {
    for (const auto& [key, slot] : slots_) {
        // A banner asked for but not yet filled has no impression and does not count as visible.
        // If several qualify, the first in the order of slots_ is returned.
        if (key.first == AdService::Banner && slot.visible && slot.impressed) {
            return key.second;
        }
    }
    return std::nullopt;
}

// --- splash ads ------------------------------------------------------------------------------

bool MediationSdk::IsSplashReady(const std::string& id) {
    const bool ready = SlotOf(AdService::Splash, id).state == State::Ready;
    Record("splash.ready", id, ready);
    return ready;
}

// Does not go through StartLoad: a splash ad sends no source events and is not retried. A load
// slower than the timeout reports twice. With timeout_ms = 3000 and a latency of 5, LoadTimeout
// comes at 3 seconds and the result at 5; if filled, the ad is ready all the same, and its Load
// event has timed_out set. A latency equal to the timeout is not late.
void MediationSdk::LoadSplash(const std::string& id, int timeout_ms,
                              const std::string& default_config) {
    (void)default_config;
    Record("splash.load", id);
    Slot& slot = SlotOf(AdService::Splash, id);
    if (slot.state == State::Loading || slot.state == State::Ready) {
        return;
    }
    slot.state = State::Loading;
    const std::uint64_t generation = ++slot.generation;
    const AdLoadStep step = NextLoad(AdService::Splash, id);
    const double timeout = timeout_ms / 1000.0;
    const bool late = step.latency > timeout;
    SdkReplies& replies = SdkReplies::Get();
    if (late) {
        replies.After(timeout, [id] {
            MediationSdk::Get().Deliver(AdService::Splash, Event(AdEventKind::LoadTimeout, id));
        });
    }
    replies.After(step.latency, [id, generation, fill = step.fill, late] {
        MediationSdk& sdk = MediationSdk::Get();
        Slot& s = sdk.SlotOf(AdService::Splash, id);
        if (s.generation != generation || s.state != State::Loading) {
            return;
        }
        if (fill) {
            s.state = State::Ready;
            AdEvent load = Event(AdEventKind::Load, id);
            load.timed_out = late;
            sdk.Deliver(AdService::Splash, load);
        } else {
            s.state = State::Idle;
            sdk.Deliver(AdService::Splash,
                        Failure(AdEventKind::LoadFailure, id, "4001", "no fill"));
        }
    });
}

// Showing a splash ad that is not ready is recorded but sends no event, so a caller should ask
// IsSplashReady first rather than wait for Close.
void MediationSdk::ShowSplash(const std::string& id) {
    Record("splash.show", id);
    Slot& slot = SlotOf(AdService::Splash, id);
    if (slot.state != State::Ready) {
        return;
    }
    // The slot is free at once, not at the close, so the next splash ad can be loaded while this
    // one is showing.
    slot.state = State::Idle;
    const AdShowStep step = NextShow(AdService::Splash, id);
    AdEvent show = Event(AdEventKind::Show, id);
    show.impression = MakeImpression(id);
    DeliverLater(0.0, AdService::Splash, show);
    // Only close_after is taken from the step, so the silence and show_fail shares have no effect
    // on splash ads.
    DeliverLater(step.close_after, AdService::Splash, Event(AdEventKind::Close, id));
}
