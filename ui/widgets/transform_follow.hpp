#pragma once

#include "engine/render/camera.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

// Keeps its object at a point of another object, turned with it, while following.
class TransformBind : public engine::ComponentBase<TransformBind> {
  public:
    engine::Ref<engine::Transform> Target;
    // The point in Target's local space, and the turn (Euler degrees) after Target's rotation.
    engine::Vec3 Offset{0.0f};
    engine::Vec3 Rotate{0.0f};

    void SetFollow(bool b) { m_follow = b; }
    bool IsFollowing() const { return m_follow; }

    void update() override;
    void visit_refs(engine::RefVisitor& visitor) override { visitor(Target); }

  private:
    bool m_follow = false;
};

// Turns its object every frame to face the way a camera looks (the main camera unless set).
class AlignToView : public engine::ComponentBase<AlignToView> {
  public:
    engine::Ref<engine::Camera> AlignToCamera;

    void update() override;
    void visit_refs(engine::RefVisitor& visitor) override { visitor(AlignToCamera); }
};
