#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The two plain texts in which the skin shop keeps its state, outside any save domain.

// One item's clip state: "id-clips-rewardTime".
struct ClipRecord {
    int ID = 0;
    int ClipCount = 0;
    int RewardTime = 0;

    bool operator==(const ClipRecord&) const = default;
};

// One kind's selected item: "type-id". The type is kept as the number that was saved.
struct SkinSelection {
    int Type = 0;
    int ID = 0;

    bool operator==(const SkinSelection&) const = default;
};

// The records in the given order joined with "|", leaving out those whose clip count and
// reward time are both 0: "7-100-1|12-53-2".
std::string FormatClipData(std::span<const ClipRecord> records);
// Every piece between "|" that has exactly three whole numbers between "-"; any other piece
// (empty, short, long, not a number, out of range) is skipped and the rest still read.
std::vector<ClipRecord> ParseClipData(std::string_view text);

// The selections in the given order: "0-3|2-21".
std::string FormatCurrentSkins(std::span<const SkinSelection> selections);
// Every piece with exactly two whole numbers; others are skipped one by one.
std::vector<SkinSelection> ParseCurrentSkins(std::string_view text);
