/*
 * Reads the looks document into one shared, immutable set of part lists and builds child objects
 * from it on the fridge scene's models. The Dress functions fetch that set, size a box for their
 * model and pass it with the parts to the part builder, either directly for items or through a
 * "Look" child for the other models. If the document can't be read, the part lists are empty and
 * the plain boxes stay in view. A drawer also gets grid lines, which a small component switches
 * with the drawer's open state after each frame's updates.
 */
#include "puzzle/looks/fridge_looks.hpp"

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.hpp"
#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/level/level_data.hpp"
#include "puzzle/looks/model_parts.hpp"
#include "puzzle/scene/box_grid.hpp"

namespace {

constexpr const char* kLooksFile = "fridge/looks.json";

// Parts within a box whose foot sits `foot` away from the object they dress.
struct Look {
    engine::Vec3 box{1.0f};
    engine::Vec3 foot{0.0f};
    std::vector<ModelPart> parts;
};

struct GridLine {
    float width = 0.012f;
    float height = 0.006f;
    engine::Vec4 color{0.45f, 0.55f, 0.65f, 1.0f};
};

struct Looks {
    std::map<std::string, std::vector<ModelPart>, std::less<>> items;
    Look body;
    std::vector<ModelPart> drawer;  // within the drawer's cells
    GridLine grid;
    Look basket;
};

// A missing key keeps the value passed in, so a look without "foot" stands at the origin. A key
// that is present must hold at least three numbers: a shorter list makes at() throw, which
// ReadLooks catches.
engine::Vec3 Vec3At(const nlohmann::json& object, const char* key, engine::Vec3 value) {
    if (object.contains(key)) {
        const auto& v = object.at(key);
        value = {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()};
    }
    return value;
}

Look ReadLook(const nlohmann::json& look, const std::string& where) {
    Look read;
    read.box = Vec3At(look, "box", read.box);
    read.foot = Vec3At(look, "foot", read.foot);
    read.parts = ReadModelParts(look.at("parts"), where + ".parts");
    return read;
}

// Loading is all or nothing. The entries are read in sequence into one value, and an exception
// anywhere drops what was read before it: a bad "basket" also discards the items and the drawer
// read above it.
Looks ReadLooks() {
    Looks looks;
    const engine::Resources* resources = engine::Resources::current();
    if (resources == nullptr) {
        return looks;
    }
    try {
        const nlohmann::json document = resources->read_json(kLooksFile);
        for (const auto& [name, parts] : document.at("items").items()) {
            looks.items.emplace(name, ReadModelParts(parts, std::string("items.") + name));
        }
        looks.body = ReadLook(document.at("fridge_body"), "fridge_body");
        looks.drawer = ReadModelParts(document.at("drawer"), "drawer");
        const auto& line = document.at("grid_line");
        looks.grid.width = line.at("width").get<float>();
        looks.grid.height = line.at("height").get<float>();
        const auto& c = line.at("color");
        looks.grid.color = {c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(),
                            c.at(3).get<float>()};
        looks.basket = ReadLook(document.at("basket"), "basket");
    } catch (const std::exception& e) {
        engine::log::error(std::string(kLooksFile) + ": " + e.what());
        // A fresh value rather than the half-filled one, so callers see either the whole document
        // or the defaults with empty part lists.
        return Looks{};
    }
    return looks;
}

// The first call reads the document and later calls share the result. An empty result is kept too,
// because the pointer is then no longer null, so the resources must be current before anything is
// dressed.
const Looks& TheLooks() {
    static engine::Static<std::shared_ptr<const Looks>> looks;
    if (looks.get() == nullptr) {
        looks = std::make_shared<const Looks>(ReadLooks());
    }
    return *looks.get();
}

// A child is made the same way as its parent: under a template it is a template as well, otherwise
// an ordinary scene object.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
    engine::World& world = engine::World::current();
    return parent.is_template() ? world.create_template(name, &parent.transform())
                                : world.create_object(name, &parent.transform());
}

void BuildLook(engine::GameObject& parent, const Look& look, const engine::Vec4& color) {
    if (look.parts.empty()) {
        return;
    }
    // The name is part of a path that other code looks up, such as "Look/Part0" for the skin
    // slots, so renaming this object would leave those lookups empty.
    engine::GameObject& root = Child(parent, "Look");
    root.transform().set_local_position(look.foot);
    BuildModelParts(root, look.parts, look.box, color);
}

