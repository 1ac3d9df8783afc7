/*
 * Converts item sizes and stored poses between content files, text and scene transforms, and
 * checks their values. Sizes are plain cell counts compared exactly, while poses are floats whose
 * checks allow a small tolerance. Poses are applied to and captured from a transform by value, so
 * no link to the scene object remains.
 */
#include "puzzle/level/item_size_data.hpp"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include "engine/assets/json_reader.hpp"
#include "engine/scene/transform.hpp"

// Elements past the third are ignored.
ItemSizeData::ItemSizeData(std::span<const int> xyz)
    : ItemSize(xyz.size() > 0 ? xyz[0] : 0, xyz.size() > 1 ? xyz[1] : 0,
               xyz.size() > 2 ? xyz[2] : 0) {}

std::int32_t ItemSizeData::GetHashCode() const {
    // Left shifts on the unsigned bits (no overflow), right shifts on the signed value so
    // that they keep the sign.
    const auto bits = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    const std::int32_t x = ItemSize.x;
    const std::int32_t y = ItemSize.y;
    const std::int32_t z = ItemSize.z;
    // For 2x1x1 the terms are 2, 16 and 1 << 28, the two right shifts giving 0, so the hash is
    // 268435474.
    const std::uint32_t hash =
        bits(x) ^ (bits(y) << 4) ^ bits(y >> 28) ^ bits(z >> 4) ^ (bits(z) << 28);
    return static_cast<std::int32_t>(hash);
}

std::string ItemSizeData::ToString() const {
    return fmt::format("({}, {}, {})", ItemSize.x, ItemSize.y, ItemSize.z);
}

std::string ItemSizeData::GetSizeString() const {
    return fmt::format("{}x{}x{}", ItemSize.x, ItemSize.y, ItemSize.z);
}

void ReadItemSize(engine::JsonReader& reader, std::string_view name, ItemSizeData& out) {
    reader.field(name, out.ItemSize);
}

void ValidateItemSize(const engine::ValidationContext& context, std::string_view field,
                      const ItemSizeData& size) {
    // Each component is reported under its own index: 2x0x1 fails at "ItemSize[1]" with a value of
    // 0.
    for (int i = 0; i < 3; ++i) {
        const int v = size.ItemSize[i];
        context.check(v >= 1 && v <= kMaxItemCells, fmt::format("{}[{}]", field, i),
                      fmt::format("a size must be 1..{} cells, got {}", kMaxItemCells, v));
    }
}

namespace {

bool NearlyEqual(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    // Works on the squared length to avoid a root; the limit corresponds to a distance of 0.00001.
    return glm::dot(d, d) < 1e-10f;
}

}  // namespace

TransformData TransformData::Create() {
    TransformData data;
    data.scale = glm::vec3(1.0f);
    return data;
}

void TransformData::ApplyLocal(engine::Transform& t) const {
    t.set_local_position(position);
    const float length_squared = glm::dot(rotation, rotation);
    // glm::quat takes w first, so the fallback is the identity. A non-zero rotation is passed on
    // as stored, without being normalised here.
    t.set_local_rotation(length_squared > 0.0f ? rotation : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.set_local_scale(scale);
}

TransformData TransformData::FromLocal(const engine::Transform& t) {
    return {t.local_position(), t.local_rotation(), t.local_scale()};
}

TransformData TransformData::FromWorld(const engine::Transform& t) {
    return {t.position(), t.rotation(), t.local_scale()};
}

bool TransformData::IsPositionNeedAdjust() const {
    return NearlyEqual(position, glm::vec3(0.0f));
}

bool TransformData::IsScaleNeedAdjust() const {
    // The exact tests catch a single flattened axis: (0, 2, 2) is close to neither zero nor one.
    return NearlyEqual(scale, glm::vec3(0.0f)) || NearlyEqual(scale, glm::vec3(1.0f)) ||
           scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f;
}

void TransformData::FixScale() {
    // Tests the vector as a whole: (0, 1, 1) has a squared length of 2 and stays as it is.
    if (NearlyEqual(scale, glm::vec3(0.0f))) {
        scale = glm::vec3(1.0f);
    }
}

void TransformData::read(engine::JsonReader& reader) {
    reader.field("position", position);
    reader.field("rotation", rotation);
    reader.field("scale", scale);
}
