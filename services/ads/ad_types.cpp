/*
 * Maps the placement, advertiser and format enumerations to their names and, for the first two,
 * back again. Both directions read the same table, so a name and its value cannot drift apart;
 * format names come from a switch and have no way back. Lookups do not throw: an unknown value
 * gives "?" and an unknown name an empty optional.
 */
#include "services/ads/ad_types.hpp"

#include <array>
#include <utility>

namespace {

// A new placement needs a row here and a larger count. More rows than the count do not compile,
// while a count above the rows leaves entries of value 0 with an empty name.
constexpr std::array<std::pair<AdPlacement, std::string_view>, 11> kPlacements = {{
    {AdPlacement::Banner, "Banner"},
    {AdPlacement::Inter_QLM, "Inter_QLM"},
    {AdPlacement::Coin, "Coin"},
    {AdPlacement::Revive, "Revive"},
    {AdPlacement::Retry, "Retry"},
    {AdPlacement::SkipReward, "SkipReward"},
    {AdPlacement::CoinSkin, "CoinSkin"},
    {AdPlacement::Reward_QLM, "Reward_QLM"},
    {AdPlacement::Inter_VZ, "Inter_VZ"},
    {AdPlacement::Reward_VZ, "Reward_VZ"},
    {AdPlacement::Splash, "Splash"},
}};

constexpr std::array<std::pair<Advertiser, std::string_view>, 6> kAdvertisers = {{
    {Advertiser::None, "None"},
    {Advertiser::AdMob, "AdMob"},
    {Advertiser::EngineVendorAd, "EngineVendorAd"},
    {Advertiser::FBAd, "FBAd"},
    {Advertiser::TopOn, "TopOn"},
    {Advertiser::Max, "Max"},
}};

// The first match wins. The tables view string literals, so the returned view stays valid for the
// whole run.
template <class E, std::size_t N>
std::string_view NameOf(const std::array<std::pair<E, std::string_view>, N>& table, E value) {
    for (const auto& [v, name] : table) {
        if (v == value) {
            return name;
        }
    }
    return "?";
}

// The match is exact and case-sensitive: "Coin" gives Coin and not CoinSkin, and "coin" gives
// nothing.
template <class E, std::size_t N>
std::optional<E> ValueOf(const std::array<std::pair<E, std::string_view>, N>& table,
                         std::string_view name) {
    for (const auto& [v, n] : table) {
        if (n == name) {
            return v;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string_view AdPlacementName(AdPlacement placement) {
    return NameOf(kPlacements, placement);
}

std::optional<AdPlacement> AdPlacementFromName(std::string_view name) {
    return ValueOf(kPlacements, name);
}

std::string_view AdvertiserName(Advertiser advertiser) {
    return NameOf(kAdvertisers, advertiser);
}

std::optional<Advertiser> AdvertiserFromName(std::string_view name) {
    return ValueOf(kAdvertisers, name);
}

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::BigBanner:
            return "BigBanner";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::RewardedVideo:
            return "RewardedVideo";
        case AdFormat::RewardedInterstitial:
            return "RewardedInterstitial";
    }
    // Reached only by a number outside the enumeration, such as one made by a cast.
    return "?";
}

// Inter_QLM and Inter_VZ match, Splash does not. A placement missing from the table is named "?"
// and so counts as no interstitial.
bool AdPlacementExtensions::IsInterstitial(AdPlacement placement) {
    return AdPlacementName(placement).find("Inter_") != std::string_view::npos;
}
