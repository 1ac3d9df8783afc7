/*
 * Checks the hand hints of the first levels, from the pure choice of the next hint up to a running
 * game. The table test feeds sets of done steps straight to the chain function. The fixture tests
 * start a whole game at a stored level, play it through simulated touches and read back which
 * animation the guide names and whether its hand is active.
 */
#include <memory>

#include <gtest/gtest.h>

#include "puzzle/fridge_app.hpp"
#include "ui/button_undo.hpp"
#include "ui/guide_screen.hpp"

namespace {

TEST(GuideChain, ShowsTheFirstStepMissingWhateverWasDone) {
    struct Case {
        GuideSteps done;
        const char* trigger;
    };
    // The flags stand in chain order and those left out stay false, so {true} means only the door
    // is open and the hint is "OpenBox".
    GuideSteps all{true, true, true, true, true, true};
    GuideSteps drawerFirst;
    drawerFirst.OpenBox = true;
    GuideSteps noBasket{true, true, false, true, true, true};
    GuideSteps undoPressed{true, true, true, true, true, false};
    for (const Case& c :
         {Case{{}, "OpenDoor"}, Case{drawerFirst, "OpenDoor"}, Case{{true}, "OpenBox"},
          Case{noBasket, "SelectBasket"}, Case{{true, true, true}, "PlaceObject"},
          Case{{true, true, true, true}, "ClickUndo"}, Case{undoPressed, "PickObject"},
          Case{all, ""}}) {
        EXPECT_EQ(GuideChainTrigger(c.done), c.trigger);
    }
}

// Open must run first in each test, since the accessors dereference the game and the guide
// instance unchecked.
class Guide : public ::testing::Test {
  protected:
    // The level goes into the store before the game is built on it, so the game starts there.
    void Open(int level) {
        store.set_int("Kelvadon_LevelNum", level);
        game = std::make_unique<FridgeApp>(&store);
    }
    FridgeApp& app() { return *game; }
    GuideScreen& guide() { return *GuideScreen::Instance(); }
    bool HandShown() { return guide().Hand->active_self(); }

    // Declared before the game, which holds its address, so that it is destroyed after it.
    engine::MemoryStore store;
    std::unique_ptr<FridgeApp> game;
};

TEST_F(Guide, LevelOneLeadsThroughTheChainAsThePlayerGoes) {
    Open(1);
    ASSERT_TRUE(HandShown());
    EXPECT_EQ(guide().Ani(), "OpenDoor");
    app().OpenDoor();
    EXPECT_EQ(guide().Ani(), "OpenBox");
    // A basket picked before the drawer: the drawer is still the step shown.
    app().SelectBasket(0);
    EXPECT_EQ(guide().Ani(), "OpenBox");
    app().Tap(app().DrawerPoint(0));
    ASSERT_TRUE(app().host().step_until([&] { return app().grid().BoxController->IsReady; }, 200));
    // SelectBasket is skipped here because the early pick above already counted.
    EXPECT_EQ(guide().Ani(), "PlaceObject");
    app().Tap(app().grid().ColumnScreenPoint({0, 0}));
    EXPECT_EQ(guide().Ani(), "ClickUndo");
    EXPECT_TRUE(guide().UndoButtomFinger->active_self());
    app().host().step();
    // The finger sits over the undo button and takes no touch: the button is clicked through it.
    app().Click(*app().hud().Undo->Button);
    ASSERT_TRUE(app().levels().IsEraseMode);
    EXPECT_EQ(guide().Ani(), "PickObject");
    EXPECT_FALSE(guide().UndoButtomFinger->active_self());
    app().host().step(30);
    // The same cell as the placing tap, now in erase mode, so it takes back the object just placed
    // and ends the chain.
    app().Tap(app().grid().ColumnScreenPoint({0, 0}));
    EXPECT_FALSE(HandShown());
    EXPECT_TRUE(guide().Steps().Erase);

    // After the level ended, reports change nothing; the next start clears the steps.
    app().play().GameFail();
    guide().OnOpenDoor();
    EXPECT_FALSE(HandShown());
    app().play().Restart();
    ASSERT_TRUE(app().WaitReady());
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(guide().Ani(), "OpenDoor");
}

TEST_F(Guide, LevelTwoShowsTheRowDragUntilTheRowIsDragged) {
    Open(2);
    ASSERT_TRUE(HandShown());
    EXPECT_EQ(guide().Ani(), "ScrollBasketList");
    app().OpenDrawer();
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(guide().Ani(), "ScrollBasketList");
    // A drag along the basket row.
    BasketManager& row = *BasketManager::Instance();
    const glm::vec2 from =
        FridgeAutoplay::BasketTapPoint(row, *app().levels().BasketControllers[0], app().camera());
    const glm::vec2 to = FridgeAutoplay::BasketTapPoint(
        row, *app().levels().BasketControllers.back(), app().camera());
    app().host().press(from);
    app().host().step();
    // Moves in quarters of the way, one frame each: i = 2 is the midpoint and i = 4 the release
    // point.
    for (int i = 1; i <= 4; ++i) {
        app().host().drag(from + (to - from) * (static_cast<float>(i) / 4.0f));
        app().host().step();
    }
    app().host().release(to);
    app().host().step();
    EXPECT_FALSE(HandShown());
}

TEST_F(Guide, FromLevelThreeNoHandIsShown) {
    Open(3);
    EXPECT_FALSE(HandShown());
    app().OpenDrawer();
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(guide().Ani(), "");
}

}  // namespace
