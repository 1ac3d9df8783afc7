/*
 * Turns clip records and skin selections into compact text and back. Both formats share one
 * parser, which is told how many numbers a piece must have and drops a malformed piece as a whole.
 */
#include "meta/shop/shop_saved_text.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include <fmt/format.h>

#include "framework/save/stored_text.hpp"

namespace {

// This is also the minus sign, so a negative number would be split apart instead of being read
// back.
constexpr char kPartSeparator = '-';

// The whole numbers of every well-formed piece of `text`: N parts each.
template <std::size_t N>
std::vector<std::array<int, N>> ParsePieces(std::string_view text) {
    std::vector<std::array<int, N>> pieces;
    for (const std::string_view piece : stored_text::Split(text, stored_text::kItemSeparator)) {
        if (piece.empty()) {
            continue;
        }
        const std::vector<std::string_view> parts = stored_text::Split(piece, kPartSeparator);
        // The count must match exactly: with N = 3, "3-4" is dropped rather than filled up with
        // zeros.
        if (parts.size() != N) {
            continue;
        }
        std::array<int, N> numbers{};
        bool ok = true;
        // Stops at the first part that is not a number. The 0 stored for it never gets out,
        // because the piece is not added: "7-100-1|9-x-2" yields only 7, 100, 1.
        for (std::size_t i = 0; i < N && ok; ++i) {
            const std::optional<std::int32_t> number = stored_text::ParseInt32(parts[i]);
            ok = number.has_value();
            numbers[i] = number.value_or(0);
        }
        if (ok) {
            pieces.push_back(numbers);
        }
    }
    return pieces;
}

}  // namespace

std::string FormatClipData(std::span<const ClipRecord> records) {
    std::string text;
    for (const ClipRecord& record : records) {
        if (record.ClipCount > 0 || record.RewardTime > 0) {
            text += fmt::format("|{}-{}-{}", record.ID, record.ClipCount, record.RewardTime);
        }
    }
    // Each piece was written with a leading bar, so the first is cut off. The empty case is
    // separate because substr(1) throws on an empty string.
    return text.empty() ? text : text.substr(1);
}

std::vector<ClipRecord> ParseClipData(std::string_view text) {
    std::vector<ClipRecord> records;
    for (const std::array<int, 3>& numbers : ParsePieces<3>(text)) {
        records.push_back({numbers[0], numbers[1], numbers[2]});
    }
    return records;
}

std::string FormatCurrentSkins(std::span<const SkinSelection> selections) {
    std::string text;
    for (const SkinSelection& selection : selections) {
        // Unlike the clip text, zeros are kept here: type 0 with id 0 is written as "0-0".
        text += fmt::format("|{}-{}", selection.Type, selection.ID);
    }
    return text.empty() ? text : text.substr(1);
}

std::vector<SkinSelection> ParseCurrentSkins(std::string_view text) {
    std::vector<SkinSelection> selections;
    for (const std::array<int, 2>& numbers : ParsePieces<2>(text)) {
        selections.push_back({numbers[0], numbers[1]});
    }
    return selections;
}
