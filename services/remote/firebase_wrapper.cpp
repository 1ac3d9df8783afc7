/*
 * Starts the Firebase services step by step and sends the game's app-analytics events, holding
 * them until that side is up. Init leads to the dependency check and then to InitializeFirebase,
 * where two paths part: analytics opens at once and sends the held events, while remote config
 * sets its defaults, fetches, activates and is marked ready. If the service is switched off or its
 * dependencies fail, analytics is closed and events are discarded.
 */
#include "services/remote/firebase_wrapper.hpp"

#include <cctype>

#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/date_time.hpp"
#include "sdk/bridge/native_bridge.hpp"
#include "services/ads/third_part_asset.hpp"
#include "services/analytics/analytics_settings.hpp"
#include "services/analytics/event_catalogue.hpp"
#include "services/analytics/ga_wrapper.hpp"
#include "services/remote/remote_config.hpp"

namespace {

bool Reachable() {
    return engine::platform::network_reachability() !=
           engine::platform::NetworkReachability::NotReachable;
}

std::string TimeText(engine::Micros utc) {
    return engine::to_iso8601(engine::to_local(utc));
}

// An empty text counts as blank, as the loop never runs. The cast matters because std::isspace is
// undefined for negative char values.
bool IsBlank(const std::string& text) {
    for (char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool FirebaseWrapper::isFirebaseInitialized() {
    return s_isFirebaseInitialized.get();
}
bool FirebaseWrapper::isFirebaseAnalyticsInitialized() {
    return s_isFirebaseAnalyticsInitialized.get();
}
DependencyStatus FirebaseWrapper::dependencyStatus() {
    return s_dependencyStatus.get();
}
bool FirebaseWrapper::Inited() {
    return s_inited.get();
}

void FirebaseWrapper::awake() {
    // A second wrapper removes its own game object, so the first one and its progress stay in
    // charge.
    if (Instance() != nullptr && Instance() != this) {
        world().destroy(game_object());
        return;
    }
    s_instance = engine::Ref<FirebaseWrapper>(this);
    world().dont_destroy_on_load(game_object());
}

void FirebaseWrapper::start() {
    // Keeps a duplicate turned away in awake from starting the services.
    if (Instance() == this) {
        Init();
    }
}

void FirebaseWrapper::Init() {
    if (s_inited.get()) {
        return;
    }
    // Set before anything has succeeded, and also when the service is switched off: it says that
    // start-up was begun, not that Firebase works.
    s_inited = true;
    if (!ThirdPartAsset::Shared().EnableFirebase) {
        CloseAnalytics();
        return;
    }
    // The callbacks hold a Ref instead of a bare this and test it before use, so an answer that
    // comes after the wrapper is gone does nothing.
    engine::Ref<FirebaseWrapper> self(this);
    RemoteConfigSdk::Get().check_and_fix_dependencies([self](DependencyStatus status) {
        if (FirebaseWrapper* wrapper = self.get()) {
            wrapper->OnDependencies(status);
        }
    });
}

void FirebaseWrapper::OnDependencies(DependencyStatus status) {
    s_dependencyStatus = status;
    if (status == DependencyStatus::Available) {
        InitializeFirebase();
    } else {
        engine::log::warning("Could not resolve all Firebase dependencies: " +
                             std::string(DependencyStatusName(status)));
        CloseAnalytics();
    }
}

void FirebaseWrapper::InitializeFirebase() {
    std::vector<std::pair<std::string, RemoteValue>> defaults;
    RemoteConfig::Init(defaults);
    engine::Ref<FirebaseWrapper> self(this);
    RemoteConfigSdk::Get().set_defaults(std::move(defaults), [self] {
        if (FirebaseWrapper* wrapper = self.get()) {
            wrapper->OnDefaultsSet();
        }
    });
    // Analytics does not wait for the remote-config defaults, so events flow even if no fetch ever
    // succeeds. With the flag up, LogEvent sends directly and adds nothing more to the held list.
    s_isFirebaseAnalyticsInitialized = true;
    // What was sent before the analytics side started goes out now, in order.
    std::vector<std::string> held;
    // The swap leaves the shared list empty, so each held name is sent once.
    held.swap(s_heldEvents.get());
    for (const auto& name : held) {
        RemoteConfigSdk::Get().log_event(name);
    }
    engine::start_routine(*this, LogOpenEvent());
}

void FirebaseWrapper::OnDefaultsSet() {
    engine::log::info("RemoteConfig configured and ready!");
    // Means that the defaults are in place; fetched values are announced separately in
    // OnActivated.
    s_isFirebaseInitialized = true;
    engine::start_routine(*this, InitRemoteConfig(false));
}

engine::Routine FirebaseWrapper::InitRemoteConfig(bool wait) {
    m_remoteConfigFetchCount += 1;
    // The first try counts too, so with a limit of 3 the fourth call would end here and the
    // defaults or earlier values stay in use.
    if (m_remoteConfigFetchCount > kMaxFetchAttempts) {
        co_return;
    }
    if (wait) {
        co_await engine::wait_seconds(2.0f);
    }
    auto reachable = [] { return Reachable(); };
    // The attempt is counted before this wait, so a long time offline costs one attempt, not many.
    co_await engine::wait_until(reachable);
    FetchDataAsync();
}

void FirebaseWrapper::FetchDataAsync() {
    engine::log::info("Fetching data...");
    engine::Ref<FirebaseWrapper> self(this);
    RemoteConfigSdk::Get().fetch(0, [self](TaskStatus task) {
        if (FirebaseWrapper* wrapper = self.get()) {
            wrapper->FetchComplete(task);
        }
    });
}

void FirebaseWrapper::FetchComplete(TaskStatus task) {
    // The task's outcome only picks a log line. What happens next depends on the last fetch status
    // below.
    if (task == TaskStatus::Canceled) {
        engine::log::info("Fetch canceled.");
    } else if (task == TaskStatus::Faulted) {
        engine::log::info("Fetch encountered an error.");
    } else {
        engine::log::info("Fetch completed successfully!");
    }
    const ConfigInfo& info = RemoteConfigSdk::Get().info();
    switch (info.last_fetch_status) {
        case LastFetchStatus::Pending:
            engine::log::info("Latest Fetch call still pending.");
            // A pending fetch starts no retry from here.
            return;
        case LastFetchStatus::Failure:
            if (info.last_fetch_failure_reason == FetchFailureReason::Throttled) {
                engine::log::info("Fetch throttled until " + TimeText(info.throttled_end_time));
            } else {
                engine::log::info("Fetch failed for unknown reason");
            }
            // Both failure reasons retry alike, after two seconds, until the attempt limit stops
            // them.
            engine::start_routine(*this, InitRemoteConfig(true));
            return;
        case LastFetchStatus::Success: {
            // Ready only once the fetched values are in use.
            engine::Ref<FirebaseWrapper> self(this);
            RemoteConfigSdk::Get().activate([self](bool changed) {
                if (FirebaseWrapper* wrapper = self.get()) {
                    wrapper->OnActivated(changed);
                }
            });
            return;
        }
    }
}

// The changed flag is ignored because values are just as ready when activation brought nothing
// new.
void FirebaseWrapper::OnActivated(bool /*changed*/) {
    engine::log::info("Remote data loaded and ready (last fetch time " +
                      TimeText(RemoteConfigSdk::Get().info().fetch_time) + ").");
    RemoteConfig::SetIsReady(true);
}

engine::Routine FirebaseWrapper::LogOpenEvent() {
    auto reachable = [] { return Reachable(); };
    // The first-open flag is touched only after the network is reachable. A player who stays
    // offline through the first run is still reported as a first open in a later one.
    co_await engine::wait_until(reachable);
    RemoteConfigSdk::Get().log_event("[qx]init ads");
    User& user = SGame::User();
    if (user.IsFirstOpen.Value()) {
        // Cleared before reporting, so the next start takes the other branch.
        user.IsFirstOpen.SetValue(false);
        GAWrapper::DE_FirstOpen();
    } else {
        GAWrapper::DE_NotFirstOpen();
    }
    Tracks::TrackTextureSupport();
}

void FirebaseWrapper::LogEvent(const std::string& name) {
    // Three states: started sends now, closed discards, and neither yet holds the name for
    // InitializeFirebase.
    if (s_isFirebaseAnalyticsInitialized.get()) {
        RemoteConfigSdk::Get().log_event(name);
        return;
    }
    if (s_analyticsClosed.get()) {
        return;
    }
    auto& held = s_heldEvents.get();
    // When the list is full the oldest names are kept and new ones dropped, with a single warning
    // for the whole run.
    if (held.size() < kMaxHeldEvents) {
        held.push_back(name);
    } else if (!s_warnedFull.get()) {
        s_warnedFull = true;
        engine::log::warning("app-analytics events dropped: the service has not started");
    }
}

void FirebaseWrapper::CloseAnalytics() {
    s_analyticsClosed = true;
    // Held names could no longer be sent, so they are freed, and the flag keeps LogEvent from
    // collecting more.
    s_heldEvents->clear();
}

std::string FirebaseWrapper::GetISOCode() {
    std::string code;
    if (IsAndroidDevice()) {
        NativeBridge& bridge = NativeBridge::Get();
        if (!bridge.locale_class_available()) {
            engine::log::info("cls null");
        } else if (auto locale = bridge.default_locale()) {
            engine::log::info("Android lang: " + locale->language + "_" + locale->country);
            code = locale->country;
        } else {
            engine::log::info("locale null");
        }
    } else if (!IsIosDevice()) {
        code = engine::platform::device_info().country_code;
    }
    // Catches every path that found no country, including a locale with a language alone. On iOS
    // neither branch sets a code, so the answer there is "unknown".
    return IsBlank(code) ? "unknown" : code;
}
