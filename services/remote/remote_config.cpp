/*
 * Answers every remote setting from one of three places: the service once its values are active,
 * otherwise the local cache, otherwise the default given by the caller. A table of constants ties
 * each setting to its key, type and default; Init turns that table into typed defaults, and the
 * accessors at the end pass their entry through ReadInt or ReadBool to GetInt or GetBool. Those
 * getters share one ready flag, which picks the source, and write the cache as a side effect of
 * reading.
 */
#include "services/remote/remote_config.hpp"

#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/store/key_value_store.hpp"

namespace {

using Type = RemoteKey::Type;

// Declaration order: the order of registration.
const RemoteKey kShowAd{"ShowAd", "show_ad", Type::Bool, 1};
// The second text is the one that matters outside the code: it goes to the service as written and,
// prefixed, names the cache entry, here "ga_in_ruler". Renaming it leaves the old entry behind, so
// reads before activation fall back to the built-in default.
const RemoteKey kInterstitialRuler{"InterstitialRuler", "in_ruler", Type::Int, 0};
const RemoteKey kInterstitialStartLevel{"InterstitialStartLevel", "in_startlv", Type::Int, 3};
const RemoteKey kInterstitialInterval{"InterstitialInterval", "in_interval", Type::Int, 15};
const RemoteKey kInterstitialLevel{"InterstitialLevel", "in_played", Type::Int, 1};
const RemoteKey kEnableSplash{"EnableSplash", "splash", Type::Bool, 1};
const RemoteKey kIsMaxAd{"IsMaxAd", "max_ad", Type::Bool, 1};
const RemoteKey kEcpmFactor{"ecpm_factor_percentage", "ecpm_percentage", Type::Int, 100};
const RemoteKey kEnableRate{"EnableRate", "rate", Type::Bool, 1};
const RemoteKey kRateLevel{"RateLevel", "rate_lv", Type::Int, 2};
// A key of its own beside "in_startlv": changing one start level at the service leaves the other
// as it was.
const RemoteKey kInGameStartLevel{"InGameInterstitialStartLevel", "in_startlv_game", Type::Int, 2};
const RemoteKey kInGameInterval{"InGameInterstitialInterval", "in_interval_game", Type::Int, 60};
const RemoteKey kReviveRuler{"revive_ruler", "revive_ruler", Type::Int, 0};
const RemoteKey kEnableInterstitialTest{"EnableInterstitialTest", "inter_test", Type::Bool, 0};
const RemoteKey kInterstitialTestLevel{"InterstitialTestLevel", "inter_test_lv", Type::Int, 3};
const RemoteKey kIsTempTheme{"IsTempTheme", "temp_theme", Type::Bool, 1};
const RemoteKey kIsTempLevel{"IsTempLevel", "temp_level", Type::Bool, 1};
const RemoteKey kEnableGroceryShop{"EnableGroceryShop", "grocery_on", Type::Bool, 0};
// A switch in spite of its key text: it is read as a boolean, and the default 0 means false.
const RemoteKey kEnableClipReward{"EnableClipReward", "Shard_Level", Type::Bool, 0};
const RemoteKey kEnableShop{"EnableShop", "Shop", Type::Bool, 0};
const RemoteKey kShopStartShowLevel{"ShopStartShowLevel", "shop_start_lv", Type::Int, 3};
const RemoteKey kGashaponShop{"GashaponShop", "gashapon", Type::Bool, 0};
const RemoteKey kGashaponLevel{"GashaponLevel", "gashapon_level", Type::Int, 5};
const RemoteKey kGashaponTokenLevel{"GashaponTokenLevel", "gs_token_lv", Type::Int, 4};
const RemoteKey kEnableRewardLevel{"EnableRewardLevel", "reward_level", Type::Bool, 0};
const RemoteKey kEnableNotification{"EnableNotification", "notify", Type::Bool, 0};
const RemoteKey kNotificationTime{"NotificationTime", "notify_t", Type::Int, 16};
const RemoteKey kEnableVessira{"EnableVessira", "vz_enable", Type::Bool, 0};
const RemoteKey kVessiraGuidePop{"VessiraGuidePop", "vz_pop", Type::Bool, 0};
const RemoteKey kVessiraGuidePopLevel{"VessiraGuidePopLevel", "vz_pop_level", Type::Int, 6};
const RemoteKey kVessiraButtonLevel{"VessiraButtonLevel", "vz_btn_level", Type::Int, 6};

// One flag for all keys and all three getters, so they change from cache to service together.
engine::Static<bool> g_isReady{false};
engine::Static<bool> g_debug{true};
engine::Static<std::vector<std::pair<std::string, RemoteValue>>> g_defaults;

// Asked for on each read and may be null; the getters check for that and then work without a
// cache.
engine::KeyValueStore* Cache() {
    return engine::KeyValueStore::current();
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// The key is copied into a std::string because the getters take one and a string_view does not
// convert to it implicitly.
int ReadInt(const RemoteKey& key) {
    return RemoteConfig::GetInt(std::string(key.key), key.defaultValue);
}

bool ReadBool(const RemoteKey& key) {
    return RemoteConfig::GetBool(std::string(key.key), key.defaultValue != 0);
}

}  // namespace

// Built on the first call. A new constant must be added here as well: left out, its accessor would
// still work, but Init would register no default for it.
const std::vector<RemoteKey>& RemoteConfig::Keys() {
    static const std::vector<RemoteKey> kKeys = {
        kShowAd,
        kInterstitialRuler,
        kInterstitialStartLevel,
        kInterstitialInterval,
        kInterstitialLevel,
        kEnableSplash,
        kIsMaxAd,
        kEcpmFactor,
        kEnableRate,
        kRateLevel,
        kInGameStartLevel,
        kInGameInterval,
        kReviveRuler,
        kEnableInterstitialTest,
        kInterstitialTestLevel,
        kIsTempTheme,
        kIsTempLevel,
        kEnableGroceryShop,
        kEnableClipReward,
        kEnableShop,
        kShopStartShowLevel,
        kGashaponShop,
        kGashaponLevel,
        kGashaponTokenLevel,
        kEnableRewardLevel,
        kEnableNotification,
        kNotificationTime,
        kEnableVessira,
        kVessiraGuidePop,
        kVessiraGuidePopLevel,
        kVessiraButtonLevel,
    };
    return kKeys;
}

bool RemoteConfig::IsReady() {
    return g_isReady.get();
}
// Takes effect on the very next read. Setting it back to false returns reads to the cache, which
// by then holds whatever was read while the flag was true.
void RemoteConfig::SetIsReady(bool ready) {
    g_isReady = ready;
}
bool RemoteConfig::Debug() {
    return g_debug.get();
}
void RemoteConfig::SetDebug(bool debug) {
    g_debug = debug;
}

// The kept list is cleared first, so a repeated call does not double it. The caller's list is only
// appended to: entries already in it stay in front.
void RemoteConfig::Init(std::vector<std::pair<std::string, RemoteValue>>& defaultsDict) {
    auto& defaults = g_defaults.get();
    defaults.clear();
    for (const RemoteKey& key : Keys()) {
        // The type picks the form of the default: "show_ad" with 1 is registered as the boolean
        // true, "in_interval" with 15 as the number 15.
        RemoteValue value = key.type == Type::Bool ? RemoteValue(key.defaultValue != 0)
                                                   : RemoteValue(key.defaultValue);
        defaults.emplace_back(std::string(key.key), std::move(value));
    }
    for (const auto& entry : defaults) {
        defaultsDict.push_back(entry);
    }
}

// Empty until Init has run. The reference is to the kept list itself, which the next Init clears
// and refills.
const std::vector<std::pair<std::string, RemoteValue>>& RemoteConfig::Defaults() {
    return g_defaults.get();
}

// Once ready, defaultValue plays no part. For "in_interval" with default 15 and nothing cached, a
// read gives 15; after a fetched 30 is activated, the next read returns 30 and stores it as
// "ga_in_interval", which later reads before activation then find.
int RemoteConfig::GetInt(const std::string& key, int defaultValue) {
    if (Debug()) {
        engine::log::debug(key + " IsReady (int): " + BoolText(IsReady()));
    }
    int value = defaultValue;
    engine::KeyValueStore* cache = Cache();
    if (IsReady()) {
        // Cut to 32 bits, as a wider service value must be.
        value = static_cast<int>(RemoteConfigSdk::Get().get_long(key));
        if (cache != nullptr) {
            cache->set_int(CacheKey(key), value);
        }
    } else if (cache != nullptr) {
        // A default returned here is not written back, so the entry stays absent and a changed
        // built-in default still reaches devices that have cached nothing.
        value = cache->get_int(CacheKey(key), defaultValue);
    }
    if (Debug()) {
        engine::log::debug("key: " + key + ", value: " + std::to_string(value));
    }
    return value;
}

// Follows the same path as GetInt, with the cache holding the boolean as a number.
bool RemoteConfig::GetBool(const std::string& key, bool defaultValue) {
    if (Debug()) {
        engine::log::debug(key + " IsReady (bool): " + BoolText(IsReady()));
    }
    bool value = defaultValue;
    engine::KeyValueStore* cache = Cache();
    if (IsReady()) {
        value = RemoteConfigSdk::Get().get_bool(key);
        if (cache != nullptr) {
            // Stored as 1 or 0 under the same name GetInt would use, so a key should be read as
            // one type only. Reading back takes any number but 0 as true.
            cache->set_int(CacheKey(key), Bool2Int(value));
        }
    } else if (cache != nullptr) {
        value = Int2Bool(cache->get_int(CacheKey(key), Bool2Int(defaultValue)));
    }
    if (Debug()) {
        engine::log::debug("key: " + key + ", value: " + BoolText(value));
    }
    return value;
}

// RemoteKey has no string type, so the caller supplies both key and default; such a key is not
// registered by Init.
std::string RemoteConfig::GetString(const std::string& key, const std::string& defaultValue) {
    if (Debug()) {
        engine::log::debug(key + " IsReady (string): " + BoolText(IsReady()));
    }
    std::string value = defaultValue;
    engine::KeyValueStore* cache = Cache();
    if (IsReady()) {
        value = RemoteConfigSdk::Get().get_string(key);
        if (cache != nullptr) {
            cache->set_string(CacheKey(key), value);
        }
    } else if (cache != nullptr) {
        value = cache->get_string(CacheKey(key), defaultValue);
    }
    if (Debug()) {
        engine::log::debug("key: " + key + ", value: " + value);
    }
    return value;
}

// Like the other accessors, it reads afresh on each call, so the answer can change within a run
// when the fetched values become active. A caller that needs a steady value must keep its own
// copy.
bool RemoteConfig::ShowAd() {
    return ReadBool(kShowAd);
}
int RemoteConfig::InterstitialRuler() {
    return ReadInt(kInterstitialRuler);
}
int RemoteConfig::InterstitialStartLevel() {
    return ReadInt(kInterstitialStartLevel);
}
int RemoteConfig::InterstitialInterval() {
    return ReadInt(kInterstitialInterval);
}
int RemoteConfig::InterstitialLevel() {
    return ReadInt(kInterstitialLevel);
}
bool RemoteConfig::EnableSplash() {
    return ReadBool(kEnableSplash);
}
// The read is made for its effects alone, the debug lines and, once ready, the refresh of
// "ga_max_ad"; its result is dropped.
bool RemoteConfig::IsMaxAd() {
    ReadBool(kIsMaxAd);
    return false;
}
int RemoteConfig::ecpm_factor_percentage() {
    return ReadInt(kEcpmFactor);
}
bool RemoteConfig::EnableRate() {
    return ReadBool(kEnableRate);
}
int RemoteConfig::RateLevel() {
    return ReadInt(kRateLevel);
}
int RemoteConfig::InGameInterstitialStartLevel() {
    return ReadInt(kInGameStartLevel);
}
int RemoteConfig::InGameInterstitialInterval() {
    return ReadInt(kInGameInterval);
}
int RemoteConfig::revive_ruler() {
    return ReadInt(kReviveRuler);
}
bool RemoteConfig::EnableInterstitialTest() {
    return ReadBool(kEnableInterstitialTest);
}
int RemoteConfig::InterstitialTestLevel() {
    return ReadInt(kInterstitialTestLevel);
}
// As in IsMaxAd, the default of 1 never reaches the caller; the read only logs and refreshes the
// cache.
bool RemoteConfig::IsTempTheme() {
    ReadBool(kIsTempTheme);
    return false;
}
bool RemoteConfig::IsTempLevel() {
    ReadBool(kIsTempLevel);
    return false;
}
bool RemoteConfig::EnableGroceryShop() {
    return ReadBool(kEnableGroceryShop);
}
bool RemoteConfig::EnableClipReward() {
    return ReadBool(kEnableClipReward);
}
bool RemoteConfig::EnableShop() {
    return ReadBool(kEnableShop);
}
int RemoteConfig::ShopStartShowLevel() {
    return ReadInt(kShopStartShowLevel);
}
bool RemoteConfig::GashaponShop() {
    return ReadBool(kGashaponShop);
}
// Read independently of GashaponShop: it answers 5 by default even while the shop is off, so
// combining the two is left to the caller.
int RemoteConfig::GashaponLevel() {
    return ReadInt(kGashaponLevel);
}
int RemoteConfig::GashaponTokenLevel() {
    return ReadInt(kGashaponTokenLevel);
}
bool RemoteConfig::EnableRewardLevel() {
    return ReadBool(kEnableRewardLevel);
}
bool RemoteConfig::EnableNotification() {
    return ReadBool(kEnableNotification);
}
// No range is checked here: the number from the service or the cache is passed on as it is.
int RemoteConfig::NotificationTime() {
    return ReadInt(kNotificationTime);
}
bool RemoteConfig::EnableVessira() {
    return ReadBool(kEnableVessira);
}
bool RemoteConfig::VessiraGuidePop() {
    return ReadBool(kVessiraGuidePop);
}
int RemoteConfig::VessiraGuidePopLevel() {
    return ReadInt(kVessiraGuidePopLevel);
}
int RemoteConfig::VessiraButtonLevel() {
    return ReadInt(kVessiraButtonLevel);
}
