/*
 * Checks the command line parser on refused and accepted argument lists, and the choice of the
 * default save folder. The arguments are passed without the program name. An empty error in the
 * result means the line was accepted, so the options are only looked at after that check.
 */
#include <gtest/gtest.h>

#include "programs/kelvadon/options.hpp"

namespace kelvadon {
namespace {

// Only the start of the message is given, so the wording after it can change without touching the
// cases.
struct BadLine {
    std::vector<std::string> args;
    std::string error_start;
};

class BadCommandLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLines, AreRefusedWithOneLine) {
    const ParseResult result = parse_command_line(GetParam().args);
    EXPECT_TRUE(result.error.starts_with(GetParam().error_start)) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
}

// A value has to be present, well formed and in range: "nan" is refused although common number
// parsers read it, and an option name is not taken as the value of --save-dir. Some lines fail
// only in combination, such as --levels without --autoplay.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLines,
    ::testing::Values(BadLine{{"--frobnicate"}, "unknown option \"--frobnicate\""},
                      BadLine{{"--hz", "0"}, "--hz needs"},
                      BadLine{{"--hz", "sixty"}, "--hz needs"},
                      BadLine{{"--frames", "-1"}, "--frames needs"},
                      BadLine{{"--frames", "1.5"}, "--frames needs"},
                      BadLine{{"--seconds", "nan"}, "--seconds needs"},
                      BadLine{{"--seconds", "1", "--frames", "2"}, "--seconds and --frames"},
                      BadLine{{"--save-dir"}, "--save-dir needs a value"},
                      BadLine{{"--save-dir", "--headless"}, "--save-dir needs a value"},
                      BadLine{{"--mode", "space"}, "--mode must be fridge or water"},
                      BadLine{{"--levels", "3"}, "--levels needs --autoplay"},
                      BadLine{{"--seed", "x"}, "--seed needs"},
                      BadLine{{"--open-scene", "Game"}, "--open-scene must be CoinReward or"},
                      BadLine{{"--network", "5g"}, "--network must be wifi, carrier or offline"},
                      BadLine{{"--language"}, "--language needs a value"}));

TEST(CommandLine, ReadsEveryOption) {
    const ParseResult r = parse_command_line(
        {"--headless",   "--save-dir", "/tmp/k",     "--seed",    "-7",      "--hz",       "30",
         "--seconds",    "2.5",        "--autoplay", "--levels",  "3",       "--mode",     "water",
         "--dump-store", "--events",   "e.jsonl",    "--network", "offline", "--language", "ar"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.save_dir, "/tmp/k");
    // A leading dash does not by itself make an argument an option: "-7" is taken as the seed.
    EXPECT_EQ(r.options.seed, -7);
    EXPECT_EQ(r.options.hz, 30);
    // The dereference relies on --seconds having been given, since the value is optional.
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(r.options.levels, 3);
    EXPECT_EQ(r.options.mode, "water");
    EXPECT_TRUE(r.options.dump_store);
    EXPECT_EQ(r.options.events_file, "e.jsonl");
    EXPECT_EQ(r.options.network, "offline");
    EXPECT_EQ(r.options.language, "ar");
}

TEST(CommandLine, SaveFolderFollowsXdgDataHome) {
    setenv("XDG_DATA_HOME", "/data/here", 1);
    EXPECT_EQ(default_save_dir(), "/data/here/kelvadon");
    // The variable takes precedence over HOME, so it has to be removed before the fallback can be
    // seen.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(default_save_dir(), "/home/player/.local/share/kelvadon");
}

}  // namespace
}  // namespace kelvadon
