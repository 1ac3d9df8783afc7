#include "engine/physics/physics_scene.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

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
    live_valid_ = false;
    ray_grid_valid_ = false;
}

std::vector<Collider*> PhysicsScene::ray_candidates(const Ray& ray, float max_distance) {
    if (!ray_grid_valid_ || ray_grid_pose_epoch_ != Transform::pose_epoch() ||
        ray_grid_field_epoch_ != Collider::field_epoch()) {
        ray_grid_colliders_.clear();
        std::vector<Bounds> boxes;
        for (const auto& ref : colliders_) {
            if (const Collider* c = ref.get()) {
                ray_grid_colliders_.push_back(ref);
                boxes.push_back(c->cached_bounds());
            }
        }
        ray_grid_.build(boxes);
        ray_grid_valid_ = true;
        // Read after the boxes: working them out moves nothing.
        ray_grid_pose_epoch_ = Transform::pose_epoch();
        ray_grid_field_epoch_ = Collider::field_epoch();
    }
    ray_grid_.candidates(ray, max_distance, ray_hits_);
    std::vector<Collider*> out;
    for (const std::uint32_t i : ray_hits_) {
        if (Collider* c = ray_grid_colliders_[i].get(); c != nullptr && c->takes_part()) {
            out.push_back(c);
        }
    }
    return out;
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
    if (dynamic_cast<Rigidbody*>(&object) != nullptr) {
        bodies_changed_ = true;
        return;
    }
    auto* collider = dynamic_cast<Collider*>(&object);
    if (collider == nullptr) {
        return;
    }
    std::erase_if(colliders_, [&](const Ref<Collider>& ref) { return ref.get() == collider; });
    live_valid_ = false;
    ray_grid_valid_ = false;
    std::erase_if(contacts_, [&](const Contact& contact) {
        return contact.first.get() == collider || contact.second.get() == collider;
    });
}

void PhysicsScene::run(FramePhase /*phase*/) {
    update_contacts();
}

bool PhysicsScene::refresh_live() {
    if (live_valid_ && live_activity_epoch_ == world_.activity_epoch()) {
        return true;
    }
    live_valid_ = true;
    live_activity_epoch_ = world_.activity_epoch();
    live_ = live_colliders();
    // Creation indices are never reused, so equal lists of them are the same colliders.
    if (std::equal(
            live_.begin(), live_.end(), live_indices_.begin(), live_indices_.end(),
            [](const Collider* c, std::uint64_t index) { return c->creation_index() == index; })) {
        return true;
    }
    live_indices_.clear();
    for (const Collider* c : live_) {
        live_indices_.push_back(c->creation_index());
    }
    return false;
}

void PhysicsScene::note_changes(bool same_live) {
    const std::size_t n = live_.size();
    if (!same_live) {
        watches_.assign(n, Watch{});
        for (std::size_t i = 0; i < n; ++i) {
            watches_[i].transform = &live_[i]->transform();
        }
    }
    // A collider whose transform kept its serial stood still; unless some collider's own
    // fields changed, that is all there is to know about it.
    const bool fields_changed = checked_field_epoch_ != Collider::field_epoch();
    changed_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        Watch& watch = watches_[i];
        const std::uint64_t pose_serial = watch.transform->pose_serial();
        if (pose_serial == watch.pose_serial && !fields_changed && same_live) {
            continue;
        }
        watch.pose_serial = pose_serial;
        const Collider& c = *live_[i];
        c.cached_bounds();  // brings the kept shape up to date, and so its stamp
        if (c.shape_stamp() != watch.shape_stamp || c.is_trigger() != watch.is_trigger) {
            changed_.push_back(i);
        }
        watch.shape_stamp = c.shape_stamp();
        watch.is_trigger = c.is_trigger();
    }
    // Read after the shapes: working them out moves nothing.
    checked_pose_epoch_ = Transform::pose_epoch();
    checked_field_epoch_ = Collider::field_epoch();
}

