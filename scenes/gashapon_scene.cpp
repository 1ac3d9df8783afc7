/*
 * Builds the capsule machine's scene entirely in code, with primitive shapes for the models, JSON
 * text for the animator controllers and widgets for the screen. BuildGashaponScene creates the
 * camera and the GashaponController first, because the machine and its capsule are wired to that
 * controller as they are built. The lockers come next, and the screen is last since it stores a
 * text in the LockerController. The animation events name their methods as strings, so renaming
 * such a method means changing the JSON as well.
 */
#include "scenes/gashapon_scene.hpp"

#include <memory>
#include <string>

#include "app/audio/audio_manager.hpp"
#include "app/root/kelvadon.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitive_meshes.hpp"
#include "engine/scene/world.hpp"
#include "meta/gashapon/gashapon_reward_asset.hpp"
#include "ui/coin_widgets.hpp"
#include "ui/gashapon_controller.hpp"
#include "ui/gashapon_machine.hpp"
#include "ui/gashapon_screen.hpp"
#include "ui/locker_controller.hpp"
#include "ui/locker_trophy_part.hpp"
#include "ui/reward_scene_layout.hpp"
#include "ui/ui_widgets.hpp"

namespace {

using engine::Vec3;
using engine::Vec4;
using engine::ui::Color;

// The shelf's turn step follows from this count: 360 / 3 = 120 degrees.
constexpr int kLockerPartCount = 3;
// BuildSlot centres the columns with a literal 1.5, which is (4 - 1) / 2, so the two have to
// change together.
constexpr int kSlotColumns = 4;
constexpr float kSlotWidth = 1.05f;
constexpr float kSlotHeight = 1.2f;
// Distance from the shelf's axis to the origin of each part.
constexpr float kShelfRadius = 2.6f;

// Where the camera stands for each view, and where the lockers stand.
constexpr Vec3 kMachineCameraPos{0.0f, 2.6f, -8.0f};
constexpr Vec3 kMachineCameraAngle{8.0f, 0.0f, 0.0f};
// The lockers stand 30 units to the side of the machine, and the locker camera shares this x, so
// it looks at the shelf head on.
constexpr Vec3 kLockerOrigin{30.0f, 0.0f, 0.0f};
constexpr Vec3 kLockerCameraPos{30.0f, 1.5f, -11.5f};
constexpr Vec3 kLockerCameraAngle{0.0f, 0.0f, 0.0f};

const Color kSpinColor{1.0f, 0.78f, 0.3f, 1.0f};
const Color kVideoColor{0.55f, 0.85f, 0.5f, 1.0f};
const Color kPlainColor{0.95f, 0.95f, 0.95f, 1.0f};
const Color kInkColor{0.35f, 0.2f, 0.15f, 1.0f};

// The crank turns a few loops with the wind blowing, stops, and gives the capsule.
std::shared_ptr<const engine::AnimatorController> MachineController() {
    // Event times are fractions of the state's length, so GiveReward at 1.0 falls at the end of
    // the half-second WorkStop. Work loops with no exit time: it repeats, with one TurnLoop near
    // the end of each round, until gasha_stop is triggered. Without that trigger the capsule is
    // never given.
    return RewardAnimations(R"({
      "name": "Gashapon",
      "parameters": [{"name": "gasha_work", "type": "trigger"},
                     {"name": "gasha_stop", "type": "trigger"}],
      "layers": [{"name": "Base", "default_state": "Idle", "states": [
        {"name": "Idle", "length": 1.0, "loop": true},
        {"name": "WorkStart", "length": 0.4, "events": [
          {"time": 0.0, "method": "TryWorkGasha"}, {"time": 0.5, "method": "ShowWindParticle"}]},
        {"name": "Work", "length": 0.6, "loop": true, "events": [
          {"time": 0.5, "method": "PlayHaptic"}, {"time": 0.95, "method": "TurnLoop"}]},
        {"name": "WorkStop", "length": 0.5, "events": [
          {"time": 0.3, "method": "HideWindParticle"}, {"time": 1.0, "method": "GiveReward"}]}],
       "transitions": [
        {"from": "Idle", "to": "WorkStart", "conditions": [{"parameter": "gasha_work"}]},
        {"from": "WorkStart", "to": "Work", "exit_time": 1.0},
        {"from": "Work", "to": "WorkStop", "conditions": [{"parameter": "gasha_stop"}]},
        {"from": "WorkStop", "to": "Idle", "exit_time": 1.0}]}]})");
}

