/*
 * Builds a mailto link from percent-encoded parts, and reads the support address from a settings
 * file in the content, with default settings when there is no resource system or no such file.
 */
#include "ui/feedback_mail.hpp"

#include "engine/assets/json_reader.hpp"
#include "engine/assets/resources.hpp"

namespace {

constexpr const char* kSettingsFile = "app/feedback.json";

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string EncodeAddress(std::string_view address) {
    // Only the last "@" stays literal as the separator; an earlier one belongs to the part before
    // it and comes out as %40.
    const std::size_t at = address.rfind('@');
    if (at == std::string_view::npos) {
        return PercentEncode(address);
    }
    return PercentEncode(address.substr(0, at)) + "@" + PercentEncode(address.substr(at + 1));
}

}  // namespace

void FeedbackSettings::read(engine::JsonReader& reader) {
    reader.field("SupportAddress", SupportAddress);
}

FeedbackSettings FeedbackSettings::Current() {
    engine::Resources* resources = engine::Resources::current();
    if (resources == nullptr || !resources->exists(kSettingsFile)) {
        return {};
    }
    return *resources->load<FeedbackSettings>(kSettingsFile);
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char ch : text) {
        // A plain char above 127 may be negative, and shifting it would index before the start of
        // kHex; as an unsigned byte both halves stay in 0..15.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            encoded += ch;
        } else {
            encoded += '%';
            // The high half comes first: a space, 0x20, becomes %20, and the two UTF-8 bytes of
            // "é" become %C3%A9.
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

std::string FeedbackMailto(std::string_view address, std::string_view subject,
                           std::string_view body) {
    return "mailto:" + EncodeAddress(address) + "?subject=" + PercentEncode(subject) +
           "&body=" + PercentEncode(body);
}
