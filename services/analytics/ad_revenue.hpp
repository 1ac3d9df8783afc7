#pragma once

#include <string>

#include "sdk/attribution/revenue_sdk.hpp"

// Where the revenue of shown ads goes.
class AdRevenue {
  public:
    // One impression-revenue record to the attribution-and-revenue service.
    static void Track(const RevenueImpressionRecord& record);
    // The impression's JSON handed to the app's own tracker ("TrackAdImpression").
    static void TrackByApp(const std::string& impressionJson);
};
