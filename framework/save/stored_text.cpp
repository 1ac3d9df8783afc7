/*
 * Turns stored text into pieces and numbers, reporting bad input through empty optionals instead
 * of exceptions. Trim and Split return views into the caller's text, so that text must outlive the
 * results. Both integer parsers go through ParseInteger, which trims first and then insists that
 * the whole remainder is a number.
 */
#include "framework/save/stored_text.hpp"

#include <charconv>

namespace stored_text {
namespace {

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    text = Trim(text);
    // std::from_chars accepts a minus sign but no plus sign, so a plus is taken off here.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // "+-5" is not a number: after a plus sign only digits may follow.
        if (text.empty() || text.front() == '-') {
            return std::nullopt;
        }
    }
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    // "12x" stops before the end and a value too large for T sets ec; both give no result.
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

bool IsBlankChar(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsBlank(std::string_view text) {
    for (const char c : text) {
        if (!IsBlankChar(c)) {
            return false;
        }
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlankChar(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlankChar(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        // The rest after the last separator is a piece even when empty, so empty text yields one
        // empty piece.
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    return ParseInteger<std::int32_t>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseInteger<std::int64_t>(text);
}

}  // namespace stored_text
