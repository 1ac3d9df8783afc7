#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvadon {

// What the command line asked for.
struct Options {
    bool headless = false;
    std::string save_dir;  // empty: the user's data folder
    std::optional<std::int64_t> seed;
    int hz = 60;
    std::optional<double> seconds;
    std::optional<std::int64_t> frames;
    std::string input_file;
    bool autoplay = false;
    std::optional<int> levels;
    std::string mode;  // "fridge" or "water"; empty: the mode played last
    std::string remote_file;
    std::string ads;
    std::string events_file;
    bool dump_store = false;
    std::string screenshot_file;
    // The device's network as the game sees it: "wifi", "carrier" or "offline".
    std::string network = "wifi";
    std::string language = "en";
    bool check_content = false;
    // A reward scene ("CoinReward" or "SkinReward") to open over the first level once it stands
    // ready: no control of the game opens them.
    std::string open_scene;
    bool help = false;
    // The game's content folder: the shipped one (tests point it at broken copies).
    std::string content_dir = KELVADON_CONTENT_DIR;
};

struct ParseResult {
    Options options;
    std::string error;  // one line; empty when the command line is good
};

ParseResult parse_command_line(const std::vector<std::string>& args);

std::string usage();

// The save folder: the option's, else $XDG_DATA_HOME/kelvadon, else ~/.local/share/kelvadon.
std::string default_save_dir();

}  // namespace kelvadon
