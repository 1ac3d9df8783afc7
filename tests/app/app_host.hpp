#pragma once

#include <cstdlib>
#include <memory>

#include "app/launch/launch.hpp"
#include "engine/assets/resources.hpp"
#include "engine/host/test_host.hpp"
#include "scenes/game_scenes.hpp"

// A test host that starts the game as the program does: shipped content, the game's scenes
// and the launch scene loaded in the first frame. Local time is UTC so dates are fixed.
class AppHost {
  public:
    explicit AppHost(engine::KeyValueStore* store = nullptr, engine::HostOptions options = {}) {
        setenv("TZ", "UTC", 1);
        host = store == nullptr ? std::make_unique<engine::TestHost>(options)
                                : std::make_unique<engine::TestHost>(*store, options);
        resources.set_root(KELVADON_CONTENT_DIR);
        engine::Resources::set_current(&resources);
        AddGameScenes(host->world().scenes());
    }
    ~AppHost() {
        host.reset();
        engine::Resources::set_current(nullptr);
    }

    // Loads the launch scene; it arrives in the next frame.
    void Start() { host->world().scenes().load_scene("Main"); }
    // Loads the launch scene and runs frames until the launch cover has gone: the mode played
    // last is open ("Game" in a fresh store). False when the cover outstays `max_frames`.
    bool Open(int max_frames = 60 * 10) {
        Start();
        host->step();  // the launch scene and its cover arrive
        return host->step_until([] { return Launch::Instance() == nullptr; }, max_frames);
    }

    engine::Resources resources;
    std::unique_ptr<engine::TestHost> host;
};
