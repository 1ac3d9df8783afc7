/*
 * Keeps the sponge on the dirty surface under the pointer and paints as it goes. Both stroke
 * events go through MoveOntoSurface, which applies the pose from GetPos when there is one. GetPos
 * also lays the dab through Clear, so asking it for a pose has a side effect. Contacts with loose
 * objects take a separate path, from the trigger to the DirtyBox found in awake.
 */
#include "puzzle/scene/sponge.hpp"

#include <limits>

#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/event_system.hpp"
#include "puzzle/rules/sponge_pose.hpp"
#include "puzzle/scene/dirty_box.hpp"
#include "puzzle/scene/level_manager.hpp"
#include "ui/guide_screen.hpp"

void Sponge::awake() {
    DirtyBox = game_object().get_component_in_parent<::DirtyBox>(true);
    for (engine::SphereBrush* brush : game_object().get_components<engine::SphereBrush>()) {
        m_brushes.emplace_back(brush);
    }
}

void Sponge::MoveOntoSurface() {
    engine::Vec3 pos;
    engine::Quat rot;
    if (GetPos(pos, rot)) {
        transform().set_position(pos);
        transform().set_rotation(rot);
    }
}

void Sponge::OnPaintStart() {
    MoveOntoSurface();
}

void Sponge::OnPaint() {
    MoveOntoSurface();
    if (DirtyBox) {
        DirtyBox->IsGuideFinished = true;
    }
    if (GuideScreen* guide = GuideScreen::Instance()) {
        guide->HideDirtyBoxGuide();
    }
}

bool Sponge::GetPos(engine::Vec3& pos, engine::Quat& rot) {
    // The outputs start as the current pose, so they hold usable values even when the result is
    // false.
    pos = transform().position();
    rot = transform().rotation();
    const engine::Camera* camera = LevelManager::SceneCamera();
    const auto* pointer = engine::ui::EventSystem::current().pointer_data(0);
    if (camera == nullptr || pointer == nullptr) {
        return false;
    }
    const int count = engine::physics::raycast_all_nonalloc(
        camera->screen_point_to_ray(pointer->position), m_hits);
    const engine::RaycastHit* best = nullptr;
    float nearest = std::numeric_limits<float>::max();
    // The loop stops at count because later entries of the reused buffer can be left over from an
    // earlier ray. It relies on no order among the hits, and on equal distances the earlier one
    // stays.
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = m_hits[static_cast<std::size_t>(i)];
        if (hit.collider == nullptr) {
            continue;
        }
        engine::GameObject& object = hit.collider->game_object();
        if (&object == &game_object() || object.layer() != kDirtySurfaceLayer ||
            object.get_component_in_parent<::DirtyBox>(true) == nullptr) {
            continue;
        }
        if (hit.distance < nearest) {
            nearest = hit.distance;
            best = &hit;
        }
    }
    if (best == nullptr) {
        return false;
    }
    // With the default Offset, a hit at height 1 on a level surface gives a pose at height 1.03.
    pos = best->point + best->normal * Offset;
    rot = SpongeRotation(best->normal, AngleCheck);
    // Clear reads the transform, so calling it after the caller has applied the new pose would
    // move the dab.
    Clear(*best);
    return true;
}

void Sponge::Clear(const engine::RaycastHit& /*hit*/) {
    const engine::Vec3 at = transform().position();
    for (const auto& brush : m_brushes) {
        if (brush) {
            brush->paint(at);
        }
    }
}

void Sponge::on_trigger_enter(engine::Collider& other) {
    if (DirtyBox) {
        DirtyBox->WipeDirtyObject(other);
    }
}

void Sponge::visit_refs(engine::RefVisitor& v) {
    v(DirtyBox);
    v.each(m_brushes);
}
