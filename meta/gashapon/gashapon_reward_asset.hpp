#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "puzzle/level/asset_ref.hpp"
#include "puzzle/level/basket_layout.hpp"
#include "puzzle/level/level_theme.hpp"

namespace engine {
class JsonReader;
class ValidationContext;
}  // namespace engine

// One trophy of the capsule machine: an item kind's model, its pose when it comes out of the
// capsule and its pose in a locker slot. The kind's GroceryShopID is the trophy's id among
// the owned trophies.
struct GashaponTrophyRewardData {
    AssetRef<BasketObjectData> BasketObject;
    glm::vec3 RewardStatePos{0.0f};
    glm::vec3 RewardStateRot{0.0f};
    float RewardStateScale = 1.0f;
    glm::vec3 LockerTrophyPos{0.0f};
    glm::vec3 LockerTrophyRot{0.0f};
    float LockerTrophyScale = 1.0f;

    int Id() const { return BasketObject->GroceryShopID; }

    void read(engine::JsonReader& reader);
};

// The trophies of one level theme; a trophy's position in the list is its slot on the
// theme's locker shelf.
struct GashaponTrophyRewardTheme {
    AssetRef<::LevelTheme> LevelTheme;
    std::vector<GashaponTrophyRewardData> TrophyRewards;

    void read(engine::JsonReader& reader);
};

// The capsule machine's trophies, theme by theme in display order, and its draw. Owned
// trophies are the fridge mode's "OwnedTrophyList".
class GashaponRewardAsset {
  public:
    std::vector<GashaponTrophyRewardTheme> GashaponRewardThemes;
    // A fixed draw for testing: trophy DebugRewardIdx of theme DebugThemeIdx.
    bool Debug = false;
    int DebugThemeIdx = 0;
    int DebugRewardIdx = 0;
    // The slots of each part of the trophy lockers; the locker scene makes this many.
    int LockerSlotCount = 8;

    // Nothing to start.
    void Init() {}

    // Every trophy, theme by theme.
    std::vector<const GashaponTrophyRewardData*> GetTrophyRewards() const;
    // The trophies still to be won: those whose id is not owned.
    std::vector<const GashaponTrophyRewardData*> GetUnlockedTrophyRewards() const;
    // The owned trophies of a theme, in list order (a trophy owned twice appears once).
    std::vector<const GashaponTrophyRewardData*> GetTrophyRewardsList(int themeIdx) const;
    // One trophy still to be won, uniformly; one of all when every trophy is owned. Records
    // nothing: the claim does.
    const GashaponTrophyRewardData& GetTrophyReward() const;
    // Appends the trophy's id to the owned trophies, also when it is there already.
    void Unlock(const GashaponTrophyRewardData& data) const;

    // The string-table key of the theme's shown name; none for an index out of range.
    std::optional<std::string> GetThemeName(int idx) const;
    // The next and previous themes, cyclic; 0 for an index out of range.
    int GetNextThemeIndex(int idx) const;
    int GetPrevThemeIndex(int idx) const;
    // The first theme holding a trophy with the same id; 0 when none does.
    int GetThemeIndex(const GashaponTrophyRewardData& data) const;
    // The position of this trophy in the theme's list; -1 when it is not there.
    int GetRewardIndex(const GashaponTrophyRewardData& data, int themeIdx) const;

    void read(engine::JsonReader& reader);
    // The draw needs a trophy, the debug draw a trophy at its indices, and every trophy a
    // locker slot where a claim shows it: its position in the theme the lockers turn to for
    // it, below LockerSlotCount.
    void validate(engine::ValidationContext& context) const;

  private:
    bool IsThemeIndex(int idx) const {
        return idx >= 0 && idx < static_cast<int>(GashaponRewardThemes.size());
    }
};
