#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/json_reader.hpp"
#include "engine/host/test_host.hpp"
#include "framework/save/save_manager.hpp"
#include "meta/shop/shop_manager.hpp"

inline constexpr const char* kDefaultTheme = "fridge/themes/classic.json";
inline constexpr const char* kOtherTheme = "fridge/themes/market.json";

// A catalogue entry of a plain item.
inline nlohmann::json ShopItemJson(int id, const std::string& type = "FridgeSkin",
                                   int maxClipCount = 100) {
    return {{"Type", type}, {"ID", id}, {"MaxClipCount", maxClipCount}};
}

inline nlohmann::json BundleJson(const std::string& theme, std::vector<nlohmann::json> items) {
    return {{"Theme", theme}, {"Items", std::move(items)}};
}

// The shop model over a catalogue written in the test, in a fresh store; Restart builds a new
// model over the same store, as the next start of the app would.
class ShopTest : public ::testing::Test {
  protected:
    ShopManager& Load(nlohmann::json catalogue) {
        m_catalogue = std::move(catalogue);
        return Restart();
    }

    ShopManager& Restart() {
        m_shop = std::make_unique<ShopManager>();
        engine::read_asset(m_catalogue, *m_shop, "shop_manager.json");
        m_shop->Init(domain);
        return *m_shop;
    }

    std::string Stored(const std::string& key) { return host.store().get_string(key, "<none>"); }

    engine::TestHost host;
    SaveManager domain{"Kelvadon"};

  private:
    std::unique_ptr<ShopManager> m_shop;
    nlohmann::json m_catalogue;
};
