/*
 * Checks how the outside services are started along with the game: revenue, device toasts,
 * tracking and the settings that hold their keys and tokens. A test builds a ServicesHost, changes
 * settings or device info before the code that reads them runs, then steps frames and looks at the
 * scripted SDKs, the log and the store. Work done on the user-interface thread has to be waited
 * for separately, because stepping frames drives only the main thread.
 */
#include <gtest/gtest.h>

#include "engine/assets/asset_error.hpp"
#include "engine/assets/json_reader.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/recorders.hpp"
#include "engine/store/memory_store.hpp"
#include "sdk/attribution/revenue_sdk.hpp"
#include "sdk/bridge/native_bridge.hpp"
#include "sdk/remote/remote_config_sdk.hpp"
#include "services/ads/ads.hpp"
#include "services/ads/third_part_asset.hpp"
#include "services/analytics/analytics_settings.hpp"
#include "services/analytics/analytics_starters.hpp"
#include "services/analytics/services_host.hpp"
#include "services/analytics/toast_message.hpp"
#include "services/analytics/track.hpp"
#include "services/remote/firebase_wrapper.hpp"

namespace {

// The settings asset of the run, as the game loads it (changes reach every reader).
ThirdPartAsset& RunSettings(ServicesHost& app) {
    return *app.app.resources.load<ThirdPartAsset>(ThirdPartAsset::kFile);
}

TEST(RevenueStart, OnTheFirstFrameWithTheSettingsKeyWhichNoLogLineShows) {
    ServicesHost app(ServicesHost::Immediate());
    const std::string key = RunSettings(app).SolarUserKey();
    ASSERT_FALSE(key.empty());
    app.Start();
    app.Step();
    RevenueSdk& sdk = RevenueSdk::Get();
    EXPECT_EQ(sdk.pre_init_calls(), 1);
    EXPECT_EQ(sdk.init_calls(), 1);
    EXPECT_TRUE(sdk.started_with_key(key));
    EXPECT_TRUE(sdk.config().logEnabled);
    EXPECT_FALSE(sdk.config().isDebugModel);
    EXPECT_FALSE(sdk.config().isGDPRArea);
    // Init is called in the first frame and its answer, at latency 0, comes in the next, so the
    // callback line needs a second step.
    app.Step();
    EXPECT_TRUE(app.host().log().contains("solar:onInitCallback code=0"));
    // Searches inside each message, so a key embedded in a longer line is found too.
    for (const auto& record : app.host().log().records) {
        EXPECT_EQ(record.message.find(key), std::string::npos) << record.message;
    }
}

TEST(RevenueStart, ThirtySecondsLateInDebugSettings) {
    ServicesHost app(ServicesHost::Immediate());
    // Both switches are set before Start(), so the starter finds them when it first runs.
    RunSettings(app).DebugSolar = true;
    RunSettings(app).SolarDebugModel = true;
    app.Start();
    // 29.9 s falls short of the 30 s delay and 29.9 + 0.2 = 30.1 s is past it, so the two checks
    // bracket the moment without relying on an exact frame.
    app.host().step_seconds(29.9);
    EXPECT_EQ(RevenueSdk::Get().init_calls(), 0);
    app.host().step_seconds(0.2);
    EXPECT_EQ(RevenueSdk::Get().init_calls(), 1);
    EXPECT_TRUE(RevenueSdk::Get().config().isDebugModel);
}

// The conversion value is set once per install, and counted as set only when the service
// confirmed it.
TEST(RevenueStart, TheConversionValueIsUpdatedUntilTheServiceConfirmsIt) {
    // Outlives each run's host, so the flag survives from run to run as it would on one install.
    engine::MemoryStore store;
    // What one run leaves behind: the number of update requests it sent, the stored flag before
    // the answer, and the flag once the answer is in.
    struct Run {
        std::size_t updates;
        int flag_while_asking;
        int flag_after;
    };
    // Plays one run in which the service answers the update with the given code: 0 confirms, 3
    // stands for a failure. The flag is read after the first frame and again two frames later,
    // when the answer has arrived.
    const auto run = [&](int code) {
        ServicesHost app(ServicesHost::Immediate({{"revenue", {{"conversion_codes", {code}}}}}),
                         &store);
        app.Start();
        app.Step();
        const int asking = store.get_int("App_SolarHasUpdateConversionValue");
        app.Step(2);
        return Run{RevenueSdk::Get().conversion_updates().size(), asking,
                   store.get_int("App_SolarHasUpdateConversionValue")};
    };
    // The failing run has to come first: once a run has stored the flag as 1, later runs send no
    // update. The failed run leaves 0, so the next one asks again.
    const Run failed = run(3);
    EXPECT_EQ(failed.updates, 1u);
    EXPECT_EQ(failed.flag_after, 0) << "the update failed";
    const Run confirmed = run(0);
    EXPECT_EQ(confirmed.updates, 1u);
    EXPECT_EQ(confirmed.flag_while_asking, 0) << "not before the answer";
    EXPECT_EQ(confirmed.flag_after, 1);
    EXPECT_EQ(run(0).updates, 0u) << "done once per install";
}

TEST(Toasts, OnAnAndroidDeviceEachToastShowsItsOwnText) {
    ServicesHost app;
    engine::platform::DeviceInfo device;
    device.platform = "Android";
    // Set before Init(), which takes effect only on an Android device.
    engine::platform::set_device_info(device);
    NativeBridge& bridge = NativeBridge::Get();
    ToastMessage& toasts = ToastMessage::Instance();
    // Dropped, not queued: the list of shown toasts below starts with "first".
    toasts.showToastOnUiThread("before init");
    toasts.Init();
    ASSERT_TRUE(toasts.IsInited());
    // Both are posted before the user-interface thread runs either.
    bridge.hold_ui_thread(true);
    toasts.showToastOnUiThread("first");
    toasts.showToastOnUiThread("second");
    bridge.hold_ui_thread(false);
    // The posts run on another thread, so without this wait the list could be read too early.
    bridge.wait_ui_idle();
    // If the two posts shared one text field, "second" would appear twice.
    EXPECT_EQ(bridge.toasts_shown(), (std::vector<std::string>{"first", "second"}));
    // What the user-interface thread did reaches the game's log and screen on the main thread.
    auto recorder = std::make_shared<engine::platform::ToastRecorder>();
    engine::platform::set_toasts(recorder);
    EXPECT_FALSE(app.host().log().contains("first: Running on UI thread"));
    app.Step();
    EXPECT_TRUE(app.host().log().contains("first: Running on UI thread"));
    ASSERT_EQ(recorder->shown.size(), 2u);
    EXPECT_EQ(recorder->shown[1].text, "second");
}

TEST(Toasts, TheAdLayersMessagesBecomeDeviceToastsOnceTheAdsStart) {
    ServicesHost app(ServicesHost::Immediate());
    engine::platform::DeviceInfo device;
    device.platform = "Android";
    engine::platform::set_device_info(device);
    app.Start();
    // Ads::Instance() can still be null in the early frames, so it is tested before the call.
    ASSERT_TRUE(app.host().step_until([] {
        return Ads::Instance() != nullptr && Ads::Instance()->IsAdInited(Advertiser::TopOn);
    }));
    EXPECT_TRUE(ToastMessage::Instance().IsInited());
    // Switched on only after start-up, so the one line logged next is the only toast expected,
    // without the start-up messages.
    ThirdPartAsset::Instance()->ShowAndroidToast = true;
    Logger::Log("hello from the ads");
    NativeBridge::Get().wait_ui_idle();
    EXPECT_EQ(NativeBridge::Get().toasts_shown(), (std::vector<std::string>{"hello from the ads"}));
}

// The host's default device is not Android, so Init() leaves the toasts uninitialised and the
// later call posts nothing.
TEST(Toasts, ElsewhereNothingIsShown) {
    ServicesHost app;
    ToastMessage& toasts = ToastMessage::Instance();
    toasts.Init();
    toasts.showToastOnUiThread("hello");
    EXPECT_FALSE(toasts.IsInited());
    NativeBridge::Get().wait_ui_idle();
    EXPECT_TRUE(NativeBridge::Get().toasts_shown().empty());
}

TEST(OtherStarters, KeysComeFromTheSettingsAndTheTrackingStepIsDone) {
    ServicesHost app;
    app.Start();
    app.Step();
    auto tenjin = app.world().find_objects_of_type<TenjinScript>();
    ASSERT_EQ(tenjin.size(), 1u);
    EXPECT_TRUE(tenjin.front()->HasApiKey());
    EXPECT_EQ(tenjin.front()->ApiKey, AnalyticsSettings::Current().TenjinApiKey);
    // Off iOS the step counts as finished although nothing was examined, as the log line says.
    EXPECT_TRUE(IOSScript::IsIDFAFinished());
    EXPECT_TRUE(app.host().log().contains("not examined: the platform is not iOS"));
    EXPECT_NE(Analysis::Instance(), nullptr);
}

TEST(OtherStarters, TheLaunchSceneLoadedAgainAddsNoSecondService) {
    ServicesHost app(ServicesHost::Immediate());
    app.Start();
    app.Step(2);
    // An additive load keeps the objects already there, so a second set of starters arrives beside
    // the first.
    app.world().scenes().load_scene("Main", engine::LoadMode::Additive);
    app.Step(5);
    EXPECT_EQ(app.world().find_objects_of_type<SolarScript>().size(), 1u);
    EXPECT_EQ(app.world().find_objects_of_type<TenjinScript>().size(), 1u);
    EXPECT_EQ(app.world().find_objects_of_type<FirebaseWrapper>().size(), 1u);
    EXPECT_EQ(app.world().find_objects_of_type<Analysis>().size(), 1u);
    // Object counts alone would miss a duplicate that started its service before it was removed;
    // the call counts would then be 2.
    EXPECT_EQ(RevenueSdk::Get().init_calls(), 1);
    EXPECT_EQ(RemoteConfigSdk::Get().dependency_checks(), 1);
}

// Each case parses its own small text: an unknown row, an upper-case token, a number in place of a
// string and an unknown field are each refused. "AB12CD" differs from the accepted "ab12cd" only
// in case.
TEST(Settings, TokensMustNameARowAndHaveTheServicesForm) {
    const auto load = [](const std::string& text) {
        return engine::parse_asset<AnalyticsSettings>(text, "analytics.json");
    };
    EXPECT_NO_THROW(load(R"({"AttributionTokens": {"click_ice": "ab12cd", "open": ""}})"));
    EXPECT_THROW(load(R"({"AttributionTokens": {"click_fire": "ab12cd"}})"), engine::AssetError);
    EXPECT_THROW(load(R"({"AttributionTokens": {"click_ice": "AB12CD"}})"), engine::AssetError);
    EXPECT_THROW(load(R"({"AttributionTokens": {"click_ice": 5}})"), engine::AssetError);
    EXPECT_THROW(load(R"({"ApiKey": "x"})"), engine::AssetError);
}

TEST(Settings, TheShippedSettingsHaveATokenForEveryRow) {
    ServicesHost app;
    const AnalyticsSettings& settings = AnalyticsSettings::Current();
    for (const auto& row : AdjustTrack::RowNames()) {
        EXPECT_FALSE(AdjustTrack::TokenOf(row).empty()) << row;
    }
    // With a token found for each row, equal sizes also mean that no token is left over without a
    // row.
    EXPECT_EQ(settings.AttributionTokens.size(), AdjustTrack::RowNames().size());
    // The switches of the services the game starts are the ad layer's settings, read alike
    // before and after the Ads component exists.
    EXPECT_TRUE(ThirdPartAsset::Shared().EnableFirebase);
    EXPECT_FALSE(ThirdPartAsset::Shared().DebugSolar);
    // Compares addresses: both are one object, so a change made through RunSettings is seen
    // through Shared().
    EXPECT_EQ(&ThirdPartAsset::Shared(), &RunSettings(app));
}

}  // namespace
