#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/clock.hpp"

namespace engine {

class World;

// Scenes by name and build index. Loads and unloads asked for during a frame complete at the
// scene step of a later frame (the next one, unless a load time is set for the scene).
class SceneManager {
  public:
    static constexpr std::string_view kSurvivorSceneName = "DontDestroyOnLoad";

    explicit SceneManager(World& world);
    ~SceneManager();

    // Adds a scene to the build; its build index is the number of scenes added before it.
    int add_scene(std::string name, SceneBuilder builder);
    bool has_scene(std::string_view name) const;
    std::string scene_name_at(int build_index) const;
    int build_scene_count() const { return static_cast<int>(builds_.size()); }
    // Makes loads of this scene take `seconds` of real time (a slow device, for tests).
    void set_load_time(std::string_view name, double seconds);

    // False (with a log line) for a scene not in the build.
    bool load_scene(std::string_view name, LoadMode mode = LoadMode::Single);
    bool load_scene(int build_index, LoadMode mode = LoadMode::Single);
    bool unload_scene(std::string_view name);
    bool is_loading(std::string_view name) const;

    Scene* active_scene() const { return active_; }
    bool set_active_scene(Scene& scene);
    Scene* get_scene_by_name(std::string_view name) const;
    // Loaded scenes in load order; the survivor scene is not among them.
    std::vector<Scene*> loaded_scenes() const;
    int scene_count() const { return static_cast<int>(loaded_.size()); }
    Scene& survivor_scene() { return *survivors_; }

    Signal<Scene&, LoadMode> scene_loaded;
    Signal<Scene&> scene_unloaded;
    Signal<Scene*, Scene*> active_scene_changed;

    // Runs in the scene step of a frame.
    void process_pending();

  private:
    friend class World;

    struct Build {
        std::string name;
        SceneBuilder builder;
        Micros load_time = 0;
    };
    struct Request {
        bool unload = false;
        int build_index = -1;
        std::string name;
        LoadMode mode = LoadMode::Single;
        Micros due = 0;  // real time
    };

    void load_now(const Request& request);
    void unload_now(Scene& scene);
    const Build* find_build(std::string_view name) const;

    World& world_;
    std::vector<Build> builds_;
    std::vector<Request> pending_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> survivors_;
    Scene* active_ = nullptr;
};

}  // namespace engine
