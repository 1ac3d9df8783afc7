#include "engine/l10n/bidi.hpp"

#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(BidiTest, ReordersRightToLeftRuns) {
    struct Case {
        const char* logical;
        bool base_rtl;
        const char* visual;
    };
    const Case cases[] = {
        {"Level 3", false, "Level 3"},
        {"Level 3", true, "Level 3"},
        {"שלום", true, "םולש"},
        {"שלום", false, "םולש"},
        // Embedded runs: the Hebrew word turns, the Latin text around it keeps its order.
        {"abc אבג def", false, "abc גבא def"},
        {"אבג abc דהו", true, "והד abc גבא"},
        // Numbers run left to right inside right-to-left text.
        {"אבג 123", true, "123 גבא"},
        // Trailing punctuation goes with the paragraph direction.
        {"שלום!", true, "!םולש"},
        {"שלום!", false, "םולש!"},
        // Mirrored brackets.
        {"(אב)", true, "(בא)"},
        // An override turns the run it wraps; the marks themselves are not drawn.
        {"a \u202Eb c\u202C d", false, "a c b d"},
        {"\u200Fx", false, "x"},
        // Each line on its own.
        {"אב\nגד", true, "בא\nדג"},
        {"", true, ""},
        {"\n", true, "\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(visual_order(c.logical, c.base_rtl), c.visual) << c.logical;
    }
}

TEST(BidiTest, ArabicComesOutInJoinedPresentationForms) {
    // Logical "سلام" (seen, lam, alef, meem): drawn from the right, and the lam-alef pair
    // becomes one ligature.
    const std::string visual = visual_order("\u0633\u0644\u0627\u0645", true);
    EXPECT_EQ(visual,
              "\uFEE1\uFEFC\uFEB3");  // meem alone, lam-alef joined to the seen, seen initial
}

TEST(BidiTest, InvalidUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(visual_order("a\xFF"
                           "b",
                           false),
              "a\uFFFD"
              "b");
    EXPECT_EQ(visual_order("a\xC3", false), "a\uFFFD");    // cut off
    EXPECT_EQ(visual_order("\xC0\xAF", false), "\uFFFD");  // overlong '/'
    EXPECT_EQ(visual_order("\xED\xA0\x80"
                           "x",
                           false),
              "\uFFFD"
              "x");  // a surrogate
    EXPECT_EQ(visual_order("\xF0\x9F\x98\x80", false), "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace engine