// The capsule jumps, opens after two seconds and lets the trophy out.
std::shared_ptr<const engine::AnimatorController> BallController() {
    // Opened has no exit of its own, so the transition from Any on ball_sleep is what readies the
    // capsule for another round. The trophy starts to move 0.1 into Open, which is 2.05 + 0.1 =
    // 2.15 seconds after the jump began.
    return RewardAnimations(R"({
      "name": "Gashaball",
      "parameters": [{"name": "ball_jump", "type": "trigger"},
                     {"name": "ball_sleep", "type": "trigger"}],
      "layers": [{"name": "Base", "default_state": "Sleep", "states": [
        {"name": "Sleep", "length": 1.0, "loop": true},
        {"name": "Jump", "length": 2.05, "events": [{"time": 0.0, "method": "ReadyForJump"}]},
        {"name": "Open", "length": 1.0, "events": [
          {"time": 0.1, "method": "MoveRewardToPoint"}, {"time": 0.1, "method": "ShowRewardParticle"}]},
        {"name": "Opened", "length": 1.0, "loop": true}],
       "transitions": [
        {"from": "Sleep", "to": "Jump", "conditions": [{"parameter": "ball_jump"}]},
        {"from": "Jump", "to": "Open", "exit_time": 1.0},
        {"from": "Open", "to": "Opened", "exit_time": 1.0},
        {"from": "Any", "to": "Sleep", "conditions": [{"parameter": "ball_sleep"}]}]}]})");
}

// A locker slot's glass: open while a claimed trophy arrives, then closing over it.
std::shared_ptr<const engine::AnimatorController> GlassController() {
    // No transition leads into Trophy_Hide, and the default state is Trophy_Glass_Idle, so code
    // has to play Trophy_Hide by name before show_reward can take effect. After the trigger,
    // CloseGlass comes at 0.4 * 1.2 = 0.48 seconds and TriggerReward at 0.7 * 1.2 = 0.84.
    return RewardAnimations(R"({
      "name": "TrophyGlass",
      "parameters": [{"name": "show_reward", "type": "trigger"}],
      "layers": [{"name": "Base", "default_state": "Trophy_Glass_Idle", "states": [
        {"name": "Trophy_Glass_Idle", "length": 1.0, "loop": true},
        {"name": "Trophy_Hide", "length": 1.0, "loop": true},
        {"name": "Trophy_Show_Reward", "length": 1.2, "events": [
          {"time": 0.4, "method": "CloseGlass"}, {"time": 0.7, "method": "TriggerReward"}]}],
       "transitions": [
        {"from": "Trophy_Hide", "to": "Trophy_Show_Reward",
         "conditions": [{"parameter": "show_reward"}]},
        {"from": "Trophy_Show_Reward", "to": "Trophy_Glass_Idle", "exit_time": 1.0}]}]})");
}

std::shared_ptr<const engine::AnimatorController> StarController() {
    // There are no parameters or transitions here: Star is the default state, and its single event
    // reports the end of the 0.8 second run. Showing the star again takes a direct play of the
    // state.
    return RewardAnimations(R"({
      "name": "TrophyStar",
      "layers": [{"name": "Base", "default_state": "Star", "states": [
        {"name": "Star", "length": 0.8, "events": [{"time": 1.0, "method": "OnPlayStarAnimEnd"}]}]}]})");
}

// A null parent makes a root object, for which the local position is also the world position.
engine::GameObject& Node(const std::string& name, engine::Transform* parent, Vec3 at) {
    engine::GameObject& object = engine::World::current().create_object(name, parent);
    object.transform().set_local_position(at);
    return object;
}

