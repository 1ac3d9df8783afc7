#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/remote/remote_config_sdk.hpp"

// One key of the remote-configuration service: the property that reads it, its key, its type
// and its built-in default.
struct RemoteKey {
    enum class Type { Int, Bool };
    std::string_view property;
    std::string_view key;
    Type type;
    int defaultValue;  // booleans as 1 or 0
};

// The remote-configuration reader: one property per key, each answering the fetched value once a
// fetch of this run has been activated, and until then the last value seen on this device (the
// "ga_" cache in the key-value store) or the built-in default.
//
// Every read made while the fetched values are in use also refreshes the cache, so a value
// fetched in one run takes effect from the start of the next, even offline. The cache is
// written only by reads: a key never read is never cached.
class RemoteConfig {
  public:
    // Every key, in declaration order: registration hands each default to the service.
    static const std::vector<RemoteKey>& Keys();

    // A fetch has succeeded and its values are active in this run.
    static bool IsReady();
    static void SetIsReady(bool ready);
    // Write the two debug lines of each read (on at start).
    static bool Debug();
    static void SetDebug(bool debug);

    // Registration: every key's default, in declaration order, into `defaultsDict` (and kept).
    static void Init(std::vector<std::pair<std::string, RemoteValue>>& defaultsDict);
    static const std::vector<std::pair<std::string, RemoteValue>>& Defaults();

    static int GetInt(const std::string& key, int defaultValue);
    static bool GetBool(const std::string& key, bool defaultValue);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static bool Int2Bool(int value) { return value != 0; }
    static int Bool2Int(bool value) { return value ? 1 : 0; }

    // The cache entry of a key.
    static std::string CacheKey(std::string_view key) { return "ga_" + std::string(key); }

    // --- properties ----------------------------------------------------------------------------
    static bool ShowAd();
    static int InterstitialRuler();
    static int InterstitialStartLevel();
    static int InterstitialInterval();
    static int InterstitialLevel();
    static bool EnableSplash();
    // Reads and caches "max_ad", but answers false: the advertiser it switched has no provider.
    static bool IsMaxAd();
    static int ecpm_factor_percentage();
    static bool EnableRate();
    static int RateLevel();
    static int InGameInterstitialStartLevel();
    static int InGameInterstitialInterval();
    static int revive_ruler();
    static bool EnableInterstitialTest();
    static int InterstitialTestLevel();
    // Read and cached, but always false.
    static bool IsTempTheme();
    static bool IsTempLevel();
    static bool EnableGroceryShop();
    static bool EnableClipReward();
    static bool EnableShop();
    static int ShopStartShowLevel();
    static bool GashaponShop();
    static int GashaponLevel();
    static int GashaponTokenLevel();
    static bool EnableRewardLevel();
    static bool EnableNotification();
    static int NotificationTime();
    static bool EnableVessira();
    static bool VessiraGuidePop();
    static int VessiraGuidePopLevel();
    static int VessiraButtonLevel();
};
