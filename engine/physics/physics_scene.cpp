#include "engine/physics/physics_scene.hpp"

#include <algorithm>
#include <string>

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

bool is_live(const Ref<Collider>& ref) {
    const Collider* c = ref.get();
    return c != nullptr && c->takes_part();
}

// The objects that hear about the collider's overlaps: its own, and its body's when the body
// sits higher up.
std::vector<Ref<Component>> receivers_of(const Collider& collider) {
    std::vector<Ref<Component>> out;
    auto add_all = [&](const GameObject& object) {
        for (const auto& c : object.components()) {
            if (!c->is_destroy_pending()) {
                out.emplace_back(c.get());
            }
        }
    };
    add_all(collider.game_object());
    if (const Rigidbody* body = collider.attached_body();
        body != nullptr && &body->game_object() != &collider.game_object()) {
        add_all(body->game_object());
    }
    return out;
}

void deliver(const Ref<Collider>& self, const Ref<Collider>& other, bool enter) {
    const Collider* me = self.get();
    if (me == nullptr || !other) {
        return;
    }
    for (const auto& ref : receivers_of(*me)) {
        Component* receiver = ref.get();
        Collider* partner = other.get();
        if (receiver == nullptr || partner == nullptr) {
            continue;
        }
        if (enter) {
            World::guarded("on_trigger_enter", [&] { receiver->on_trigger_enter(*partner); });
        } else {
            World::guarded("on_trigger_exit", [&] { receiver->on_trigger_exit(*partner); });
        }
    }
}

}  // namespace

bool PhysicsScene::Contact::operator<(const Contact& other) const {
    return first_index != other.first_index ? first_index < other.first_index
                                            : second_index < other.second_index;
}

void PhysicsScene::add(Collider& collider) {
    std::erase_if(colliders_, [](const Ref<Collider>& ref) { return !ref; });
    const auto at =
        std::lower_bound(colliders_.begin(), colliders_.end(), collider.creation_index(),
                         [](const Ref<Collider>& ref, std::uint64_t index) {
                             return ref->creation_index() < index;
                         });
    if (at != colliders_.end() && at->get() == &collider) {
        return;
    }
    colliders_.insert(at, Ref<Collider>(&collider));
}

std::vector<Collider*> PhysicsScene::live_colliders() const {
    std::vector<Collider*> out;
    out.reserve(colliders_.size());
    for (const auto& ref : colliders_) {
        if (Collider* c = ref.get(); c != nullptr && c->takes_part()) {
            out.push_back(c);
        }
    }
    return out;
}

void PhysicsScene::on_object_destroyed(Object& object) {
    auto* collider = dynamic_cast<Collider*>(&object);
    if (collider == nullptr) {
        return;
    }
    std::erase_if(colliders_, [&](const Ref<Collider>& ref) { return ref.get() == collider; });
    std::erase_if(contacts_, [&](const Contact& contact) {
        return contact.first.get() == collider || contact.second.get() == collider;
    });
}

bool PhysicsScene::pair_qualifies(const Collider& a, const Collider& b) {
    if (!a.is_trigger() && !b.is_trigger()) {
        return false;
    }
    const Rigidbody* body_a = a.attached_body();
    const Rigidbody* body_b = b.attached_body();
    return (body_a != nullptr || body_b != nullptr) && body_a != body_b;
}

void PhysicsScene::run(FramePhase /*phase*/) {
    update_contacts();
}

void PhysicsScene::update_contacts() {
    const std::vector<Collider*> live = live_colliders();
    std::vector<Shape> shapes;
    std::vector<Bounds> bounds;
    shapes.reserve(live.size());
    bounds.reserve(live.size());
    for (const Collider* c : live) {
        shapes.push_back(c->world_shape());
        bounds.push_back(bounds_of(shapes.back()));
    }

    // `live` is in creation order, so the pairs come out sorted.
    std::vector<Contact> now;
    for (std::size_t i = 0; i < live.size(); ++i) {
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            if (!bounds[i].intersects(bounds[j]) || !pair_qualifies(*live[i], *live[j]) ||
                !overlaps(shapes[i], shapes[j])) {
                continue;
            }
            now.push_back(Contact{Ref<Collider>(live[i]), Ref<Collider>(live[j]),
                                  live[i]->creation_index(), live[j]->creation_index()});
        }
    }

    std::vector<Contact> exits;
    for (const Contact& before : contacts_) {
        const bool still = std::binary_search(now.begin(), now.end(), before);
        if (!still && is_live(before.first) && is_live(before.second)) {
            exits.push_back(before);
        }
    }
    std::vector<Contact> enters;
    for (const Contact& contact : now) {
        if (!std::binary_search(contacts_.begin(), contacts_.end(), contact)) {
            enters.push_back(contact);
        }
    }
    contacts_ = std::move(now);

    for (const Contact& contact : exits) {
        deliver(contact.first, contact.second, false);
        deliver(contact.second, contact.first, false);
    }
    for (const Contact& contact : enters) {
        deliver(contact.first, contact.second, true);
        deliver(contact.second, contact.first, true);
    }
}

}  // namespace engine