// The size becomes the object's local scale, which children would inherit. Things that carry
// children, such as the crank or the lid, are therefore plain nodes with solids beneath them.
engine::GameObject& Solid(const std::string& name, engine::Transform& parent, Vec3 at, Vec3 size,
                          Vec4 color, engine::Primitive shape = engine::Primitive::Box) {
    engine::GameObject& object = Node(name, &parent, at);
    object.transform().set_local_scale(size);
    auto& renderer = object.add_component<engine::MeshRenderer>(color);
    // A box keeps the mesh the renderer starts with, so a mesh is set for the other shapes alone.
    if (shape != engine::Primitive::Box) {
        renderer.set_mesh(engine::primitive_mesh(shape));
    }
    return object;
}

// The effect stays still until something plays it, and then loops until it is stopped, so each
// start needs a matching stop.
engine::ParticleSystem& Particles(const std::string& name, engine::Transform& parent, Vec3 at) {
    auto& particles = Node(name, &parent, at).add_component<engine::ParticleSystem>();
    particles.set_play_on_awake(false);
    particles.set_loop(true);
    return particles;
}

engine::GameObject& BuildCamera(engine::World& world) {
    engine::GameObject& camera = world.create_object("MainCamera");
    auto& view = camera.add_component<engine::Camera>();
    view.set_main(true);
    view.set_clear_color({0.98f, 0.86f, 0.72f, 1.0f});
    // The same two constants go to the LockerRoomController as its machine view, so the opening
    // pose and the pose it returns to agree.
    camera.transform().set_local_position(kMachineCameraPos);
    camera.transform().set_local_euler_angles(kMachineCameraAngle);
    return camera;
}

// Hangs the capsule under the machine and wires it both ways: the controller gets the capsule and
// its animation component, and that component gets the controller back.
void BuildCapsule(engine::Transform& machine, GashaponController& controller) {
    engine::GameObject& capsule = Node("Capsule", &machine, {-0.55f, 0.45f, -1.05f});
    controller.m_DummyCapsule = &capsule;
    // The machine stands unturned and unscaled at the origin, so these points read the same in its
    // space and in the world. The fall point is 0.25 lower and 0.3 nearer the camera than where
    // the capsule starts, and the target is 3 units in front of the camera.
    controller.m_DummyCapsuleFallPos = {-0.55f, 0.2f, -1.35f};
    controller.m_DummyCapsuleTargetPos = {0.0f, 1.9f, -5.0f};
    controller.m_DummyCapsuleJumpPower = 1.2f;
    auto& ball = capsule.add_component<GashaballAnimationController>();
    ball.m_GashaponController = &controller;
    ball.m_GashaballAnimator = &capsule.add_component<engine::Animator>(BallController());
    Solid("Bottom", capsule.transform(), {0.0f, 0.0f, 0.0f}, Vec3(0.5f),
          {0.96f, 0.96f, 0.98f, 1.0f}, engine::Primitive::Sphere);
    // The node acts as a hinge. It sits 0.25 behind the capsule's centre and the cap is shifted
    // forward by the same 0.25, so the cap lies over the centre but swings about the rear edge
    // when the node turns.
    engine::GameObject& lid = Node("Lid", &capsule.transform(), {0.0f, 0.05f, 0.25f});
    Solid("Cap", lid.transform(), {0.0f, 0.08f, -0.25f}, {0.52f, 0.34f, 0.52f},
          {0.92f, 0.3f, 0.35f, 1.0f}, engine::Primitive::Sphere);
    ball.m_Lid = &lid;
    engine::GameObject& reference = Node("RewardReferencePoint", &capsule.transform(), Vec3(0.0f));
    ball.m_RewardReferencePoint = &reference;
    ball.m_RewardMovePoint = {0.0f, 0.35f, -0.2f};
    engine::GameObject& trophies = Node("TrophyRewardsParent", &reference.transform(), Vec3(0.0f));
    // Trophies under this node stay hidden until it is made active.
    trophies.set_active(false);
    ball.m_TrophyRewardsParent = &trophies;
    ball.m_RewardSparkleParticle = &Particles("Sparkles", capsule.transform(), Vec3(0.0f));
    controller.m_GashaBallAnimationController = &ball;
}

