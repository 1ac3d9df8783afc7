/*
 * Builds a small trophy shelf by hand in the world of a running game and checks which theme's
 * trophies its two parts show. With fewer parts than themes, two themes fall on the same part, and
 * the test pins down which of them wins. The app is created first, then the owned trophies are
 * set, and ResetTrophies comes last because it fills the parts from both.
 */
#include "ui/locker_controller.hpp"

#include <gtest/gtest.h>

#include "app/root/kelvadon.hpp"
#include "engine/scene/world.hpp"
#include "meta/gashapon/gashapon_reward_asset.hpp"
#include "puzzle/fridge_app.hpp"
#include "ui/locker_trophy_part.hpp"

namespace {

// A shelf of two parts, each with a slot per trophy of the longest theme.
LockerController& TwoPartShelf(engine::World& world) {
    engine::GameObject& root = world.create_object("Lockers");
    auto& locker = root.add_component<LockerController>();
    engine::GameObject& shelf = world.create_object("Shelf", &root.transform());
    locker.m_RotateableShelf = &shelf;
    for (int p = 0; p < 2; ++p) {
        engine::GameObject& object = world.create_object("Part", &shelf.transform());
        auto& part = object.add_component<LockerTrophyPart>();
        // One slot for each possible trophy index, so a trophy of the longest theme still finds
        // its point.
        for (int s = 0; s < Kelvadon::GashaponReward().LockerSlotCount; ++s) {
            engine::GameObject& slot = world.create_object("Slot", &object.transform());
            auto& point = slot.add_component<LockerTrophyPoint>();
            point.m_ItemReferencePoint = &world.create_object("Item", &slot.transform());
            part.m_TrophyPoints.emplace_back(&point);
        }
        locker.m_LockerTrophyPartScripts.emplace_back(&part);
    }
    return locker;
}

TEST(LockerController, WithTwoPartsTheNextAndPreviousThemesShareAPartThatShowsThePrevious) {
    FridgeApp app;
    const GashaponRewardAsset& rewards = Kelvadon::GashaponReward();
    ASSERT_EQ(rewards.GashaponRewardThemes.size(), 3u);
    // The three themes form a ring: seen from theme 0, theme 1 is next and theme 2 is previous.
    // One trophy of each neighbour is owned and none of theme 0, so the front part stays empty.
    const GashaponTrophyRewardData& next = rewards.GashaponRewardThemes[1].TrophyRewards[0];
    const GashaponTrophyRewardData& previous = rewards.GashaponRewardThemes[2].TrophyRewards[4];
    Kelvadon::OwnedTrophyList().Add(next.Id());
    Kelvadon::OwnedTrophyList().Add(previous.Id());

    LockerController& locker = TwoPartShelf(app.host().world());
    locker.ResetTrophies();
    const LockerTrophyPart& front = *locker.m_LockerTrophyPartScripts[0];
    const LockerTrophyPart& shared = *locker.m_LockerTrophyPartScripts[1];
    EXPECT_TRUE(front.lastRewardList.empty());
    ASSERT_EQ(shared.lastRewardList.size(), 1u);
    // Compares addresses: the part must refer to the asset's own entry, not to a copy of it.
    EXPECT_EQ(shared.lastRewardList[0], &previous);
    // The trophy's index in its theme is its slot, so index 4 lights slot 4 and leaves slot 0 off.
    EXPECT_TRUE(shared.GetPointScript(4)->game_object().active_self());
    EXPECT_FALSE(shared.GetPointScript(0)->game_object().active_self());
    // Valid indexes run from 0 to LockerSlotCount - 1; one step outside at either end gives null.
    EXPECT_EQ(shared.GetPointScript(-1), nullptr);
    EXPECT_EQ(shared.GetPointScript(rewards.LockerSlotCount), nullptr);
}

}  // namespace
