#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/primitive_meshes.hpp"
#include "engine/scene/transform.hpp"

namespace engine {
class GameObject;
}

// A model made of simple solids, placed within a box that stands on its object's origin:
// x and z from -0.5 to 0.5 of the box, y from 0 (its foot) to 1 (its top).
struct ModelPart {
    engine::Primitive shape = engine::Primitive::Box;
    engine::Vec3 center{0.0f, 0.5f, 0.0f};  // in box fractions
    engine::Vec3 size{1.0f};                // the part's extent along the box's axes, in fractions
    engine::Vec3 euler{0.0f};               // degrees; turns by quarters keep `size` exact
    // The part's colour: `color` when given, else the model's own colour times `tint`.
    bool has_color = false;
    engine::Vec4 color{1.0f};
    engine::Vec3 tint{1.0f};
};

// Reads [{"shape": "cylinder", "center": [x, y, z], "size": [x, y, z], "euler": [...],
// "color": [r, g, b, a] | "tint": [r, g, b]}, ...]. Throws std::runtime_error naming `where`
// and the field that is wrong.
std::vector<ModelPart> ReadModelParts(const nlohmann::json& parts, const std::string& where);

// Adds the parts as children of `parent`, for a box of `box_size` and the model's colour.
void BuildModelParts(engine::GameObject& parent, const std::vector<ModelPart>& parts,
                     const engine::Vec3& box_size, const engine::Vec4& model_color);