// Builds the machine around the origin with its front toward negative z, where the camera stands.
// The capsule is built at the end as a child of the machine's root.
void BuildMachine(engine::World& world, GashaponController& controller) {
    engine::GameObject& machine = world.create_object("GashaponMachine");
    auto& animation = machine.add_component<GashaponAnimationController>();
    animation.m_GashaponAnimator = &machine.add_component<engine::Animator>(MachineController());
    animation.m_GashaponController = &controller;
    controller.m_GashaponAnimationController = &animation;
    engine::Transform& root = machine.transform();

    const Vec4 red(0.88f, 0.25f, 0.3f, 1.0f);
    Solid("Base", root, {0.0f, 0.8f, 0.0f}, {2.4f, 1.6f, 2.0f}, red);
    Solid("Chute", root, {-0.55f, 0.45f, -1.0f}, {0.8f, 0.6f, 0.05f}, {0.2f, 0.15f, 0.2f, 1.0f});
    Solid("Tray", root, {-0.55f, 0.08f, -1.3f}, {0.9f, 0.16f, 0.6f}, red * 0.8f);
    Solid("Neck", root, {0.0f, 1.7f, 0.0f}, {1.9f, 0.2f, 1.9f}, {0.95f, 0.85f, 0.3f, 1.0f},
          engine::Primitive::Cylinder);
    Solid("Cap", root, {0.0f, 3.75f, 0.0f}, {1.0f, 0.25f, 1.0f}, red, engine::Primitive::Cylinder);
    // Capsules waiting behind the dome's glass.
    const Vec4 colors[] = {{0.3f, 0.6f, 0.95f, 1.0f},
                           {0.95f, 0.8f, 0.25f, 1.0f},
                           {0.45f, 0.85f, 0.45f, 1.0f},
                           {0.85f, 0.4f, 0.8f, 1.0f}};
    // Twelve balls make three rows of four. Ball 6 is in column 2 of row 1, so x = -0.6 + 0.8 =
    // 0.2 and y = 2.1 + 0.38 = 2.48, and its even index puts it at z = -0.2. The colour follows
    // the column.
    for (int i = 0; i < 12; ++i) {
        const float x = -0.6f + 0.4f * static_cast<float>(i % 4);
        const float y = 2.1f + 0.38f * static_cast<float>(i / 4);
        const float z = (i % 2 == 0) ? -0.2f : 0.25f;
        Solid("Ball" + std::to_string(i), root, {x, y, z}, Vec3(0.4f), colors[i % 4],
              engine::Primitive::Sphere);
    }
    // The alpha of 0.35 is what leaves the balls inside visible.
    Solid("Dome", root, {0.0f, 2.6f, 0.0f}, Vec3(2.1f), {0.8f, 0.92f, 1.0f, 0.35f},
          engine::Primitive::Sphere);

    // The animation component gets this node, not the wheel, so turning it carries the wheel and
    // the handle together.
    engine::GameObject& crank = Node("Crank", &root, {0.55f, 1.0f, -1.05f});
    // The cylinder's thin side is its height, so a quarter turn about x makes the disc face the
    // camera.
    Solid("Wheel", crank.transform(), Vec3(0.0f), {0.55f, 0.1f, 0.55f}, {0.95f, 0.85f, 0.3f, 1.0f},
          engine::Primitive::Cylinder)
        .transform()
        .set_local_euler_angles({90.0f, 0.0f, 0.0f});
    Solid("Handle", crank.transform(), {0.0f, 0.0f, -0.1f}, {0.5f, 0.1f, 0.1f},
          {0.3f, 0.3f, 0.35f, 1.0f});
    animation.m_Crank = &crank;
    animation.m_WindParticle = &Particles("Wind", root, {0.0f, 2.6f, 0.0f});

    engine::GameObject& sound = Node("GashaponSound", &root, Vec3(0.0f));
    auto& source = sound.add_component<engine::AudioSource>();
    source.set_play_on_awake(false);
    source.set_loop(true);
    // Without an AudioManager the source is left with no clip, and the rest of the machine is
    // still built.
    if (AudioManager* audio = AudioManager::Instance()) {
        source.set_clip(audio->GetClipByName("Crank_Sound"));
    }
    auto& rolling = sound.add_component<GashaponSound>();
    rolling.audioSource = &source;
    animation.m_GashaponSound = &rolling;

    BuildCapsule(root, controller);
}

