/*
 * Reads the trophy rewards, grouped by level theme, from JSON, checks them, picks the trophy a
 * draw gives and answers the lockers' lookups. The asset holds only the catalogue; which trophies
 * the player has is kept in Kelvadon::OwnedTrophyList, which the draw reads and Unlock adds to.
 * Trophies are handed out as pointers and references into GashaponRewardThemes, so they hold only
 * while those lists are unchanged.
 */
#include "meta/gashapon/gashapon_reward_asset.hpp"

#include "app/root/kelvadon.hpp"
#include "engine/assets/json_reader.hpp"
#include "framework/random/random_tools.hpp"

void GashaponTrophyRewardData::read(engine::JsonReader& reader) {
    ReadAssetRef(reader, "BasketObject", BasketObject, true);
    reader.field("RewardStatePos", RewardStatePos);
    reader.field("RewardStateRot", RewardStateRot);
    reader.field("RewardStateScale", RewardStateScale);
    reader.field("LockerTrophyPos", LockerTrophyPos);
    reader.field("LockerTrophyRot", LockerTrophyRot);
    reader.field("LockerTrophyScale", LockerTrophyScale);
}

void GashaponTrophyRewardTheme::read(engine::JsonReader& reader) {
    ReadAssetRef(reader, "LevelTheme", LevelTheme, true);
    reader.field("TrophyRewards", TrophyRewards);
}

void GashaponRewardAsset::read(engine::JsonReader& reader) {
    reader.field("GashaponRewardThemes", GashaponRewardThemes);
    reader.field("Debug", Debug);
    reader.field("DebugThemeIdx", DebugThemeIdx);
    reader.field("DebugRewardIdx", DebugRewardIdx);
    reader.field("LockerSlotCount", LockerSlotCount);
}

void GashaponRewardAsset::validate(engine::ValidationContext& context) const {
    context.check(!GetTrophyRewards().empty(), "GashaponRewardThemes", "needs at least one trophy");
    if (Debug) {
        context.check(IsThemeIndex(DebugThemeIdx), "DebugThemeIdx", "names no theme");
        const auto& trophies =
            GashaponRewardThemes[static_cast<std::size_t>(DebugThemeIdx)].TrophyRewards;
        context.check(DebugRewardIdx >= 0 && DebugRewardIdx < static_cast<int>(trophies.size()),
                      "DebugRewardIdx", "names no trophy of the debug theme");
    }
    for (std::size_t t = 0; t < GashaponRewardThemes.size(); ++t) {
        const auto& trophies = GashaponRewardThemes[t].TrophyRewards;
        for (std::size_t r = 0; r < trophies.size(); ++r) {
            const std::string field = "GashaponRewardThemes[" + std::to_string(t) +
                                      "].TrophyRewards[" + std::to_string(r) + "]";
            // The theme is found by id but the slot by address. If themes 0 and 2 both hold a
            // trophy with one id, the trophy in theme 2 is sent to theme 0, is not found there and
            // gets -1.
            const int slot = GetRewardIndex(trophies[r], GetThemeIndex(trophies[r]));
            context.check(slot >= 0, field,
                          "an earlier theme holds a trophy with this id, so the lockers would "
                          "turn there and find no slot for it");
            // With 6 slots the last index that passes is 5. A slot of -1 passes here and is
            // reported by the check above alone.
            context.check(
                slot < LockerSlotCount, field,
                "past the " + std::to_string(LockerSlotCount) + " slots of a locker part");
        }
    }
}

// Flattens the themes in their order, each theme's trophies in theirs.
std::vector<const GashaponTrophyRewardData*> GashaponRewardAsset::GetTrophyRewards() const {
    std::vector<const GashaponTrophyRewardData*> trophies;
    for (const GashaponTrophyRewardTheme& theme : GashaponRewardThemes) {
        for (const GashaponTrophyRewardData& trophy : theme.TrophyRewards) {
            trophies.push_back(&trophy);
        }
    }
    return trophies;
}

// Returns the trophies the player does not own yet, which are the ones still to be won.
std::vector<const GashaponTrophyRewardData*> GashaponRewardAsset::GetUnlockedTrophyRewards() const {
    std::vector<const GashaponTrophyRewardData*> toWin;
    for (const GashaponTrophyRewardData* trophy : GetTrophyRewards()) {
        if (!Kelvadon::OwnedTrophyList().Contains(trophy->Id())) {
            toWin.push_back(trophy);
        }
    }
    return toWin;
}

