/*
 * Drives toggles, buttons, sliders and scroll rects through simulated pointer input and checks
 * their state, tint, geometry and reported events. Input is queued on the fixture's input source
 * and takes effect when step() runs a frame, so a press, drag or release is followed by a step
 * before its result is read. The listener tests work on UiEvent itself: copying with a prefab,
 * argument passing, exceptions and removal during a call. Rects are x, y, width, height with y
 * pointing up, and the expected numbers follow from the sizes given at the top of a test.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

class UiControls : public UiFixture {
  protected:
    UiControls() : canvas(make_canvas()), root(*canvas.rect_transform()) {}

    // Builds a box image with the Toggle on it and a check image of the same size as its graphic.
    // The listener writes "A+" or "A-" to changes; it captures name by copy because the parameter
    // is a reference that may not outlive the call.
    Toggle& make_toggle(const std::string& name, Rect at, ToggleGroup* group) {
        Image& box = make_image(name, root, at);
        Toggle& toggle = box.game_object().add_component<Toggle>();
        Image& check = make_image(name + "Check", box.transform(), {0, 0, at.width, at.height});
        // The check covers the whole box, so it is taken out of hit-testing and a tap finds the
        // box that carries the Toggle.
        check.set_raycast_target(false);
        toggle.set_graphic(&check);
        // The group is joined before the listener is added. ToggleGroupKeepsOneOn expects no "A+"
        // in changes, although A has been turned on by then.
        toggle.set_group(group);
        toggle.on_value_changed.add_listener(
            [this, name](bool on) { changes.push_back(name + (on ? "+" : "-")); });
        return toggle;
    }

    // canvas must stay declared before root: members are initialised in declaration order, and the
    // initialiser of root reads canvas.
    Canvas& canvas;
    RectTransform& root;
    std::vector<std::string> changes;
};

TEST_F(UiControls, ToggleGroupKeepsOneOn) {
    auto& group =
        make_rect("Tabs", root, {0, 0, 300, 100}).game_object().add_component<ToggleGroup>();
    Toggle& a = make_toggle("A", {0, 0, 100, 100}, &group);
    Toggle& b = make_toggle("B", {100, 0, 100, 100}, &group);
    Toggle& c = make_toggle("C", {200, 0, 100, 100}, &group);
    step();
    // The first to join a group that cannot be all off is turned on.
    EXPECT_TRUE(a.is_on());
    EXPECT_FALSE(b.is_on());
    EXPECT_EQ(a.graphic()->tint().a, 1.0f);
    EXPECT_EQ(b.graphic()->tint().a, 0.0f);

    // x 150 lies in B, which spans 100 to 200. The toggle going off reports before the one coming
    // on, hence "A-" and then "B+".
    tap({150, 50});
    EXPECT_FALSE(a.is_on());
    EXPECT_TRUE(b.is_on());
    EXPECT_EQ(changes, (std::vector<std::string>{"A-", "B+"}));
    EXPECT_EQ(group.active_toggles(), std::vector<Toggle*>{&b});

    // Tapping the one that is on leaves it on.
    changes.clear();
    tap({150, 50});
    EXPECT_TRUE(b.is_on());
    EXPECT_TRUE(changes.empty());

    // Setting a toggle from code goes through the group just as a tap does, so B is turned off
    // first.
    c.set_is_on(true);
    EXPECT_EQ(changes, (std::vector<std::string>{"B-", "C+"}));

    // Once switching off is allowed, tapping C, the one that is on, leaves the group with none on.
    group.set_allow_switch_off(true);
    tap({250, 50});
    EXPECT_FALSE(group.any_toggles_on());

    b.set_is_on_without_notify(true);
    // Drops what the tap on C recorded, so the final check sees only what set_all_toggles_off()
    // reports: "B-", as B alone was on.
    changes.clear();
    group.set_all_toggles_off();
    EXPECT_FALSE(b.is_on());
    EXPECT_EQ(changes, std::vector<std::string>{"B-"});
}

TEST_F(UiControls, ButtonTintFollowsThePointer) {
    Button& button = make_button("Button", root, {0, 0, 100, 100});
    Graphic& image = *button.target_graphic();
    image.set_color({1, 0, 0, 1});
    // Only two states get colours here; the normal tint keeps its default, which the first check
    // expects to be white.
    ColorBlock colors;
    colors.pressed = {0.5f, 0.5f, 0.5f, 1};
    colors.disabled = {1, 1, 1, 0.25f};
    button.set_colors(colors);
    step();
    EXPECT_EQ(image.tint(), kWhite);

    input().press({50, 50});
    step();
    EXPECT_EQ(button.current_state(), SelectionState::Pressed);
    EXPECT_EQ(image.tint(), colors.pressed);
    // The tint is applied when drawing: red (1, 0, 0, 1) times (0.5, 0.5, 0.5, 1) gives (0.5, 0,
    // 0, 1), while color() keeps the value that was set.
    EXPECT_EQ(ui().draw_list().at(0).color, Color(0.5f, 0, 0, 1));  // colour times tint
    input().release({50, 50});
    step();
    EXPECT_EQ(button.current_state(), SelectionState::Normal);
    EXPECT_EQ(image.tint(), kWhite);
    EXPECT_EQ(image.color(), Color(1, 0, 0, 1));  // the game's colour is untouched

    button.set_interactable(false);
    // No step() comes first: the disabled tint must be in place as soon as set_interactable()
    // returns.
    EXPECT_EQ(image.tint(), colors.disabled);
}

// Listener target for the tests below. Being a component, it is copied along with a prefab, so a
// test can tell whether the original or the copy was called. add() takes no argument and set()
// takes a bool, which covers both forms of member listener.
class Counter : public ComponentBase<Counter> {
  public:
    void add() { ++count; }
    void set(bool on) { last = on; }
    int count = 0;
    bool last = false;
};

TEST_F(UiControls, CopiesKeepMemberListenersOnTheirOwnTargets) {
    GameObject& prefab = world.create_template_with<RectTransform>("Popup");
    auto& counter = prefab.add_component<Counter>();
    GameObject& button_object =
        world.create_template_with<RectTransform>("Close", &prefab.transform());
    button_object.add_component<Image>();
    auto& button = button_object.add_component<Button>();
    button.on_click.add_listener(counter, &Counter::add);
    int runtime_calls = 0;
    // A lambda is not carried into copies: it refers to a local of this test, and there is no
    // component to point it at in the copy.
    button.on_click.add_listener([&] { ++runtime_calls; });

    GameObject& copy = world.instantiate(prefab, &root);
    auto* copied_button = copy.transform().find("Close")->game_object().get_component<Button>();
    ASSERT_NE(copied_button, nullptr);
    EXPECT_EQ(copied_button->on_click.member_listener_count(), 1u);
    EXPECT_EQ(copied_button->on_click.listener_count(), 0u);
    // Called directly, so neither layout nor hit-testing plays a part. The copy's own Counter must
    // go to 1 while the prefab's stays at 0.
    copied_button->press();
    EXPECT_EQ(copy.get_component<Counter>()->count, 1);
    EXPECT_EQ(counter.count, 0);
    EXPECT_EQ(runtime_calls, 0);
}

TEST_F(UiControls, MemberListenersTakeTheEventArgumentsOrNone) {
    auto& counter = make_rect("Owner", root, {0, 0, 10, 10}).game_object().add_component<Counter>();
    UiEvent<bool> changed;
    changed.add_listener(counter, &Counter::set);
    // The event carries a bool that add() does not take; the argument is dropped for it, and a
    // single invoke reaches both listeners.
    changed.add_listener(counter, &Counter::add);
    changed.invoke(true);
    EXPECT_TRUE(counter.last);
    EXPECT_EQ(counter.count, 1);
}

TEST_F(UiControls, FaultyListenerDoesNotStopTheOthers) {
    auto recorder = std::make_shared<log::Recorder>();
    log::add_sink(recorder);
    Button& button = make_button("Button", root, {0, 0, 100, 100});
    int calls = 0;
    // Added ahead of the counting listener, so calls reaches 1 only if the exception is caught for
    // this one listener and the rest still run. Its text must then appear in the log.
    button.on_click.add_listener([] { throw std::runtime_error("boom"); });
    button.on_click.add_listener([&] { ++calls; });
    tap({50, 50});
    log::remove_sink(recorder);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(recorder->contains("boom"));
}

TEST_F(UiControls, ListenersMayRemoveThemselvesWhileCalled) {
    UiEvent<int> event;
    std::vector<int> seen;
    // Declared before the lambda, which reads it by reference: the id is known only once
    // add_listener() has returned, but before the first invoke.
    UiEvent<int>::Id first = 0;
    first = event.add_listener([&](int v) {
        seen.push_back(v);
        event.remove_listener(first);
    });
    event.add_listener([&](int v) { seen.push_back(10 * v); });
    // The first listener adds 1 and removes itself, and the second must still be called, adding
    // 10. The next invoke reaches only the second, adding 20.
    event.invoke(1);
    event.invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
    event.remove_all_listeners();
    event.invoke(3);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(UiControls, SliderFollowsThePointerAlongItsArea) {
    RectTransform& body = make_rect("Slider", root, {100, 100, 200, 20});
    // The image gives the pointer something to hit; the fill area and the fill have no graphic.
    body.game_object().add_component<Image>();
    auto& slider = body.game_object().add_component<Slider>();
    RectTransform& area = make_rect("FillArea", body, {0, 0, 0, 0});
    area.stretch_to_parent();
    RectTransform& fill = make_rect("Fill", area, {0, 0, 0, 0});
    fill.set_size_delta({0, 0});
    slider.set_fill_rect(&fill);
    slider.set_range(0, 10);
    slider.set_whole_numbers(true);
    std::vector<float> values;
    // Added after the range is set, so values holds only what the pointer causes.
    slider.on_value_changed.add_listener([&](float v) { values.push_back(v); });
    step();

    // The area starts at x 100 and is 200 wide: (150 - 100) / 200 = 0.25, which is 2.5 on a range
    // of 0 to 10. The half goes up to 3, not to the even 2. Likewise x 260 gives 0.8, so 8, and x
    // 400 gives 1.5, which is held at 10.
    input().press({150, 110});  // a quarter along
    step();
    EXPECT_EQ(slider.value(), 3.0f);  // 2.5 rounded
    input().drag({260, 110});
    step();
    EXPECT_EQ(slider.value(), 8.0f);
    input().drag({400, 110});  // past the end
    step();
    input().release({400, 110});
    step();
    EXPECT_EQ(slider.value(), 10.0f);
    // One entry for each change of value: the release at the place of the last drag adds none.
    EXPECT_EQ(values, (std::vector<float>{3, 8, 10}));
    // The fill covers the area in proportion to the value: all 200 px at 10, and 100 px at 5.
    EXPECT_EQ(fill.world_rect(), Rect(100, 100, 200, 20));
    slider.set_value(5);
    step();
    EXPECT_EQ(fill.world_rect(), Rect(100, 100, 100, 20));
}

TEST_F(UiControls, ScrollRectDragsItsContentWithinTheViewport) {
    RectTransform& view = make_rect("View", root, {0, 0, 300, 300});
    // Catches presses on the empty part of the view, since the content has no graphic of its own.
    view.game_object().add_component<Image>();
    view.game_object().add_component<RectMask>();
    auto& scroll = view.game_object().add_component<ScrollRect>();
    scroll.set_horizontal(false);
    scroll.set_movement_type(ScrollRect::MovementType::Clamped);
    // Content 900 px high, its top at the top of the view.
    RectTransform& content = make_rect("Content", view, {0, 0, 300, 900});
    // With anchors and pivot at the top-left, an anchored y of 0 lines up the top edges, and y
    // then tells how far the content has moved up: 0 to 900 - 300 = 600.
    content.set_anchors({0, 1}, {0, 1});
    content.set_pivot({0, 1});
    content.set_anchored_position({0, 0});
    scroll.set_content(&content);
    auto far_clicks =
        count_clicks(make_button("Far", content, {0, 0, 300, 100}));  // the bottom row
    step();
    EXPECT_FLOAT_EQ(scroll.vertical_normalized_position(), 1.0f);
    // Clipped away by the mask: the bottom row cannot be tapped yet.
    tap({150, 50 - 600 + 0.5f});
    EXPECT_EQ(*far_clicks, 0);

    // Dragging up by 300 of the 600 px of travel leaves the normalized position at 1 - 300 / 600 =
    // 0.5.
    input().press({150, 100});
    step();
    input().drag({150, 400});
    step();
    input().release({150, 400});
    step();
    EXPECT_FLOAT_EQ(content.anchored_position().y, 300);
    EXPECT_FLOAT_EQ(scroll.vertical_normalized_position(), 0.5f);

    // Clamped at the end of the content.
    input().press({150, 100});
    step();
    // A move of 900 px with only 300 px left; Clamped holds the content at 600, which brings the
    // bottom row to y 0 to 100, where the next tap hits it.
    input().drag({150, 1000});
    step();
    input().release({150, 1000});
    step();
    EXPECT_FLOAT_EQ(content.anchored_position().y, 600);
    EXPECT_FLOAT_EQ(scroll.vertical_normalized_position(), 0.0f);
    tap({150, 50});
    EXPECT_EQ(*far_clicks, 1);

    // The setter moves the content at once, without a step().
    scroll.set_vertical_normalized_position(1.0f);
    EXPECT_FLOAT_EQ(content.anchored_position().y, 0);
}

}  // namespace
}  // namespace engine::ui::testing