// One slot: the trophy's item node, the glass before it and the star beside it.
LockerTrophyPoint& BuildSlot(int index, engine::Transform& part) {
    // The grid is centred on the part: column 0 is at 1.05 * -1.5 = -1.575 and column 3 at 1.575.
    // The 0.5 in the next line centres two rows, so slot 5, in row 1, gets y = 1.2 * (0.5 - 1) =
    // -0.6. That suits up to eight slots.
    const float x = kSlotWidth * (static_cast<float>(index % kSlotColumns) - 1.5f);
    const float y = kSlotHeight * (0.5f - static_cast<float>(index / kSlotColumns));
    Solid("Cell" + std::to_string(index), part, {x, y, 0.0f}, {0.95f, 1.1f, 0.05f},
          {0.42f, 0.3f, 0.22f, 1.0f});
    engine::GameObject& slot = Node("Slot" + std::to_string(index), &part, {x, y, -0.3f});
    auto& point = slot.add_component<LockerTrophyPoint>();
    engine::GameObject& item = Node("Item", &slot.transform(), {0.0f, -0.45f, 0.0f});
    // Whatever is placed under the item node is enlarged 1.8 times.
    item.transform().set_local_scale(Vec3(1.8f));
    point.m_ItemReferencePoint = &item;
    engine::GameObject& trigger = Node("Trigger", &slot.transform(), Vec3(0.0f));
    auto& glass = trigger.add_component<TrophyPointTrigger>();
    glass.m_MyLockerTrophyPointScript = &point;
    // Two animators share this object, so each is kept by its own reference; a lookup by type
    // could not tell them apart.
    glass.m_MyAnimator = &trigger.add_component<engine::Animator>(GlassController());
    glass.m_StarAnimator = &trigger.add_component<engine::Animator>(StarController());
    glass.m_Glass = &Solid("Glass", trigger.transform(), {0.0f, 0.0f, -0.25f}, {0.95f, 1.1f, 0.03f},
                           {0.75f, 0.9f, 1.0f, 0.3f});
    glass.m_Star = &Solid("Star", trigger.transform(), {0.32f, 0.4f, -0.3f}, Vec3(0.15f),
                          {1.0f, 0.85f, 0.2f, 1.0f}, engine::Primitive::Sphere);
    point.m_TrophyPointTriggerScript = &glass;
    // The slot is wired in full but stays hidden until it is made active.
    slot.set_active(false);
    return point;
}

