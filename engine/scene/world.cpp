#include "engine/scene/world.hpp"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "engine/core/log.hpp"

namespace engine {
namespace {

World* g_current = nullptr;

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
    return *g_current;
}
bool World::has_current() {
    return g_current != nullptr;
}

void World::guarded(std::string_view what, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        log::error(std::string("exception in ") + std::string(what) + ": " + e.what());
    } catch (...) {
        log::error(std::string("exception in ") + std::string(what));
    }
}

// --- identity ---------------------------------------------------------------------------------

void World::register_object(Object& object) {
    std::uint32_t slot;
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
    object.template_ = parent != nullptr ? parent->game_object().template_ : is_template;
    register_object(object);
    objects_.push_back(std::move(owned));

    Transform& transform = *node;
    transform.game_object_ = &object;
    object.transform_ = &transform;
    register_object(transform);
    object.components_.push_back(std::move(node));
    if (!object.template_) {
        components_.push_back(&transform);
    }

    if (parent != nullptr) {
        transform.parent_ = parent;
        parent->children_.push_back(&transform);
    } else {
        place_root(transform, object.template_ ? nullptr : scenes_->active_scene());
    }
    if (!object.template_ && object.active_in_hierarchy()) {
        activate(transform);
    }
    return object;
}

void World::attach_component(GameObject& object, std::unique_ptr<Component> component) {
    Component& c = *component;
    c.game_object_ = &object;
    register_object(c);
    object.components_.push_back(std::move(component));
    if (!object.template_) {
        components_.push_back(&c);
        if (object.active_in_hierarchy()) {
            activate(c);
        }
    }
}

void World::place_root(Transform& node, Scene* scene) {
    GameObject& object = node.game_object();
    object.scene_ = scene;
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

// --- instantiate ------------------------------------------------------------------------------

GameObject& World::copy_tree(const GameObject& original, Transform* parent, bool as_template,
                             std::unordered_map<const Object*, Object*>& copies) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, original.name()));
    GameObject& copy = *owned;
    copy.template_ = as_template;
    copy.active_self_ = original.active_self_;
    copy.layer_ = original.layer_;
    register_object(copy);
    objects_.push_back(std::move(owned));
    copies[&original] = &copy;

    for (const auto& c : original.components_) {
        if (c->is_destroy_pending()) {
            continue;
        }
        std::unique_ptr<Component> cloned = c->clone();
        Component& cc = *cloned;
        cc.game_object_ = &copy;
        cc.awoken_ = cc.started_ = cc.enable_called_ = false;
        register_object(cc);
        copy.components_.push_back(std::move(cloned));
        if (!as_template) {
            components_.push_back(&cc);
        }
        copies[c.get()] = &cc;
    }
    copy.transform_ = static_cast<Transform*>(copy.components_.front().get());
    copy.transform_->parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(copy.transform_);
    }
    for (const Transform* child : original.transform_->children_) {
        copy_tree(child->game_object(), copy.transform_, as_template, copies);
    }
    return copy;
}

GameObject& World::instantiate(const GameObject& original, Transform* parent,
                               bool world_position_stays) {
    return instantiate_impl(original, parent, world_position_stays, nullptr);
}

GameObject& World::instantiate_impl(const GameObject& original, Transform* parent,
                                    bool world_position_stays,
                                    std::unordered_map<const Object*, Object*>* copies_out) {
    std::unordered_map<const Object*, Object*> local;
    auto& copies = copies_out != nullptr ? *copies_out : local;
    const bool as_template = parent != nullptr && parent->game_object().template_;
    // The pose of the original as it stands in the world, for a copy that keeps it.
    const Vec3 position = original.transform_->position();
    const Quat rotation = original.transform_->rotation();
    GameObject& copy = copy_tree(original, parent, as_template, copies);
    if (parent == nullptr) {
        place_root(*copy.transform_, as_template ? nullptr : scenes_->active_scene());
    }
    if (world_position_stays || (parent == nullptr && original.transform_->parent_ != nullptr)) {
        copy.transform_->set_position(position);
        copy.transform_->set_rotation(rotation);
    }

    RefVisitor visitor(copies);
    for (const auto& [from, to] : copies) {
        (void)from;
        if (auto* component = dynamic_cast<Component*>(to)) {
            component->visit_refs(visitor);
        }
    }
    if (!as_template) {
        refresh_subtree(copy, false);
    }
    return copy;
}

// --- activation -------------------------------------------------------------------------------

void World::activate(Component& c) {
    if (c.is_destroy_pending()) {
        return;
    }
    if (!c.awoken_) {
        c.awoken_ = true;
        guarded("awake", [&] { c.awake(); });
    }
    // awake may have disabled the component or deactivated its object.
    if (c.enabled_ && !c.enable_called_ && c.game_object_->active_in_hierarchy() &&
        !c.is_destroy_pending()) {
        c.enable_called_ = true;
        guarded("on_enable", [&] { c.on_enable(); });
        if (!c.started_) {
            pending_starts_.emplace_back(&c);
        }
    }
}

