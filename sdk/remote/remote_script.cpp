#include "sdk/remote/remote_script.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "engine/assets/json_reader.hpp"
#include "engine/assets/resources.hpp"
#include "engine/time/clock.hpp"

namespace {

constexpr const char* kShippedScript = "services/remote.json";

[[noreturn]] void Fail(const std::string& source, const std::string& field,
                       const std::string& message) {
    throw std::runtime_error(source + ": " + field + ": " + message);
}

void ExpectObject(const nlohmann::json& json, const std::string& source, const std::string& field) {
    if (!json.is_object()) {
        Fail(source, field.empty() ? "(top)" : field, "expected an object");
    }
}

void ExpectKnown(const nlohmann::json& json, const std::string& source, const std::string& field,
                 std::initializer_list<const char*> known) {
    for (const auto& [key, value] : json.items()) {
        bool found = false;
        for (const char* name : known) {
            found = found || key == name;
        }
        if (!found) {
            Fail(source, field.empty() ? key : field + "." + key, "unknown field");
        }
    }
}

double Seconds(const nlohmann::json& json, const std::string& source, const std::string& field) {
    if (!json.is_number() || !(json.get<double>() >= 0) ||
        json.get<double>() > engine::kMaxSettingSeconds) {
        Fail(source, field,
             fmt::format("expected seconds (a number from 0 to {:.0f})",
                         engine::kMaxSettingSeconds));
    }
    return json.get<double>();
}

int Integer(const nlohmann::json& json, const std::string& source, const std::string& field) {
    const bool fits = json.is_number_unsigned()  ? std::in_range<int>(json.get<std::uint64_t>())
                      : json.is_number_integer() ? std::in_range<int>(json.get<std::int64_t>())
                                                 : false;
    if (!fits) {
        Fail(source, field, "expected an integer of 32 bits");
    }
    return json.get<int>();
}

// Lays `values` over `out`, each value turned into its wire text.
void ReadValues(const nlohmann::json& values, bool booleans_as_digits, const std::string& source,
                const std::string& field, std::map<std::string, std::string>& out) {
    ExpectObject(values, source, field);
    for (const auto& [key, value] : values.items()) {
        if (value.is_null()) {
            out.erase(key);
        } else if (value.is_string()) {
            out[key] = value.get<std::string>();
        } else if (value.is_boolean()) {
            const bool b = value.get<bool>();
            out[key] = booleans_as_digits ? (b ? "1" : "0") : (b ? "true" : "false");
        } else if (value.is_number()) {
            out[key] = value.dump();
        } else {
            Fail(source, field + "." + key, "expected a text, number, boolean or null");
        }
    }
}

DependencyStatus ReadDependencies(const nlohmann::json& json, const std::string& source) {
    static const std::pair<const char*, DependencyStatus> kNames[] = {
        {"available", DependencyStatus::Available},
        {"unavailable_disabled", DependencyStatus::UnavailableDisabled},
        {"unavailable_invalid", DependencyStatus::UnavailableInvalid},
        {"unavailable_missing", DependencyStatus::UnavailableMissing},
        {"unavailable_permission", DependencyStatus::UnavailablePermission},
        {"unavailable_update_required", DependencyStatus::UnavailableUpdaterequired},
        {"unavailable_updating", DependencyStatus::UnavailableUpdating},
        {"unavailable_other", DependencyStatus::UnavailableOther},
    };
    if (json.is_string()) {
        for (const auto& [name, status] : kNames) {
            if (json.get<std::string>() == name) {
                return status;
            }
        }
    }
    Fail(source, "remote_config.dependencies", "expected \"available\" or \"unavailable_...\"");
}

FetchStep ReadFetchStep(const nlohmann::json& json, const std::string& source,
                        const std::string& field, double default_latency) {
    static const std::pair<const char*, FetchOutcome> kOutcomes[] = {
        {"success", FetchOutcome::Success},     {"error", FetchOutcome::Error},
        {"throttled", FetchOutcome::Throttled}, {"pending", FetchOutcome::Pending},
        {"canceled", FetchOutcome::Canceled},
    };
    FetchStep step;
    step.latency = default_latency;
    const nlohmann::json* result = &json;
    if (json.is_object()) {
        ExpectKnown(json, source, field, {"result", "latency"});
        if (!json.contains("result")) {
            Fail(source, field + ".result", "missing");
        }
        result = &json.at("result");
        if (json.contains("latency")) {
            step.latency = Seconds(json.at("latency"), source, field + ".latency");
        }
    }
    if (result->is_string()) {
        for (const auto& [name, outcome] : kOutcomes) {
            if (result->get<std::string>() == name) {
                step.outcome = outcome;
                return step;
            }
        }
    }
    Fail(source, field, "expected success, error, throttled, pending or canceled");
}

}  // namespace

