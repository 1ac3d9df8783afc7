#pragma once

#include <concepts>
#include <cstdint>

namespace engine {

// A set of the 32 object layers, one bit each: layer n is bit n, layer 31 included. Bits are
// unsigned so that the top layer never goes through a signed shift.
struct LayerMask {
    static constexpr int kLayerCount = 32;

    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}

    static constexpr LayerMask everything() { return LayerMask(0xFFFF'FFFFu); }
    static constexpr LayerMask nothing() { return LayerMask(0u); }
    // The bit of one layer; none for a number outside 0..31.
    static constexpr std::uint32_t bit(int layer) {
        return layer >= 0 && layer < kLayerCount ? std::uint32_t{1} << layer : 0u;
    }
    template <std::convertible_to<int>... Layers>
    static constexpr LayerMask of(Layers... layers) {
        return LayerMask((bit(static_cast<int>(layers)) | ... | 0u));
    }

    constexpr bool contains(int layer) const { return (value & bit(layer)) != 0; }
    constexpr LayerMask with(int layer) const { return LayerMask(value | bit(layer)); }
    constexpr LayerMask without(int layer) const { return LayerMask(value & ~bit(layer)); }

    constexpr LayerMask operator|(LayerMask other) const { return LayerMask(value | other.value); }
    constexpr LayerMask operator&(LayerMask other) const { return LayerMask(value & other.value); }
    constexpr LayerMask operator~() const { return LayerMask(~value); }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
