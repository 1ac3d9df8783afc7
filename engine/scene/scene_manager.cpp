/*
 * Queues scene loads and unloads and carries them out in process_pending. load_scene and
 * unload_scene check the name and append a request with a due time in real time; load_now and
 * unload_now do the work later, freeing or building the contents and emitting the signals. World
 * reads active_ when it places a new root, so load_now points it at the scene being built. Between
 * requests loaded_ holds at least one scene, and active_ is set.
 */
#include "engine/scene/scene_manager.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"

namespace engine {

std::vector<GameObject*> Scene::root_objects() const {
    std::vector<GameObject*> out;
    for (Transform* root : roots_) {
        out.push_back(&root->game_object());
    }
    return out;
}

SceneManager::SceneManager(World& world) : world_(world) {
    // Kept apart from loaded_, so a Single load does not unload it and a lookup by name does not
    // find it.
    survivors_ = std::make_unique<Scene>();
    survivors_->name_ = std::string(kSurvivorSceneName);
    // Until the first load, new objects go into an untitled scene.
    auto untitled = std::make_unique<Scene>();
    active_ = untitled.get();
    loaded_.push_back(std::move(untitled));
}

SceneManager::~SceneManager() = default;

int SceneManager::add_scene(std::string name, SceneBuilder builder) {
    builds_.push_back({std::move(name), std::move(builder), 0});
    return static_cast<int>(builds_.size()) - 1;
}

const SceneManager::Build* SceneManager::find_build(std::string_view name) const {
    for (const auto& build : builds_) {
        if (build.name == name) {
            return &build;
        }
    }
    return nullptr;
}

bool SceneManager::has_scene(std::string_view name) const {
    return find_build(name) != nullptr;
}

std::string SceneManager::scene_name_at(int build_index) const {
    if (build_index < 0 || build_index >= build_scene_count()) {
        return {};
    }
    return builds_[static_cast<std::size_t>(build_index)].name;
}

void SceneManager::set_load_time(std::string_view name, double seconds) {
    for (auto& build : builds_) {
        if (build.name == name) {
            // Read when load_scene makes a request, so loads already pending keep the due time
            // they have.
            build.load_time = seconds_to_micros(seconds);
        }
    }
}

bool SceneManager::load_scene(std::string_view name, LoadMode mode) {
    const Build* build = find_build(name);
    if (build == nullptr) {
        log::error("load_scene: no scene \"" + std::string(name) + "\" in the build");
        return false;
    }
    // find_build returned a pointer into builds_, so its distance from the start is the build
    // index.
    const int index = static_cast<int>(build - builds_.data());
    // With a load time of 2 s and a request at real time 10 s, the load falls due at 12 s; with no
    // load time it is due at once and waits for process_pending to reach it.
    pending_.push_back(
        {false, index, build->name, mode, world_.time().real_time + build->load_time});
    return true;
}

bool SceneManager::load_scene(int build_index, LoadMode mode) {
    if (build_index < 0 || build_index >= build_scene_count()) {
        log::error("load_scene: no scene at build index " + std::to_string(build_index));
        return false;
    }
    return load_scene(builds_[static_cast<std::size_t>(build_index)].name, mode);
}

bool SceneManager::unload_scene(std::string_view name) {
    // A scene still waiting to load is accepted too: requests run in order, so the unload comes
    // after its load.
    if (get_scene_by_name(name) == nullptr && !is_loading(name)) {
        log::error("unload_scene: scene \"" + std::string(name) + "\" is not loaded");
        return false;
    }
    pending_.push_back({true, -1, std::string(name), LoadMode::Additive, world_.time().real_time});
    return true;
}

bool SceneManager::is_loading(std::string_view name) const {
    // A request no longer counts once its builder runs, since process_pending erases it before
    // carrying it out.
    return std::any_of(pending_.begin(), pending_.end(),
                       [&](const Request& r) { return !r.unload && r.name == name; });
}

Scene* SceneManager::get_scene_by_name(std::string_view name) const {
    for (const auto& scene : loaded_) {
        if (scene->name_ == name) {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::loaded_scenes() const {
    std::vector<Scene*> out;
    for (const auto& scene : loaded_) {
        out.push_back(scene.get());
    }
    return out;
}

bool SceneManager::set_active_scene(Scene& scene) {
    if (!scene.loaded_ || &scene == survivors_.get()) {
        return false;
    }
    Scene* previous = active_;
    active_ = &scene;
    if (previous != active_) {
        active_scene_changed.emit(previous, active_);
    }
    return true;
}

void SceneManager::process_pending() {
    // Requests complete in the order they were made; one still waiting for its load time holds
    // back those behind it.
    const Micros now = world_.time().real_time;
    while (!pending_.empty() && pending_.front().due <= now) {
        // Copied and erased first, because builders and signal handlers may add requests and so
        // reallocate pending_.
        Request request = pending_.front();
        pending_.erase(pending_.begin());
        if (request.unload) {
            if (Scene* scene = get_scene_by_name(request.name)) {
                unload_now(*scene);
            }
        } else {
            load_now(request);
        }
    }
}

void SceneManager::unload_now(Scene& scene) {
    // Roots are destroyed at once, so that the next scene starts in an emptied world.
    auto roots = scene.roots_;
    for (Transform* root : roots) {
        world_.free_object_tree(root->game_object());
    }
    scene.loaded_ = false;
    auto it = std::find_if(loaded_.begin(), loaded_.end(),
                           [&](const auto& s) { return s.get() == &scene; });
    // Taken out of loaded_ but kept alive to the end of the function, so that handlers of
    // scene_unloaded get a valid reference; they must not keep it.
    std::unique_ptr<Scene> owned = std::move(*it);
    loaded_.erase(it);
    if (active_ == &scene) {
        active_ = loaded_.empty() ? nullptr : loaded_.front().get();
        if (active_ == nullptr) {
            // The world always has a scene to create objects in.
            auto untitled = std::make_unique<Scene>();
            active_ = untitled.get();
            loaded_.push_back(std::move(untitled));
        }
    }
    scene_unloaded.emit(scene);
}

void SceneManager::load_now(const Request& request) {
    if (request.mode == LoadMode::Single) {
        // A snapshot, since unload_now erases from loaded_ while this loop runs.
        auto scenes = loaded_scenes();
        for (Scene* scene : scenes) {
            unload_now(*scene);
        }
        // unload_now left an untitled scene in place; the new scene replaces it.
        loaded_.clear();
        active_ = nullptr;
    }
    auto scene = std::make_unique<Scene>();
    scene->name_ = request.name;
    scene->build_index_ = request.build_index;
    Scene& ref = *scene;
    loaded_.push_back(std::move(scene));
    // Null in a Single load, which has just reset active_, so active_scene_changed then reports no
    // previous scene.
    Scene* previous = active_;
    if (request.mode == LoadMode::Single || active_ == nullptr) {
        active_ = &ref;
    }
    // Objects built now go into the new scene, whatever scene is active.
    Scene* keep_active = active_;
    active_ = &ref;
    const Build& build = builds_[static_cast<std::size_t>(request.build_index)];
    // An exception in the builder is logged, not passed on: what it had built stays, the active
    // scene is restored and scene_loaded is still emitted.
    World::guarded("building scene " + request.name, [&] { build.builder(ref); });
    active_ = keep_active;
    if (previous != active_) {
        active_scene_changed.emit(previous, active_);
    }
    scene_loaded.emit(ref, request.mode);
}

}  // namespace engine
