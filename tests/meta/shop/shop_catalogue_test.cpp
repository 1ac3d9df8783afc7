// The shipped skin catalogue, as the app loads it at start.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/app_host.hpp"
#include "app/config/game_config.hpp"
#include "app/root/kelvadon.hpp"
#include "engine/store/memory_store.hpp"
#include "meta/shop/shop_item_kinds.hpp"
#include "meta/shop/shop_manager.hpp"

namespace {

// Turns file names into asset paths of the form the bundles use, such as
// fridge/themes/classic.json. A set is used because a directory is listed in no fixed order.
std::set<std::string> ShippedThemes() {
    std::set<std::string> themes;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(KELVADON_CONTENT_DIR) +
                                                                 "/fridge/themes")) {
        themes.insert("fridge/themes/" + entry.path().filename().string());
    }
    return themes;
}

// The colours a skin shows, so that two skins of a kind can be told apart on screen.
std::tuple<float, float, float, float> Look(const ShopItem& item) {
    const glm::vec4* color = nullptr;
    if (const auto* fridge = dynamic_cast<const FridgeSkinShopItem*>(&item)) {
        color = &fridge->Part1.Color;
    } else if (const auto* drawer = dynamic_cast<const FridgeBoxShopItem*>(&item)) {
        color = &drawer->Material.Color;
    } else if (const auto* single = dynamic_cast<const TemplateShopItem*>(&item)) {
        color = &single->Template.Color;
    }
    // An item of no known class yields all zeros, so two such items of one kind count as looking
    // alike.
    return color ? std::tuple{color->r, color->g, color->b, color->a}
                 : std::tuple{0.f, 0.f, 0.f, 0.f};
}

TEST(ShopCatalogue, TheAppStartsTheShippedCatalogueWithABundlePerTheme) {
    AppHost app;
    app.Start();
    app.host->step(2);
    ShopManager* shop = ShopManager::Instance();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop, &Kelvadon::ShopManager());

    std::set<std::string> bundleThemes;
    for (const ShopBundle& bundle : shop->ShopBundles) {
        // insert reports false for a theme already seen, which catches two bundles for one theme.
        EXPECT_TRUE(bundleThemes.insert(bundle.Theme).second) << bundle.Theme;
        EXPECT_FALSE(bundle.Items.empty()) << bundle.Theme;
    }
    // Equality works both ways: a theme file without a bundle fails, and so does a bundle whose
    // theme has no file.
    EXPECT_EQ(bundleThemes, ShippedThemes());

    std::map<ShopItemType, std::set<std::tuple<float, float, float, float>>> looks;
    for (const ShopBundle& bundle : shop->ShopBundles) {
        for (const auto& item : bundle.Items) {
            EXPECT_GT(item->ID, 0);
            // Looks are gathered per kind across all bundles, so items of different kinds may
            // share a colour, but two of one kind may not, even under different themes.
            EXPECT_TRUE(looks[item->Type].insert(Look(*item)).second)
                << item->ID << " looks like another item of its kind";
            switch (item->Type) {
                case ShopItemType::FridgeSkin:
                    EXPECT_NE(dynamic_cast<const FridgeSkinShopItem*>(item.get()), nullptr);
                    break;
                case ShopItemType::FridgeBox:
                    EXPECT_NE(dynamic_cast<const FridgeBoxShopItem*>(item.get()), nullptr);
                    break;
                default: {
                    const auto* single = dynamic_cast<const TemplateShopItem*>(item.get());
                    // Stops the test here because the next line reads through the pointer.
                    ASSERT_NE(single, nullptr) << item->ID;
                    EXPECT_EQ(single->Template.Type, item->Type) << item->ID;
                }
            }
        }
    }
    EXPECT_EQ(looks.size(), 4u) << "every kind has items";

    // The clip rewards offer the default theme's skins: a first pop-up has twelve to offer and
    // the skin they complete first is one of them, still locked.
    const std::string defaultTheme = Kelvadon::GameConfig().DefaultTheme;
    EXPECT_GE(shop->GetLockedItems(std::string_view(defaultTheme)).size(), 12u);
    ASSERT_NE(shop->FixedGiveSkin, nullptr);
    EXPECT_FALSE(shop->IsUnlocked(shop->FixedGiveSkin->ID));
    EXPECT_EQ(shop->ShopBundles.front().Theme, defaultTheme);
}

TEST(ShopCatalogue, ClipsAndSelectionsOutliveARestartOfTheApp) {
    // Declared before both apps so that it outlives them; it is all that passes from the first run
    // to the second.
    engine::MemoryStore store;
    int fixed = 0;
    {
        // The inner block ends the first app before the second starts, since both are reached
        // through the same Kelvadon accessors.
        AppHost app(&store);
        app.Start();
        app.host->step(2);
        ShopManager& shop = Kelvadon::ShopManager();
        // The id is copied out because the shop and its items belong to the first run, and only a
        // number can be used after it.
        fixed = shop.FixedGiveSkin->ID;
        // A full set of clips is what unlocks the skin, so the second run must find it unlocked
        // from the saved count.
        shop.AddClipCount(fixed, shop.FixedGiveSkin->MaxClipCount);
        shop.SetCurrentSkinId(shop.FixedGiveSkin->Type, fixed);
        shop.HasNewSkinUnlocked.SetValue(true);
    }
    AppHost app(&store);
    app.Start();
    app.host->step(2);
    ShopManager& shop = Kelvadon::ShopManager();
    EXPECT_TRUE(shop.IsUnlocked(fixed));
    EXPECT_EQ(shop.GetCurrentSkinId(shop.FixedGiveSkin->Type), fixed);
    EXPECT_TRUE(shop.HasNewSkinUnlocked.Value());
    // The flag is stored as the integer 1, and the default of 0 keeps a missing key from passing.
    EXPECT_EQ(store.get_int("Kelvadon_HasNewSkinUnlocked", 0), 1);
}

}  // namespace
