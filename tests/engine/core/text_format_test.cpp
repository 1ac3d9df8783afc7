/*
 * Checks the template formatter against tables of patterns and expected texts. Valid placeholders
 * are filled from string or number arguments, with optional width and number format, while a
 * placeholder that cannot be honoured stays in the output as written. A log recorder, attached
 * just for the last test, shows that a bad pattern used repeatedly warns a single time.
 */
#include "engine/core/text_format.hpp"

#include <climits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"

namespace engine {
namespace {

// The initializer_list does not own its strings: they live as long as the table the case is
// written in, so a case must not be copied out to outlive that table.
struct TextCase {
    const char* pattern;
    std::initializer_list<std::string> args;
    const char* expected;
};

TEST(TextFormatTest, FillsStringPlaceholders) {
    const TextCase cases[] = {
        {"Level {0}", {"3"}, "Level 3"},
        {"{1} of {0}", {"10", "2"}, "2 of 10"},
        {"{0}{0}{0}", {"ab"}, "ababab"},
        {"{{0}} is {0}", {"x"}, "{0} is x"},
        {"}}{{", {}, "}{"},
        {"no placeholders", {"unused"}, "no placeholders"},
        {"[{0,5}]", {"ab"}, "[   ab]"},
        {"[{0,-5}]", {"ab"}, "[ab   ]"},
        {"[{0,3}]", {"äöü"}, "[äöü]"},  // width counts characters, not bytes
        {"[{0,2}]", {"long"}, "[long]"},
        {"{0:F2}", {"text"}, "text"},  // formats apply to numbers only
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        // The pattern is printed on failure, since the loop gives no other hint of which row went
        // wrong.
        EXPECT_EQ(format_template(c.pattern, c.args), c.expected) << c.pattern;
    }
}

TEST(TextFormatTest, ConvertsAndFormatsNumbers) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    // Each actual text is computed while the table is built; the loop below only compares. Some
    // rows fix the rounding: 3.25 with F1 is an exact tie and goes to the even 3.2, then five
    // spaces pad it to width 8; -0.001 with F2 rounds to zero and loses its sign. The largest
    // unsigned 64-bit value comes out as the nearest double.
    const Case cases[] = {
        {format_template("{0} / {1}", 3, -42), "3 / -42"},
        {format_template("{0}", 0.1f), "0.1"},
        {format_template("{0}", 2.5), "2.5"},
        {format_template("{0}", 3.0f), "3"},
        {format_template("{0} {1} {2}", std::string("s"), "c", 'x'), "s c x"},
        {format_template("{0}", true), "true"},
        {format_template("{0:F2}", 3.14159), "3.14"},
        {format_template("{0:F}", 2), "2.00"},
        {format_template("{0:F0}", 2.5f), "2"},  // ties to even, as printf
        {format_template("{0:F2}", -0.001), "0.00"},
        {format_template("{0:N0}", 1234567), "1,234,567"},
        {format_template("{0:N2}", -1234.5), "-1,234.50"},
        {format_template("{0:D4}", 42), "0042"},
        {format_template("{0:D3}", -7), "-007"},
        {format_template("{0:D}", LLONG_MIN), "-9223372036854775808"},
        {format_template("{0:X}", 255), "FF"},
        {format_template("{0:x4}", 255), "00ff"},
        {format_template("{0:0.00}", 3.14159), "3.14"},
        {format_template("{0:0.00}", 3), "3.00"},
        {format_template("{0:0.##}", 2.5), "2.5"},
        {format_template("{0:0.##}", 2.0), "2"},
        {format_template("{0:000}", 7), "007"},
        {format_template("{0:#,##0.0}", 1234567.89), "1,234,567.9"},
        {format_template("{0:#.##}", 0.5), ".5"},
        {format_template("{0,8:F1}|", 3.25), "     3.2|"},
        {format_template("{0}", 18446744073709551615ull), "1.8446744073709552e+19"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(TextFormatTest, LeavesBadPlaceholdersAsWrittenAndWarnsOncePerPattern) {
    auto recorder = std::make_shared<log::Recorder>();
    log::add_sink(recorder);
    // Refusal is per placeholder, not per pattern: "{1} then {0}" with one argument keeps "{1}"
    // and still fills "{0}". An unclosed brace is plain text and scanning goes on after it, so
    // "{a{0}" gives "{a3". A width can be a proper number and still be refused, as 99999 is.
    const TextCase cases[] = {
        {"Level {1}", {"3"}, "Level {1}"},
        {"Level {x}", {"3"}, "Level {x}"},
        {"Level {", {"3"}, "Level {"},
        {"Level {0", {"3"}, "Level {0"},
        {"Level }", {"3"}, "Level }"},
        {"{a{0}", {"3"}, "{a3"},
        {"{}", {"3"}, "{}"},
        {"{-1}", {"3"}, "{-1}"},
        {"{0,x}", {"3"}, "{0,x}"},
        {"{0,99999}", {"3"}, "{0,99999}"},
        {"{1} then {0}", {"a"}, "{1} then a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_template(c.pattern, c.args), c.expected) << c.pattern;
    }
    EXPECT_EQ(format_template("{0:D2}", 1.5), "{0:D2}");  // D is for integers
    // A required digit may not follow an optional one, so this custom format is refused.
    EXPECT_EQ(format_template("{0:0.#0}", 1.5), "{0:0.#0}");
    EXPECT_EQ(format_template("{0:Q}", 1), "{0:Q}");

    // Drops the warnings of the cases above. The pattern below is not used earlier, so its single
    // warning must fall within these three calls.
    recorder->clear();
    for (int i = 0; i < 3; ++i) {
        format_template("Score {7}", {"1"});
    }
    EXPECT_EQ(recorder->count("Score {7}"), 1u);
    log::remove_sink(recorder);
}

}  // namespace
}  // namespace engine
