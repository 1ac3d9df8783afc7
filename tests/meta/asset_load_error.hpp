#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_error.hpp"
#include "engine/assets/json_reader.hpp"

// The field a load of `json` as a T is refused for; "<accepted>" when it loads.
template <class T>
std::string RefusedField(const nlohmann::json& json, engine::Resources* resources = nullptr) {
    T asset;
    try {
        engine::read_asset(json, asset, "asset.json", resources);
    } catch (const engine::AssetError& error) {
        return error.field();
    }
    return "<accepted>";
}
