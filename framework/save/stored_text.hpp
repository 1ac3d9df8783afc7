#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading and writing the plain-text forms that persistent values keep in the store.
namespace stored_text {

// Space, tab, line feed, vertical tab, form feed and carriage return.
bool IsBlankChar(char c);
// True for the empty text and for text of blanks only.
bool IsBlank(std::string_view text);
// The text without blanks at either end.
std::string_view Trim(std::string_view text);

// Every piece between separators, empty pieces included: "a||b|" gives a, "", b, "".
std::vector<std::string_view> Split(std::string_view text, char separator);

// A whole number in plain decimal, with blanks around it and one leading sign allowed.
// Fails on anything else and on a value that does not fit the type.
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);

// The separators of the stored forms.
inline constexpr char kItemSeparator = '|';
inline constexpr char kKeyValueSeparator = ':';

// Parts of list items and dictionary entries by type: integers as plain decimal, texts as
// they are written and trimmed when read back.
inline std::optional<std::int32_t> ParsePart(std::string_view text, const std::int32_t*) {
    return ParseInt32(text);
}
inline std::optional<std::int64_t> ParsePart(std::string_view text, const std::int64_t*) {
    return ParseInt64(text);
}
inline std::optional<std::string> ParsePart(std::string_view text, const std::string*) {
    return std::string(Trim(text));
}
template <class T>
std::optional<T> ParsePart(std::string_view text) {
    return ParsePart(text, static_cast<const T*>(nullptr));
}

inline void AppendPart(std::string& out, std::int32_t value) {
    out += std::to_string(value);
}
inline void AppendPart(std::string& out, std::int64_t value) {
    out += std::to_string(value);
}
inline void AppendPart(std::string& out, const std::string& value) {
    out += value;
}

}  // namespace stored_text
