/*
 * Joins the ad code to remote configuration and analytics without either side naming the other.
 * Settings are pulled through one adapter and events pushed through a second, while callbacks
 * carry toasts and remote updates.
 */
#include "services/services_links.hpp"

#include <memory>

#include "services/ads/ads.hpp"
#include "services/ads/ads_links.hpp"
#include "services/ads/third_part_asset.hpp"
#include "services/analytics/ad_revenue.hpp"
#include "services/analytics/ga_wrapper.hpp"
#include "services/analytics/toast_message.hpp"
#include "services/analytics/track.hpp"
#include "services/remote/remote_config.hpp"

namespace {

// Keeps no values: each call is forwarded, so the ads see newly activated settings at their next
// question, and asking also refreshes the cache entry of that setting.
class RemoteAdsValues final : public AdsRemoteValues {
  public:
    bool IsReady() override { return RemoteConfig::IsReady(); }
    bool IsGameAnalyticsReady() override { return GAWrapper::IsRemoteConfigsReady(); }
    bool ShowAd() override { return RemoteConfig::ShowAd(); }
    int InterstitialRuler() override { return RemoteConfig::InterstitialRuler(); }
    int InterstitialStartLevel() override { return RemoteConfig::InterstitialStartLevel(); }
    int InterstitialInterval() override { return RemoteConfig::InterstitialInterval(); }
    int InterstitialLevel() override { return RemoteConfig::InterstitialLevel(); }
    bool EnableSplash() override { return RemoteConfig::EnableSplash(); }
    bool IsMaxAd() override { return RemoteConfig::IsMaxAd(); }
    int EcpmFactorPercentage() override { return RemoteConfig::ecpm_factor_percentage(); }
};

// The funnel's texts and counters stay with AdsEventLog; only where they go changes.
class TrackedAdsEvents final : public AdsEventLog {
  public:
    // The two record types are separate, so the fields are copied one by one; a field added to
    // both must be added here too, or it will not reach AdRevenue.
    void ImpressionRevenue(const AdRevenueRecord& record) override {
        RevenueImpressionRecord out;
        out.ad_platform = record.ad_platform;
        out.mediation_platform = record.mediation_platform;
        out.ad_appid = record.ad_appid;
        out.ad_id = record.ad_id;
        out.ad_type = record.ad_type;
        out.ad_ecpm = record.ad_ecpm;
        out.currency_type = record.currency_type;
        out.is_rendered = record.is_rendered;
        AdRevenue::Track(out);
    }
    void ForwardImpression(const std::string& json) override { AdRevenue::TrackByApp(json); }

  protected:
    // The route chosen by the event log decides the Track call. There is no default case: a route
    // not listed sends nothing.
    void Send(AdsRoute route, const std::string& name) override {
        switch (route) {
            case AdsRoute::Design:
                Track::DesignEvent(name);
                break;
            case AdsRoute::Plain:
                Track::LogEvent(name);
                break;
            case AdsRoute::Revenue:
                Track::LogEventPlus(name);
                break;
        }
    }
};

}  // namespace

// Meant to run once, as each call connects a further handler to the remote updates.
void LinkAdsToAnalytics() {
    SetAdsRemoteValues(std::make_shared<RemoteAdsValues>());
    SetAdsEvents(std::make_shared<TrackedAdsEvents>());
    // The ad layer's diagnostic toasts go to the device's toasts, readied when the ads start.
    Logger::SetToastSink(
        [](const std::string& text) { ToastMessage::Instance().showToastOnUiThread(text); },
        [] { ToastMessage::Instance().Init(); });
    // New remote values may name another interstitial unit.
    GAWrapper::RemoteValuesUpdated().connect([] {
        // Looked up at each update instead of being captured, so an update that arrives while
        // there is no Ads instance is simply ignored.
        if (Ads* ads = Ads::Instance()) {
            ads->ResetInterstitialPlacementID(AdPlacement::Inter_QLM);
        }
    });
}
