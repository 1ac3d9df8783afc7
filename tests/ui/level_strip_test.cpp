/*
 * Plays several levels in one running game and compares the level strip with a short drawing of it
 * after each start. The drawing turns the five points into letters and checks on the way that a
 * point shows a single look.
 */
#include <string>

#include <gtest/gtest.h>

#include "puzzle/fridge_app.hpp"
#include "ui/ui_level_point.hpp"
#include "ui/ui_level_progress.hpp"

namespace {

// The strip as drawn: "F" finished, "N" now, "." still to come.
std::string Drawn(const UILevelProgress& strip) {
    std::string points;
    for (const auto& point : strip.LevelPoints) {
        // The three flags add up as integers, so 1 means exactly one look is active.
        const int shown = point->FinishObject->active_self() + point->NowObject->active_self() +
                          point->NormalObject->active_self();
        EXPECT_EQ(shown, 1) << "one look at a time";
        points += point->FinishObject->active_self() ? 'F'
                  : point->NowObject->active_self()  ? 'N'
                                                     : '.';
    }
    return points;
}

TEST(LevelStrip, EachLevelStartShowsItsPlaceInItsRunOfFive) {
    engine::MemoryStore store;
    store.set_int("Kelvadon_LevelNum", 13);
    FridgeApp app(&store);
    const UILevelProgress& strip = *app.hud().LevelProgress;
    ASSERT_EQ(strip.LevelPoints.size(), 5u);
    const AllLevels& levels = *app.levels().rewardedAllLeves;
    // The place in the run is (level - 1) % 5: level 8 gives 2, so two points are finished and the
    // third is now. Going from 5 to 6 also checks that finished points are reset.
    for (const auto& [level, drawn] : std::vector<std::pair<int, std::string>>{
             {1, "N...."}, {5, "FFFFN"}, {6, "N...."}, {8, "FFN.."}, {13, "FFN.."}}) {
        SCOPED_TRACE(level);
        app.Play(level);
        EXPECT_EQ(Drawn(strip), drawn);
        const LevelPreviewSprites sprites = levels.GetLevelPreviewSprite(level);
        EXPECT_NE(sprites.startSprite.find(strip.StartLevelName->text()), std::string::npos);
        EXPECT_NE(sprites.endSprite.find(strip.EndLevelName->text()), std::string::npos);
        // An empty text is found in any string, so the two searches above prove something only if
        // the label has text.
        EXPECT_FALSE(strip.StartLevelName->text().empty());
    }
}

}  // namespace
