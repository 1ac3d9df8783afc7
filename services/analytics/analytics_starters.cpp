/*
 * Starts the attribution service and prepares the other analytics objects of the launch scene.
 * SolarScript goes from awake through start and the InitCo routine to initSolarSDK, whose
 * callbacks report back later. TenjinScript only settles its key, and Analysis starts its listed
 * back-ends. These three claim a shared instance in awake, where a second copy destroys its object
 * and leaves.
 */
#include "services/analytics/analytics_starters.hpp"

#include <cctype>

#include "app/root/sgame.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"
#include "sdk/attribution/revenue_sdk.hpp"
#include "services/ads/third_part_asset.hpp"
#include "services/analytics/analytics_settings.hpp"

namespace {

// Empty text counts as blank. The cast is needed because isspace is undefined for negative char
// values.
bool IsBlank(const std::string& text) {
    for (char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

}  // namespace

// --- attribution and revenue --------------------------------------------------------------------

void SolarScript::awake() {
    if (Instance() != nullptr && Instance() != this) {
        world().destroy(game_object());
        return;
    }
    s_instance = engine::Ref<SolarScript>(this);
    world().dont_destroy_on_load(game_object());
}

void SolarScript::start() {
    // A copy that lost in awake must not start the service a second time.
    if (Instance() != this) {
        return;
    }
    // The saved flag is bound before the routine starts, because initSolarSDK decides by its value
    // whether to ask for the conversion update.
    SolarHasUpdateConversionValue.Init(SGame::SaveManager());
    engine::log::info("solar:start ");
    engine::start_routine(*this, InitCo());
}

engine::Routine SolarScript::InitCo() {
    if (ThirdPartAsset::Shared().DebugSolar) {
        co_await engine::wait_seconds(kDebugStartDelay);
    }
    initSolarSDK();
}

void SolarScript::initSolarSDK() {
    const ThirdPartAsset& settings = ThirdPartAsset::Shared();
    const std::string& key = settings.SolarUserKey();
    RevenueSdk& sdk = RevenueSdk::Get();
    // The same key goes to pre_init first and then to init; keep the two calls in this order.
    sdk.pre_init(key);
    RevenueSdkConfig config;
    config.isDebugModel = settings.SolarDebugModel;
    config.logEnabled = true;
    // Both callbacks lead to static methods and capture nothing, so they do not depend on this
    // component still existing.
    config.attributionCallback = [](int code, const nlohmann::json& attribution) {
        attributionCallback(code, attribution);
    };
    config.initCallback = [](int code) { onInitCallback(code); };
    sdk.init(key, std::move(config));
    // The key is a secret of the build: the log says only that the start was asked for.
    engine::log::info("solar: SDK start requested");
    if (!SolarHasUpdateConversionValue.Value()) {
        // The answer can come after this component is gone. The reference is checked at that time,
        // where a captured plain pointer could dangle.
        engine::Ref<SolarScript> self(this);
        sdk.update_postback_conversion_value(0, [self](int code, const std::string& result) {
            if (SolarScript* script = self.get()) {
                script->mySkanCallback(code, result);
            }
        });
        engine::log::info("solar: conversion value update requested");
    }
}

void SolarScript::onInitCallback(int code) {
    engine::log::info("solar:onInitCallback code=" + std::to_string(code));
}

void SolarScript::attributionCallback(int code, const nlohmann::json& attribution) {
    engine::log::info("solar:attributionCallback code=" + std::to_string(code));
    engine::log::info(attribution.dump());
}

void SolarScript::mySkanCallback(int code, const std::string& result) {
    engine::log::info("solar:mySkanCallback " + result);
    // Code 0 is the only answer that sets the flag; after any other, the next start asks again.
    if (code == 0) {
        SolarHasUpdateConversionValue.SetValue(true);
        engine::log::info("solar: conversion value updated");
    }
}

// --- second attribution service -----------------------------------------------------------------

void TenjinScript::awake() {
    if (Instance() != nullptr && Instance() != this) {
        world().destroy(game_object());
        return;
    }
    s_instance = engine::Ref<TenjinScript>(this);
    world().dont_destroy_on_load(game_object());
    // A key already set on the component wins over the one in the settings.
    if (ApiKey.empty()) {
        ApiKey = AnalyticsSettings::Current().TenjinApiKey;
    }
    // A key of nothing but white space leaves m_apiKey empty, so HasApiKey() answers false.
    if (!IsBlank(ApiKey)) {
        m_apiKey = ApiKey;
    }
}

// --- tracking consent ---------------------------------------------------------------------------

void IOSScript::start() {
    engine::log::info(
        "IOSScript: the app-tracking-transparency status is not examined: the platform is not "
        "iOS");
}

// --- further back-ends --------------------------------------------------------------------------

void Analysis::awake() {
    if (Instance() != nullptr && Instance() != this) {
        world().destroy(game_object());
        return;
    }
    world().dont_destroy_on_load(game_object());
    s_instance = engine::Ref<Analysis>(this);
    for (const auto& backend : list) {
        // Empty entries are skipped. Back-ends must be in the list before awake, as this is the
        // one pass that starts them.
        if (backend) {
            backend->Init();
        }
    }
}
