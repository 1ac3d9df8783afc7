/*
 * Assembles the fridge mode's context and connects it to its saved data. Load reads the asset
 * paths and replaces default objects made by the constructor; Init then publishes the context and
 * binds the values, so it must run after Load and before the static asset accessors are used.
 * Later, OnInterstitialClose uses one saved flag to report the first interstitial once.
 */
#include "app/root/kelvadon.hpp"

#include "app/config/game_config.hpp"
#include "app/root/save_domain_asset.hpp"
#include "engine/assets/json_reader.hpp"
#include "engine/assets/resources.hpp"
#include "meta/gashapon/gashapon_reward_asset.hpp"
#include "meta/grocery/grocery_shop_asset.hpp"
#include "meta/shop/shop_manager.hpp"
#include "services/analytics/ga_wrapper.hpp"

// Each asset starts as a default-constructed object, so a context whose optional paths are missing
// still has something for Init and the accessors to dereference.
Kelvadon::Kelvadon()
    : m_saveManager(std::make_shared<::SaveManager>("Kelvadon")),
      m_gameConfig(std::make_shared<::GameConfig>()),
      m_shopManager(std::make_shared<::ShopManager>()),
      m_groceryShop(std::make_shared<::GroceryShopAsset>()),
      m_gashaponReward(std::make_shared<::GashaponRewardAsset>()) {}

Kelvadon::~Kelvadon() {
    // Only the published context clears the pointer; another one going away must not unpublish it.
    if (s_instance.get() == this) {
        s_instance = nullptr;
    }
}

void Kelvadon::read(engine::JsonReader& reader) {
    reader.required("SaveManager", m_saveManagerPath);
    reader.required("GameConfig", m_gameConfigPath);
    reader.field("ShopManager", m_shopManagerPath);
    reader.field("GroceryShop", m_groceryShopPath);
    reader.field("GashaponReward", m_gashaponRewardPath);
}

std::shared_ptr<Kelvadon> Kelvadon::Load(const std::string& relativePath) {
    engine::Resources& resources = *engine::Resources::current();
    auto context = resources.load<Kelvadon>(relativePath);
    context->m_saveManager = LoadSaveDomain(resources, context->m_saveManagerPath);
    context->m_gameConfig = resources.load<::GameConfig>(context->m_gameConfigPath);
    if (!context->m_shopManagerPath.empty()) {
        context->m_shopManager = resources.load<::ShopManager>(context->m_shopManagerPath);
    }
    if (!context->m_groceryShopPath.empty()) {
        context->m_groceryShop = resources.load<::GroceryShopAsset>(context->m_groceryShopPath);
    }
    if (!context->m_gashaponRewardPath.empty()) {
        context->m_gashaponReward =
            resources.load<::GashaponRewardAsset>(context->m_gashaponRewardPath);
    }
    return context;
}

::GameConfig& Kelvadon::GameConfig() {
    // Requires a published context, as do the accessors that follow: the pointer is null before
    // Init.
    return *s_instance.get()->m_gameConfig;
}
::ShopManager& Kelvadon::ShopManager() {
    return *s_instance.get()->m_shopManager;
}
::GroceryShopAsset& Kelvadon::GroceryShop() {
    return *s_instance.get()->m_groceryShop;
}
::GashaponRewardAsset& Kelvadon::GashaponReward() {
    return *s_instance.get()->m_gashaponReward;
}
::SaveManager& Kelvadon::SaveManager() {
    return *s_instance.get()->m_saveManager;
}

void Kelvadon::Init() {
    // Published first so that code reached from the Init calls below can use the static accessors.
    // The saved values are bound last.
    s_instance = this;
    m_shopManager->Init();
    m_groceryShop->Init();
    m_gashaponReward->Init();
    InitVar();
}

void Kelvadon::InitVar() {
    ::SaveManager& domain = *m_saveManager;
    // The values are shared by all contexts, so this binds them to the domain of the context
    // initialised last. A new field in Values needs its own line here to be bound.
    Values& v = s_values.get();
    v.Keys.Init(domain);
    v.Coins.Init(domain);
    v.Tokens.Init(domain);
    v.Score.Init(domain);
    v.BestScore.Init(domain);
    v.LevelNum.Init(domain);
    v.UndoChanceCount.Init(domain);
    v.OwnedGroceryShops.Init(domain);
    v.HasShowGashapon.Init(domain);
    v.HasNewGashaponToken.Init(domain);
    v.OwnedTrophyList.Init(domain);
    v.LastBonusLevel.Init(domain);
    v.HasShowVessiraPop.Init(domain);
    v.LevelPlayNew.Init(domain);
    v.LevelFailNew.Init(domain);
    v.LevelFirstShowRevive.Init(domain);
    v.IsFirstInterstitial.Init(domain);
}

void Kelvadon::OnInterstitialClose(const std::string& scene) {
    if (!IsFirstInterstitial().Value()) {
        return;
    }
    // Cleared before reporting, so later closes return above. Closing in "Succ" sends the complete
    // event, any other scene name the box event.
    IsFirstInterstitial().SetValue(false);
    GAWrapper::ShowInter1st();
    if (scene == "Succ") {
        GAWrapper::ShowInter1stComplete();
    } else {
        GAWrapper::ShowInter1stBox();
    }
}
