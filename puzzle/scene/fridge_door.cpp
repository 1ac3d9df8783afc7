/*
 * Swings the fridge door with tweens and tells the rest of the scene how far it has turned. A tap
 * starts the opening turn; its updates show the locks once past the reveal angle, and its
 * completion notifies the ice covers and starts the clip rewards. CloseDoor runs the reverse turn,
 * hides the locks on the way and shows closeParticle at the end. Two event flags make each
 * crossing act once per turn, and both turns first kill the tweens still moving the door.
 */
#include "puzzle/scene/fridge_door.hpp"

#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/scene/clip_reward_manager.hpp"
#include "puzzle/scene/feedback.hpp"
#include "puzzle/scene/ice_box.hpp"
#include "puzzle/scene/level_manager.hpp"
#include "puzzle/scene/rewarded_box_render_controller.hpp"
#include "ui/guide_screen.hpp"

namespace {

// A reference is handed out, so the fallback is static and outlives the call; it serves a door in
// a world with no LevelManager.
const GameConfig& Tuning() {
    static const GameConfig kDefaults;
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->Config() : kDefaults;
}

// The lock pieces of every chained drawer and every ice cover follow the door.
void ShowLocks(bool shown) {
    engine::World& world = engine::World::current();
    for (RewardedBoxRenderController* chains :
         world.find_objects_of_type<RewardedBoxRenderController>()) {
        shown ? chains->OnOpenDoor() : chains->OnCloseDoor();
    }
    for (IceBox* ice : world.find_objects_of_type<IceBox>()) {
        shown ? ice->OnOpenDoor() : ice->OnCloseDoor();
    }
}

}  // namespace

FridgeConroller::FridgeConroller() {
    // invoke finds the method by this string, so CloseDoor must use the same name.
    register_method("PlayCloseSound", &FridgeConroller::PlayCloseSound);
}

void FridgeConroller::awake() {
    if (closeParticle) {
        closeParticle->set_active(false);
    }
}

float FridgeConroller::FoldedAngle(float localY) {
    // The sign flip makes the opening direction positive. A local y of 250 gives -250, then 110; a
    // local y of 10 gives -10, then 350, and folds back to -10. The result is above -180 and at
    // most 180.
    float a = std::fmod(-localY, 360.0f);
    if (a < 0.0f) {
        a += 360.0f;
    }
    return a > 180.0f ? a - 360.0f : a;
}

void FridgeConroller::OnTouchDown(const engine::RaycastHit& /*hit*/, bool& swallow) {
    // CloseDoor leaves isDoorOpened set, so taps after the closing turn also return here,
    // unswallowed.
    if (isDoorOpened) {
        return;
    }
    isDoorOpened = true;
    m_openDoorEvent = false;
    if (GuideScreen* guide = GuideScreen::Instance()) {
        guide->OnOpenDoor();
    }
    const float reveal = Tuning().DoorOpenAngleShowItem;
    // The callbacks hold a ref and test it, so a tween that outlasts the door does not touch a
    // dead object.
    engine::Ref<FridgeConroller> self(this);
    auto& tweens = world().system<engine::TweenSystem>();
    tweens.kill_tweens_of(transform());
    tweens
        .rotate_local(transform(), engine::Vec3(0.0f, Tuning().DoorOpenAngle, 0.0f),
                      doorOpenDuration)
        .on_update([self, reveal] {
            // With a reveal angle of 30, the first update beyond 30 degrees shows the locks and
            // later ones do nothing. Clearing m_closeDoorEvent lets LocksShown turn true again
            // after an earlier close.
            if (self && !self->m_openDoorEvent &&
                std::fabs(FoldedAngle(self->transform().local_euler_angles().y)) > reveal) {
                self->m_openDoorEvent = true;
                self->m_closeDoorEvent = false;
                ShowLocks(true);
            }
        })
        .on_complete([] {
            for (IceBox* ice : engine::World::current().find_objects_of_type<IceBox>()) {
                ice->OnOpenDoorComplete();
            }
            if (ClipRewardManager* clips = ClipRewardManager::Instance()) {
                clips->OnGameStart();
            }
        });
    swallow = true;
    PlayFridgeSound("fridge open", 0.75f);
}

void FridgeConroller::PlayCloseSound() {
    PlayFridgeSound("fridge close", 0.75f);
}

engine::TweenHandle FridgeConroller::CloseDoor(float delay) {
    m_closeDoorEvent = false;
    invoke("PlayCloseSound", 0.75f);
    const float reveal = Tuning().DoorOpenAngleShowItem;
    engine::Ref<FridgeConroller> self(this);
    auto& tweens = world().system<engine::TweenSystem>();
    tweens.kill_tweens_of(transform());
    engine::TweenHandle close =
        tweens.rotate_local(transform(), engine::Vec3(0.0f), doorOpenDuration);
    close.set_delay(delay)
        .on_update([self, reveal] {
            if (self && !self->m_closeDoorEvent &&
                std::fabs(FoldedAngle(self->transform().local_euler_angles().y)) < reveal) {
                self->m_closeDoorEvent = true;
                ShowLocks(false);
            }
        })
        .on_complete([self] {
            if (self && self->closeParticle) {
                self->closeParticle->set_active(true);
            }
        });
    return close;
}

FridgeConroller& FridgeConroller::Build(engine::Transform& parent, const engine::Vec3& hinge,
                                        const engine::Vec2& size) {
    engine::World& world = engine::World::current();
    engine::GameObject& door = world.create_object("FridgeDoor", &parent);
    door.transform().set_local_position(hinge);
    constexpr float kThickness = 0.12f;
    // The panel reaches left from the hinge, so that the door swings out towards the viewer.
    const engine::Vec3 centre(-size.x / 2.0f, size.y / 2.0f, 0.0f);
    // The collider goes on the unscaled hinge object next to the controller, while the scaled
    // panel is a child with only a mesh. For a 4 by 6 door the centre is (-2, 3, 0).
    door.add_component<engine::BoxCollider>(engine::Vec3(size.x, size.y, kThickness), centre);
    engine::GameObject& panel = world.create_object("Panel", &door.transform());
    panel.transform().set_local_position(centre);
    panel.transform().set_local_scale({size.x, size.y, kThickness});
    panel.add_component<engine::MeshRenderer>(engine::Vec4(0.93f, 0.95f, 0.97f, 1.0f));
    engine::GameObject& handle = world.create_object("Handle", &door.transform());
    handle.transform().set_local_position({-size.x + 0.25f, size.y / 2.0f, -kThickness});
    handle.transform().set_local_scale({0.1f, size.y * 0.35f, 0.1f});
    handle.add_component<engine::MeshRenderer>(engine::Vec4(0.55f, 0.58f, 0.62f, 1.0f));
    engine::GameObject& sparkle = world.create_object("CloseParticle", &door.transform());
    sparkle.transform().set_local_position({-size.x / 2.0f, size.y + 0.2f, -0.3f});
    sparkle.transform().set_local_scale({0.3f, 0.3f, 0.3f});
    sparkle.add_component<engine::MeshRenderer>(engine::Vec4(1.0f, 0.9f, 0.3f, 1.0f));
    FridgeConroller& controller = door.add_component<FridgeConroller>();
    controller.closeParticle = &sparkle;
    // closeParticle was still null while the controller was being added, so an awake run at that
    // moment has nothing to hide; this call covers that case.
    sparkle.set_active(false);
    return controller;
}
