/*
 * Builds locks as an animator object with box meshes for children, then arms, hides and releases
 * them. The visible motion of a release comes from tweens on the children, while the animator only
 * plays its single state. Pieces have to be direct children of the animator's object, because
 * hiding and releasing walk just that level.
 */
#include "puzzle/scene/lock_pieces.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/anim/animator_controller.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"

namespace {

std::shared_ptr<const engine::AnimatorController> LockController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        const nlohmann::json document = nlohmann::json::parse(R"({
          "name": "DrawerLock",
          "layers": [{"name": "Base", "default_state": "Idle",
                      "states": [{"name": "Idle", "length": 1.2}]}]})");
        return std::make_shared<const engine::AnimatorController>(
            engine::AnimatorController::from_json(document));
    }();
    return controller;
}

// How far the pieces fall during the release, and how long it takes.
constexpr float kReleaseDrop = 0.6f;
// Shorter than kLockUnlockSeconds, so the pieces have been at rest for 0.4 s when the unlock hides
// them.
constexpr float kReleaseSeconds = 1.2f;

}  // namespace

engine::Animator& AddLockAnimator(engine::Transform& parent, const std::string& name) {
    engine::GameObject& object = engine::World::current().create_object(name, &parent);
    return object.add_component<engine::Animator>(LockController());
}

void AddLockPiece(engine::Animator& animator, const engine::Vec3& at, const engine::Vec3& size,
                  const engine::Vec4& color) {
    engine::GameObject& piece =
        engine::World::current().create_object("Piece", &animator.transform());
    piece.transform().set_local_position(at);
    piece.transform().set_local_scale(size);
    piece.add_component<engine::MeshRenderer>(color);
}

engine::Animator& AddPadlock(engine::Transform& parent, const std::string& name, float faceHeight,
                             float lift) {
    engine::Animator& lock = AddLockAnimator(parent, name);
    constexpr float kThick = 0.07f;
    // A face 0.6 high gives a body of 0.27; from about 0.89 upwards the cap holds it at 0.4.
    const float height = std::min(faceHeight * 0.45f, 0.4f);
    AddLockPiece(lock, {0.0f, 0.0f, -lift}, {height, height, kThick}, {0.95f, 0.74f, 0.2f, 1.0f});
    // The shackle spans 0.4 to 0.8 of `height` above the middle and so overlaps the body, whose
    // top is at 0.5.
    AddLockPiece(lock, {0.0f, height * 0.6f, -lift}, {height * 0.6f, height * 0.4f, kThick},
                 {0.42f, 0.45f, 0.5f, 1.0f});
    return lock;
}

void ShowLockPieces(engine::Animator* animator, bool shown) {
    if (animator == nullptr) {
        return;
    }
    engine::Transform& pieces = animator->transform();
    for (int i = 0; i < pieces.child_count(); ++i) {
        // The animator's own object is left alone, so showing the pieces does not bring back a
        // lock that SetUpLock deactivated.
        pieces.child(i)->game_object().set_active(shown);
    }
}

void SetUpLock(engine::Animator& animator, bool rewarded) {
    if (!rewarded) {
        animator.game_object().set_active(false);
        return;
    }
    animator.set_enabled(true);
    // The state is played and evaluated while the animator is enabled, and keeping it is requested
    // before the disable, so the lock rests on the first frame.
    animator.play("Idle", 0, 0.0);
    animator.advance(0);
    animator.set_keep_state_on_disable(true);
    animator.set_enabled(false);
}

void PlayRelease(engine::Animator& animator) {
    animator.set_enabled(true);
    animator.play("Idle", 0, 0.0);
    auto& tweens = animator.world().system<engine::TweenSystem>();
    engine::Transform& pieces = animator.transform();
    for (int i = 0; i < pieces.child_count(); ++i) {
        engine::Transform& piece = *pieces.child(i);
        // Both targets start from the piece's present pose: a piece at y 0 ends at -0.6 and a
        // fifth of its size. Nothing here restores that pose.
        tweens.move_local_y(piece, piece.local_position().y - kReleaseDrop, kReleaseSeconds);
        tweens.scale(piece, piece.local_scale() * 0.2f, kReleaseSeconds);
    }
}
