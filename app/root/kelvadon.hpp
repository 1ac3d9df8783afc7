/*
 * Gives the fridge mode one access point for its configuration and progress. Asset accessors go
 * through the context published by Init, while the value accessors reach a static set shared by
 * all contexts, which Init ties to a save domain. The order is therefore Load, Init, then use of
 * either group.
 */
#pragma once

#include <memory>
#include <string>

#include "app/root/game_asset.hpp"
#include "engine/core/statics.hpp"
#include "framework/save/attr_values.hpp"
#include "framework/save/list_attr_values.hpp"

// Declarations are enough here because the members are shared pointers; the source file includes
// the full types where it creates and calls them.
struct GameConfig;
class ShopManager;
class GroceryShopAsset;
class GashaponRewardAsset;

namespace engine {
class JsonReader;
}

// The fridge mode's context: its configuration assets and its persistent values, bound to the
// fridge mode's save domain.
class Kelvadon : public GameAsset {
  public:
    Kelvadon();
    ~Kelvadon() override;

    // Loads the context and the assets it references from the content folder.
    static std::shared_ptr<Kelvadon> Load(const std::string& relativePath);

    // Publishes the context, starts the shop models and binds the persistent values.
    void Init();
    // Runs as the last step of Init and binds to the domain held at that moment, so Load has to
    // swap in its save manager first.
    void InitVar();

    // "IsFirstInterstitial" is cleared by the first interstitial that closes, which reports the
    // first-interstitial events.
    void OnInterstitialClose(const std::string& scene);

    // Null until Init has run, and again once the published context is destroyed.
    static Kelvadon* Instance() { return s_instance.get(); }

    // The configuration assets, through Instance.
    static ::GameConfig& GameConfig();
    // The leading :: is needed because inside this class the plain name means the accessor
    // function.
    static ::ShopManager& ShopManager();
    static ::GroceryShopAsset& GroceryShop();
    static ::GashaponRewardAsset& GashaponReward();
    static ::SaveManager& SaveManager();

    // Persistent values.
    static IntAttrValue& Keys() { return s_values->Keys; }
    static IntAttrValue& Coins() { return s_values->Coins; }
    static IntAttrValue& Tokens() { return s_values->Tokens; }
    static IntAttrValue& Score() { return s_values->Score; }
    static IntAttrValue& BestScore() { return s_values->BestScore; }
    // Handed out as a plain number, so changes go through SetLevelNum. It is saved, unlike the
    // CurrentLevel inherited from GameAsset.
    static int LevelNum() { return s_values->LevelNum.Value(); }
    static void SetLevelNum(int level) { s_values->LevelNum.SetValue(level); }
    static IntAttrValue& UndoChanceCount() { return s_values->UndoChanceCount; }
    static IntListAttrValue& OwnedGroceryShops() { return s_values->OwnedGroceryShops; }
    static BoolAttrValue& HasShowGashapon() { return s_values->HasShowGashapon; }
    static BoolAttrValue& HasNewGashaponToken() { return s_values->HasNewGashaponToken; }
    static IntListAttrValue& OwnedTrophyList() { return s_values->OwnedTrophyList; }
    static IntAttrValue& LastBonusLevel() { return s_values->LastBonusLevel; }
    static BoolAttrValue& HasShowVessiraPop() { return s_values->HasShowVessiraPop; }
    static IntAttrValue& LevelPlayNew() { return s_values->LevelPlayNew; }
    static IntAttrValue& LevelFailNew() { return s_values->LevelFailNew; }
    static IntAttrValue& LevelFirstShowRevive() { return s_values->LevelFirstShowRevive; }
    static BoolAttrValue& IsFirstInterstitial() { return s_values->IsFirstInterstitial; }

    // Fills only the path strings; Load turns them into assets afterwards.
    void read(engine::JsonReader& reader);

  private:
    // Each entry pairs the key it is saved under with its default value. Changing a key would
    // leave existing saves unread under the old one.
    struct Values {
        IntAttrValue Keys{"Keys", 0};
        IntAttrValue Coins{"Coins", 0};
        IntAttrValue Tokens{"Tokens", 0};
        IntAttrValue Score{"Score", 0};
        IntAttrValue BestScore{"BestScore", 0};
        IntAttrValue LevelNum{"LevelNum", 1};
        IntAttrValue UndoChanceCount{"UndoChanceCount", 99};
        IntListAttrValue OwnedGroceryShops{"OwnedGroceryShops", ""};
        BoolAttrValue HasShowGashapon{"HasShowGashapon", false};
        BoolAttrValue HasNewGashaponToken{"HasNewGashaponToken", false};
        IntListAttrValue OwnedTrophyList{"OwnedTrophyList", ""};
        IntAttrValue LastBonusLevel{"LastBonusLevel", 0};
        BoolAttrValue HasShowVessiraPop{"HasShowVessiraPop", false};
        IntAttrValue LevelPlayNew{"LevelPlayNew", 0};
        IntAttrValue LevelFailNew{"LevelFailNew", 0};
        IntAttrValue LevelFirstShowRevive{"LevelFirstShowRevive", 0};
        BoolAttrValue IsFirstInterstitial{"IsFirstInterstitial", true};
    };
    static inline engine::StaticObject<Values> s_values;
    // Does not own the context: whoever holds the shared pointer from Load must keep it for as
    // long as the asset accessors are used.
    static inline engine::Static<Kelvadon*> s_instance;

    std::string m_saveManagerPath;
    std::string m_gameConfigPath;
    // The side-loop assets; a context without them keeps empty ones.
    std::string m_shopManagerPath;
    std::string m_groceryShopPath;
    std::string m_gashaponRewardPath;
    // Created by the constructor, then replaced by Load; the three side-loop assets are replaced
    // only where a path is given.
    std::shared_ptr<::SaveManager> m_saveManager;
    std::shared_ptr<::GameConfig> m_gameConfig;
    std::shared_ptr<::ShopManager> m_shopManager;
    std::shared_ptr<::GroceryShopAsset> m_groceryShop;
    std::shared_ptr<::GashaponRewardAsset> m_gashaponReward;
};