void World::deactivate(Component& c) {
    if (!c.enable_called_) {
        return;
    }
    c.enable_called_ = false;
    guarded("on_disable", [&] { c.on_disable(); });
    for (auto& entry : systems_) {
        entry.system->on_component_disabled(c);
    }
}

void World::refresh_subtree(GameObject& object, bool was_active) {
    const bool now_active = object.active_in_hierarchy();
    if (now_active != was_active) {
        // A copy of the list: hooks may add components.
        std::vector<Ref<Component>> components;
        for (const auto& c : object.components_) {
            components.emplace_back(c.get());
        }
        for (auto& ref : components) {
            if (Component* c = ref.get()) {
                now_active ? activate(*c) : deactivate(*c);
            }
        }
    }
    std::vector<Ref<Transform>> children(object.transform_->children_.begin(),
                                         object.transform_->children_.end());
    for (auto& child : children) {
        if (Transform* t = child.get()) {
            GameObject& go = t->game_object();
            // A child that is inactive itself neither was nor becomes active.
            if (go.active_self_) {
                refresh_subtree(go, was_active);
            }
        }
    }
}

void World::set_object_active(GameObject& object, bool active) {
    if (object.active_self_ == active) {
        return;
    }
    const bool was_active = object.active_in_hierarchy();
    object.active_self_ = active;
    if (!object.template_) {
        refresh_subtree(object, was_active);
    }
}

void World::set_component_enabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) {
        return;
    }
    c.enabled_ = enabled;
    if (c.game_object_->template_ || !c.game_object_->active_in_hierarchy()) {
        return;
    }
    enabled ? activate(c) : deactivate(c);
}

void World::reparent(Transform& node, Transform* parent, bool world_position_stays) {
    if (node.parent_ == parent) {
        return;
    }
    if (parent != nullptr && parent->is_child_of(node)) {
        log::error("set_parent: a node cannot become a child of its own descendant");
        return;
    }
    GameObject& object = node.game_object();
    const bool was_active = object.active_in_hierarchy();
    const Vec3 position = node.position();
    const Quat rotation = node.rotation();
    const Vec3 scale = node.lossy_scale();

    auto& old_siblings = siblings_of(node);
    std::erase(old_siblings, &node);
    Scene* scene = object.scene();
    node.parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(&node);
        object.scene_ = nullptr;
    } else {
        place_root(node, object.template_ ? nullptr : scene);
    }
    if (world_position_stays) {
        node.set_position(position);
        node.set_rotation(rotation);
        const Vec3 parent_scale = parent != nullptr ? parent->lossy_scale() : Vec3(1.0f);
        node.local_scale_ = Vec3(parent_scale.x != 0 ? scale.x / parent_scale.x : scale.x,
                                 parent_scale.y != 0 ? scale.y / parent_scale.y : scale.y,
                                 parent_scale.z != 0 ? scale.z / parent_scale.z : scale.z);
    }
    if (!object.template_) {
        refresh_subtree(object, was_active);
    }
}

void World::dont_destroy_on_load(GameObject& object) {
    Transform& root = object.transform_->root();
    GameObject& root_object = root.game_object();
    if (root_object.template_ || root_object.scene_ == &scenes_->survivor_scene()) {
        return;
    }
    std::erase(*root_list(root_object), &root);
    place_root(root, &scenes_->survivor_scene());
}

std::vector<GameObject*> World::all_objects() const {
    std::vector<GameObject*> out;
    for (const auto& object : objects_) {
        if (object != nullptr) {
            out.push_back(object.get());
        }
    }
    return out;
}

GameObject* World::find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object != nullptr && !object->template_ && !object->is_destroy_pending() &&
            object->name() == name && object->active_in_hierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject* World::find_path(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view root_name = path.substr(0, slash);
    for (const auto& object : objects_) {
        if (object == nullptr || object->template_ || object->transform_->parent_ != nullptr ||
            object->name() != root_name) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return object.get();
        }
        if (Transform* t = object->transform_->find(path.substr(slash + 1))) {
            return &t->game_object();
        }
    }
    return nullptr;
}

// --- destruction ------------------------------------------------------------------------------

void World::mark_destroy(GameObject& object) {
    object.destroy_pending_ = true;
    for (auto& c : object.components_) {
        c->destroy_pending_ = true;
    }
    for (Transform* child : object.transform_->children_) {
        mark_destroy(child->game_object());
    }
}

void World::destroy(GameObject& object) {
    if (object.is_destroy_pending()) {
        return;
    }
    pending_object_destroys_.emplace_back(&object);
}

