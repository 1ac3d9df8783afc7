#pragma once

#include <cstdlib>
#include <memory>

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

    engine::Resources resources;
    std::unique_ptr<engine::TestHost> host;
};
