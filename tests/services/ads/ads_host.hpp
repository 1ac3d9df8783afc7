#pragma once

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app_host.hpp"
#include "app/root/kelvadon.hpp"
#include "app/root/save_domain_asset.hpp"
#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "app/root/vessira.hpp"
#include "engine/platform/platform.hpp"
#include "engine/scene/world.hpp"
#include "sdk/ads/consent_sdk.hpp"
#include "sdk/ads/mediation_sdk.hpp"
#include "services/ads/ads.hpp"
#include "services/ads/ads_links.hpp"
#include "services/ads/third_part_asset.hpp"

// What an AdsHost starts with.
struct AdsHostOptions {
    // Units per placement; each gets the id AdsHost::Id(placement, index).
    std::map<AdPlacement, int> units = {{AdPlacement::Banner, 1},
                                        {AdPlacement::Inter_QLM, 2},
                                        {AdPlacement::Reward_QLM, 2},
                                        {AdPlacement::Coin, 1}};
    AdsStandInSettings stand_in = QuickStandIn();
    // Scripts of the stand-in by unit id, set before anything loads.
    std::map<std::string, AdScript> scripts;
    bool remote_ready = true;
    bool detail_log = true;
    // Run frames until the provider has started and every first load has answered.
    bool start = true;

    static AdsStandInSettings QuickStandIn() {
        AdsStandInSettings s;
        s.init_latency = 0.0;
        s.latency = 0.0;
        s.consent_latency = 0.0;
        return s;
    }
};

// The ad layer over its scripted stand-ins, in a world that holds the app root and the Ads
// component only, with built-in remote values and a recorded event log.
class AdsHost {
  public:
    struct Result {
        std::int64_t frame;
        bool shown;
        bool rewarded;
        Advertiser ad;
        bool operator==(const Result&) const = default;
    };

    explicit AdsHost(AdsHostOptions options = {}, engine::HostOptions host_options = {})
        : app(nullptr, host_options) {
        // A phone: the Android settings and the splash id are used.
        engine::platform::DeviceInfo device;
        device.platform = "Android";
        engine::platform::set_device_info(device);
        remote = std::make_shared<BuiltInAdsRemoteValues>();
        remote->is_ready = options.remote_ready;
        SetAdsRemoteValues(remote);
        events = std::make_shared<AdsEventLog>();
        SetAdsEvents(events);
        MediationSdk::Get().Configure(options.stand_in);
        ConsentSdk::Get().Configure(options.stand_in);
        for (const auto& [id, script] : options.scripts) {
            MediationSdk::Get().Script(id) = script;
        }

        engine::World& world = app.host->world();
        SGame::Assets assets;
        assets.SaveManager = app.resources.load<SaveManager>("app/save_app.json");
        assets.Kelvadon = Kelvadon::Load("app/kelvadon.json");
        assets.Vessira = Vessira::Load("app/vessira.json");
        world.create_object("SGame").add_component<SGame>(std::move(assets));

        asset = std::make_shared<ThirdPartAsset>();
        asset->ShowDetailAdLog = options.detail_log;
        asset->TrackMaxAdIAI = true;
        AdSdkConfig config;
        config.appid = "a0000000000000";
        config.appkey = std::string(32, '0');
        config.SplashId = Id(AdPlacement::Splash, 0);
        for (const auto& [placement, count] : options.units) {
            AdPlacementId entry{placement, {}};
            for (int i = 0; i < count; ++i) {
                entry.UnitIds.push_back(Id(placement, i));
            }
            config.Units.push_back(entry);
        }
        asset->TopOnAndroid = config;
        asset->TopOnIos = config;
        ads_object = &world.create_object("Ads");
        ads_object->add_component<Ads>(asset);
        if (options.start) {
            StepUntilStarted();
        }
    }

    // The id of a unit: "e", then 13 hexadecimal digits.
    static std::string Id(AdPlacement placement, int index) {
        return fmt::format("e{:013x}", static_cast<int>(placement) * 256 + index + 1);
    }

    engine::World& world() { return app.host->world(); }
    Ads& ads() { return *Ads::Instance(); }
    MediationSdk& sdk() { return MediationSdk::Get(); }
    std::int64_t frame() { return world().time().frame; }
    void Step(int frames = 1) { app.host->step(frames); }
    void StepSeconds(double seconds) { app.host->step_seconds(seconds); }

    // Until the provider has started, its first loads have answered and the app is open.
    void StepUntilStarted() {
        app.host->step_until(
            [] {
                return Ads::Instance() != nullptr &&
                       Ads::Instance()->IsAdInited(Advertiser::TopOn) && SGame::IsAppOpened();
            },
            2000);
        Step(3);
    }

    // A callback that records its calls into `out`, with the frame of each.
    AdCallback Into(std::vector<Result>& out) {
        return [this, &out](bool shown, bool rewarded, Advertiser ad) {
            out.push_back(Result{frame(), shown, rewarded, ad});
        };
    }

    AppHost app;
    std::shared_ptr<BuiltInAdsRemoteValues> remote;
    std::shared_ptr<AdsEventLog> events;
    std::shared_ptr<ThirdPartAsset> asset;
    engine::GameObject* ads_object = nullptr;
};
