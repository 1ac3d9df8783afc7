/*
 * Takes a pose from another object again in each `update`; without a target or camera the object
 * keeps the pose it has.
 */
#include "ui/widgets/transform_follow.hpp"

void TransformBind::update() {
    const engine::Transform* target = Target.get();
    if (!m_follow || target == nullptr) {
        return;
    }
    transform().set_position(target->transform_point(Offset));
    // `Rotate` turns about the target's own axes.
    transform().set_rotation(target->rotation() * engine::quat_from_euler(Rotate));
}

void AlignToView::update() {
    if (!AlignToCamera) {
        AlignToCamera = engine::Camera::main();
    }
    if (const engine::Camera* camera = AlignToCamera.get()) {
        transform().set_rotation(camera->transform().rotation());
    }
}
