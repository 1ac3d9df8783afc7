/*
 * Turns a JSON list of parts into plain ModelPart values, and such values into child objects with
 * coloured primitive meshes. Reading is strict: the first wrong entry throws, with a message that
 * gives its path, such as "drawer[2].size". Building does no checks of its own and scales the box
 * fractions of each part to the size the caller gives, so one list can dress boxes of different
 * sizes.
 */
#include "puzzle/looks/model_parts.hpp"

#include <cmath>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace {

engine::Primitive ShapeNamed(const std::string& name, const std::string& where) {
    if (name == "box")
        return engine::Primitive::Box;
    if (name == "cylinder")
        return engine::Primitive::Cylinder;
    if (name == "sphere")
        return engine::Primitive::Sphere;
    if (name == "cone")
        return engine::Primitive::Cone;
    if (name == "wedge")
        return engine::Primitive::Wedge;
    // Names are matched exactly, case included, so "Box" is refused and doesn't fall back to the
    // default shape.
    throw std::runtime_error(where + ".shape: unknown shape \"" + name + "\"");
}

// An absent key yields the default passed in; a present one must be an array of exactly N numbers.
// For "drawer[0]", a "size" of [1, 2] throws "drawer[0].size: must be 3 numbers".
template <int N>
glm::vec<N, float> Vector(const nlohmann::json& part, const char* key, glm::vec<N, float> value,
                          const std::string& where) {
    if (!part.contains(key)) {
        return value;
    }
    const nlohmann::json& v = part[key];
    if (!v.is_array() || v.size() != N) {
        throw std::runtime_error(where + "." + key + ": must be " + std::to_string(N) + " numbers");
    }
    for (int i = 0; i < N; ++i) {
        if (!v[static_cast<std::size_t>(i)].is_number()) {
            throw std::runtime_error(where + "." + key + ": must be " + std::to_string(N) +
                                     " numbers");
        }
        value[i] = v[static_cast<std::size_t>(i)].get<float>();
    }
    return value;
}

}  // namespace

std::vector<ModelPart> ReadModelParts(const nlohmann::json& parts, const std::string& where) {
    if (!parts.is_array()) {
        throw std::runtime_error(where + ": must be a list of parts");
    }
    std::vector<ModelPart> read;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const nlohmann::json& p = parts[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!p.is_object()) {
            throw std::runtime_error(at + ": must be an object");
        }
        for (const auto& [key, unused] : p.items()) {
            (void)unused;
            // Unknown keys are refused because a misspelt one, such as "centre", would otherwise
            // be ignored and leave the part at its default without notice.
            if (key != "shape" && key != "center" && key != "size" && key != "euler" &&
                key != "color" && key != "tint") {
                throw std::runtime_error(at + "." + key + ": unknown field");
            }
        }
        ModelPart part;
        if (p.contains("shape")) {
            if (!p["shape"].is_string()) {
                throw std::runtime_error(at + ".shape: must be a name");
            }
            part.shape = ShapeNamed(p["shape"].get<std::string>(), at);
        }
        part.center = Vector<3>(p, "center", part.center, at);
        part.size = Vector<3>(p, "size", part.size, at);
        part.euler = Vector<3>(p, "euler", part.euler, at);
        // Kept as a flag of its own because the default colour is white, which a part may also ask
        // for explicitly.
        part.has_color = p.contains("color");
        part.color = Vector<4>(p, "color", part.color, at);
        part.tint = Vector<3>(p, "tint", part.tint, at);
        read.push_back(part);
    }
    return read;
}

// Children are named by their index in the list, "Part0", "Part1" and so on. Skin slots find parts
// by these names, so reordering a list changes which part a skin reaches.
void BuildModelParts(engine::GameObject& parent, const std::vector<ModelPart>& parts,
                     const engine::Vec3& box_size, const engine::Vec4& model_color) {
    engine::World& world = engine::World::current();
    const bool is_template = parent.is_template();
    int n = 0;
    for (const ModelPart& part : parts) {
        const std::string name = "Part" + std::to_string(n++);
        engine::GameObject& object = is_template ? world.create_template(name, &parent.transform())
                                                 : world.create_object(name, &parent.transform());
        engine::Transform& t = object.transform();
        // Fractions become lengths here: a centre of (0, 0.5, 0) in a box 2 high lands at y = 1.
        t.set_local_position(part.center * box_size);
        const engine::Quat turn = engine::quat_from_euler(part.euler);
        t.set_local_rotation(turn);
        // The extent along the box's axes, taken back into the part's own axes.
        const glm::mat3 back = glm::mat3_cast(glm::inverse(turn));
        const engine::Vec3 extent = part.size * box_size;
        engine::Vec3 local(0.0f);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                // glm indexes a matrix by column first, so back[j][i] is row i, column j. Absolute
                // values keep the extents positive whichever way the part turns. After a quarter
                // turn about z, an extent of (2, 1, 1) becomes a local scale of (1, 2, 1), which
                // the rotation turns back into the wanted extent.
                local[i] += std::abs(back[j][i]) * extent[j];
            }
        }
        t.set_local_scale(local);
        // The tint scales red, green and blue, while alpha comes from the model unchanged. A model
        // colour of (0.8, 0.5, 0.2, 1) with tint (0.5, 1, 1) gives (0.4, 0.5, 0.2, 1).
        const engine::Vec4 color =
            part.has_color ? part.color
                           : engine::Vec4(engine::Vec3(model_color) * part.tint, model_color.a);
        auto& renderer = object.add_component<engine::MeshRenderer>(color);
        renderer.set_mesh(engine::primitive_mesh(part.shape));
    }
}
