#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class JsonReader;
class Transform;
class ValidationContext;
}  // namespace engine

// The size of an item in drawer cells: x and y are the footprint in columns and rows, z the
// height in layers. In content files it is an array [x, y, z].
struct ItemSizeData {
    glm::ivec3 ItemSize{0};

    ItemSizeData() = default;
    ItemSizeData(int x, int y, int z) : ItemSize(x, y, z) {}
    // x from element 0, y from 1, z from 2; missing elements are 0.
    explicit ItemSizeData(std::span<const int> xyz);

    int XSize() const { return ItemSize.x; }
    int YSize() const { return ItemSize.y; }
    int ZSize() const { return ItemSize.z; }

    int Volume() const { return ItemSize.x * ItemSize.y * ItemSize.z; }
    // Some component is 0: the size was never set.
    bool IsError() const { return ItemSize.x == 0 || ItemSize.y == 0 || ItemSize.z == 0; }
    // Every component is at least one cell: the only sizes that can be placed.
    bool IsPlaceable() const { return ItemSize.x > 0 && ItemSize.y > 0 && ItemSize.z > 0; }

    bool operator==(const ItemSizeData& other) const = default;
    // x ^ (y << 4) ^ (y >> 28) ^ (z >> 4) ^ (z << 28) on 32-bit values, right shifts keeping
    // the sign: the same value for the same size on every platform.
    std::int32_t GetHashCode() const;

    // "(x, y, z)".
    std::string ToString() const;
    // "xXyXz" with a lower-case x: "2x1x3".
    std::string GetSizeString() const;
};

template <>
struct std::hash<ItemSizeData> {
    std::size_t operator()(const ItemSizeData& size) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(size.GetHashCode()));
    }
};

// Reads a size field given as [x, y, z] into `out` (a missing field leaves it as it is).
void ReadItemSize(engine::JsonReader& reader, std::string_view name, ItemSizeData& out);
// Fails unless every component of a size is 1..kMaxItemCells.
void ValidateItemSize(const engine::ValidationContext& context, std::string_view field,
                      const ItemSizeData& size);
inline constexpr int kMaxItemCells = 64;

// One stored local pose: position, rotation (x, y, z, w) and scale. A value made by Create()
// has position zero, all four rotation components zero and scale one; a default value is all
// zero.
struct TransformData {
    glm::vec3 position{0.0f};
    glm::quat rotation{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{0.0f};

    static TransformData Create();

    // Sets the local position, rotation and scale of `t`. A rotation of zero length (as
    // Create() leaves it) is applied as no rotation rather than as an invalid quaternion.
    void ApplyLocal(engine::Transform& t) const;
    static TransformData FromLocal(const engine::Transform& t);
    // World position and rotation, local scale.
    static TransformData FromWorld(const engine::Transform& t);

    // The checks of hand-placed poses; vectors count as equal when the squared length of their
    // difference is below 1e-10.
    bool IsPositionNeedAdjust() const;
    // Zero, exactly one, or with a component exactly 0.
    bool IsScaleNeedAdjust() const;
    bool IsNeedAdjust() const { return IsPositionNeedAdjust() || IsScaleNeedAdjust(); }
    // A zero scale becomes one.
    void FixScale();

    // {"position": [x, y, z], "rotation": [x, y, z, w], "scale": [x, y, z]}.
    void read(engine::JsonReader& reader);
};
