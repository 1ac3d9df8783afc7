/*
 * Passes revenue data on unchanged: records to the revenue SDK, JSON text to the native bridge.
 */
#include "services/analytics/ad_revenue.hpp"

#include "sdk/bridge/native_bridge.hpp"

void AdRevenue::Track(const RevenueImpressionRecord& record) {
    RevenueSdk::Get().track_ad_impression(record);
}

void AdRevenue::TrackByApp(const std::string& impressionJson) {
    NativeBridge::Get().track_ad_impression(impressionJson);
}
