#include "programs/kelvadon/runner.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "engine/assets/resources.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/statics.hpp"
#include "engine/host/fixed_step.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/platform/platform.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/sqlite_store.hpp"
#include "frontend/png.hpp"
#include "frontend/window.hpp"
#include "programs/kelvadon/content_check.hpp"
#include "programs/kelvadon/fridge_mode.hpp"
#include "programs/kelvadon/input_replay.hpp"
#include "programs/kelvadon/level_goal.hpp"
#include "programs/kelvadon/scene_opener.hpp"
#include "programs/kelvadon/water_mode.hpp"
#include "scenes/game_scenes.hpp"
#include "sdk/ads/mediation_sdk.hpp"
#include "sdk/ads/stand_in_settings.hpp"
#include "sdk/analytics/sdk_events.hpp"
#include "sdk/remote/remote_script.hpp"
#include "services/ads/ads_services.hpp"

namespace kelvadon {
namespace {

constexpr const char* kStoreFile = "store.db";

// --mode makes that mode the one played last, as soon as the app root has bound the user
// record: the launch cover then opens it. Without --mode the stored choice stands.
class ModeChoice {
  public:
    explicit ModeChoice(const std::string& mode)
        : pending_(!mode.empty()), water_(mode == "water") {}

    // Call before each frame.
    void before_frame() {
        if (pending_ && SGame::Instance() != nullptr) {
            SGame::User().LastPlayedGameId.SetValue(water_ ? 1 : 0);
            pending_ = false;
        }
    }

  private:
    bool pending_;
    bool water_;
};

// --language takes effect once the launch scene has loaded the string tables.
class LanguageChoice {
  public:
    explicit LanguageChoice(std::string language) : language_(std::move(language)) {}

    // Call before each frame.
    void before_frame() {
        engine::Localization& strings = engine::Localization::shared();
        if (!language_.empty() && strings.has_language(language_)) {
            strings.set_language(language_);
            language_.clear();
        }
    }

  private:
    std::string language_;
};

// Empty when the shipped string tables have `language`, else the line that says why not.
std::string check_language(const engine::Resources& resources, const std::string& language) {
    engine::Localization tables;
    try {
        tables.load(resources.read_json("l10n/strings.json"));
    } catch (const engine::AssetError& error) {
        return error.what();
    }
    if (tables.has_language(language)) {
        return {};
    }
    std::string known;
    for (const std::string& code : tables.languages()) {
        known += (known.empty() ? "" : ", ") + code;
    }
    return fmt::format("--language: no strings for \"{}\" (there are {})", language, known);
}

engine::platform::NetworkReachability network_of(const std::string& network) {
    using engine::platform::NetworkReachability;
    if (network == "offline") {
        return NetworkReachability::NotReachable;
    }
    return network == "carrier" ? NetworkReachability::ViaCarrier
                                : NetworkReachability::ViaLocalArea;
}

engine::Micros wall_clock_now() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// Why a run must end early, with its exit status: content that did not load and an output
// that took no more are errors like a bad file on the command line (2); a built-in player
// short of its levels is a failed run (1).
struct Stop {
    int status = 0;
    std::string message;
};

// `goal`: the level goal of the built-in player of the run, if one plays.
std::optional<Stop> stop_now(const LevelGoal* goal) {
    if (const std::string& error = engine::World::content_error(); !error.empty()) {
        return Stop{2, error};
    }
    if (std::string error = EventsFileError(); !error.empty()) {
        return Stop{2, std::move(error)};
    }
    if (goal != nullptr && goal->Failed()) {
        return Stop{1, goal->Failure()};
    }
    return std::nullopt;
}

bool run_is_over(const LevelGoal* goal) {
    return stop_now(goal) || (goal != nullptr && goal->Reached());
}

// A file the run writes at its end must be writable before the run starts: an existing file
// we may write, or a new one in a folder we may write to. Empty when it is, else one line.
std::string check_output_file(const std::filesystem::path& file, const std::string& what) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::is_directory(status)) {
        return fmt::format("cannot write the {} {}: it is a folder", what, file.string());
    }
    const bool exists = std::filesystem::exists(status);
    std::filesystem::path target = file;
    if (!exists) {
        target = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    }
    if (::access(target.c_str(), W_OK) != 0) {
        return fmt::format("cannot write the {} {}: {}", what, file.string(), std::strerror(errno));
    }
    return {};
}

// The program's answer to a bad argument or file: one line and status 2.
int refuse(const std::string& line) {
    std::cerr << "kelvadon: " << line << "\n";
    return 2;
}

// Makes the store and the content current for a run, and undoes that (closing the events
// file too) however the run ends.
class RunScope {
  public:
    RunScope(engine::KeyValueStore& store, engine::Resources& resources) {
        engine::KeyValueStore::set_current(&store);
        engine::Resources::set_current(&resources);
    }
    ~RunScope() {
        CloseEventsFile();
        engine::KeyValueStore::set_current(nullptr);
        engine::Resources::set_current(nullptr);
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;
};

}  // namespace

