/*
 * Catches the components' steps up with game time: run() moves step_time_ forward in whole strides
 * and calls the members in joining order at each one.
 */
#include "engine/physics/physics_steps.hpp"

#include <algorithm>

#include "engine/scene/world.hpp"

namespace engine {

PhysicsSteps::PhysicsSteps(World& world) : world_(world), step_time_(world.time().time) {}

void PhysicsSteps::add(Component& component) {
    members_.emplace_back(&component);
}

void PhysicsSteps::run(FramePhase /*phase*/) {
    const Micros now = world_.time().time;
    // From 40'000 with now at 95'000, steps run at 60'000 and 80'000; the remaining 15'000 waits
    // for a later frame.
    while (step_time_ + kStep <= now) {
        step_time_ += kStep;
        // Members that join during a step take part from the next one.
        const std::size_t count = members_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* member = members_[i].get();
            // An emptied reference gives a null member, which the cast passes on as null.
            auto* stepped = dynamic_cast<IPhysicsStep*>(member);
            if (stepped == nullptr || member->is_destroy_pending() ||
                !member->is_active_and_enabled()) {
                continue;
            }
            World::guarded("physics step", [&] { stepped->fixed_update(); });
        }
    }
    std::erase_if(members_, [](const Ref<Component>& c) { return !c; });
}

}  // namespace engine
