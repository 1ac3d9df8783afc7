#include "water/packed_bottle.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace pb = packed_bottle;

namespace {

// Every bottle of up to four layers in the given colours, filled from the bottom.
std::vector<BottleColors> AllBottles(const std::vector<WaterColor>& colors) {
    std::vector<BottleColors> bottles{BottleColors{}};
    for (std::size_t at = 0; at < bottles.size(); ++at) {
        const BottleColors bottle = bottles[at];
        const int free = WaterRules::FreeSlots(bottle);
        if (free == 0) {
            continue;
        }
        for (WaterColor c : colors) {
            BottleColors more = bottle;
            more[static_cast<std::size_t>(free - 1)] = c;
            bottles.push_back(more);
        }
    }
    return bottles;
}

std::vector<WaterColor> ColorsUpTo(int last) {
    std::vector<WaterColor> colors;
    for (int c = 1; c <= last; ++c) {
        colors.push_back(static_cast<WaterColor>(c));
    }
    return colors;
}

// The packed pour against the rule on the unpacked bottles: the same layers moved, the same
// reason to stop, the same bottles after.
void ExpectPourAsTheRule(const BottleColors& source, const BottleColors& target) {
    BottleColors ruled_source = source;
    BottleColors ruled_target = target;
    const WaterRules::PourResult ruled = WaterRules::Pour(ruled_source, ruled_target);
    const pb::Poured packed = pb::Pour(pb::Pack(source), pb::Pack(target));
    ASSERT_EQ(packed.moved, ruled.moved) << pb::Pack(source) << " into " << pb::Pack(target);
    ASSERT_EQ(packed.stop, ruled.stop) << pb::Pack(source) << " into " << pb::Pack(target);
    ASSERT_EQ(pb::Unpack(packed.source), ruled_source) << pb::Pack(source);
    ASSERT_EQ(pb::Unpack(packed.target), ruled_target) << pb::Pack(target);
}

// The solver numbers a board's colours from 1, and a board holds twelve colours at most.
const std::vector<BottleColors> kEveryBottle = AllBottles(ColorsUpTo(WaterRules::kMaxColorId));

TEST(PackedBottleTest, ReadsEveryBottleAsTheRulesDo) {
    ASSERT_EQ(kEveryBottle.size(), 1u + 12u + 144u + 1728u + 20736u);
    for (const BottleColors& bottle : kEveryBottle) {
        const pb::Code code = pb::Pack(bottle);
        ASSERT_EQ(pb::Unpack(code), bottle);
        ASSERT_EQ(pb::FreeSlots(code), WaterRules::FreeSlots(bottle)) << code;
        ASSERT_EQ(pb::TopColor(code), static_cast<unsigned>(WaterRules::TopColor(bottle))) << code;
        ASSERT_EQ(pb::TopRun(code), WaterRules::TopRun(bottle)) << code;
        ASSERT_EQ(pb::IsSealed(code), WaterRules::IsSealed(bottle)) << code;
    }
}

TEST(PackedBottleTest, PoursAsTheRuleOnEveryPairOfFewColours) {
    // Two bottles show at most three colours that matter to a pour: the two tops and what lies
    // under the source's run. The last id is among them for the high bits.
    const auto bottles =
        AllBottles({WaterColor::blue, WaterColor::red, static_cast<WaterColor>(12)});
    for (const BottleColors& source : bottles) {
        for (const BottleColors& target : bottles) {
            ASSERT_NO_FATAL_FAILURE(ExpectPourAsTheRule(source, target));
        }
    }
}

TEST(PackedBottleTest, PoursAsTheRuleFromAndOntoEveryBottle) {
    // Each bottle against every bottle in its top colour and one other, both ways.
    for (const BottleColors& bottle : kEveryBottle) {
        const int top = static_cast<int>(WaterRules::TopColor(bottle));
        const auto others = AllBottles(
            {static_cast<WaterColor>(top == 0 ? 1 : top), static_cast<WaterColor>(top % 12 + 1)});
        for (const BottleColors& other : others) {
            ASSERT_NO_FATAL_FAILURE(ExpectPourAsTheRule(bottle, other));
            ASSERT_NO_FATAL_FAILURE(ExpectPourAsTheRule(other, bottle));
        }
    }
}

}  // namespace
