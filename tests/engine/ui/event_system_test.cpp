/*
 * Checks how pointer input is turned into events: which object is hit, which handler up the
 * hierarchy gets the event, and in what order. Tests queue presses, drags and releases for a
 * pointer id and run step() to have them delivered. Results are read from click counters or from a
 * log shared by the test and its recording components, so one list shows the order of events
 * across objects. Later tests cover several pointers at once, locked buttons, the pointer-over
 * query, a disabled event system and a canvas seen through a camera.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

using Log = std::shared_ptr<std::vector<std::string>>;

// Writes every pointer event it gets to a shared log as "object:event".
class Recorder : public ComponentBase<Recorder>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
  public:
    // The test and its recorders hold the same log, so events on different objects end up in one
    // sequence.
    explicit Recorder(Log log) : log_(std::move(log)) {}
    void on_pointer_down(const PointerEventData& d) override { add("down", d); }
    void on_pointer_up(const PointerEventData& d) override { add("up", d); }
    void on_pointer_click(const PointerEventData& d) override { add("click", d); }
    void on_pointer_enter(const PointerEventData& d) override { add("enter", d); }
    void on_pointer_exit(const PointerEventData& d) override { add("exit", d); }
    void on_begin_drag(const PointerEventData& d) override { add("begin", d); }
    void on_drag(const PointerEventData& d) override { add("drag", d); }
    void on_end_drag(const PointerEventData& d) override { add("end", d); }
    void on_drop(const PointerEventData& d) override { add("drop", d); }

    // Copy of the data of the latest event, enter and exit included, so a test can read positions
    // and delta after the step that delivered them.
    PointerEventData last;

  private:
    void add(const char* what, const PointerEventData& d) {
        last = d;
        log_->push_back(game_object().name() + ":" + what);
    }
    Log log_;
};

// Takes drags only, as a scrolling list does.
class DragTaker : public ComponentBase<DragTaker>,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
  public:
    // Writes a fixed "list:" prefix, not the object's name. It has no press, enter or exit
    // handlers, so the log can be compared whole.
    explicit DragTaker(Log log) : log_(std::move(log)) {}
    void on_begin_drag(const PointerEventData&) override { log_->push_back("list:begin"); }
    void on_drag(const PointerEventData&) override { log_->push_back("list:drag"); }
    void on_end_drag(const PointerEventData&) override { log_->push_back("list:end"); }

  private:
    Log log_;
};

class UiEvents : public UiFixture {
  protected:
    UiEvents() : canvas(make_canvas()), root(*canvas.rect_transform()) {}

    // Only the events of one kind, or all but enter and exit.
    std::vector<std::string> presses() const {
        // Keeps the order of what is left, drags and drops included: "Handle:enter", "Handle:down"
        // becomes just "Handle:down".
        std::vector<std::string> out;
        for (const std::string& e : *log) {
            // The colon ties the match to the event part, so an object that is itself named
            // "enter" would not be filtered out.
            if (e.find(":enter") == std::string::npos && e.find(":exit") == std::string::npos) {
                out.push_back(e);
            }
        }
        return out;
    }

    // The fixture is built anew for each test, so the log starts empty.
    Log log = std::make_shared<std::vector<std::string>>();
    Canvas& canvas;
    RectTransform& root;
};

TEST_F(UiEvents, TopmostGraphicTakesThePress) {
    auto back = count_clicks(make_button("Back", root, {0, 0, 500, 500}));
    auto front = count_clicks(make_button("Front", root, {100, 100, 200, 200}));
    step();

    // The point lies in both buttons. Hits come front first, and of two siblings the one made
    // later is in front.
    const auto hits = events().raycast_all({150, 150});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].game_object->name(), "Front");
    EXPECT_EQ(hits[1].game_object->name(), "Back");

    tap({150, 150});
    EXPECT_EQ(*front, 1);
    EXPECT_EQ(*back, 0);
    // Outside Front, which ends at 300, but still inside Back.
    tap({400, 400});
    EXPECT_EQ(*front, 1);
    EXPECT_EQ(*back, 1);
}

TEST_F(UiEvents, HigherSortOrderCanvasIsOnTop) {
    Canvas& popup = make_canvas("Popup", 10);
    auto over = count_clicks(make_button("Over", *popup.rect_transform(), {0, 0, 100, 100}));
    // Made later, in a later canvas, yet below: sort order decides.
    Canvas& main = make_canvas("Main", 0);
    auto under = count_clicks(make_button("Under", *main.rect_transform(), {0, 0, 100, 100}));
    step();
    tap({50, 50});
    EXPECT_EQ(*over, 1);
    EXPECT_EQ(*under, 0);

    // Moves the popup below Main, which has order 0. The same tap now reaches Under, and the count
    // of Over stays at 1.
    popup.set_sort_order(-1);
    tap({50, 50});
    EXPECT_EQ(*over, 1);
    EXPECT_EQ(*under, 1);
}

TEST_F(UiEvents, TransparentMaskBlocksTheButtonBelow) {
    auto clicks = count_clicks(make_button("Play", root, {0, 0, 200, 200}));
    Canvas& overlay = make_canvas("Overlay", 5);
    // Fully transparent: it is left out of drawing but still takes hits. Being stretched over a
    // canvas of higher order, it covers Play.
    Image& mask = make_image("Mask", *overlay.rect_transform(), {0, 0, 0, 0}, kClear);
    mask.rect_transform()->stretch_to_parent();
    step();
    EXPECT_EQ(drawn(), std::vector<std::string>{"Play"});  // invisible, so not drawn

    tap({100, 100});
    EXPECT_EQ(*clicks, 0);
    EXPECT_EQ(events().raycast({100, 100}).game_object->name(), "Mask");

    // A group that lets hits through opens the way; so does the image not taking hits.
    auto& group = mask.game_object().add_component<CanvasGroup>();
    group.set_blocks_raycasts(false);
    tap({100, 100});
    EXPECT_EQ(*clicks, 1);
    // Blocking is switched back on so that the next tap gets through because of the image's own
    // setting alone.
    group.set_blocks_raycasts(true);
    mask.set_raycast_target(false);
    tap({100, 100});
    EXPECT_EQ(*clicks, 2);
}

TEST_F(UiEvents, ClickNeedsPressAndReleaseOnTheSameButton) {
    Button& a = make_button("A", root, {0, 0, 100, 100});
    auto a_clicks = count_clicks(a);
    auto b_clicks = count_clicks(make_button("B", root, {200, 0, 100, 100}));
    // A label over the button, taking hits itself: the click goes up to the button.
    make_rect("Label", a.transform(), {10, 10, 80, 80})
        .game_object()
        .add_component<Text>()
        .set_text("OK");
    step();

    // A takes the press and B lies under the release. Neither has both, so neither is clicked.
    input().press({50, 50});
    step();
    input().release({250, 50});
    step();
    EXPECT_EQ(*a_clicks, 0);
    EXPECT_EQ(*b_clicks, 0);

    // Out and back in before the release still clicks.
    input().press({50, 50});
    step();
    // Leaving the button does not end the press here because nothing above it takes drags; compare
    // DragTakenByAParentEndsThePressWithoutAClick.
    input().drag({250, 50});
    step();
    input().drag({20, 20});
    step();
    input().release({20, 20});
    step();
    EXPECT_EQ(*a_clicks, 1);

    tap({50, 50});  // on the label
    EXPECT_EQ(*a_clicks, 2);
    EXPECT_EQ(*b_clicks, 0);
}

TEST_F(UiEvents, DownGoesUpTheHierarchyAndUpGoesToThePressedObject) {
    RectTransform& panel = make_rect("Panel", root, {0, 0, 300, 300});
    panel.game_object().add_component<Recorder>(log);
    make_image("Icon", panel, {0, 0, 100, 100});  // no handlers of its own
    step();

    // The icon is hit but has no handlers, so the press goes up to the panel, which from then on
    // gets the rest of the gesture wherever the pointer is.
    input().press({50, 50});
    step();
    input().release({500, 500});  // over nothing, moving there first: the panel drags too
    step();
    // "up" comes before "end". There is no click, because the release was not over the panel, and
    // no drop, because nothing lay under the pointer.
    EXPECT_EQ(presses(), (std::vector<std::string>{"Panel:down", "Panel:begin", "Panel:drag",
                                                   "Panel:up", "Panel:end"}));
    // The panel itself has no graphic: a press beside the icon finds nothing.
    log->clear();
    tap({200, 200});
    // The full log is checked, not presses(), so the panel must not even be entered.
    EXPECT_TRUE(log->empty());
}

TEST_F(UiEvents, DragBeginsOnTheFirstMoveWithThresholdZero) {
    Image& handle = make_image("Handle", root, {0, 0, 100, 100});
    auto& recorder = handle.game_object().add_component<Recorder>(log);
    make_image("Slot", root, {200, 0, 100, 100}).game_object().add_component<Recorder>(log);
    step();

    // No movement, no drag.
    tap({50, 50});
    EXPECT_EQ(presses(), (std::vector<std::string>{"Handle:down", "Handle:up", "Handle:click"}));
    log->clear();

    input().press({50, 50});
    step();
    // A single pixel is enough, and one step delivers both the begin and the first drag.
    input().drag({51, 50});
    step();
    EXPECT_EQ(presses(), (std::vector<std::string>{"Handle:down", "Handle:begin", "Handle:drag"}));
    input().drag({250, 60});
    step();
    // delta is measured from the previous position, (51, 50), not from the press at (50, 50),
    // which would give (200, 10).
    EXPECT_EQ(recorder.last.delta, Vec2(199, 10));
    EXPECT_EQ(recorder.last.press_position, Vec2(50, 50));
    EXPECT_EQ(recorder.last.position, Vec2(250, 60));
    EXPECT_TRUE(recorder.last.dragging);
    input().release({250, 60});
    step();
    // Slot, under the pointer, gets the drop before Handle hears that its drag has ended. Handle
    // gets no click, as the release was over another object.
    EXPECT_EQ(presses(),
              (std::vector<std::string>{"Handle:down", "Handle:begin", "Handle:drag", "Handle:drag",
                                        "Handle:up", "Slot:drop", "Handle:end"}));
    // Entering and leaving followed the pointer; the release left everything.
    EXPECT_EQ(log->back(), "Slot:exit");
}

TEST_F(UiEvents, DragTakenByAParentEndsThePressWithoutAClick) {
    RectTransform& list = make_rect("List", root, {0, 0, 500, 500});
    list.game_object().add_component<DragTaker>(log);
    Button& item = make_button("Item", list, {0, 0, 100, 100});
    auto clicks = count_clicks(item);
    step();

    // The item takes the press, but it does not handle drags, so a movement goes up to the list.
    input().press({50, 50});
    step();
    EXPECT_EQ(item.current_state(), SelectionState::Pressed);
    input().drag({50, 52});
    step();
    EXPECT_EQ(*log, (std::vector<std::string>{"list:begin", "list:drag"}));
    // Once the list has taken the drag, the button gives up its press. The release is still over
    // the item, yet it does not click.
    EXPECT_NE(item.current_state(), SelectionState::Pressed);
    input().release({50, 52});
    step();
    EXPECT_EQ(*clicks, 0);
    EXPECT_EQ(log->back(), "list:end");
}

TEST_F(UiEvents, PointersAreKeptApart) {
    auto a = count_clicks(make_button("A", root, {0, 0, 100, 100}));
    auto b = count_clicks(make_button("B", root, {200, 0, 100, 100}));
    step();
    // Two fingers go down in the same frame, each with its own id and its own pressed object.
    input().press({50, 50}, 0);
    input().press({250, 50}, 1);
    step();
    // Finger 1 lifts over A: it pressed B, so no click anywhere.
    input().release({50, 50}, 1);
    step();
    EXPECT_EQ(*a, 0);
    EXPECT_EQ(*b, 0);
    // Finger 0 is still down on A and clicks it.
    input().release({50, 50}, 0);
    step();
    EXPECT_EQ(*a, 1);

    // Ids need not start at 0, and the fingers lift in the opposite order within one frame; each
    // still clicks the button it pressed.
    input().press({250, 50}, 3);
    input().press({50, 50}, 4);
    step();
    input().release({50, 50}, 4);
    input().release({250, 50}, 3);
    step();
    EXPECT_EQ(*a, 2);
    EXPECT_EQ(*b, 1);
}

TEST_F(UiEvents, NonInteractableButtonGetsNoClickButStillBlocks) {
    auto below = count_clicks(make_button("Below", root, {0, 0, 100, 100}));
    Button& locked = make_button("Locked", root, {0, 0, 100, 100});
    auto clicks = count_clicks(locked);
    // Same rect as Below and in front of it. Locking stops the click, but the button is still hit,
    // so the tap does not fall through.
    locked.set_interactable(false);
    step();
    tap({50, 50});
    EXPECT_EQ(*clicks, 0);
    EXPECT_EQ(*below, 0);

    locked.set_interactable(true);
    tap({50, 50});
    EXPECT_EQ(*clicks, 1);

    // A canvas group above that is not interactable locks it too.
    canvas.game_object().add_component<CanvasGroup>().set_interactable(false);
    tap({50, 50});
    EXPECT_EQ(*clicks, 1);
    EXPECT_EQ(locked.current_state(), SelectionState::Disabled);
    // Pressing from code obeys the lock too, here one that comes from the canvas group and not
    // from the button.
    locked.press();
    EXPECT_EQ(*clicks, 1);
}

TEST_F(UiEvents, PointerOverUiIsKnownUntilTheFrameAfterRelease) {
    make_button("Button", root, {0, 0, 100, 100});
    step();
    EXPECT_FALSE(events().is_pointer_over_game_object(0));
    input().press({50, 50});
    step();
    EXPECT_TRUE(events().is_pointer_over_game_object(0));
    EXPECT_FALSE(events().is_pointer_over_game_object(1));
    input().release({50, 50});
    step();
    // In the frame that handles the release the answer is still yes, so game code reacting to that
    // release can tell that it was over the UI. The next frame clears it.
    EXPECT_TRUE(events().is_pointer_over_game_object(0));
    step();
    EXPECT_FALSE(events().is_pointer_over_game_object(0));
    // Pressed, but with no UI under the pointer: being down is not enough.
    input().press({500, 500});
    step();
    EXPECT_FALSE(events().is_pointer_over_game_object(0));
}

TEST_F(UiEvents, DisabledEventSystemDeliversNothing) {
    auto clicks = count_clicks(make_button("Button", root, {0, 0, 100, 100}));
    step();
    events().set_enabled(false);
    tap({50, 50});
    EXPECT_EQ(*clicks, 0);
    // The tap made while disabled is not saved up: after enabling, one more tap gives a count of
    // exactly 1.
    events().set_enabled(true);
    tap({50, 50});
    EXPECT_EQ(*clicks, 1);
}

TEST_F(UiEvents, ObjectsMadeThisFrameAreHit) {
    // The layout runs before hit-testing, so a button made between frames is in place.
    auto clicks = count_clicks(make_button("Fresh", root, {300, 300, 100, 100}));
    // There is no step() between making the button and this tap, so the layout has to happen
    // within the tap itself.
    tap({350, 350});
    EXPECT_EQ(*clicks, 1);
}

TEST_F(UiEvents, CameraCanvasIsHitThroughItsCamera) {
    GameObject& eye = world.create_object("Camera");
    eye.transform().set_position({0, 0, -10});
    Camera& camera = eye.add_component<Camera>();
    Canvas& in_view = make_canvas("InView");
    in_view.set_render_mode(RenderMode::ScreenSpaceCamera);
    in_view.set_world_camera(&camera);
    // The camera sits at z -10, so a distance of 10 puts the canvas plane at z 0, as checked
    // below.
    in_view.set_plane_distance(10);
    Button& button = make_button("Far", *in_view.rect_transform(), {100, 100, 200, 200});
    auto clicks = count_clicks(button);
    step();

    // Placed in front of the camera and filling its view: pixels land where they would on an
    // overlay canvas.
    const Vec2 centre = screen_center(button.game_object());
    // The button spans 100 to 300 both ways, so its centre is at pixel (200, 200). The tolerance
    // allows for rounding in the projection.
    EXPECT_NEAR(centre.x, 200, 0.05f);
    EXPECT_NEAR(centre.y, 200, 0.05f);
    EXPECT_NEAR(in_view.rect_transform()->position().z, 0, 1e-4f);
    tap(centre);
    EXPECT_EQ(*clicks, 1);
    // Outside the button, which starts at 100, so the count must not change.
    tap({50, 50});
    EXPECT_EQ(*clicks, 1);
    // The draw item carries the camera it is to be drawn with.
    EXPECT_EQ(ui().draw_list().at(0).camera.get(), &camera);
}

}  // namespace
}  // namespace engine::ui::testing
