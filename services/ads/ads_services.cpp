#include "services/ads/ads_services.hpp"

#include "engine/assets/resources.hpp"
#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/scene/world.hpp"
#include "sdk/ads/consent_sdk.hpp"
#include "sdk/ads/mediation_sdk.hpp"
#include "sdk/ads/stand_in_settings.hpp"
#include "services/ads/ads.hpp"
#include "services/ads/banner_ad.hpp"
#include "services/ads/splash_ad.hpp"
#include "services/ads/third_part_asset.hpp"
#include "services/ads/ui_banner.hpp"

namespace {

// Read once, in CreateAdsServices, so a text set after that has no effect on the scene.
engine::Static<std::string> g_option;

}  // namespace

void SetAdsOption(std::string text) {
    g_option = std::move(text);
}

void CreateAdsServices(engine::World& world, engine::Resources& resources) {
    // Taken as a copy, so the option changes this run's settings and not the loaded resource.
    AdsStandInSettings settings = *resources.load<AdsStandInSettings>("services/ads_stand_in.json");
    if (!g_option.get().empty()) {
        ParsedAdsOption parsed = ParseAdsOption(g_option.get(), settings);
        // An option with an error is logged and dropped as a whole; the file's settings then
        // stand.
        if (parsed.error.empty()) {
            settings = parsed.settings;
        } else {
            engine::log::error(parsed.error);
        }
    }
    // Both SDKs get their settings before the components that use them exist.
    MediationSdk::Get().Configure(settings);
    ConsentSdk::Get().Configure(settings);

    auto asset = resources.load<ThirdPartAsset>(ThirdPartAsset::kFile);
    world.create_object("Ads").add_component<Ads>(asset);
    world.create_object("SplashAd").add_component<SplashAd>();
    world.create_object("BannerAd").add_component<BannerAd>();
    CreateUIBanner(world);
}
