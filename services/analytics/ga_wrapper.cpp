/*
 * Answers the game's remotely tunable values and keeps the integers it receives in the local
 * store, so that a read made while the service is not ready can still use the last one.
 * GAWrapper::awake starts the service, subscribes to its updates, announces the first state and
 * settles the A/B group in the app's save domain. The getters go through Read or ReadAnswer to
 * GetRemoteInt and from there to ReadRemoteInteger, so the wrapper holds no values of its own. The
 * remaining methods time rewarded videos across pauses and log app-open and interstitial events
 * through Track.
 */
#include "services/analytics/ga_wrapper.hpp"

#include <charconv>
#include <optional>

#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/time/date_time.hpp"
#include "sdk/analytics/game_analytics_sdk.hpp"
#include "services/analytics/track.hpp"
#include "services/remote/remote_config.hpp"

namespace {

using Answer = GARemoteKey::Answer;

// The number in each row is the answer when neither the service nor the cache has an integer. The
// last entry tells how the value is read: Int rows are returned as they are, Flag and NonZero rows
// become a bool in ReadAnswer. A new row also needs a place in Keys() to be listed there.
const GARemoteKey kInGameStartLevel{"InGameInterstitialStartLevel", "in_startlv_game", 2,
                                    Answer::Int};
const GARemoteKey kInGameInterval{"InGameInterstitialInterval", "in_interval_game", 60,
                                  Answer::Int};
const GARemoteKey kEnableGroceryShop{"EnableGroceryShop", "grocery_on", 1, Answer::Flag};
const GARemoteKey kEnableClipReward{"EnableClipReward", "Shard_Level", 0, Answer::Flag};
const GARemoteKey kEnableShop{"EnableShop", "Shop", 0, Answer::Flag};
const GARemoteKey kGashaponShop{"GashaponShop", "gashapon", 0, Answer::Flag};
const GARemoteKey kGashaponLevel{"GashaponLevel", "gashapon_level", 5, Answer::Int};
const GARemoteKey kGashaponTokenLevel{"GashaponTokenLevel", "gs_token_lv", 4, Answer::Int};
const GARemoteKey kEnableRewardLevel{"EnableRewardLevel", "reward_level", 0, Answer::Flag};
const GARemoteKey kEnableVessira{"EnableVessira", "vz_enable", 0, Answer::Flag};
const GARemoteKey kVessiraButtonLevel{"VessiraButtonLevel", "vz_btn_level", 6, Answer::Int};
const GARemoteKey kVessiraGuidePop{"VessiraGuidePop", "vz_pop", 0, Answer::Flag};
const GARemoteKey kVessiraGuidePopLevel{"VessiraGuidePopLevel", "vz_pop_level", 6, Answer::Int};
const GARemoteKey kInterstitialOrderRuler{"InterstitialOrderRuler", "in_order", 0, Answer::Int};
// With NonZero and a default of 1, ads are off only when the value read is 0.
const GARemoteKey kShowAd{"ShowAd", "show_ad", 1, Answer::NonZero};
const GARemoteKey kInterstitialInGame{"InterstitialInGame", "in_ingame", 0, Answer::NonZero};
const GARemoteKey kInterstitialRuler{"InterstitialRuler", "in_ruler", 0, Answer::Int};
const GARemoteKey kInterstitialStartLevel{"InterstitialStartLevel", "in_startlv", 3, Answer::Int};
const GARemoteKey kInterstitialInterval{"InterstitialInterval", "in_interval", 15, Answer::Int};
const GARemoteKey kInterstitialLevel{"InterstitialLevel", "in_played", 1, Answer::Int};
const GARemoteKey kReviveRuler{"revive_ruler", "revive_ruler", 0, Answer::Int};
const GARemoteKey kIsShowUIBanner{"IsShowUIBanner", "banner", 0, Answer::Flag};
const GARemoteKey kEnableSplash{"EnableSplash", "splash", 1, Answer::Flag};
const GARemoteKey kEnableInterstitialTest{"EnableInterstitialTest", "inter_test", 0, Answer::Flag};
const GARemoteKey kInterstitialTestLevel{"InterstitialTestLevel", "inter_test_lv", 3, Answer::Int};
const GARemoteKey kEnableNotification{"EnableNotification", "notify", 0, Answer::Flag};
const GARemoteKey kNotificationTime{"NotificationTime", "notify_t", 16, Answer::Int};

// A whole number in range, with white space around it and a leading sign allowed.
std::optional<int> ParseInt(std::string_view text) {
    constexpr std::string_view kBlank = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    // Cuts the blanks on both sides: in " 42 " the first kept index is 1 and the last is 2, so two
    // characters remain.
    text = text.substr(first, text.find_last_not_of(kBlank) - first + 1);
    // from_chars accepts a leading minus but no plus, so the plus is taken off here. The check
    // after it refuses "+-5", which would otherwise be read as -5.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be one number in range. "12a" stops before its end, "3000000000" does
    // not fit a 32-bit int, and a lone "+" has nothing left; each gives no value.
    if (ec != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Reads `key` from the service when it is ready and answers an integer, caching it under
// `cacheKey`; else the cached integer, or `fallback`.
int ReadRemoteInteger(const std::string& key, const std::string& textDefault,
                      const std::string& cacheKey, int fallback) {
    GameAnalyticsSdk& sdk = GameAnalyticsSdk::Get();
    engine::KeyValueStore* cache = engine::KeyValueStore::current();
    // An answer counts only if the service is ready and its text is an integer. In both other
    // cases control falls through to the cache, so an unreadable text never overwrites a good
    // cached number.
    if (sdk.is_remote_configs_ready()) {
        if (auto value = ParseInt(sdk.get_remote_configs_value_as_string(key, textDefault))) {
            if (cache != nullptr) {
                cache->set_int(cacheKey, *value);
            }
            return *value;
        }
    }
    // With no store at all the fallback is returned and nothing is remembered.
    return cache == nullptr ? fallback : cache->get_int(cacheKey, fallback);
}

// Compares the calendar date alone; 00:05 and 23:50 of one date are the same day, while 23:59 and
// 00:01 are not.
bool SameDay(const engine::DateTime& a, const engine::DateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

engine::DateTime LocalNow() {
    return engine::to_local(engine::World::current().wall_clock_utc());
}

}  // namespace

// --- A/B group ----------------------------------------------------------------------------------

void ABTest::Init(const std::string& name) {
    Init(name, SGame::SaveManager());
}

void ABTest::Init(const std::string& name, SaveManager& domain) {
    // A fresh value object is made on each call, so an earlier group held here is dropped together
    // with its binding.
    m_value = std::make_unique<IntAttrValue>(name, 0);
    const engine::Micros wall = engine::World::current().wall_clock_utc();
    // The seed is the millisecond part of the clock, from 0 to 999: a wall time of 1234567890
    // microseconds is 1234567 milliseconds and gives 567. The seeding must come before the draw,
    // which depends on it.
    engine::Random::init_state(static_cast<int>((wall / 1000) % 1000));
    const float draw = engine::Random::value();
    // The draw becomes the default before the value is bound to the save domain, so the group is
    // already chosen when Init runs. A draw of 0.5 or more gives 1, a lower one 0.
    m_value->Default = draw >= 0.5f ? 1 : 0;
    m_value->Init(domain);
}

// --- start-up -----------------------------------------------------------------------------------

bool GAWrapper::IsRemoteConfigsReady() {
    return GameAnalyticsSdk::Get().is_remote_configs_ready();
}

void GAWrapper::awake() {
    // A second copy leaves before it reaches the SDK, so it neither initializes the service again
    // nor adds another subscription.
    if (Instance() != nullptr && Instance() != this) {
        world().destroy(game_object());
        return;
    }
    world().dont_destroy_on_load(game_object());
    s_instance = engine::Ref<GAWrapper>(this);
    GameAnalyticsSdk& sdk = GameAnalyticsSdk::Get();
    sdk.initialize();
    // Subscribed before the direct call below, so updates from here on are heard. That call
    // announces the present state once without waiting for the service, and listeners must expect
    // it to come before any remote values.
    sdk.on_remote_configs_updated().connect(*this, [] { onCommandCenterUpdate(); });
    onCommandCenterUpdate();
    InitABTest();
    // Set last, after the first announcement: a listener that runs during it still sees the
    // wrapper as not initialized. It is also set when InitABTest found no app root.
    s_inited = true;
}

void GAWrapper::onCommandCenterUpdate() {
    engine::log::info("onCommandCenterUpdate");
    // Records that an update pass has run, not that values have arrived. The signal is emitted
    // even when the service is not ready, so ask IsRemoteConfigsReady() for that.
    s_isRemoteConfigsUpdated = true;
    if (!GameAnalyticsSdk::Get().is_remote_configs_ready()) {
        engine::log::info("IsCommandCenterReady false");
    }
    OnCommandCenterUpdated();
}

void GAWrapper::OnCommandCenterUpdated() {
    s_remoteValuesUpdated->emit();
}

void GAWrapper::InitABTest() {
    // The group is saved in the app root's domain, so the root has to exist before this object
    // awakes. Otherwise no group is set up and no custom dimension is sent.
    if (SGame::Instance() == nullptr) {
        engine::log::error("GAWrapper: no app root, so no save domain for the A/B group");
        return;
    }
    m_abTest.Init("ABTest");
    // Tells the service which group this player is in, so it must follow the Init that settles the
    // group.
    GameAnalyticsSdk::Get().set_custom_dimension01(m_abTest.B() ? "level-b" : "level-a");
}

// --- remote values ------------------------------------------------------------------------------

const std::vector<GARemoteKey>& GAWrapper::Keys() {
    // Built once, on the first call, and shared by later callers through the returned reference.
    // It holds copies of the rows above.
    static const std::vector<GARemoteKey> kKeys = {
        kInGameStartLevel,
        kInGameInterval,
        kEnableGroceryShop,
        kEnableClipReward,
        kEnableShop,
        kGashaponShop,
        kGashaponLevel,
        kGashaponTokenLevel,
        kEnableRewardLevel,
        kEnableVessira,
        kVessiraButtonLevel,
        kVessiraGuidePop,
        kVessiraGuidePopLevel,
        kInterstitialOrderRuler,
        kShowAd,
        kInterstitialInGame,
        kInterstitialRuler,
        kInterstitialStartLevel,
        kInterstitialInterval,
        kInterstitialLevel,
        kReviveRuler,
        kIsShowUIBanner,
        kEnableSplash,
        kEnableInterstitialTest,
        kInterstitialTestLevel,
        kEnableNotification,
        kNotificationTime,
    };
    return kKeys;
}

int GAWrapper::GetRemoteInt(const std::string& key, int defaultValue) {
    // The default is passed twice: as text for the service to hand back, and as a number for a
    // read that finds no cached value. If the service does return the text default, it parses and
    // is cached like a real value.
    return ReadRemoteInteger(key, std::to_string(defaultValue), RemoteConfig::CacheKey(key),
                             defaultValue);
}

bool GAWrapper::GetRemoteBool(const std::string& key, bool defaultValue) {
    // Cached under the bare key, apart from the integer reads' "ga_" cache.
    return Int2Bool(
        ReadRemoteInteger(key, defaultValue ? "True" : "False", key, Bool2Int(defaultValue)));
}

// Texts are not cached: until the service is ready the caller gets its own default, even if an
// earlier run received a value.
std::string GAWrapper::GetRemoteString(const std::string& key, const std::string& defaultValue) {
    GameAnalyticsSdk& sdk = GameAnalyticsSdk::Get();
    return sdk.is_remote_configs_ready() ? sdk.get_remote_configs_value_as_string(key, defaultValue)
                                         : defaultValue;
}

int GAWrapper::GetAdType(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return 6;
        case AdFormat::Interstitial:
            return 4;
        case AdFormat::RewardedVideo:
            return 2;
        // Formats without a number of their own answer 0.
        default:
            return 0;
    }
}

std::string_view GAWrapper::GetAdNetworkName(Advertiser advertiser) {
    return AdvertiserName(advertiser);
}

// Flag and NonZero rows are read as integers too, not through GetRemoteBool, so all rows share the
// cache naming of GetRemoteInt.
int GAWrapper::Read(const GARemoteKey& key) {
    return GetRemoteInt(std::string(key.key), key.defaultValue);
}

bool GAWrapper::ReadAnswer(const GARemoteKey& key) {
    const int value = Read(key);
    // The two kinds differ for numbers other than 0 and 1: a value of 2 is false for a Flag row
    // and true for a NonZero row.
    return key.answer == Answer::Flag ? value == 1 : value != 0;
}

// This getter and those below read again on each call, so an answer can change during a run when
// an update arrives. A caller that needs one steady value should keep its own copy.
int GAWrapper::InGameInterstitialStartLevel() {
    return Read(kInGameStartLevel);
}
int GAWrapper::InGameInterstitialInterval() {
    return Read(kInGameInterval);
}
bool GAWrapper::EnableGroceryShop() {
    return ReadAnswer(kEnableGroceryShop);
}
bool GAWrapper::EnableClipReward() {
    return ReadAnswer(kEnableClipReward);
}
bool GAWrapper::EnableShop() {
    return ReadAnswer(kEnableShop);
}
bool GAWrapper::GashaponShop() {
    return ReadAnswer(kGashaponShop);
}
int GAWrapper::GashaponLevel() {
    return Read(kGashaponLevel);
}
int GAWrapper::GashaponTokenLevel() {
    return Read(kGashaponTokenLevel);
}
bool GAWrapper::EnableRewardLevel() {
    return ReadAnswer(kEnableRewardLevel);
}
bool GAWrapper::EnableVessira() {
    return ReadAnswer(kEnableVessira);
}
int GAWrapper::VessiraButtonLevel() {
    return Read(kVessiraButtonLevel);
}
bool GAWrapper::VessiraGuidePop() {
    return ReadAnswer(kVessiraGuidePop);
}
int GAWrapper::VessiraGuidePopLevel() {
    return Read(kVessiraGuidePopLevel);
}
int GAWrapper::InterstitialOrderRuler() {
    return Read(kInterstitialOrderRuler);
}
bool GAWrapper::ShowAd() {
    return ReadAnswer(kShowAd);
}
bool GAWrapper::InterstitialInGame() {
    return ReadAnswer(kInterstitialInGame);
}
int GAWrapper::InterstitialRuler() {
    return Read(kInterstitialRuler);
}
int GAWrapper::InterstitialStartLevel() {
    return Read(kInterstitialStartLevel);
}
int GAWrapper::InterstitialInterval() {
    return Read(kInterstitialInterval);
}
int GAWrapper::InterstitialLevel() {
    return Read(kInterstitialLevel);
}
int GAWrapper::revive_ruler() {
    return Read(kReviveRuler);
}
bool GAWrapper::IsShowUIBanner() {
    return ReadAnswer(kIsShowUIBanner);
}
bool GAWrapper::EnableSplash() {
    return ReadAnswer(kEnableSplash);
}
bool GAWrapper::EnableInterstitialTest() {
    return ReadAnswer(kEnableInterstitialTest);
}
int GAWrapper::InterstitialTestLevel() {
    return Read(kInterstitialTestLevel);
}
bool GAWrapper::EnableNotification() {
    return ReadAnswer(kEnableNotification);
}
int GAWrapper::NotificationTime() {
    return Read(kNotificationTime);
}

// --- reward timer -------------------------------------------------------------------------------

void GAWrapper::StartRewardTimer(const std::string& adid) {
    // This is the id that on_application_pause acts on, so it follows one timer at a time;
    // starting another replaces it.
    currentRewardedVideoPlacement = adid;
    GameAnalyticsSdk::Get().start_timer(adid);
}

std::int64_t GAWrapper::StopRewardTimer(const std::string& adid) {
    const std::int64_t elapsed = GameAnalyticsSdk::Get().stop_timer(adid);
    // With the id cleared, later pauses leave the timers alone until the next start.
    currentRewardedVideoPlacement.clear();
    return elapsed;
}

// Stops the clock while the app is in the background, so that time is not counted as watching.
// With no timer running there is nothing to do.
void GAWrapper::on_application_pause(bool paused) {
    if (currentRewardedVideoPlacement.empty()) {
        return;
    }
    if (paused) {
        GameAnalyticsSdk::Get().pause_timer(currentRewardedVideoPlacement);
    } else {
        GameAnalyticsSdk::Get().resume_timer(currentRewardedVideoPlacement);
    }
}

// --- app-open events ----------------------------------------------------------------------------

void GAWrapper::DE_FirstOpen() {
    // The open event goes out first and the day event, if there is one, follows from LogOpen();
    // DE_NotFirstOpen keeps the same order.
    Track::LogEvent("first_open");
    LogOpen();
}

void GAWrapper::DE_NotFirstOpen() {
    Track::LogEvent("open");
    LogOpen();
}

void GAWrapper::LogOpen() {
    User& user = SGame::User();
    const engine::DateTime now = LocalNow();
    // The count rises once per distinct day of use, not per day passed: opening on Monday and next
    // on Thursday adds one. The new day is stored along with it, so further opens on that day
    // leave the count alone.
    if (!SameDay(user.LastOpenDay.Value(), now)) {
        user.LastOpenDay.SetValue(now);
        user.OpenDayCount.SetValue(user.OpenDayCount.Value() + 1);
    }
    // Sent on every open, not just the first of a day. With a count of 2, each open that day logs
    // "open_day2"; during the first counted day nothing is sent.
    if (user.OpenDayCount.Value() > 1) {
        Track::LogEvent("open_day" + std::to_string(user.OpenDayCount.Value()));
    }
}

// --- interstitial ids ---------------------------------------------------------------------------

void GAWrapper::DE_Current_Interstitial_ID(int unitIndex) {
    const int level = SGame::CurrentLevel();
    // Limits the event to levels up to 5, which keeps the number of event names small: level 3
    // with unit 1 sends "inter_lv3_test1", and level 6 sends nothing.
    if (level <= 5) {
        Track::LogEvent("inter_lv" + std::to_string(level) + "_test" + std::to_string(unitIndex));
    }
}
