#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/scene/frame_phase.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/time/clock.hpp"

namespace engine {

// Everything one run of the engine holds: the objects and components, the scenes, the clocks,
// the systems and the main-thread queue. One world is current at a time (the test host or the
// program makes it); handles resolve against it.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static bool has_current();

    // --- objects ---------------------------------------------------------------------------
    // A new object in the active scene, or under `parent`. Runs its hooks as components arrive.
    GameObject& create_object(std::string name, Transform* parent = nullptr);
    // Like create_object, with a node of a subtype of Transform (a UI rect, say).
    template <class T>
    GameObject& create_object_with(std::string name, Transform* parent = nullptr) {
        return create_object_impl(std::move(name), parent, std::make_unique<T>(), false);
    }
    // A template: an object tree outside every scene that never runs; instantiate copies it.
    GameObject& create_template(std::string name, Transform* parent = nullptr);
    template <class T>
    GameObject& create_template_with(std::string name, Transform* parent = nullptr) {
        return create_object_impl(std::move(name), parent, std::make_unique<T>(), true);
    }

    // Copies the subtree of `original` (a template or a live object) into the active scene or
    // under `parent`. Handles inside the copy that pointed into the original subtree point at
    // the copies; handles to outside objects are kept. The copy's hooks run once it is whole.
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool world_position_stays = false);
    // The copy of `component` in a copy of its object's subtree.
    template <class T>
    T& instantiate(const T& component, Transform* parent = nullptr,
                   bool world_position_stays = false) {
        std::unordered_map<const Object*, Object*> copies;
        instantiate_impl(component.game_object(), parent, world_position_stays, &copies);
        return *static_cast<T*>(copies.at(&component));
    }

    // Deferred to the end of the frame. Destroying an object destroys its subtree.
    void destroy(GameObject& object);
    void destroy(Component& component);
    void destroy(GameObject& object, float delay_seconds);
    // At once: hooks run and the object is freed before the call returns.
    void destroy_immediate(GameObject& object);

    // Moves the root of `object` into the scene that survives scene loads.
    void dont_destroy_on_load(GameObject& object);

    Object* resolve(ObjectId id) const;

    // The first active object of that name, in creation order.
    GameObject* find(std::string_view name) const;
    // A path of names from a root: "Canvas/Top/Button".
    GameObject* find_path(std::string_view path) const;
    // Components of type T in creation order; templates are never found.
    template <class T>
    std::vector<T*> find_objects_of_type(bool include_inactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_) {
            if (c == nullptr || c->is_destroy_pending()) {
                continue;
            }
            // The type first: it is cheaper than walking up the parents.
            auto* t = component_cast<T>(c);
            if (t != nullptr && (include_inactive || c->game_object().active_in_hierarchy())) {
                out.push_back(t);
            }
        }
        return out;
    }
    template <class T>
    T* find_object_of_type(bool include_inactive = false) const {
        auto all = find_objects_of_type<T>(include_inactive);
        return all.empty() ? nullptr : all.front();
    }
    // Every live object in creation order, templates included.
    std::vector<GameObject*> all_objects() const;
    // Grows whenever an object or component may have started or stopped taking part: one was
    // activated, deactivated, enabled, disabled, moved to another parent or destroyed.
    std::uint64_t activity_epoch() const { return activity_epoch_; }

    // --- time -------------------------------------------------------------------------------
    const FrameTime& time() const { return time_; }
    void set_time_scale(double scale) { time_.time_scale = scale < 0 ? 0 : scale; }
    // The wall clock in microseconds since 1970-01-01 UTC. It advances with real time.
    Micros wall_clock_utc() const { return wall_clock_utc_; }
    void set_wall_clock_utc(Micros utc) { wall_clock_utc_ = utc; }

    // --- frame ------------------------------------------------------------------------------
    // Runs one frame that lasted `real_delta` microseconds of real time.
    void step(Micros real_delta);
    // The app going to the background (true) and back (false). Game time stops meanwhile.
    void set_paused(bool paused);
    bool paused() const { return paused_; }
    // A frame phase running now, for systems that need to know (none between frames).
    bool in_frame() const { return in_frame_; }

    // Thread-safe: `call` runs on the main thread in the next frame's queue step.
    void post(std::function<void()> call);

    // The system of type S, made on first use. S needs a constructor S(World&) and a static
    // `phases()` listing the frame phases it runs in.
    template <class S>
    S& system() {
        const std::type_index key(typeid(S));
        for (auto& entry : systems_) {
            if (entry.key == key) {
                return static_cast<S&>(*entry.system);
            }
        }
        auto owned = std::make_unique<S>(*this);
        S& ref = *owned;
        add_system(key, std::move(owned), S::phases());
        return ref;
    }
    template <class S>
    S* find_system() const {
        for (const auto& entry : systems_) {
            if (entry.key == std::type_index(typeid(S))) {
                return static_cast<S*>(entry.system.get());
            }
        }
        return nullptr;
    }

    SceneManager& scenes() { return *scenes_; }

    // Runs `call`; an exception it throws is logged with `what` and swallowed, so one faulty
    // callback does not end the frame.
    static void guarded(std::string_view what, const std::function<void()>& call);
    // The first content file a guarded callback could not load (its AssetError's message,
    // naming the file and field); empty while every load has gone well. The game cannot run
    // without its content, so a program stops on it.
    static const std::string& content_error();

    // --- used by the engine's own parts -------------------------------------------------------
    void reparent(Transform& node, Transform* parent, bool world_position_stays);
    std::vector<Transform*>& siblings_of(const Transform& node);
    void attach_component(GameObject& object, std::unique_ptr<Component> component);
    void set_component_enabled(Component& component, bool enabled);
    void set_object_active(GameObject& object, bool active);

  private:
    friend class SceneManager;

    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    struct SystemEntry {
        std::type_index key;
        std::unique_ptr<System> system;
    };
    struct DelayedDestroy {
        Ref<GameObject> object;
        Micros due;
    };

    GameObject& create_object_impl(std::string name, Transform* parent,
                                   std::unique_ptr<Transform> node, bool is_template);
    GameObject& instantiate_impl(const GameObject& original, Transform* parent,
                                 bool world_position_stays,
                                 std::unordered_map<const Object*, Object*>* copies);
    GameObject& copy_tree(const GameObject& original, Transform* parent, bool as_template,
                          std::unordered_map<const Object*, Object*>& copies);
    void add_system(std::type_index key, std::unique_ptr<System> system,
                    std::vector<FramePhase> phases);
    void register_object(Object& object);
    void release_object(Object& object);
    void place_root(Transform& node, Scene* scene);
    std::vector<Transform*>* root_list(const GameObject& root);

    void activate(Component& component);
    void deactivate(Component& component);
    void refresh_subtree(GameObject& object, bool was_active);
    // Whether a destroy of the component, its object or one above waits for the frame's end.
    bool queued_for_destroy(const Component& component) const;
    void free_object_tree(GameObject& object);
    void run_start_step();
    void run_update(bool late);
    void run_destroys();
    void drain_queue();
    void compact();

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_slots_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null once freed
    std::vector<Component*> components_;                // creation order; null once freed
    std::vector<Transform*> template_roots_;
    std::vector<Ref<GameObject>> pending_object_destroys_;
    std::vector<Ref<Component>> pending_component_destroys_;
    std::vector<DelayedDestroy> delayed_destroys_;
    std::vector<Ref<Component>> pending_starts_;  // active and enabled, start not yet run

    std::vector<SystemEntry> systems_;
    std::vector<std::pair<FramePhase, System*>> phase_systems_;
    std::unique_ptr<SceneManager> scenes_;

    FrameTime time_;
    Micros wall_clock_utc_ = 0;
    bool paused_ = false;
    bool in_frame_ = false;
    std::uint64_t activity_epoch_ = 0;

    std::mutex queue_mutex_;
    std::vector<std::function<void()>> queue_;

    World* previous_current_ = nullptr;
};

}  // namespace engine