// Builds the turning shelf with its parts, plus the mask and the claim point, which hang on the
// lockers' root and so stay put while the shelf turns. A slotCount of zero gives parts with a bare
// panel and no trophy points.
LockerController& BuildLockers(int slotCount) {
    engine::GameObject& lockers = Node("Lockers", nullptr, kLockerOrigin);
    auto& locker = lockers.add_component<LockerController>();
    engine::GameObject& shelf = Node("Shelf", &lockers.transform(), {0.0f, 1.5f, 0.0f});
    locker.m_RotateableShelf = &shelf;
    locker.m_RotateAmount = 360.0f / static_cast<float>(kLockerPartCount);
    Solid("Pillar", shelf.transform(), Vec3(0.0f), {4.0f, 3.2f, 4.0f}, {0.55f, 0.4f, 0.3f, 1.0f},
          engine::Primitive::Cylinder);
    for (int p = 0; p < kLockerPartCount; ++p) {
        // Part p faces the camera once the shelf has turned p steps.
        const engine::Quat facing =
            engine::quat_from_euler({0.0f, -locker.m_RotateAmount * static_cast<float>(p), 0.0f});
        // The same rotation places the part and turns it, so its front points away from the axis.
        // Part 0 stands at z = -2.6, nearest the camera, while parts 1 and 2 end up on opposite
        // sides at z = 1.3, since -2.6 * cos(120) = 1.3.
        engine::GameObject& object = Node("Part" + std::to_string(p), &shelf.transform(),
                                          facing * Vec3(0.0f, 0.0f, -kShelfRadius));
        object.transform().set_local_rotation(facing);
        Solid("Panel", object.transform(), {0.0f, 0.0f, 0.1f}, {4.5f, 2.7f, 0.1f},
              {0.62f, 0.45f, 0.32f, 1.0f});
        auto& part = object.add_component<LockerTrophyPart>();
        for (int s = 0; s < slotCount; ++s) {
            part.m_TrophyPoints.emplace_back(&BuildSlot(s, object.transform()));
        }
        locker.m_LockerTrophyPartScripts.emplace_back(&part);
    }
    // The mask starts both inactive and fully transparent, so it needs to be activated and given
    // some alpha before it shows. At z = -3.6 it lies between the front part at -2.6 and the claim
    // point at -5.0, which leaves a trophy at the claim point in front of it.
    engine::GameObject& mask = Solid("BlackMask", lockers.transform(), {0.0f, 1.5f, -3.6f},
                                     {14.0f, 9.0f, 0.02f}, {0.0f, 0.0f, 0.0f, 0.0f});
    mask.set_active(false);
    locker.BlackMask = mask.get_component<engine::MeshRenderer>();
    locker.m_LockerClaimPoint = &Node("ClaimPoint", &lockers.transform(), {0.0f, 1.5f, -5.0f});
    return locker;
}

// The anchor is a point of the parent in fractions and `at` is the offset from it: {0, 1} with
// {95, -60} sets the Back button in from the top left corner.
engine::ui::Button& ScreenButton(const std::string& name, engine::Transform& parent,
                                 engine::ui::Vec2 size, engine::ui::Vec2 anchor,
                                 engine::ui::Vec2 at, Color color, const std::string& label) {
    engine::GameObject& object = ui_widgets::Node(name, &parent, size, anchor, at);
    return ui_widgets::AddButton(object, color, label, 32);
}

