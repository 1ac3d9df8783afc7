/*
 * Assembles the dirt of a drawer from code: one root object with the DirtyBox component, and
 * beneath it the films, crumbs, clean look, sparkle and sponge. BuildDirtyBox turns the template's
 * grid into world sizes, has the helpers build parts under that root, and stores refs to them in
 * the DirtyBox fields. Those refs are what DirtyBox later works on: counters to measure, objects
 * to hide and a result to show.
 */
#include "puzzle/scene/dirty_box_builder.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/paint/paint_counter.hpp"
#include "engine/paint/paintable_surface.hpp"
#include "engine/paint/sphere_brush.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/world.hpp"
#include "framework/components/auto_desactive.hpp"
#include "puzzle/level/level_data.hpp"
#include "puzzle/scene/dirty_box.hpp"
#include "puzzle/scene/sponge.hpp"

namespace {

// Dirt texels per world unit along each side of a surface.
constexpr float kTexelsPerUnit = 48.0f;
// The dirt films float this far off what they cover, so that they draw over it.
constexpr float kFilmLift = 0.008f;
// The back wall's height and inner face, as shares of the drawer's height and depth (the
// drawer's look).
constexpr float kBackWallHeight = 0.36f;
constexpr float kBackWallFace = 0.485f;
// Where the crumbs lie, as shares of the floor's width and depth from its middle.
constexpr std::array<engine::Vec2, 3> kCrumbSpots = {
    engine::Vec2(-0.3f, 0.2f), engine::Vec2(0.25f, -0.25f), engine::Vec2(0.1f, 0.3f)};

engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
    return engine::World::current().create_object(name, &parent.transform());
}

// Cuts the fraction off and keeps at least 4 texels: 1.5 units give 72, while 0.05 units would
// give 2 and are raised to 4.
int Texels(float length) {
    return std::max(4, static_cast<int>(length * kTexelsPerUnit));
}

// A dirt film of `size` on the surface spanned by `u` and `v` at its object's origin, measured
// by a counter of its own, with a thin collider behind it on the dirty-surface layer for the
// sponge's ray.
engine::PaintCounter& AddFilm(engine::GameObject& film, engine::Vec2 size, engine::Vec3 u,
                              engine::Vec3 v, engine::Vec3 behind, const engine::Vec4& color) {
    engine::PaintSurfaceLayout layout;
    layout.width = Texels(size.x);
    layout.height = Texels(size.y);
    layout.size = size;
    layout.axis_u = u;
    layout.axis_v = v;
    auto& surface = film.add_component<engine::PaintableSurface>(layout, color);
    constexpr float kThickness = 0.02f;
    // The absolute axes turn the flat size into box extents whichever way they point. For the
    // floor, u along x, v along z and `behind` down give (width, 0.02, depth), centred 0.01 below
    // the film so that the collider's front face lies level with it.
    film.add_component<engine::BoxCollider>(
        glm::abs(u) * size.x + glm::abs(v) * size.y + glm::abs(behind) * kThickness,
        behind * (kThickness / 2.0f));
    film.set_layer(kDirtySurfaceLayer);
    auto& counter = film.add_component<engine::PaintCounter>();
    counter.surfaces.emplace_back(&surface);
    return counter;
}

std::shared_ptr<const engine::AnimatorController> CrumbAnimations() {
    // Parsed on the first call and then shared by the crumbs. DirtyBox::WipeDirtyObject plays
    // "Disappear" by name, so that state must keep its name.
    static const auto controller = std::make_shared<const engine::AnimatorController>(
        engine::AnimatorController::from_json(nlohmann::json::parse(R"({
            "name": "Crumb",
            "layers": [{"name": "Base", "default_state": "Idle", "states": [
                {"name": "Idle", "length": 1.0, "loop": true},
                {"name": "Disappear", "length": 0.25,
                 "events": [{"time": 1.0, "method": "Desactive"}]}]}]})")));
    return controller;
}

engine::GameObject& AddCrumb(engine::GameObject& parent, engine::Vec3 at) {
    engine::GameObject& crumb = Child(parent, "Crumb");
    crumb.transform().set_local_position(at);
    crumb.add_component<engine::MeshRenderer>(engine::Vec4(0.36f, 0.25f, 0.12f, 1.0f));
    crumb.transform().set_local_scale({0.12f, 0.05f, 0.1f});
    crumb.add_component<engine::BoxCollider>(engine::Vec3(1.0f));
    crumb.add_component<engine::Rigidbody>().set_is_kinematic(true);
    crumb.add_component<engine::Animator>(CrumbAnimations());
    crumb.add_component<AutoDesactive>();
    return crumb;
}

Sponge& AddSponge(engine::GameObject& parent) {
    engine::GameObject& object = Child(parent, "Sponge");
    // The scale sits on a child so that it shapes only the mesh; the collider and the brush stay
    // on the unscaled sponge object.
    engine::GameObject& model = Child(object, "Model");
    model.transform().set_local_scale({0.3f, 0.1f, 0.2f});
    model.add_component<engine::MeshRenderer>(engine::Vec4(0.98f, 0.84f, 0.25f, 1.0f));
    object.add_component<engine::BoxCollider>(engine::Vec3(0.3f, 0.16f, 0.2f)).set_is_trigger(true);
    object.add_component<engine::Rigidbody>().set_is_kinematic(true);
    object.add_component<engine::SphereBrush>().radius = 0.2f;
    return object.add_component<Sponge>();
}

}  // namespace

