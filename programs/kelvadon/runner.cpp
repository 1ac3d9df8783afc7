#include "programs/kelvadon/runner.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "engine/assets/resources.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/host/fixed_step.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/sqlite_store.hpp"
#include "frontend/png.hpp"
#include "frontend/window.hpp"
#include "programs/kelvadon/input_replay.hpp"
#include "programs/kelvadon/water_mode.hpp"
#include "puzzle/content/fridge_autoplay.hpp"
#include "puzzle/content/fridge_content_check.hpp"
#include "puzzle/content/scene_autoplay.hpp"
#include "scenes/game_scenes.hpp"
#include "sdk/ads/stand_in_settings.hpp"
#include "sdk/analytics/sdk_events.hpp"
#include "sdk/remote/remote_script.hpp"
#include "services/ads/ads_services.hpp"
#include "water/water_content.hpp"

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

engine::Micros wall_clock_now() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// Shows the world in the desktop window until it is closed (or `frames` have run).
int run_in_window(engine::World& world, const Options& options, std::optional<std::int64_t> frames,
                  InputReplay& replay, ModeChoice& choice, WaterMode* water) {
    frontend::WindowOptions window;
    window.hz = options.hz;
    window.max_frames = frames;
    window.before_frame = [&replay, &choice, water](engine::World& w, engine::Micros time) {
        choice.before_frame();
        replay.feed(w, time);
        if (water != nullptr) {
            water->before_frame(w);
        }
    };
    return frontend::run_window(world, window);
}

}  // namespace

// Verifies every shipped level; 0 when all pass, 1 otherwise.
int check_content() {
    // Every basket layout through the placement rule, then every level as built and played
    // through the scene's camera and pointer.
    const bool fridge = CheckFridgeContent(KELVADON_CONTENT_DIR, std::cout) &&
                        CheckFridgeContentInScene(KELVADON_CONTENT_DIR, std::cout);
    const bool water = CheckWaterContent(KELVADON_CONTENT_DIR, std::cout);
    return fridge && water ? 0 : 1;
}

int run(const Options& options) {
    // The console shows what needs attention; the rest of the log is for tests and tools.
    engine::log::set_min_level(engine::log::Level::Warning);
    if (options.check_content) {
        return check_content();
    }
    const bool until_levels = options.levels && (options.autoplay || options.mode == "water");
    if (options.headless && !options.frames && !options.seconds && !until_levels) {
        std::cerr << "kelvadon: --headless needs --frames N or --seconds S\n";
        return 2;
    }

    InputScript input;
    if (!options.input_file.empty()) {
        input = read_input_script(options.input_file);
        if (!input.error.empty()) {
            std::cerr << "kelvadon: " << input.error << "\n";
            return 2;
        }
    }

    const std::filesystem::path save_dir =
        options.save_dir.empty() ? default_save_dir() : options.save_dir;
    std::error_code ec;
    std::filesystem::create_directories(save_dir, ec);
    if (ec) {
        std::cerr << "kelvadon: cannot create the save folder " << save_dir << ": " << ec.message()
                  << "\n";
        return 2;
    }
    auto store = engine::SqliteStore::open(save_dir / kStoreFile);
    if (store == nullptr) {
        std::cerr << "kelvadon: cannot open the store in " << save_dir << "\n";
        return 1;
    }
    engine::KeyValueStore::set_current(store.get());
    engine::Resources resources;
    resources.set_root(KELVADON_CONTENT_DIR);
    engine::Resources::set_current(&resources);
    if (!options.remote_file.empty()) {
        if (const std::string error = ConfigureRemoteFromFile(options.remote_file);
            !error.empty()) {
            std::cerr << "kelvadon: " << error << "\n";
            return 2;
        }
    }
    if (!options.ads.empty()) {
        const ParsedAdsOption parsed = ParseAdsOption(options.ads);
        if (!parsed.error.empty()) {
            std::cerr << "kelvadon: " << parsed.error << "\n";
            return 2;
        }
        SetAdsOption(options.ads);
    }
    if (!options.events_file.empty()) {
        if (const std::string error = OpenEventsFile(options.events_file); !error.empty()) {
            std::cerr << "kelvadon: " << error << "\n";
            return 2;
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
        engine::FixedStep clock(options.hz);
        std::optional<std::int64_t> frames = options.frames;
        if (!frames && options.seconds) {
            frames = clock.frames_for_seconds(*options.seconds);
        }
        InputReplay replay(std::move(input.events));
        std::optional<WaterMode> water;
        FridgeAutoplay* fridge = nullptr;
        if (options.mode == "water") {
            water.emplace(options.autoplay, options.levels);
        } else if (options.autoplay) {
            fridge = &StartFridgeAutoplay(world, options.levels.value_or(0));
        }
        if (options.headless && water) {
            run_water_headless(world, *water, clock, frames.value_or(kWaterAutoplayFrameCap),
                               [&](engine::World& w, std::int64_t i) {
                                   choice.before_frame();
                                   replay.feed(w, engine::fixed_step_time(i, options.hz));
                               });
        } else if (options.headless) {
            const std::int64_t last = frames.value_or(kWaterAutoplayFrameCap);
            for (std::int64_t i = 0; i < last && !(fridge && fridge->Finished()); ++i) {
                choice.before_frame();
                replay.feed(world, engine::fixed_step_time(i, options.hz));
                world.step(clock.next_delta());
            }
        } else {
            status =
                run_in_window(world, options, frames, replay, choice, water ? &*water : nullptr);
        }
        if (fridge != nullptr && !fridge->Failure().empty()) {
            std::cerr << "kelvadon: the fridge player stopped: " << fridge->Failure() << "\n";
            status = 1;
        }
        if (status == 0 && !options.screenshot_file.empty()) {
            std::string error;
            if (!frontend::render_png(world, options.screenshot_file, &error)) {
                std::cerr << "kelvadon: " << error << "\n";
                status = 1;
            }
        }
    }
    CloseEventsFile();
    if (options.dump_store) {
        std::cout << engine::entries_to_json(store->entries()) << "\n";
    }
    engine::KeyValueStore::set_current(nullptr);
    engine::Resources::set_current(nullptr);
    return status;
}

}  // namespace kelvadon
