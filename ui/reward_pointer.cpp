/*
 * Swings a position between 0 and 1, moves the pointer to match and raises onZone only when the
 * zone changes.
 */
#include "ui/reward_pointer.hpp"

#include "engine/scene/world.hpp"
#include "ui/succ_rules.hpp"

void RewardPointer::update() {
    if (PassDura > 0.0f) {
        m_t += m_direction * static_cast<float>(world().time().delta_seconds()) / PassDura;
    }
    if (m_t >= 1.0f || m_t <= 0.0f) {
        // Folds an overshoot back inside: 1.25 becomes 0.75, and -0.25 becomes 0.25.
        m_t = m_t >= 1.0f ? 2.0f - m_t : -m_t;
        m_direction = -m_direction;
    }
    if (Pointer) {
        const engine::ui::Vec2 at = Pointer->anchored_position();
        Pointer->set_anchored_position({(m_t - 0.5f) * TrackWidth, at.y});
    }
    if (const int zone = PointerZone(m_t, Zones); zone != m_zone) {
        m_zone = zone;
        onZone.invoke(zone);
    }
}
