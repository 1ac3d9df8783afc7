/*
 * Turns the command line into an options record, and picks the save folder for a run that names
 * none. The parser goes through the arguments once, left to right, and returns at the first
 * mistake with one line in the error, so the options beside an error are only partly filled. Rules
 * that join two options wait until the loop is done. Given twice, an option that takes a value
 * keeps the last one.
 */
#include "programs/kelvadon/options.hpp"

#include <charconv>
#include <cstdlib>

namespace kelvadon {
namespace {

// Succeeds only if the whole text is one number that fits T: "12x" stops before the x and fails,
// as do an empty text, a leading space or plus sign, and an overflow. The result does not depend
// on the locale.
template <class T>
bool parse_number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string usage() {
    return "usage: kelvadon [--headless] [--save-dir DIR] [--seed N] [--hz 60] [--seconds S | "
           "--frames N]\n"
           "                [--input FILE] [--autoplay [--levels N]] [--mode fridge|water]\n"
           "                [--remote FILE] [--ads fill=1,latency=0.5] [--events FILE]\n"
           "                [--dump-store] [--screenshot FILE.png] [--check-content]\n"
           "                [--open-scene CoinReward|SkinReward]\n"
           "                [--network wifi|carrier|offline] [--language en|ar]\n";
}

ParseResult parse_command_line(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument and moves the loop index past it, so it is not read again as an
        // option. An argument starting with "--" counts as a missing value, while a single dash
        // passes: "--seed -5" gives -5.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--dump-store") {
            o.dump_store = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--check-content") {
            o.check_content = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--save-dir" || arg == "--input" || arg == "--remote" || arg == "--ads" ||
                   arg == "--events" || arg == "--screenshot" || arg == "--mode" ||
                   arg == "--open-scene" || arg == "--network" || arg == "--language") {
            // An empty value is refused because an empty string in the options stands for an
            // option that was not given.
            if (!value(v) || v.empty()) {
                return fail(arg + " needs a value");
            }
            if (arg == "--save-dir")
                o.save_dir = v;
            if (arg == "--input")
                o.input_file = v;
            if (arg == "--remote")
                o.remote_file = v;
            if (arg == "--ads")
                o.ads = v;
            if (arg == "--events")
                o.events_file = v;
            if (arg == "--screenshot")
                o.screenshot_file = v;
            if (arg == "--open-scene") {
                if (v != "CoinReward" && v != "SkinReward") {
                    return fail("--open-scene must be CoinReward or SkinReward, not \"" + v + "\"");
                }
                o.open_scene = v;
            }
            // Not checked against a list here: the run compares it with the languages in the
            // string tables, which are not loaded yet.
            if (arg == "--language")
                o.language = v;
            if (arg == "--network") {
                if (v != "wifi" && v != "carrier" && v != "offline") {
                    return fail("--network must be wifi, carrier or offline, not \"" + v + "\"");
                }
                o.network = v;
            }
            if (arg == "--mode") {
                if (v != "fridge" && v != "water") {
                    return fail("--mode must be fridge or water, not \"" + v + "\"");
                }
                o.mode = v;
            }
        } else if (arg == "--seed") {
            std::int64_t seed = 0;
            if (!value(v) || !parse_number(v, seed)) {
                return fail("--seed needs an integer");
            }
            o.seed = seed;
        } else if (arg == "--hz") {
            int hz = 0;
            if (!value(v) || !parse_number(v, hz) || hz < 1 || hz > 1000) {
                return fail("--hz needs an integer from 1 to 1000");
            }
            o.hz = hz;
        } else if (arg == "--frames") {
            std::int64_t frames = 0;
            if (!value(v) || !parse_number(v, frames) || frames < 0) {
                return fail("--frames needs a whole number of frames, 0 or more");
            }
            o.frames = frames;
        } else if (arg == "--seconds") {
            double seconds = 0;
            // The parser accepts "nan" and "inf" for a double; the negated test refuses the first
            // and the upper limit the second.
            if (!value(v) || !parse_number(v, seconds) || !(seconds >= 0) || seconds > 1e7) {
                return fail("--seconds needs a number of seconds, 0 or more");
            }
            o.seconds = seconds;
        } else if (arg == "--levels") {
            int levels = 0;
            if (!value(v) || !parse_number(v, levels) || levels < 1) {
                return fail("--levels needs a whole number, 1 or more");
            }
            o.levels = levels;
        } else {
            return fail("unknown option \"" + arg + "\" (see --help)");
        }
    }
    // Both checks follow the loop so that the order of options does not matter: "--levels 3
    // --autoplay" is accepted. They ask whether a value was given, not what it is, so "--seconds 0
    // --frames 0" is still a conflict.
    if (o.seconds && o.frames) {
        return fail("--seconds and --frames cannot be used together");
    }
    if (o.levels && !o.autoplay) {
        return fail("--levels needs --autoplay");
    }
    return result;
}

// An environment variable that is set but empty is treated as unset, which avoids a path starting
// at the root. With neither variable, the folder is relative to the working directory.
std::string default_save_dir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/kelvadon";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/kelvadon";
    }
    return ".kelvadon";
}

}  // namespace kelvadon