void World::destroy(GameObject& object, float delay_seconds) {
    if (delay_seconds <= 0.0f) {
        destroy(object);
        return;
    }
    delayed_destroys_.push_back(
        {Ref<GameObject>(&object), time_.time + seconds_to_micros(delay_seconds)});
}

void World::destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component) == &component.game_object().transform()) {
        log::error("destroy: a transform goes only with its object");
        return;
    }
    pending_component_destroys_.emplace_back(&component);
}

void World::destroy_immediate(GameObject& object) {
    free_object_tree(object);
}

void World::free_object_tree(GameObject& object) {
    // Hooks first, over the whole subtree, then the memory.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        tree.push_back(o);
        for (auto it = o->transform_->children_.rbegin(); it != o->transform_->children_.rend();
             ++it) {
            stack.push_back(&(*it)->game_object());
        }
    }
    for (GameObject* o : tree) {
        o->destroy_pending_ = true;
        for (auto& c : o->components_) {
            c->destroy_pending_ = true;
        }
    }
    for (GameObject* o : tree) {
        for (auto& c : o->components_) {
            deactivate(*c);
        }
    }
    for (GameObject* o : tree) {
        for (auto& c : o->components_) {
            if (c->awoken_) {
                Component& cc = *c;
                guarded("on_destroy", [&] { cc.on_destroy(); });
            }
        }
    }
    for (GameObject* o : tree) {
        for (auto& c : o->components_) {
            for (auto& entry : systems_) {
                entry.system->on_object_destroyed(*c);
            }
        }
        for (auto& entry : systems_) {
            entry.system->on_object_destroyed(*o);
        }
    }
    std::erase(siblings_of(object.transform()), object.transform_);
    std::unordered_set<const void*> freed;
    for (GameObject* o : tree) {
        freed.insert(o);
        for (auto& c : o->components_) {
            freed.insert(c.get());
            release_object(*c);
        }
        release_object(*o);
    }
    for (auto& c : components_) {
        if (c != nullptr && freed.contains(c)) {
            c = nullptr;
        }
    }
    for (auto& owned : objects_) {
        if (owned != nullptr && freed.contains(owned.get())) {
            owned.reset();
        }
    }
}

void World::run_destroys() {
    for (auto it = delayed_destroys_.begin(); it != delayed_destroys_.end();) {
        if (!it->object) {
            it = delayed_destroys_.erase(it);
        } else if (time_.time >= it->due) {
            pending_object_destroys_.push_back(it->object);
            it = delayed_destroys_.erase(it);
        } else {
            ++it;
        }
    }
    // on_destroy hooks may destroy more; keep going until nothing is left.
    while (!pending_object_destroys_.empty() || !pending_component_destroys_.empty()) {
        auto components = std::move(pending_component_destroys_);
        pending_component_destroys_.clear();
        for (auto& ref : components) {
            Component* c = ref.get();
            if (c == nullptr) {
                continue;
            }
            GameObject& owner = c->game_object();
            c->destroy_pending_ = true;
            deactivate(*c);
            if (c->awoken_) {
                guarded("on_destroy", [&] { c->on_destroy(); });
            }
            for (auto& entry : systems_) {
                entry.system->on_object_destroyed(*c);
            }
            std::replace(components_.begin(), components_.end(), c,
                         static_cast<Component*>(nullptr));
            release_object(*c);
            std::erase_if(owner.components_, [&](const auto& owned) { return owned.get() == c; });
        }
        auto objects = std::move(pending_object_destroys_);
        pending_object_destroys_.clear();
        for (auto& ref : objects) {
            if (GameObject* o = ref.get()) {
                free_object_tree(*o);
            }
        }
    }
}

void World::compact() {
    std::erase(components_, nullptr);
    std::erase(objects_, nullptr);
}

// --- systems and frames -------------------------------------------------------------------------

void World::add_system(std::type_index key, std::unique_ptr<System> system,
                       std::vector<FramePhase> phases) {
    System* raw = system.get();
    systems_.push_back({key, std::move(system)});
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
        calls.swap(queue_);
    }
    for (auto& call : calls) {
        guarded("main-thread call", call);
    }
}

void World::run_start_step() {
    auto pending = std::move(pending_starts_);
    pending_starts_.clear();
    for (auto& ref : pending) {
        Component* c = ref.get();
        if (c == nullptr || c->started_ || !c->enable_called_ || c->is_destroy_pending()) {
            continue;
        }
        c->started_ = true;
        guarded("start", [&] { c->start(); });
    }
}

void World::run_update(bool late) {
    // Components added during the loop are appended and wait for their start.
    for (std::size_t i = 0; i < components_.size(); ++i) {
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
    compact();
    in_frame_ = false;
}

}  // namespace engine