// Makes three full-size groups on one canvas, for the machine, the claim and the trophy room. None
// is switched off here, so which one shows is left to the GashaponScreen that holds them.
void BuildScreen(LockerController& locker) {
    engine::GameObject& root = ui_widgets::CanvasRoot("GashaponCanvas", 10);
    engine::Transform& canvas = root.transform();
    auto& screen = root.add_component<GashaponScreen>();

    engine::GameObject& machine = ui_widgets::FullNode("GashaponUI", &canvas);
    screen.GashaponUI = &machine;
    ui_widgets::AddText(ui_widgets::Node("Title", &machine.transform(), {600.0f, 70.0f},
                                         {0.5f, 1.0f}, {0.0f, -150.0f}),
                        "Capsule machine", 44, kInkColor);
    screen.CloseButton = &ScreenButton("Back", machine.transform(), {150.0f, 80.0f}, {0.0f, 1.0f},
                                       {95.0f, -60.0f}, kPlainColor, "Back");
    screen.TrophyRoomButton = &ScreenButton("BtnTrophyRoom", machine.transform(), {260.0f, 80.0f},
                                            {0.5f, 0.0f}, {0.0f, 290.0f}, kPlainColor, "Trophies");
    engine::GameObject& spin = ui_widgets::Node("SpinUI", &machine.transform(), {720.0f, 140.0f},
                                                {0.5f, 0.0f}, {0.0f, 150.0f});
    screen.SpinUI = &spin;
    screen.SpinByTokenButton =
        &ScreenButton("BtnSpinToken", spin.transform(), {300.0f, 110.0f}, {0.5f, 0.5f},
                      {-165.0f, 0.0f}, kSpinColor, "Spin: 1 token");
    screen.SpinByVideoButton =
        &ScreenButton("BtnSpinVideo", spin.transform(), {300.0f, 110.0f}, {0.5f, 0.5f},
                      {165.0f, 0.0f}, kVideoColor, "Spin: video");

    engine::GameObject& claim = ui_widgets::FullNode("ClaimUI", &canvas);
    screen.ClaimUI = &claim;
    screen.ClaimButton = &ScreenButton("BtnClaim", claim.transform(), {320.0f, 110.0f},
                                       {0.5f, 0.0f}, {0.0f, 150.0f}, kSpinColor, "Claim");

    engine::GameObject& room = ui_widgets::FullNode("TrophyRoomUI", &canvas);
    screen.TrophyRoomUI = &room;
    // This text sits in the room's group but is held by the LockerController, which is why the
    // function takes the locker.
    locker.m_CurrentConceptText =
        &ui_widgets::AddText(ui_widgets::Node("ThemeName", &room.transform(), {600.0f, 80.0f},
                                              {0.5f, 1.0f}, {0.0f, -170.0f}),
                             "", 48, kInkColor);
    ui_widgets::AddText(ui_widgets::Node("SwipeHint", &room.transform(), {600.0f, 50.0f},
                                         {0.5f, 0.0f}, {0.0f, 280.0f}),
                        "Swipe to turn the shelves", 28, kInkColor);
    screen.GashaponButton = &ScreenButton("BtnGashapon", room.transform(), {260.0f, 100.0f},
                                          {0.5f, 0.0f}, {0.0f, 150.0f}, kSpinColor, "Machine");

    // The token counter hangs on the canvas itself, so hiding any of the three groups does not
    // hide it.
    engine::GameObject& tokens =
        ui_widgets::Node("TokenUI", &canvas, {240.0f, 64.0f}, {1.0f, 1.0f}, {-140.0f, -60.0f});
    LayOutCounter(tokens.add_component<TokenUI>(), Color(0.62f, 0.45f, 0.95f, 1.0f), "T");

    // The mask is invisible at alpha 0 and covers the full canvas. It is created last so that it
    // follows the other widgets in sibling order.
    engine::GameObject& mask = ui_widgets::FullNode("TouchMask", &canvas);
    ui_widgets::AddImage(mask, Color(0.0f, 0.0f, 0.0f, 0.0f), true);
    screen.TouchMask = &mask;
}

}  // namespace

void BuildGashaponScene(engine::Scene& /*scene*/) {
    engine::World& world = engine::World::current();
    engine::GameObject& camera = BuildCamera(world);
    auto& controller =
        world.create_object("GashaponController").add_component<GashaponController>();
    BuildMachine(world, controller);
    // The slot count comes from the loaded reward asset when Kelvadon exists, and otherwise from
    // the default of a temporary GashaponRewardAsset, so the scene can be built without it.
    const int slots = Kelvadon::Instance() ? Kelvadon::GashaponReward().LockerSlotCount
                                           : GashaponRewardAsset().LockerSlotCount;
    LockerController& locker = BuildLockers(slots);

    auto& room = world.create_object("LockerRoom").add_component<LockerRoomController>();
    // The room controller gets the camera with a pose for each view, which is all it needs to move
    // between the machine and the lockers.
    room.m_GashaponCamera = &camera;
    room.m_GashaponCameraPos = kMachineCameraPos;
    room.m_GashaponCameraAngle = kMachineCameraAngle;
    room.m_TrophyCameraPos = kLockerCameraPos;
    room.m_TrophyCameraAngle = kLockerCameraAngle;
    room.m_LockerObject = &locker.game_object();
    room.m_LockerControllerScript = &locker;
    BuildScreen(locker);
}