int run(const Options& options) {
    // A run starts from the game's first state, as a new process does (a test may run the
    // program more than once).
    engine::StaticRegistry::reset_all();
    // The console shows what needs attention; the rest of the log is for tests and tools.
    engine::log::set_min_level(engine::log::Level::Warning);
    if (options.check_content) {
        return CheckContent(options.content_dir, std::cout);
    }
    const bool until_levels = options.levels && (options.autoplay || options.mode == "water");
    if (options.headless && !options.frames && !options.seconds && !until_levels) {
        return refuse("--headless needs --frames N or --seconds S");
    }

    InputScript input;
    if (!options.input_file.empty()) {
        input = read_input_script(options.input_file);
        if (!input.error.empty()) {
            return refuse(input.error);
        }
    }
    if (!options.screenshot_file.empty()) {
        if (const std::string error = check_output_file(options.screenshot_file, "screenshot");
            !error.empty()) {
            return refuse(error);
        }
    }
    if (!options.ads.empty()) {
        if (const ParsedAdsOption parsed = ParseAdsOption(options.ads); !parsed.error.empty()) {
            return refuse(parsed.error);
        }
    }

    const std::filesystem::path save_dir =
        options.save_dir.empty() ? default_save_dir() : options.save_dir;
    std::error_code ec;
    std::filesystem::create_directories(save_dir, ec);
    if (ec) {
        return refuse(
            fmt::format("cannot create the save folder {}: {}", save_dir.string(), ec.message()));
    }
    std::string store_error;
    auto store = engine::SqliteStore::open(save_dir / kStoreFile, &store_error);
    if (store == nullptr) {
        return refuse(
            fmt::format("the store {} {}", (save_dir / kStoreFile).string(), store_error));
    }
    engine::Resources resources(options.content_dir);
    const RunScope scope(*store, resources);
    if (const std::string error = check_language(resources, options.language); !error.empty()) {
        return refuse(error);
    }
    engine::platform::set_network_reachability(network_of(options.network));
    if (!options.remote_file.empty()) {
        if (const std::string error = ConfigureRemoteFromFile(options.remote_file);
            !error.empty()) {
            return refuse(error);
        }
    }
    if (!options.ads.empty()) {
        SetAdsOption(options.ads);
    }
    if (!options.events_file.empty()) {
        if (const std::string error = OpenEventsFile(options.events_file); !error.empty()) {
            return refuse(error);
        }
    }

    const engine::Micros now = wall_clock_now();
    engine::Random::init_state(static_cast<int>(options.seed.value_or(now % 1'000'000'007)));
    int status = 0;
    {
        engine::World world;
        world.set_wall_clock_utc(now);
        AddGameScenes(world.scenes());
        // The launch scene's cover opens the mode played last.
        world.scenes().load_scene("Main");
        ModeChoice choice(options.mode);
        SceneOpener opener(options.open_scene);
        LanguageChoice language(options.language);
        engine::FixedStep clock(options.hz);
        std::optional<std::int64_t> frames = options.frames;
        if (!frames && options.seconds) {
            frames = clock.frames_for_seconds(*options.seconds);
        }
        InputReplay replay(std::move(input.events));
        std::optional<WaterMode> water;
        std::optional<FridgeMode> fridge;
        if (options.mode == "water") {
            water.emplace(options.autoplay, options.levels);
        } else if (options.autoplay) {
            fridge.emplace(world, options.levels);
        }
        // Every built-in player reports through its level goal.
        LevelGoal* goal = water ? &water->goal() : fridge ? &fridge->goal() : nullptr;
        const auto before_frame = [&](engine::World& w, engine::Micros time) {
            choice.before_frame();
            opener.before_frame();
            language.before_frame();
            replay.feed(w, time);
            if (water) {
                water->before_frame(w);
            }
            if (fridge) {
                fridge->before_frame(w);
            }
        };
        if (options.headless) {
            for (std::int64_t i = 0; (!frames || i < *frames) && !run_is_over(goal); ++i) {
                before_frame(world, engine::fixed_step_time(i, options.hz));
                world.step(clock.next_delta());
            }
        } else {
            frontend::WindowOptions window;
            window.hz = options.hz;
            window.max_frames = frames;
            window.sound_folder = std::string(KELVADON_CONTENT_DIR) + "/audio";
            // A person watches: shown ads wait for the close button.
            MediationSdk::Get().SetPlayerCloses(true);
            window.before_frame = before_frame;
            window.stop = [goal] { return run_is_over(goal); };
            status = frontend::run_window(world, window);
        }
        if (goal != nullptr) {
            goal->EndRun();
        }
        if (const std::optional<Stop> stop = stop_now(goal); stop && status == 0) {
            std::cerr << "kelvadon: " << stop->message << "\n";
            status = stop->status;
        }
        if (status == 0 && !options.screenshot_file.empty()) {
            std::string error;
            if (!frontend::render_png(world, options.screenshot_file, &error)) {
                std::cerr << "kelvadon: " << error << "\n";
                status = 1;
            }
        }
    }
    if (options.dump_store) {
        std::cout << engine::entries_to_json(store->entries()) << "\n";
    }
    return status;
}

}  // namespace kelvadon
