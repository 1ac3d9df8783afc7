/*
 * Gives static access to one set of saved water mode values, whichever context is current. The
 * values live in static storage rather than in the context, and Init binds them to the save domain
 * of the object it is called on. A context is therefore loaded first, then initialised, and only
 * after that are the values used.
 */
#pragma once

#include <memory>
#include <string>

#include "app/root/game_asset.hpp"
#include "engine/core/statics.hpp"
#include "framework/save/attr_values.hpp"
#include "framework/save/list_attr_values.hpp"

namespace engine {
class JsonReader;
}

// The water mode's context: its persistent values, bound to the water mode's save domain.
class Vessira : public GameAsset {
  public:
    Vessira();
    ~Vessira() override;

    // Needs a current engine::Resources. The result does not become Instance() until its Init
    // runs.
    static std::shared_ptr<Vessira> Load(const std::string& relativePath);

    void Init();
    void InitVar();

    // Null until the first Init, and again once the current context is destroyed.
    static Vessira* Instance() { return s_instance.get(); }
    // Call only while a context is current, since it goes through Instance's pointer.
    static ::SaveManager& SaveManager();

    // These accessors return the shared value by reference, so a change made by one caller is seen
    // by the others.
    static IntAttrValue& Keys() { return s_values->Keys; }
    static IntAttrValue& Coins() { return s_values->Coins; }
    static IntAttrValue& LevelIdx() { return s_values->LevelIdx; }
    static IntAttrValue& LastRewardLevelCount() { return s_values->LastRewardLevelCount; }
    static IntAttrValue& CurrentBackgroundIdx() { return s_values->CurrentBackgroundIdx; }
    static IntAttrValue& CurrentBottleIdx() { return s_values->CurrentBottleIdx; }
    static IntAttrValue& BestScore() { return s_values->BestScore; }
    static IntListAttrValue& OwnedBackgrounds() { return s_values->OwnedBackgrounds; }
    static IntListAttrValue& OwnedBottles() { return s_values->OwnedBottles; }
    static IntListAttrValue& LevelsAddedBottle() { return s_values->LevelsAddedBottle; }
    // The level is exposed as a plain int, so changing it goes through SetLevelNum.
    static int LevelNum() { return s_values->LevelNum.Value(); }
    static void SetLevelNum(int level) { s_values->LevelNum.SetValue(level); }
    static IntAttrValue& LevelPlayNew() { return s_values->LevelPlayNew; }
    static IntAttrValue& LevelFailNew() { return s_values->LevelFailNew; }
    static IntAttrValue& LevelFirstShowRevive() { return s_values->LevelFirstShowRevive; }

    void read(engine::JsonReader& reader);

  private:
    // Each value has its storage name and its default. Renaming a string would cut it off from
    // what was stored under the old one.
    struct Values {
        IntAttrValue Keys{"Keys", 0};
        IntAttrValue Coins{"Coins", 0};
        IntAttrValue LevelIdx{"LevelIdx", 0};
        IntAttrValue LastRewardLevelCount{"LastRewardLevelCount", 0};
        IntAttrValue CurrentBackgroundIdx{"CurrentBackgroundIdx", 0};
        IntAttrValue CurrentBottleIdx{"CurrentBottleIdx", 0};
        IntAttrValue BestScore{"BestScore", 0};
        IntListAttrValue OwnedBackgrounds{"OwnedBackgrounds", ""};
        IntListAttrValue OwnedBottles{"OwnedBottles", ""};
        IntListAttrValue LevelsAddedBottle{"LevelsAddedBottle", ""};
        // The one int here that defaults to 1 instead of 0.
        IntAttrValue LevelNum{"LevelNum", 1};
        IntAttrValue LevelPlayNew{"LevelPlayNew", 0};
        IntAttrValue LevelFailNew{"LevelFailNew", 0};
        IntAttrValue LevelFirstShowRevive{"LevelFirstShowRevive", 0};
    };
    static inline engine::StaticObject<Values> s_values;
    // Does not own the context; the destructor resets it.
    static inline engine::Static<Vessira*> s_instance;

    std::string m_saveManagerPath;
    std::shared_ptr<::SaveManager> m_saveManager;
};