// Hides the plain box that a dressed model replaces; its collider stays.
void HidePlainBox(engine::GameObject& model) {
    // This looks at direct children and whatever renderers they have at the time, so it has to run
    // before the new parts are added under the same model, or they would be hidden too.
    for (engine::Transform* child : model.transform().children()) {
        if (auto* renderer = child->game_object().get_component<engine::MeshRenderer>()) {
            renderer->set_enabled(false);
        }
    }
}

}  // namespace

void DressItemModel(engine::GameObject& model, const std::string& model_name,
                    const engine::Vec3& size, const engine::Vec4& color) {
    const Looks& looks = TheLooks();
    const auto found = looks.items.find(model_name);
    // Tested before anything is hidden, so an unknown name or an empty part list leaves the plain
    // box visible instead of an invisible item.
    if (found == looks.items.end() || found->second.empty()) {
        return;
    }
    HidePlainBox(model);
    BuildModelParts(model, found->second, size, color);
}

void DressFridgeBody(engine::GameObject& model) {
    // With a white model colour, a part that has no colour of its own shows its tint unchanged,
    // since each channel is multiplied by 1.
    BuildLook(model, TheLooks().body, engine::Vec4(1.0f));
}

void DressDrawer(engine::GameObject& drawer, const BoxTemplateData& shape,
                 BoxController& controller) {
    const Looks& looks = TheLooks();
    const float cell = shape.gridSize;
    // The template's _sizeY counts cells along the world's z, and its _sizeZ counts layers
    // upwards. With gridSize 0.5, three cells by two give a box 1.5 wide and 1.0 deep.
    const engine::Vec3 box(static_cast<float>(shape._sizeX) * cell,
                           static_cast<float>(shape._sizeZ) * shape.gridCellHeight,
                           static_cast<float>(shape._sizeY) * cell);
    BuildLook(drawer, Look{box, {shape.sideOffset, 0.0f, 0.0f}, looks.drawer}, engine::Vec4(1.0f));

    // One line on every edge between cells and around them, just above the floor.
    engine::World& world = engine::World::current();
    engine::GameObject& grid = world.create_object("CellGrid", &drawer.transform());
    // The grid's origin is the corner of the cell area with the lowest x and z, so line positions
    // below run from 0 to the box's width and depth.
    grid.transform().set_local_position({shape.sideOffset - box.x / 2.0f, 0.0f, -box.z / 2.0f});
    auto line = [&](engine::Vec3 at, engine::Vec3 size) {
        engine::GameObject& object = world.create_object("Line", &grid.transform());
        object.transform().set_local_position(at);
        object.transform().set_local_scale(size);
        object.add_component<engine::MeshRenderer>(looks.grid.color);
    };
    // Half the line's height, so a line centred here reaches from 0 up to its full height: the
    // default 0.006 is centred at 0.003.
    const float lift = looks.grid.height / 2.0f;
    // The bound is inclusive because edges outnumber cells by one: three cells need lines at 0, 1,
    // 2 and 3 times the cell size.
    for (int x = 0; x <= shape._sizeX; ++x) {
        line({static_cast<float>(x) * cell, lift, box.z / 2.0f},
             {looks.grid.width, looks.grid.height, box.z});
    }
    for (int z = 0; z <= shape._sizeY; ++z) {
        line({box.x / 2.0f, lift, static_cast<float>(z) * cell},
             {box.x, looks.grid.height, looks.grid.width});
    }
    // Set once here so the lines match the drawer from the start; from then on the component on
    // the drawer follows the same flag.
    grid.set_active(controller.IsBoxActive);
    drawer.add_component<ShowWhileDrawerOpen>(grid, controller);
}

void DressBasket(engine::GameObject& model) {
    BuildLook(model, TheLooks().basket, engine::Vec4(0.72f, 0.55f, 0.35f, 1.0f));
}

ShowWhileDrawerOpen::ShowWhileDrawerOpen(engine::GameObject& shown, BoxController& controller)
    : shown_(&shown), controller_(&controller) {}

void ShowWhileDrawerOpen::late_update() {
    // Either reference may have become empty, in which case there is nothing to switch.
    if (shown_ && controller_) {
        const bool open = controller_->IsBoxActive;
        // The drawer's flag is polled every late update, but the object is touched only when its
        // state differs, so set_active runs on a change and not every frame.
        if (shown_->active_self() != open) {
            shown_->set_active(open);
        }
    }
}

// Both references the component holds pass through the visitor; a reference added to the class
// belongs here too.
void ShowWhileDrawerOpen::visit_refs(engine::RefVisitor& visitor) {
    visitor(shown_);
    visitor(controller_);
}
