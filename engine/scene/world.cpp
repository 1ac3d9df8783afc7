/*
 * Owns the objects, systems and scenes, gives objects and components their ids, and drives them
 * one frame at a time. New components are registered, listed in components_ unless they belong to
 * a template, and activated last; run_start_step later starts them, and run_update calls those
 * that have started. step goes through kFrameOrder, doing the world's own work for a phase before
 * running the systems of that phase. Starts, updates, systems and posted calls run inside guarded,
 * so an exception in one is logged and the rest still run.
 */
#include "engine/scene/world.hpp"

#include <algorithm>
#include <exception>

#include "engine/assets/asset_error.hpp"
#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/scene/change_serial.hpp"

namespace engine {
namespace {

// The newest world, which resolve_object and World::current use; each world remembers the one
// before it and puts it back when it ends.
World* g_current = nullptr;
Static<std::string> g_content_error;

}  // namespace

Object* resolve_object(ObjectId id) {
    return g_current == nullptr ? nullptr : g_current->resolve(id);
}

std::string_view phase_name(FramePhase phase) {
    switch (phase) {
        case FramePhase::Clocks:
            return "clocks";
        case FramePhase::MainThreadQueue:
            return "main-thread queue";
        case FramePhase::SceneLoads:
            return "scene loads";
        case FramePhase::PointerInput:
            return "pointer input";
        case FramePhase::Start:
            return "start";
        case FramePhase::Update:
            return "update";
        case FramePhase::Routines:
            return "routines";
        case FramePhase::DelayedCalls:
            return "delayed calls";
        case FramePhase::Tweens:
            return "tweens";
        case FramePhase::LateUpdate:
            return "late update";
        case FramePhase::Animation:
            return "animation";
        case FramePhase::UserInterface:
            return "user interface";
        case FramePhase::EndOfFrame:
            return "end of frame";
        case FramePhase::Destroy:
            return "destroy";
    }
    return "?";
}

// Slot 0 is set aside from the start, so an id with slot 0 means no object.
World::World() : slots_(1) {
    previous_current_ = g_current;
    g_current = this;
    scenes_ = std::make_unique<SceneManager>(*this);
}

World::~World() {
    in_frame_ = false;
    // Free every object without running hooks that could reach into a half-torn world.
    for (auto& object : objects_) {
        if (object != nullptr) {
            // Releasing the ids before objects_ is cleared makes resolve return null for them
            // while the destructors run.
            for (auto& c : object->components_) {
                release_object(*c);
            }
            release_object(*object);
        }
    }
    objects_.clear();
    systems_.clear();
    if (g_current == this) {
        g_current = previous_current_;
    }
}

World& World::current() {
    // Needs a living world; where there may be none, has_current must be asked first.
    return *g_current;
}
bool World::has_current() {
    return g_current != nullptr;
}

// Stops any exception from call here, so that one failing hook does not end the loop or the frame
// around it.
void World::guarded(std::string_view what, const std::function<void()>& call) {
    try {
        call();
    } catch (const AssetError& e) {
        // The first one is the world's content error, which whoever runs the world reports.
        const bool first = g_content_error->empty();
        // The first is logged at Info; later ones come as errors and leave the stored message as
        // it is.
        log::write(first ? log::Level::Info : log::Level::Error,
                   std::string("exception in ") + std::string(what) + ": " + e.what());
        if (first) {
            g_content_error = e.what();
        }
    } catch (const std::exception& e) {
        log::error(std::string("exception in ") + std::string(what) + ": " + e.what());
    } catch (...) {
        log::error(std::string("exception in ") + std::string(what));
    }
}

const std::string& World::content_error() {
    return g_content_error.get();
}

// --- identity ---------------------------------------------------------------------------------

void World::register_object(Object& object) {
    std::uint32_t slot;
    // A freed slot is used again before the table grows. Say slot 5 was at generation 3:
    // release_object raised it to 4, so the new object is {5, 4} and an old {5, 3} no longer
    // resolves.
    if (!free_slots_.empty()) {
        slot = free_slots_.back();
        free_slots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[slot].object = &object;
    object.id_ = ObjectId{slot, slots_[slot].generation};
}

void World::release_object(Object& object) {
    const ObjectId id = object.id_;
    // The slot must still hold this very object, so releasing twice neither raises the generation
    // again nor lists the slot as free twice.
    if (id.slot != 0 && id.slot < slots_.size() && slots_[id.slot].object == &object) {
        slots_[id.slot].object = nullptr;
        ++slots_[id.slot].generation;
        free_slots_.push_back(id.slot);
    }
    object.id_ = {};
}

Object* World::resolve(ObjectId id) const {
    if (id.slot == 0 || id.slot >= slots_.size()) {
        return nullptr;
    }
    const Slot& slot = slots_[id.slot];
    return slot.generation == id.generation ? slot.object : nullptr;
}

// --- creation ---------------------------------------------------------------------------------

GameObject& World::create_object(std::string name, Transform* parent) {
    return create_object_impl(std::move(name), parent, std::make_unique<Transform>(), false);
}

GameObject& World::create_template(std::string name, Transform* parent) {
    return create_object_impl(std::move(name), parent, std::make_unique<Transform>(), true);
}

GameObject& World::create_object_impl(std::string name, Transform* parent,
                                      std::unique_ptr<Transform> node, bool is_template) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& object = *owned;
    // Under a parent the parent's flag wins and is_template is ignored, so a child matches the
    // tree it is created in.
    object.template_ = parent != nullptr ? parent->game_object().template_ : is_template;
    register_object(object);
    objects_.push_back(std::move(owned));

    Transform& transform = *node;
    transform.game_object_ = &object;
    object.transform_ = &transform;
    register_object(transform);
    if (transform.part_of_view()) {
        ChangeSerial::note();
    }
    object.components_.push_back(std::move(node));
    // Nodes of templates stay out of components_, the list run_update walks, so they get no
    // updates.
    if (!object.template_) {
        components_.push_back(&transform);
    }

    if (parent != nullptr) {
        transform.parent_ = parent;
        parent->children_.push_back(&transform);
    } else {
        // A live root goes into the scene active at this moment, which during a load is the one
        // being built.
        place_root(transform, object.template_ ? nullptr : scenes_->active_scene());
    }
    // Done last, so that whatever activation runs finds the object with its ids, its node and its
    // place in the tree.
    if (!object.template_ && object.active_in_hierarchy()) {
        activate(transform);
    }
    return object;
}

void World::attach_component(GameObject& object, std::unique_ptr<Component> component) {
    Component& c = *component;
    c.game_object_ = &object;
    register_object(c);
    if (c.part_of_view()) {
        ChangeSerial::note();
    }
    object.components_.push_back(std::move(component));
    if (!object.template_) {
        components_.push_back(&c);
        if (object.active_in_hierarchy()) {
            activate(c);
        }
    }
}

void World::place_root(Transform& node, Scene* scene) {
    if (node.holds_view_parts()) {
        ChangeSerial::note();  // the order of the roots is the order of their canvases
    }
    GameObject& object = node.game_object();
    object.scene_ = scene;
    // root_list repeats this test; if the two differed, siblings_of would hand out a list that
    // lacks the node.
    if (object.template_ || scene == nullptr) {
        template_roots_.push_back(&node);
    } else {
        scene->roots_.push_back(&node);
    }
}

std::vector<Transform*>* World::root_list(const GameObject& root) {
    if (root.template_ || root.scene_ == nullptr) {
        return &template_roots_;
    }
    return &root.scene_->roots_;
}

std::vector<Transform*>& World::siblings_of(const Transform& node) {
    if (node.parent_ != nullptr) {
        return node.parent_->children_;
    }
    return *root_list(node.game_object());
}

// --- systems and frames -------------------------------------------------------------------------

void World::add_system(std::type_index key, std::unique_ptr<System> system,
                       std::vector<FramePhase> phases) {
    System* raw = system.get();
    systems_.push_back({key, std::move(system)});
    // The raw pointers stay valid because systems_ owns each system on the heap. A system with no
    // phases is kept but not run by step.
    for (FramePhase phase : phases) {
        phase_systems_.emplace_back(phase, raw);
    }
}

void World::post(std::function<void()> call) {
    std::lock_guard lock(queue_mutex_);
    queue_.push_back(std::move(call));
}

void World::drain_queue() {
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard lock(queue_mutex_);
        // Swapped out under the lock and run without it, so a call may itself post; what it posts
        // waits for the next drain.
        calls.swap(queue_);
    }
    for (auto& call : calls) {
        guarded("main-thread call", call);
    }
}

