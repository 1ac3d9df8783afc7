/*
 * Reads the ad settings from JSON, checks the form of their ids and keys, and hands out one shared
 * settings object that also steers the ad layer's log lines and toasts. Reading turns placement
 * and advertiser names into enum values and reports unknown ones through the reader; validation is
 * a separate pass over the finished values. Logger consults the shared object on each message, so
 * its output follows whichever settings are installed at that moment.
 */
#include "services/ads/third_part_asset.hpp"

#include <regex>

#include "engine/assets/json_reader.hpp"
#include "engine/assets/resources.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"

namespace {

// regex_match must cover the whole text, so the pattern needs no anchors: "b1234567890abc" (14
// characters) passes, while a longer text or an upper-case letter fails. The static regex is
// compiled once, on the first call.
bool IsPlacementIdForm(const std::string& text) {
    static const std::regex form("[a-z][0-9a-f]{13}");
    return std::regex_match(text, form);
}

bool IsAppKeyForm(const std::string& text) {
    static const std::regex form("[0-9a-f]{32}");
    return std::regex_match(text, form);
}

void ReadPlacementId(engine::JsonReader& reader, AdPlacementId& out) {
    std::string name;
    reader.required("Placement", name);
    const std::optional<AdPlacement> placement = AdPlacementFromName(name);
    if (!placement) {
        reader.fail("Placement", "unknown placement \"" + name + "\"");
    }
    // Dereferencing is valid only because the unknown-name branch above must not come back from
    // fail().
    out.Placement = *placement;
    reader.field("UnitIds", out.UnitIds);
}

}  // namespace

void AdSdkConfig::read(engine::JsonReader& reader) {
    reader.field("appid", appid);
    reader.field("appkey", appkey);
    reader.field("SplashId", SplashId);
    reader.field("SplashDefaultAdSourceConfig", SplashDefaultAdSourceConfig);
    reader.array("Units", Units, ReadPlacementId);
}

// An empty app id, app key or splash id passes, so a platform can be left unconfigured. Entries in
// UnitIds get no such exemption: an empty one is reported.
void AdSdkConfig::validate(engine::ValidationContext& context) const {
    // The forms are checked without quoting the values: keys are never written anywhere.
    context.check(appid.empty() || IsPlacementIdForm(appid), "appid",
                  "not a letter and 13 hexadecimal digits");
    context.check(appkey.empty() || IsAppKeyForm(appkey), "appkey",
                  "not 32 lower-case hexadecimal digits");
    context.check(SplashId.empty() || IsPlacementIdForm(SplashId), "SplashId",
                  "not a letter and 13 hexadecimal digits");
    for (std::size_t i = 0; i < Units.size(); ++i) {
        for (std::size_t j = 0; j < Units[i].UnitIds.size(); ++j) {
            // The path names the exact entry, so a bad second id in the first unit is reported at
            // "Units[0].UnitIds[1]", without its value.
            context.check(IsPlacementIdForm(Units[i].UnitIds[j]),
                          "Units[" + std::to_string(i) + "].UnitIds[" + std::to_string(j) + "]",
                          "not a letter and 13 hexadecimal digits");
        }
    }
}

const ThirdPartAsset& ThirdPartAsset::Shared() {
    // While no instance is set, each call tries the file again, so a call made before the
    // resources exist does not fix the result for later ones.
    if (Instance() == nullptr) {
        if (engine::Resources* resources = engine::Resources::current();
            resources != nullptr && resources->exists(kFile)) {
            SetInstance(resources->load<ThirdPartAsset>(kFile));
        }
    }
    // The defaults are returned but not installed: Instance() stays null, and code that tests it
    // still sees no settings.
    static const ThirdPartAsset defaults;
    return Instance() != nullptr ? *Instance() : defaults;
}

void ThirdPartAsset::read(engine::JsonReader& reader) {
    reader.field("ShowAndroidToast", ShowAndroidToast);
    reader.field("ShowDetailAdLog", ShowDetailAdLog);
    reader.field("DebugSolar", DebugSolar);
    reader.field("SolarDebugModel", SolarDebugModel);
    reader.field("AndroidSolarUserKey", AndroidSolarUserKey);
    reader.field("TrackMaxAdIAI", TrackMaxAdIAI);
    reader.field("TrackAdImpressionByPangle", TrackAdImpressionByPangle);
    reader.field("EnableAds", EnableAds);
    std::vector<std::string> disabled;
    reader.field("ProductDisabledAdvertisers", disabled);
    // Clearing first makes a repeated read replace the list instead of appending to it.
    ProductDisabledAdvertisers.clear();
    for (const std::string& name : disabled) {
        const std::optional<Advertiser> advertiser = AdvertiserFromName(name);
        if (!advertiser) {
            reader.fail("ProductDisabledAdvertisers", "unknown advertiser \"" + name + "\"");
        }
        ProductDisabledAdvertisers.push_back(*advertiser);
    }
    reader.field("SafeBannerAdRemoteControl", SafeBannerAdRemoteControl);
    reader.field("BannerStartLevel", BannerStartLevel);
    reader.field("DebugTopOnLog", DebugTopOnLog);
    reader.field("TopOnAndroid", TopOnAndroid);
    reader.field("TopOnIos", TopOnIos);
    reader.field("MaxAndroid", MaxAndroid);
    reader.field("MaxIos", MaxIos);
    reader.field("BannerHeight", BannerHeight);
    reader.field("BannerTopMargin", BannerTopMargin);
    reader.field("BannerBottomMargin", BannerBottomMargin);
    reader.field("EnableFirebase", EnableFirebase);
}

void ThirdPartAsset::validate(engine::ValidationContext& context) const {
    context.check(BannerStartLevel >= 0, "BannerStartLevel", "0 or more");
}

// --- Logger ----------------------------------------------------------------------------------

void Logger::SetToastSink(std::function<void(const std::string&)> sink,
                          std::function<void()> prepare) {
    s_toast = std::move(sink);
    s_prepareToast = std::move(prepare);
}

void Logger::PrepareToast() {
    if (s_prepareToast.get()) {
        s_prepareToast.get()();
    }
}

// Uses Instance() rather than Shared(), so logging does not trigger a load of the settings file;
// messages sent before settings are installed are dropped. The log and the toast have separate
// switches, and only the log line gets the "[ads]" prefix.
void Logger::Write(engine::log::Level level, std::string_view message) {
    const ThirdPartAsset* asset = ThirdPartAsset::Instance();
    if (asset == nullptr) {
        return;
    }
    if (asset->ShowDetailAdLog) {
        const std::string line = "[ads]" + std::string(message);
        engine::log::write(level, line);
    }
    if (asset->ShowAndroidToast) {
        const std::string text(message);
        if (s_toast.get()) {
            s_toast.get()(text);
        } else {
            engine::platform::toasts().show_toast(text, false);
        }
    }
}

void Logger::Log(std::string_view message) {
    Write(engine::log::Level::Info, message);
}

void Logger::LogWarning(std::string_view message) {
    Write(engine::log::Level::Warning, message);
}

void Logger::LogError(std::string_view message) {
    Write(engine::log::Level::Error, message);
}
