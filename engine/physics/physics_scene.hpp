#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/physics/ray.hpp"
#include "engine/physics/ray_grid.hpp"
#include "engine/scene/frame_phase.hpp"
#include "engine/scene/object.hpp"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class World;

// The world's colliders, kept in creation order, and their trigger overlaps.
//
// Trigger overlaps are found once a frame, after every component's late_update (the system
// slot of the late-update phase), so moves made in update, routines, tweens or late_update are
// all seen in the frame they happen. A pair of colliders is tested when at least one of them
// is a trigger, at least one has an attached body, and they are not carried by the same body.
// Shapes are tested exactly: oriented boxes, spheres, and sphere against box.
//
// When a pair starts overlapping, on_trigger_enter(other) is called on every component of each
// collider's object (disabled components included, so a script can switch itself on in
// response), and of the attached body's object when that is another object; when it stops,
// on_trigger_exit likewise. Within a frame all exits come first, then all enters, each in pair
// order: by the creation order of the first collider of the pair, then of the second.
//
// A pair ends with no exit when one of its colliders is destroyed, disabled or on an object
// that went inactive; should it take part again while still overlapping, it enters afresh.
class PhysicsScene final : public System {
  public:
    explicit PhysicsScene(World& world) : world_(world) {}
    static std::vector<FramePhase> phases() { return {FramePhase::LateUpdate}; }

    // Called by a collider's awake hook.
    void add(Collider& collider);
    // Called by a body's awake hook: the colliders it carries may pair differently.
    void add_body(Rigidbody& body);
    // The colliders that take part now (active, enabled, not being destroyed), in creation
    // order.
    std::vector<Collider*> live_colliders() const;
    // Pairs overlapping at the last check.
    std::size_t contact_count() const { return contacts_.size(); }
    // The colliders taking part whose boxes the ray crosses within `max_distance` (and maybe
    // a few more), in creation order. The grid behind it is rebuilt when a collider comes or
    // goes or anything moved since the last query.
    std::vector<Collider*> ray_candidates(const Ray& ray, float max_distance);

    void run(FramePhase phase) override;
    void on_object_destroyed(Object& object) override;

  private:
    struct Contact {
        Ref<Collider> first;  // the older collider of the pair
        Ref<Collider> second;
        std::uint64_t first_index;
        std::uint64_t second_index;
        bool operator<(const Contact& other) const;
    };

    // A live collider's box along x, for the sweep that finds the pairs whose boxes meet.
    struct SweepEntry {
        float low = 0.0f;
        float high = 0.0f;
        std::uint32_t live_index = 0;
    };

    // What a live collider stood on at the last check. Kept side by side, so that finding out
    // that a collider stood still reads its transform's serial and nothing else.
    struct Watch {
        const Transform* transform = nullptr;
        std::uint64_t pose_serial = 0;
        std::uint64_t shape_stamp = 0;
        bool is_trigger = false;
    };

    void update_contacts();
    // The pairs overlapping now, sorted; none when nothing that could change them has. While
    // the same colliders take part, only pairs with one that moved (or changed) are tested.
    std::optional<std::vector<Contact>> find_contacts();
    // Brings `live_` up to date; false when it holds other colliders than at the last call.
    bool refresh_live();
    // Brings `watches_` up to date and lists in `changed_` the live colliders that moved or
    // changed since the last check (all of them when `live_` holds other colliders).
    void note_changes(bool same_live);

    World& world_;
    std::vector<Ref<Collider>> colliders_;  // by creation index
    std::vector<Contact> contacts_;         // sorted
    // The colliders that took part at the last check, in creation order, and their creation
    // indices: gathered again only when a collider came or went or something's activity
    // changed, since finding out whether one takes part walks up its hierarchy.
    std::vector<Collider*> live_;
    std::vector<std::uint64_t> live_indices_;
    bool live_valid_ = false;
    std::uint64_t live_activity_epoch_ = 0;
    // Per live collider, what it stood on at the last check; and those that changed since.
    std::vector<Watch> watches_;
    std::vector<std::size_t> changed_;
    // While these stand, no collider has moved or changed since the last check.
    std::uint64_t checked_pose_epoch_ = 0;
    std::uint64_t checked_field_epoch_ = 0;
    // A body came or went since the last check: colliders may be carried differently.
    bool bodies_changed_ = false;
    // The last sweep's order.
    std::vector<SweepEntry> sweep_;

    // The ray queries' grid, the colliders it was built over, and what stood then.
    RayGrid ray_grid_;
    std::vector<Ref<Collider>> ray_grid_colliders_;
    bool ray_grid_valid_ = false;
    std::uint64_t ray_grid_pose_epoch_ = 0;
    std::uint64_t ray_grid_field_epoch_ = 0;
    std::vector<std::uint32_t> ray_hits_;  // reused between queries
};

}  // namespace engine