void World::run_start_step() {
    // Moved out first: components queued while these start go into the emptied list and wait for
    // the next start step.
    auto pending = std::move(pending_starts_);
    pending_starts_.clear();
    for (auto& ref : pending) {
        Component* c = ref.get();
        // One destroyed before its first frame (during its creation, say) never starts, and
        // so never updates either.
        if (c == nullptr || c->started_ || !c->enable_called_ || c->is_destroy_pending() ||
            queued_for_destroy(*c)) {
            continue;
        }
        // Set before the call, so a start that throws is not tried again and the component still
        // goes on to its updates.
        c->started_ = true;
        guarded("start", [&] { c->start(); });
    }
}

void World::run_update(bool late) {
    // Components added during the loop are appended and wait for their start.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // Read by index each time, as a component added by a hook may reallocate components_.
        Component* c = components_[i];
        if (c == nullptr || !c->started_ || !c->enable_called_) {
            continue;
        }
        if (late) {
            guarded("late_update", [&] { c->late_update(); });
        } else {
            guarded("update", [&] { c->update(); });
        }
    }
}

void World::set_paused(bool paused) {
    if (paused_ == paused) {
        return;
    }
    paused_ = paused;
    // Refs, not pointers, because a hook may destroy components that come later in the list.
    std::vector<Ref<Component>> all(components_.begin(), components_.end());
    for (auto& ref : all) {
        Component* c = ref.get();
        if (c != nullptr && c->enable_called_) {
            guarded("on_application_pause", [&] { c->on_application_pause(paused); });
        }
    }
}

