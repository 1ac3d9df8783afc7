#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "fridge_app.hpp"
#include "puzzle/scene/item_controller.hpp"

namespace {

// A receiver on its own collider in front of the camera, recording what it hears.
class Receiver : public engine::ComponentBase<Receiver>, public ITouchListener {
  public:
    std::vector<std::string>* heard = nullptr;
    bool swallowDown = false;
    void OnTouchDown(const engine::RaycastHit&, bool& swallow) override {
        heard->push_back(game_object().name() + " down");
        swallow = swallow || swallowDown;
    }
    void OnTouchDrag(const engine::RaycastHit&, bool isHit, bool&) override {
        heard->push_back(game_object().name() + (isHit ? " drag" : " drag off"));
    }
    void OnTouchUp(const engine::RaycastHit&, bool, bool&) override {
        heard->push_back(game_object().name() + " up");
    }
};

Receiver& AddReceiver(FridgeApp& app, const char* name, float distance, bool swallow,
                      std::vector<std::string>& heard) {
    engine::World& world = app.host().world();
    engine::GameObject& object = world.create_object(name);
    engine::Transform& eye = app.camera().transform();
    object.transform().set_position(eye.position() + eye.forward() * distance);
    object.transform().set_rotation(eye.rotation());
    object.add_component<engine::BoxCollider>(engine::Vec3(0.4f, 0.4f, 0.05f));
    Receiver& receiver = object.add_component<Receiver>();
    receiver.heard = &heard;
    receiver.swallowDown = swallow;
    return receiver;
}

glm::vec2 Centre() {
    return {540.0f, 960.0f};
}

TEST(TouchDispatch, PressesAreIgnoredBeforeTheStageIsReadyInTheHallAndOnAResult) {
    FridgeApp app;
    std::vector<std::string> heard;
    AddReceiver(app, "near", 2.0f, false, heard);
    app.host().step();

    // Before the stage is ready: the level has just been asked for.
    app.play().Restart();
    app.host().step();
    ASSERT_FALSE(app.play().IsStageReady);
    AddReceiver(app, "fresh", 2.0f, false, heard);
    app.host().press(Centre());
    app.host().step();
    app.host().drag(Centre() + glm::vec2(5.0f, 0.0f));
    app.host().step();
    app.host().release(Centre());
    app.host().step();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(app.play().IsPressed());

    // In the hall.
    ASSERT_TRUE(app.WaitReady());
    app.play().EnterHallState();
    app.host().step();
    app.Tap(Centre());
    EXPECT_TRUE(heard.empty());

    // On a result.
    app.play().EnterGameState();
    app.play().EnterResultState(false);
    app.host().step();
    app.Tap(Centre());
    EXPECT_TRUE(heard.empty());
}

TEST(TouchDispatch, ReceiversHearAPressNearestFirstUntilOneTakesIt) {
    FridgeApp app;
    std::vector<std::string> heard;
    // Made far to near, so that the creation order is not the distance order.
    AddReceiver(app, "far", 4.0f, false, heard);
    AddReceiver(app, "middle", 3.0f, true, heard);
    AddReceiver(app, "near", 2.0f, false, heard);
    app.host().step();
    app.host().press(Centre());
    app.host().step();
    EXPECT_EQ(heard, (std::vector<std::string>{"near down", "middle down"}));
    app.host().drag(Centre() + glm::vec2(2.0f, 0.0f));
    app.host().step();
    app.host().release(Centre() + glm::vec2(2.0f, 0.0f));
    app.host().step();
    // The drags and the release go to every receiver hit at the press, nearest first.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"near down", "middle down", "near drag", "middle drag",
                                        "far drag", "near up", "middle up", "far up"}));
}

TEST(TouchDispatch, APressOnNothingClosesTheDrawerAndLeavesEraseMode) {
    FridgeApp app;
    app.OpenDrawer();
    app.levels().IsEraseMode = true;
    const glm::vec2 empty = app.EmptyPoint();
    app.Tap(empty);
    EXPECT_EQ(app.levels().ActiveBox(), nullptr);
    EXPECT_FALSE(app.levels().IsEraseMode);
}

TEST(TouchDispatch, ASecondFingerIsIgnoredButItsDragMovesTheStrokeAtTheFirstFinger) {
    FridgeApp app;
    app.OpenDrawer();
    BaseBoxGrid& grid = app.grid();
    const glm::vec2 first = grid.ColumnScreenPoint({0, 0});
    app.host().press(first, 0);
    app.host().step();
    const int placedByPress = grid.ItemCount();
    // The second finger goes down and drags along the last row: its press is ignored and its
    // drag steps the stroke where the first finger is, which has not moved.
    app.host().press(grid.ColumnScreenPoint({0, grid.Model().SizeY() - 1}), 1);
    app.host().step();
    for (int x = 1; x < grid.Model().SizeX(); ++x) {
        app.host().drag(grid.ColumnScreenPoint({x, grid.Model().SizeY() - 1}), 1);
        app.host().step();
    }
    for (const auto& item : grid.Model().PlacedBasketObjects()) {
        EXPECT_EQ(item.StartCoord.y, 0) << "an item went where only the second finger was";
    }
    EXPECT_EQ(grid.ItemCount(), placedByPress);
    // Its release does not end the first finger's press.
    app.host().release(grid.ColumnScreenPoint({0, grid.Model().SizeY() - 1}), 1);
    app.host().step();
    EXPECT_TRUE(app.play().IsPressed());
    app.host().release(first, 0);
    app.host().step();
    EXPECT_FALSE(app.play().IsPressed());
}

TEST(TouchDispatch, LosingFocusEndsThePressSoTheNextPressCounts) {
    FridgeApp app;
    app.OpenDrawer();
    app.host().press(app.grid().ColumnScreenPoint({0, 0}));
    app.host().step();
    ASSERT_TRUE(app.play().IsPressed());
    // The release never arrives: the app is paused (an ad covers it) and comes back.
    app.host().world().set_paused(true);
    app.host().step();
    app.host().world().set_paused(false);
    app.host().step();
    EXPECT_FALSE(app.play().IsPressed());
    const int before = app.grid().ItemCount();
    app.host().press(app.grid().ColumnScreenPoint({1, 1}), 3);
    app.host().step();
    EXPECT_TRUE(app.play().IsPressed());
    EXPECT_GT(app.grid().ItemCount(), before);
}

}  // namespace
