#pragma once

#include <string>

namespace engine {
class World;
class Resources;
}  // namespace engine

// The program's --ads option for this run ("fill=1,latency=0.5"), laid over the stand-ins'
// content settings when the launch scene is built. Check it first with ParseAdsOption.
void SetAdsOption(std::string text);

// The ad layer of the launch scene: configures the mediation and consent stand-ins from
// services/ads_stand_in.json (and the --ads option) and makes the long-lived Ads, SplashAd and
// BannerAd objects with the settings of services/ads.json.
void CreateAdsServices(engine::World& world, engine::Resources& resources);
