#pragma once

#include "sdk/attribution/revenue_sdk.hpp"

#include <functional>
#include <optional>
#include <string_view>

// Where an advertisement is shown from. A provider holds its units per placement.
enum class AdPlacement : int {
    Banner = 0,
    Inter_QLM = 1,
    Coin = 2,
    Revive = 3,
    Retry = 4,
    SkipReward = 5,
    CoinSkin = 6,
    Reward_QLM = 7,
    Inter_VZ = 8,
    Reward_VZ = 9,
    Splash = 10,
};

// The network that served an advertisement; None when none was shown.
enum class Advertiser : int {
    None = 0,
    AdMob = 1,
    EngineVendorAd = 2,
    FBAd = 3,
    TopOn = 4,
    Max = 5
};

enum class AdFormat : int {
    Banner = 0,
    BigBanner = 1,
    Interstitial = 2,
    RewardedVideo = 3,
    RewardedInterstitial = 4,
};

// The ad type of an impression-revenue record, by the revenue service's numbering.
using SolarAdType = RevenueAdType;

// The one result of an advertisement request: whether an ad was shown, whether the reward was
// granted, and who served it. Callers grant rewards themselves, only on isRewarded.
using AdCallback = std::function<void(bool isShowSucc, bool isRewarded, Advertiser ad)>;

// Enumeration names, as events and logs write them ("Inter_QLM", "TopOn").
std::string_view AdPlacementName(AdPlacement placement);
std::optional<AdPlacement> AdPlacementFromName(std::string_view name);
std::string_view AdvertiserName(Advertiser advertiser);
std::optional<Advertiser> AdvertiserFromName(std::string_view name);
std::string_view AdFormatName(AdFormat format);
inline std::string_view SolarAdTypeName(SolarAdType type) {
    return RevenueAdTypeName(type);
}

struct AdPlacementExtensions {
    // A placement is an interstitial placement when its name contains "Inter_", so a new
    // interstitial placement must carry it in its name.
    static bool IsInterstitial(AdPlacement placement);
};
