#pragma once

#include <memory>
#include <string>

#include "engine/core/statics.hpp"
#include "engine/scene/component.hpp"
#include "sdk/ads/mediation_sdk.hpp"

// The resume splash: when the player comes back to the app, a fixed series of guards decides
// whether a full-screen splash ad is shown (or, when none is ready, loaded for the next
// return). At a cold start the splash is only preloaded; IsSplashAdClosed tells the launch
// cover when it need not wait any longer.
class SplashAd : public engine::ComponentBase<SplashAd> {
  public:
    static SplashAd* Instance() { return s_instance.get().get(); }
    // A splash closed, or its load failed or timed out (the launch cover sets it too).
    static bool IsSplashAdClosed() { return s_isSplashAdClosed.get(); }
    static void SetIsSplashAdClosed(bool closed) { s_isSplashAdClosed = closed; }
    // Engine seconds at which the last splash was shown or closed.
    static double SplashAdClosedTime() { return s_splashAdClosedTime.get(); }
    static void SetSplashAdClosedTime(double seconds) { s_splashAdClosedTime = seconds; }

    // Set on the very first launch by CanShowSplashAdOnAppStart.
    bool IsFirstOpenApp = false;
    // Set while a native window is open over the game.
    bool CurrentSceneCannotShowSplashAd = false;

    bool CanShowSplashAdOnAppStart();
    bool IsReady();
    void Load();
    void Show();
    void OnWillShow();
    void OnDisplay();
    void OnOpenNativeWindow();
    void OnCloseNativeWindow();

    void awake() override;
    void on_application_pause(bool pauseStatus) override;
    void on_destroy() override;

  private:
    static inline engine::Static<engine::Ref<SplashAd>> s_instance;
    static inline engine::Static<bool> s_isSplashAdClosed{false};
    static inline engine::Static<double> s_splashAdClosedTime{-1000.0};
};

// The mediation service's splash placement: preloads, shows and reports the splash's end.
class TopOnSplash {
  public:
    // Made on first use (and dropped with the game's statics).
    static TopOnSplash& Instance();

    TopOnSplash() = default;
    ~TopOnSplash();
    TopOnSplash(const TopOnSplash&) = delete;
    TopOnSplash& operator=(const TopOnSplash&) = delete;

    void Init();
    bool IsReady();
    void Load();
    void Show();
    void LoadSplash();
    bool Inited() const { return m_inited; }

    // The splash id of the running platform's settings; empty off the phone platforms.
    std::string SPLASH_PLACEMENT_ID() const;

  private:
    void OnEvent(const AdEvent& event);
    std::string DefaultAdSourceConfig() const;

    bool m_inited = false;
    std::shared_ptr<MediationSdk::EventSignal> m_events;
    MediationSdk::EventSignal::Id m_subscription = 0;
};