RemoteScripts ReadRemoteScripts(const nlohmann::json& json, const std::string& source,
                                RemoteScripts base) {
    ExpectObject(json, source, "");
    ExpectKnown(json, source, "", {"values", "remote_config", "game_analytics", "revenue"});
    RemoteScripts out = std::move(base);
    if (json.contains("values")) {
        ReadValues(json.at("values"), false, source, "values", out.remote_config.values);
        ReadValues(json.at("values"), true, source, "values", out.game_analytics.values);
    }
    if (json.contains("remote_config")) {
        const nlohmann::json& rc = json.at("remote_config");
        const std::string at = "remote_config";
        ExpectObject(rc, source, at);
        ExpectKnown(rc, source, at,
                    {"values", "dependencies", "latency", "fetch", "fetch_latency",
                     "activate_latency", "throttle_seconds"});
        RemoteConfigScript& script = out.remote_config;
        if (rc.contains("values")) {
            ReadValues(rc.at("values"), false, source, at + ".values", script.values);
        }
        if (rc.contains("dependencies")) {
            script.dependencies = ReadDependencies(rc.at("dependencies"), source);
        }
        if (rc.contains("latency")) {
            script.latency = Seconds(rc.at("latency"), source, at + ".latency");
        }
        double fetch_latency = script.fetches.empty() ? 0.5 : script.fetches.back().latency;
        if (rc.contains("fetch_latency")) {
            fetch_latency = Seconds(rc.at("fetch_latency"), source, at + ".fetch_latency");
            for (auto& step : script.fetches) {
                step.latency = fetch_latency;
            }
        }
        if (rc.contains("fetch")) {
            const nlohmann::json& fetch = rc.at("fetch");
            if (!fetch.is_array() || fetch.empty()) {
                Fail(source, at + ".fetch", "expected a list of one or more attempts");
            }
            script.fetches.clear();
            for (std::size_t i = 0; i < fetch.size(); ++i) {
                script.fetches.push_back(ReadFetchStep(
                    fetch[i], source, at + ".fetch[" + std::to_string(i) + "]", fetch_latency));
            }
        }
        if (rc.contains("activate_latency")) {
            script.activate_latency =
                Seconds(rc.at("activate_latency"), source, at + ".activate_latency");
        }
        if (rc.contains("throttle_seconds")) {
            script.throttle_seconds =
                Seconds(rc.at("throttle_seconds"), source, at + ".throttle_seconds");
        }
    }
    if (json.contains("game_analytics")) {
        const nlohmann::json& ga = json.at("game_analytics");
        const std::string at = "game_analytics";
        ExpectObject(ga, source, at);
        ExpectKnown(ga, source, at, {"values", "ready_after"});
        if (ga.contains("values")) {
            ReadValues(ga.at("values"), true, source, at + ".values", out.game_analytics.values);
        }
        if (ga.contains("ready_after")) {
            const nlohmann::json& ready = ga.at("ready_after");
            if (ready.is_null()) {
                out.game_analytics.ready_after.reset();
            } else {
                out.game_analytics.ready_after = Seconds(ready, source, at + ".ready_after");
            }
        }
    }
    if (json.contains("revenue")) {
        const nlohmann::json& rv = json.at("revenue");
        const std::string at = "revenue";
        ExpectObject(rv, source, at);
        ExpectKnown(
            rv, source, at,
            {"latency", "init_code", "attribution_code", "attribution", "conversion_codes"});
        if (rv.contains("latency")) {
            out.revenue.latency = Seconds(rv.at("latency"), source, at + ".latency");
        }
        if (rv.contains("init_code")) {
            out.revenue.init_code = Integer(rv.at("init_code"), source, at + ".init_code");
        }
        if (rv.contains("attribution_code")) {
            out.revenue.attribution_code =
                Integer(rv.at("attribution_code"), source, at + ".attribution_code");
        }
        if (rv.contains("attribution")) {
            ExpectObject(rv.at("attribution"), source, at + ".attribution");
            out.revenue.attribution = rv.at("attribution");
        }
        if (rv.contains("conversion_codes")) {
            const nlohmann::json& codes = rv.at("conversion_codes");
            if (!codes.is_array() || codes.empty()) {
                Fail(source, at + ".conversion_codes", "expected a list of one or more codes");
            }
            out.revenue.conversion_codes.clear();
            for (std::size_t i = 0; i < codes.size(); ++i) {
                out.revenue.conversion_codes.push_back(
                    Integer(codes[i], source, at + ".conversion_codes[" + std::to_string(i) + "]"));
            }
        }
    }
    return out;
}

RemoteScripts ShippedRemoteScripts() {
    engine::Resources* resources = engine::Resources::current();
    if (resources == nullptr || !resources->exists(kShippedScript)) {
        return {};
    }
    return ReadRemoteScripts(resources->read_json(kShippedScript),
                             resources->display_name(kShippedScript));
}

void ConfigureRemote(const nlohmann::json& json, const std::string& source) {
    RemoteScripts scripts = ReadRemoteScripts(json, source, ShippedRemoteScripts());
    RemoteConfigSdk::Get().SetScript(std::move(scripts.remote_config));
    GameAnalyticsSdk::Get().SetScript(std::move(scripts.game_analytics));
    RevenueSdk::Get().SetScript(std::move(scripts.revenue));
}

std::string ConfigureRemoteFromFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        return "cannot read the remote values file " + path;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json json;
    try {
        json = engine::parse_json_text(text.str(), path);
    } catch (const engine::AssetError& e) {
        // A value the parser cannot keep names its field; a syntax error its line.
        return e.field().empty() ? path + ": not valid JSON (" + e.detail() + ")" : e.what();
    }
    try {
        ConfigureRemote(json, path);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}