void World::step(Micros real_delta) {
    in_frame_ = true;
    for (FramePhase phase : kFrameOrder) {
        switch (phase) {
            case FramePhase::Clocks: {
                ++time_.frame;
                time_.real_delta = real_delta;
                time_.real_time += real_delta;
                wall_clock_utc_ += real_delta;
                // A real delta of 16,000 at time_scale 0.5 gives a delta of 8,000. Paused, it is 0
                // while real_time still grows, so updates keep running and delayed scene loads
                // still fall due.
                const double scaled =
                    paused_ ? 0.0 : static_cast<double>(real_delta) * time_.time_scale;
                time_.delta = static_cast<Micros>(scaled);
                time_.time += time_.delta;
                break;
            }
            case FramePhase::MainThreadQueue:
                drain_queue();
                break;
            case FramePhase::SceneLoads:
                scenes_->process_pending();
                break;
            case FramePhase::Start:
                run_start_step();
                break;
            case FramePhase::Update:
                run_update(false);
                break;
            case FramePhase::LateUpdate:
                run_update(true);
                break;
            case FramePhase::Destroy:
                run_destroys();
                break;
            default:
                break;
        }
        // Systems of a phase run after the world's own work for it, in the order they were made.
        for (std::size_t i = 0; i < phase_systems_.size(); ++i) {
            if (phase_systems_[i].first == phase) {
                System* system = phase_systems_[i].second;
                guarded(phase_name(phase), [&] { system->run(phase); });
            }
        }
    }
    // Left until after the last phase, when no loop of this step still holds an index into
    // components_.
    compact();
    in_frame_ = false;
}

}  // namespace engine