DirtyBox& BuildDirtyBox(engine::GameObject& drawer, const BoxTemplateData& shape) {
    // The template's y is the drawer's depth and its z the height, so the two swap here. A 4 by 3
    // by 2 grid with gridSize 0.5 and gridCellHeight 0.4 gives a box 2.0 wide, 0.8 high and 1.5
    // deep.
    const engine::Vec3 box(static_cast<float>(shape._sizeX) * shape.gridSize,
                           static_cast<float>(shape._sizeZ) * shape.gridCellHeight,
                           static_cast<float>(shape._sizeY) * shape.gridSize);
    engine::GameObject& root = Child(drawer, "DirtyBox");
    root.transform().set_local_position({shape.sideOffset, 0.0f, 0.0f});
    auto& dirty = root.add_component<DirtyBox>();
    const engine::Vec4 grime(0.42f, 0.3f, 0.14f, 0.95f);

    engine::GameObject& floor = Child(root, "DirtFloor");
    floor.transform().set_local_position({0.0f, kFilmLift, 0.0f});
    dirty.MainCounters.emplace_back(&AddFilm(floor, {box.x, box.z}, {1.0f, 0.0f, 0.0f},
                                             {0.0f, 0.0f, 1.0f}, {0.0f, -1.0f, 0.0f}, grime));

    const float wall = box.y * kBackWallHeight;
    engine::GameObject& back = Child(root, "DirtBackWall");
    // The film is centred on its object, so half the wall height puts its lower edge at the floor.
    // For a box 1.5 deep, z is 0.7275 - 0.008 = 0.7195, just in front of the wall's face.
    back.transform().set_local_position({0.0f, wall / 2.0f, box.z * kBackWallFace - kFilmLift});
    dirty.SecondCounters.emplace_back(&AddFilm(back, {box.x * 0.97f, wall}, {1.0f, 0.0f, 0.0f},
                                               {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, grime));
    // BecomeClean switches these two off together; the crumbs are not among them, as they go one
    // by one when wiped.
    dirty.PaintBoxes = {&floor, &back};

    // The spots scale with the floor: in a box 2.0 wide and 1.5 deep, the first crumb lies at x
    // -0.6 and z 0.3.
    for (const engine::Vec2 spot : kCrumbSpots) {
        dirty.DirtyObjects.emplace_back(&AddCrumb(root, {spot.x * box.x, 0.03f, spot.y * box.z}));
    }

    engine::GameObject& clean = Child(root, "CleanLook");
    // At half the lift the clean sheet sits under the floor film, and it stays inactive until
    // BecomeClean shows it.
    clean.transform().set_local_position({0.0f, kFilmLift / 2.0f, 0.0f});
    clean.transform().set_local_scale({box.x * 0.98f, 0.004f, box.z * 0.98f});
    clean.add_component<engine::MeshRenderer>(engine::Vec4(0.92f, 0.97f, 1.0f, 0.5f));
    clean.set_active(false);
    dirty.ResultBox = &clean;

    engine::GameObject& fx = Child(root, "CleardFx");
    // A short sparkle burst when the drawer comes clean.
    engine::ParticleSystem& sparkle = fx.add_component<engine::ParticleSystem>();
    sparkle.set_loop(false);
    sparkle.set_play_on_awake(false);
    sparkle.set_duration(0.4f);
    sparkle.set_start_lifetime(0.6f);
    // Over the 0.4 seconds of emission this makes about 16 particles, the last of them gone about
    // a second after the start.
    sparkle.set_rate_over_time(40.0f);
    sparkle.set_start_speed(1.0f);
    sparkle.set_shape_radius(0.3f);
    dirty.CleardFx = &sparkle;

    dirty.Sponge = &AddSponge(root);
    return dirty;
}
