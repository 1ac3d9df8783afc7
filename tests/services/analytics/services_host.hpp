#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app_host.hpp"
#include "engine/scene/world.hpp"
#include "sdk/analytics/sdk_events.hpp"
#include "sdk/remote/remote_script.hpp"
#include "services/analytics/analytics_settings.hpp"

// The shipped game over a test host, with the remote service stand-ins scripted by `script`
// (laid over the shipped content) and every event they receive recorded.
class ServicesHost {
  public:
    explicit ServicesHost(const nlohmann::json& script = nlohmann::json::object(),
                          engine::KeyValueStore* store = nullptr, engine::HostOptions options = {})
        : app(store, options) {
        ConfigureRemote(script, "test script");
        events = SdkEventRecorder::Install();
    }

    // Every remote step answers in the next frame.
    static nlohmann::json Immediate(nlohmann::json extra = nlohmann::json::object()) {
        nlohmann::json script = {
            {"remote_config", {{"latency", 0}, {"fetch_latency", 0}, {"activate_latency", 0}}},
            {"game_analytics", {{"ready_after", 0}}},
            {"revenue", {{"latency", 0}}},
        };
        script.merge_patch(extra);
        return script;
    }

    void Start() { app.Start(); }
    engine::TestHost& host() { return *app.host; }
    engine::World& world() { return app.host->world(); }
    void Step(int frames = 1) { app.host->step(frames); }
    std::int64_t Frame() { return world().time().frame; }

    AppHost app;
    std::shared_ptr<SdkEventRecorder> events;
};