// Returns the theme's trophies that the player owns, in the theme's order; an index that names no
// theme gives an empty list.
std::vector<const GashaponTrophyRewardData*> GashaponRewardAsset::GetTrophyRewardsList(
    int themeIdx) const {
    std::vector<const GashaponTrophyRewardData*> owned;
    if (!IsThemeIndex(themeIdx)) {
        return owned;
    }
    for (const GashaponTrophyRewardData& trophy :
         GashaponRewardThemes[static_cast<std::size_t>(themeIdx)].TrophyRewards) {
        if (Kelvadon::OwnedTrophyList().Contains(trophy.Id())) {
            owned.push_back(&trophy);
        }
    }
    return owned;
}

// Debug always gives the one trophy its two indices name. Otherwise the draw is among the trophies
// not owned yet, and once all are owned it is among all of them, so a repeat is possible only
// then. Nothing is marked as owned here; that takes a call to Unlock. Needs at least one trophy,
// which validate checks.
const GashaponTrophyRewardData& GashaponRewardAsset::GetTrophyReward() const {
    if (Debug) {
        return GashaponRewardThemes[static_cast<std::size_t>(DebugThemeIdx)]
            .TrophyRewards[static_cast<std::size_t>(DebugRewardIdx)];
    }
    const std::vector<const GashaponTrophyRewardData*> toWin = GetUnlockedTrophyRewards();
    if (!toWin.empty()) {
        // The list is local but its pointers lead into the asset, so the returned reference
        // outlives it.
        return *RandomTools::PickRandomOne(toWin);
    }
    return *RandomTools::PickRandomOne(GetTrophyRewards());
}

// Can be const because the change goes to the player's list, not to the asset.
void GashaponRewardAsset::Unlock(const GashaponTrophyRewardData& data) const {
    Kelvadon::OwnedTrophyList().Add(data.Id());
}

std::optional<std::string> GashaponRewardAsset::GetThemeName(int idx) const {
    if (!IsThemeIndex(idx)) {
        return std::nullopt;
    }
    return GashaponRewardThemes[static_cast<std::size_t>(idx)].LevelTheme->LocalizedThemeName;
}

// Wraps at the end: with 3 themes, 2 goes to 0. An index that names no theme starts over at 0.
int GashaponRewardAsset::GetNextThemeIndex(int idx) const {
    const int count = static_cast<int>(GashaponRewardThemes.size());
    return IsThemeIndex(idx) ? (idx + 1) % count : 0;
}

int GashaponRewardAsset::GetPrevThemeIndex(int idx) const {
    const int count = static_cast<int>(GashaponRewardThemes.size());
    // Adding count before taking one away keeps the left side of % from going negative: with 3
    // themes, 0 gives 2 % 3 = 2.
    return IsThemeIndex(idx) ? (idx + count - 1) % count : 0;
}

// Compares ids, so a copy of a trophy finds its theme too, and the first theme with the id wins.
// An unknown id also gives 0, which callers cannot tell from a match in the first theme.
int GashaponRewardAsset::GetThemeIndex(const GashaponTrophyRewardData& data) const {
    for (std::size_t t = 0; t < GashaponRewardThemes.size(); ++t) {
        for (const GashaponTrophyRewardData& trophy : GashaponRewardThemes[t].TrophyRewards) {
            if (trophy.Id() == data.Id()) {
                return static_cast<int>(t);
            }
        }
    }
    return 0;
}

int GashaponRewardAsset::GetRewardIndex(const GashaponTrophyRewardData& data, int themeIdx) const {
    if (!IsThemeIndex(themeIdx)) {
        return -1;
    }
    const auto& trophies = GashaponRewardThemes[static_cast<std::size_t>(themeIdx)].TrophyRewards;
    for (std::size_t r = 0; r < trophies.size(); ++r) {
        // Compares addresses, so `data` must be the asset's own element, not a copy. Two trophies
        // with the same id in one theme thus keep separate slots.
        if (&trophies[r] == &data) {
            return static_cast<int>(r);
        }
    }
    return -1;
}
