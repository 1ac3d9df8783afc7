#pragma once

#include <string>
#include <string_view>

namespace engine {
class JsonReader;
}

// Where the rating prompt's feedback goes (content/app/feedback.json). The address is a
// setting of the build, never part of the code.
struct FeedbackSettings {
    std::string SupportAddress = "support@kelvadon.example";

    void read(engine::JsonReader& reader);

    // The settings of the current content, else the defaults above.
    static FeedbackSettings Current();
};

// Percent-encodes every byte outside the unreserved characters (letters, digits, "-._~"),
// with upper-case hexadecimal digits: the data-string escaping of URIs.
std::string PercentEncode(std::string_view text);

// The "mailto:" link of a feedback e-mail. The address is encoded too, around its last "@",
// so that an address holding "?" or "&" cannot add fields of its own to the link.
std::string FeedbackMailto(std::string_view address, std::string_view subject,
                           std::string_view body);
