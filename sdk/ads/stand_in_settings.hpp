#pragma once

#include <string>

namespace engine {
class JsonReader;
class ValidationContext;
}  // namespace engine

// How the ad-mediation and consent stand-ins behave when no script says otherwise. Shares
// ("fill", "show_fail" ...) are spread evenly over the attempts of each placement id: 0.5 fills
// the first, third, fifth ... load. Times are seconds of real time.
struct AdsStandInSettings {
    // Start of the mediation service.
    bool init_success = true;
    double init_latency = 0.2;
    bool in_eu = false;  // the user location the service reports

    // Loads of interstitials, rewarded videos and banners.
    double fill = 1.0;
    double latency = 0.5;
    double reload = 5.0;  // an automatic loader tries again this long after a failed load

    // Shows.
    double show_fail = 0.0;       // share of shows that fail before anything is seen
    double silence = 0.0;         // share of shows that are never reported
    double close = 1.0;           // from the show to the close
    double reward = 1.0;          // share of rewarded videos whose close grants the reward
    double banner_refresh = 0.0;  // banner auto-refresh period; 0: none

    // Splash ads.
    double splash_fill = 1.0;
    double splash_latency = 1.0;
    double splash_close = 3.0;

    // Impression data of every shown ad.
    int firm_id = 50;
    double price = 0.002;
    std::string currency = "USD";

    // The consent stand-in.
    bool consent_required = false;  // the consent form must be shown
    double consent_latency = 0.2;   // the information update
    double consent_form = 2.0;      // how long the user takes over the form
    bool consent_error = false;     // the information update fails

    void read(engine::JsonReader& reader);
    void validate(engine::ValidationContext& context) const;
};

// The text of the program's --ads option: comma-separated key=value pairs over the keys of
// AdsStandInSettings ("fill=1,latency=0.5"); yes/no keys take 0 or 1. Applied over `base`.
struct ParsedAdsOption {
    AdsStandInSettings settings;
    std::string error;  // one line; empty when the text is good
};
ParsedAdsOption ParseAdsOption(const std::string& text, AdsStandInSettings base = {});
