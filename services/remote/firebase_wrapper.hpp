#pragma once

#include <string>
#include <vector>

#include "engine/core/statics.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "sdk/remote/remote_config_sdk.hpp"

// Starts the remote-configuration service once per run: the dependency check, the defaults of
// every key, up to three fetches 2 s apart, the activation of what was fetched; then its
// analytics side and the app-open events. Kept across scene loads, one per run (a second copy
// removes itself).
//
// The remote values count as ready (RemoteConfig::IsReady) only once the activation has
// finished: until then reads keep answering from the cache, so a read cannot store the
// previous values over a good cache entry.
//
// The app-analytics sink (LogEvent) holds what is sent before the analytics side is started
// and delivers it, in order, once it is; it drops events only when that side cannot start in
// this run (switched off, or the service's dependencies unavailable).
class FirebaseWrapper : public engine::ComponentBase<FirebaseWrapper> {
  public:
    // At most this many fetch attempts per run.
    static constexpr int kMaxFetchAttempts = 3;
    // Events held for the analytics side before it starts; later ones are dropped.
    static constexpr std::size_t kMaxHeldEvents = 256;

    static bool isFirebaseInitialized();
    static bool isFirebaseAnalyticsInitialized();
    static DependencyStatus dependencyStatus();
    // Start-up has run in this run.
    static bool Inited();

    static FirebaseWrapper* Instance() { return s_instance.get().get(); }
    int RemoteConfigFetchCount() const { return m_remoteConfigFetchCount; }

    void awake() override;
    void start() override;

    void Init();
    void InitializeFirebase();
    engine::Routine InitRemoteConfig(bool wait);
    void FetchDataAsync();
    void FetchComplete(TaskStatus task);
    engine::Routine LogOpenEvent();

    // The app-analytics sink of the event routes.
    static void LogEvent(const std::string& name);
    // A country code: on an Android device the default locale's country; none on iOS; else the
    // device's region. Blank gives "unknown".
    static std::string GetISOCode();

  private:
    void OnDependencies(DependencyStatus status);
    void OnDefaultsSet();
    void OnActivated(bool changed);
    // The analytics side will not start in this run: held events go, later ones are dropped.
    static void CloseAnalytics();

    int m_remoteConfigFetchCount = 0;

    static inline engine::Static<engine::Ref<FirebaseWrapper>> s_instance;
    static inline engine::Static<bool> s_isFirebaseInitialized{false};
    static inline engine::Static<bool> s_isFirebaseAnalyticsInitialized{false};
    static inline engine::Static<bool> s_analyticsClosed{false};
    static inline engine::Static<DependencyStatus> s_dependencyStatus{
        DependencyStatus::UnavailableOther};
    static inline engine::Static<bool> s_inited{false};
    static inline engine::Static<std::vector<std::string>> s_heldEvents;
    static inline engine::Static<bool> s_warnedFull{false};
};