std::optional<std::vector<PhysicsScene::Contact>> PhysicsScene::find_contacts() {
    const bool bodies_changed = std::exchange(bodies_changed_, false);
    const bool same_live = refresh_live();
    const bool same_colliders = same_live && !bodies_changed;
    if (same_colliders && checked_pose_epoch_ == Transform::pose_epoch() &&
        checked_field_epoch_ == Collider::field_epoch()) {
        return std::nullopt;
    }

    note_changes(same_live);
    if (same_colliders && changed_.empty()) {
        return std::nullopt;
    }

    const std::vector<Collider*>& live = live_;
    const std::vector<std::uint64_t>& indices = live_indices_;
    const std::size_t n = live.size();
    std::vector<const Bounds*> bounds(n);
    for (std::size_t i = 0; i < n; ++i) {
        bounds[i] = &live[i]->cached_bounds();
    }
    // Bodies are looked up only for pairs whose boxes meet.
    std::vector<const Rigidbody*> bodies(n);
    std::vector<char> body_known(n, 0);
    auto body_of = [&](std::size_t i) {
        if (!body_known[i]) {
            bodies[i] = live[i]->attached_body();
            body_known[i] = 1;
        }
        return bodies[i];
    };
    // i < j: the same tests in the same order as for every pair.
    auto touching = [&](std::size_t i, std::size_t j) {
        if ((!watches_[i].is_trigger && !watches_[j].is_trigger) ||
            !bounds[i]->intersects(*bounds[j])) {
            return false;
        }
        const Rigidbody* body_i = body_of(i);
        const Rigidbody* body_j = body_of(j);
        return (body_i != nullptr || body_j != nullptr) && body_i != body_j &&
               overlaps(live[i]->cached_world_shape(), live[j]->cached_world_shape());
    };
    auto contact = [&](std::size_t i, std::size_t j) {
        return Contact{Ref<Collider>(live[i]), Ref<Collider>(live[j]), indices[i], indices[j]};
    };

    if (same_colliders && changed_.size() * 8 < n) {
        // Few moved: the pairs of two that stayed stand, each moved one is tested against all.
        std::vector<char> moved(n, 0);
        for (const std::size_t i : changed_) {
            moved[i] = 1;
        }
        auto live_index = [&](std::uint64_t creation_index) {
            return static_cast<std::size_t>(
                std::lower_bound(indices.begin(), indices.end(), creation_index) - indices.begin());
        };
        std::vector<Contact> now;
        for (const Contact& before : contacts_) {
            if (!moved[live_index(before.first_index)] && !moved[live_index(before.second_index)]) {
                now.push_back(before);
            }
        }
        for (const std::size_t m : changed_) {
            for (std::size_t other = 0; other < n; ++other) {
                if ((moved[other] && other <= m) || other == m) {
                    continue;  // a pair of two moved ones is tested once
                }
                const std::size_t i = std::min(m, other);
                const std::size_t j = std::max(m, other);
                if (touching(i, j)) {
                    now.push_back(contact(i, j));
                }
            }
        }
        std::sort(now.begin(), now.end());
        return now;
    }

    // Sweep along x: colliders ordered by the low end of their box, each tested against those
    // that start before it ends. While the same colliders take part the order is kept from
    // frame to frame, so an insertion pass restores it in about one pass while little moves.
    // The intervals are widened a little, so that rounding cannot drop a pair that the exact
    // box test keeps; a box that is not finite meets every other in the sweep.
    auto interval = [](const Bounds& b) {
        const float low = b.center.x - b.extents.x;
        const float high = b.center.x + b.extents.x;
        if (!std::isfinite(low) || !std::isfinite(high)) {
            return std::pair(-std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::infinity());
        }
        const float slack = 1e-5f * (std::abs(b.center.x) + b.extents.x) + 1e-30f;
        return std::pair(low - slack, high + slack);
    };
    if (!same_live) {
        sweep_.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            sweep_[i].live_index = static_cast<std::uint32_t>(i);
        }
    }
    for (SweepEntry& entry : sweep_) {
        std::tie(entry.low, entry.high) = interval(*bounds[entry.live_index]);
    }
    for (std::size_t i = 1; i < n; ++i) {
        const SweepEntry entry = sweep_[i];
        std::size_t j = i;
        for (; j > 0 && sweep_[j - 1].low > entry.low; --j) {
            sweep_[j] = sweep_[j - 1];
        }
        sweep_[j] = entry;
    }
    std::vector<std::pair<std::size_t, std::size_t>> pairs;  // indices into `live`
    for (std::size_t a = 0; a < n; ++a) {
        const SweepEntry& first = sweep_[a];
        for (std::size_t b = a + 1; b < n && sweep_[b].low <= first.high; ++b) {
            const std::size_t i = std::min<std::size_t>(first.live_index, sweep_[b].live_index);
            const std::size_t j = std::max<std::size_t>(first.live_index, sweep_[b].live_index);
            if (touching(i, j)) {
                pairs.emplace_back(i, j);
            }
        }
    }
    // `live` is in creation order, so pairs by index are pairs by creation order.
    std::sort(pairs.begin(), pairs.end());
    std::vector<Contact> now;
    now.reserve(pairs.size());
    for (const auto& [i, j] : pairs) {
        now.push_back(contact(i, j));
    }
    return now;
}

void PhysicsScene::add_body(Rigidbody& /*body*/) {
    bodies_changed_ = true;
}

void PhysicsScene::update_contacts() {
    std::optional<std::vector<Contact>> found = find_contacts();
    if (!found) {
        return;
    }
    std::vector<Contact>& now = *found;
    // Both lists are sorted: what left is in the old one only, what came in the new one only.
    std::vector<Contact> gone;
    std::set_difference(contacts_.begin(), contacts_.end(), now.begin(), now.end(),
                        std::back_inserter(gone));
    std::vector<Contact> exits;
    for (const Contact& before : gone) {
        if (is_live(before.first) && is_live(before.second)) {
            exits.push_back(before);
        }
    }
    std::vector<Contact> enters;
    std::set_difference(now.begin(), now.end(), contacts_.begin(), contacts_.end(),
                        std::back_inserter(enters));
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
