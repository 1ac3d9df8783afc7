#pragma once

#include <array>
#include <vector>

#include "engine/paint/sphere_brush.hpp"
#include "engine/physics/layer_mask.hpp"
#include "engine/physics/ray.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

class DirtyBox;

// The layer of the dirty surfaces the sponge follows.
inline constexpr int kDirtySurfaceLayer = 8;

// The sponge of a dirty drawer. During a wiping stroke it sits on the dirty surface under the
// pointer, a little off it, and each pointer event wipes one dab with its brushes where it
// stood before moving; its trigger wipes loose dirt objects off on contact.
class Sponge : public engine::ComponentBase<Sponge> {
  public:
    engine::LayerMask BoxLayerMask;
    // The dirty cover among the sponge's ancestors.
    engine::Ref<::DirtyBox> DirtyBox;
    // Distance from the surface along its normal.
    float Offset = 0.03f;
    float AngleCheck = 30.0f;

    void awake() override;

    void OnPaintStart();
    void OnPaint();
    void OnPaintEnd() {}
    // The pose on the dirty surface under the pointer, one dab painted on the way; false (and
    // nothing painted) when the pointer is over no dirty surface.
    bool GetPos(engine::Vec3& pos, engine::Quat& rot);
    // One dab of every brush at the sponge's pose as it stands; the hit plays no part.
    void Clear(const engine::RaycastHit& hit);

    void on_trigger_enter(engine::Collider& other) override;
    void visit_refs(engine::RefVisitor& v) override;

  private:
    void MoveOntoSurface();

    std::array<engine::RaycastHit, 32> m_hits{};
    std::vector<engine::Ref<engine::SphereBrush>> m_brushes;
};
