#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/core/statics.hpp"
#include "engine/scene/component.hpp"
#include "framework/save/attr_values.hpp"
#include "services/ads/ad_types.hpp"
#include "services/analytics/event_catalogue.hpp"

class SaveManager;

// The player's A/B group: a persistent integer drawn once per install (0: group A, else B).
class ABTest {
  public:
    // Makes the persistent integer `name` in the app's save domain. The default is drawn anew
    // at every start, after reseeding the shared random generator with the wall clock's
    // millisecond, but only the first run stores it: the saved group wins ever after.
    void Init(const std::string& name);
    void Init(const std::string& name, SaveManager& domain);

    bool A() const { return Value() == 0; }
    bool B() const { return Value() != 0; }
    int Value() const { return m_value ? m_value->Value() : 0; }

  private:
    std::unique_ptr<IntAttrValue> m_value;
};

// One remote value of the game-analytics service: its property, key, default and how the
// integer on the wire is answered.
struct GARemoteKey {
    enum class Answer { Int, Flag, NonZero };  // as is; true when = 1; true when != 0
    std::string_view property;
    std::string_view key;
    int defaultValue;
    Answer answer;
};

// The game's front to the game-analytics service (kept across scene loads, one per run): it
// starts the service, reads its remote values (the switches and thresholds most of the game
// consults), keeps the player's A/B group, and carries the event operations (GAWrapperEvents,
// the interstitial-id and app-open events below).
class GAWrapper : public engine::ComponentBase<GAWrapper>, public GAWrapperEvents {
  public:
    GAWrapper() = default;
    GAWrapper(const GAWrapper& other) : ComponentBase<GAWrapper>(other) {}

    static GAWrapper* Instance() { return s_instance.get().get(); }
    // Start-up done.
    static bool Inited() { return s_inited.get(); }
    // The service has announced remote values at least once.
    static bool IsRemoteConfigsUpdated() { return s_isRemoteConfigsUpdated.get(); }
    // The service says its remote values are ready.
    static bool IsRemoteConfigsReady();
    // Raised after every remote-values notice; the ads register the interstitial placement's
    // ids for loading again on it.
    static engine::Signal<>& RemoteValuesUpdated() { return *s_remoteValuesUpdated; }

    ::ABTest& ABTest() { return m_abTest; }
    const std::string& CurrentRewardedVideoPlacement() const {
        return currentRewardedVideoPlacement;
    }

    void awake() override;
    void on_application_pause(bool paused) override;

    static void onCommandCenterUpdate();
    static void OnCommandCenterUpdated();
    void InitABTest();

    // --- remote values -------------------------------------------------------------------------
    // Every key, in declaration order.
    static const std::vector<GARemoteKey>& Keys();
    // While the service is ready: its value of `key` when it is an integer text, stored in the
    // "ga_" cache. Otherwise the cached integer, or `defaultValue`.
    static int GetRemoteInt(const std::string& key, int defaultValue);
    static bool GetRemoteBool(const std::string& key, bool defaultValue);
    static std::string GetRemoteString(const std::string& key, const std::string& defaultValue);
    static bool Int2Bool(int value) { return value != 0; }

    // The service's ad-type code of a format (banner 6, interstitial 4, rewarded video 2, the
    // others 0), its name of an advertiser, and the error code of the latest failed ad (the
    // service is never told of one, so always the undefined error, 0).
    static int GetAdType(AdFormat format);
    static std::string_view GetAdNetworkName(Advertiser advertiser);
    static int getLatestAdError() { return 0; }
    static int Bool2Int(bool value) { return value ? 1 : 0; }

    static int InGameInterstitialStartLevel();
    static int InGameInterstitialInterval();
    static bool EnableGroceryShop();
    static bool EnableClipReward();
    static bool EnableShop();
    static bool GashaponShop();
    static int GashaponLevel();
    static int GashaponTokenLevel();
    static bool EnableRewardLevel();
    static bool EnableVessira();
    static int VessiraButtonLevel();
    static bool VessiraGuidePop();
    static int VessiraGuidePopLevel();
    static int InterstitialOrderRuler();
    static bool ShowAd();
    static bool InterstitialInGame();
    static int InterstitialRuler();
    static int InterstitialStartLevel();
    static int InterstitialInterval();
    static int InterstitialLevel();
    static int revive_ruler();
    static bool IsShowUIBanner();
    static bool EnableSplash();
    static bool EnableInterstitialTest();
    static int InterstitialTestLevel();
    static bool EnableNotification();
    static int NotificationTime();

    // --- reward timer --------------------------------------------------------------------------
    void StartRewardTimer(const std::string& adid);
    // The elapsed milliseconds.
    std::int64_t StopRewardTimer(const std::string& adid);

    // --- app-open events (sent by FirebaseWrapper) ---------------------------------------------
    static void DE_FirstOpen();
    static void DE_NotFirstOpen();
    // Counts a new calendar day of use and reports "open_day<n>" from the second day on.
    static void LogOpen();

    // --- interstitial ids (the rest of the ad funnel is the ad layer's AdsEventLog) -----------
    // At every level start, up to level 5: "inter_lv<level>_test<index>".
    static void DE_Current_Interstitial_ID(int unitIndex);

    // The first-interstitial events (DesignTrack's).
    static void ShowInter1st() { DesignTrack::ShowInter1st(); }
    static void ShowInter1stComplete() { DesignTrack::ShowInter1stComplete(); }
    static void ShowInter1stBox() { DesignTrack::ShowInter1stBox(); }

  private:
    static int Read(const GARemoteKey& key);
    static bool ReadAnswer(const GARemoteKey& key);

    ::ABTest m_abTest;
    std::string currentRewardedVideoPlacement;

    static inline engine::Static<engine::Ref<GAWrapper>> s_instance;
    static inline engine::Static<bool> s_inited{false};
    static inline engine::Static<bool> s_isRemoteConfigsUpdated{false};
    static inline engine::StaticObject<engine::Signal<>> s_remoteValuesUpdated;
};
