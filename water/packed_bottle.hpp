#pragma once

#include <bit>
#include <cstdint>

#include "water/water_rules.hpp"

// A bottle in 16 bits for the solver: a colour per 4-bit slot, the top slot in the high bits,
// 0 an empty slot. Colours must be renumbered below 16 first; the rules only compare them.
// Slots fill from the bottom, so the empty slots are the leading zero nibbles.
namespace packed_bottle {

using Code = std::uint16_t;

inline Code Pack(const BottleColors& colors) {
    unsigned code = 0;
    for (WaterColor c : colors) {
        code = (code << 4) | (static_cast<unsigned>(c) & 0xF);
    }
    return static_cast<Code>(code);
}

inline BottleColors Unpack(Code code) {
    BottleColors colors{};
    for (int k = 0; k < WaterRules::kSlots; ++k) {
        colors[static_cast<std::size_t>(k)] =
            static_cast<WaterColor>((code >> (4 * (WaterRules::kSlots - 1 - k))) & 0xF);
    }
    return colors;
}

// Leading zero nibbles of a packed bottle or slot pattern: 4 for zero.
inline int LeadingZeroSlots(Code code) {
    // The low marker bit keeps the count defined for zero.
    return std::countl_zero((std::uint32_t{code} << 16) | 0x8000u) / 4;
}

inline int FreeSlots(Code code) {
    return LeadingZeroSlots(code);
}

// The top layer's colour; 0 for an empty bottle.
inline unsigned TopColor(Code code) {
    return ((unsigned{code} << (4 * FreeSlots(code))) >> 12) & 0xF;
}

// Layers of the top colour, counted down from the top.
inline int TopRun(Code code) {
    const int free = FreeSlots(code);
    // Slots equal to the top colour become zero nibbles; shifting the empty slots out leaves
    // the run as the leading zeros (the zeros shifted in at the bottom are cut off by the cap).
    const auto differs =
        static_cast<Code>((unsigned{code} ^ (TopColor(code) * 0x1111u)) << (4 * free));
    const int run = LeadingZeroSlots(differs);
    return run < WaterRules::kSlots - free ? run : WaterRules::kSlots - free;
}

inline bool IsSealed(Code code) {
    const unsigned bottom = code & 0xFu;
    return bottom != 0 && code == bottom * 0x1111u;
}

struct Poured {
    Code source = 0;
    Code target = 0;
    int moved = 0;
    WaterRules::PourStep stop = WaterRules::PourStep::SourceEmpty;
};

// The pour rule on packed bottles: the source's top run goes over as far as the target has
// room, when the target is empty or shows the same colour on top. `stop` is what the rule's
// next layer check would answer, as WaterRules::Pour reports it.
inline Poured Pour(Code source, Code target) {
    using Step = WaterRules::PourStep;
    constexpr int kSlots = WaterRules::kSlots;
    const int source_free = FreeSlots(source);
    const int target_free = FreeSlots(target);
    const unsigned top = TopColor(source);
    if (source_free == kSlots) {
        return {source, target, 0, Step::SourceEmpty};
    }
    if (target_free == 0) {
        return {source, target, 0, Step::TargetFull};
    }
    if (target_free < kSlots && TopColor(target) != top) {
        return {source, target, 0, Step::ColorsDiffer};
    }
    const int run = TopRun(source);
    const int moved = run < target_free ? run : target_free;
    Poured out;
    out.moved = moved;
    out.source = static_cast<Code>(source & (0xFFFFu >> (4 * (source_free + moved))));
    out.target = static_cast<Code>(
        target | ((top * (0x1111u >> (4 * (kSlots - moved)))) << (4 * (kSlots - target_free))));
    if (out.source == 0) {
        out.stop = Step::SourceEmpty;
    } else if (target_free == moved) {
        out.stop = Step::TargetFull;
    } else {
        out.stop = Step::ColorsDiffer;
    }
    return out;
}

}  // namespace packed_bottle
