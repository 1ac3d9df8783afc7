#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/host/fixed_step.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui.hpp"

namespace engine::ui::testing {

// A world at 60 Hz on the default 1080 x 1920 screen, with helpers to build screens in pixels.
class UiFixture : public ::testing::Test {
  protected:
    UiFixture() { Screen::reset(); }
    ~UiFixture() override { Screen::reset(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.step(clock.next_delta());
        }
    }

    Canvas& make_canvas(const std::string& name = "Canvas", int sort_order = 0) {
        GameObject& object = world.create_object_with<RectTransform>(name);
        Canvas& canvas = object.add_component<Canvas>();
        canvas.set_sort_order(sort_order);
        return canvas;
    }

    // A node whose rect covers x, y, width, height of its parent's rect, measured from the
    // parent's bottom-left corner (pixels, under a canvas at scale 1).
    RectTransform& make_rect(const std::string& name, Transform& parent, Rect at) {
        GameObject& object = world.create_object_with<RectTransform>(name, &parent);
        auto& node = static_cast<RectTransform&>(object.transform());
        node.set_anchors(Vec2(0.0f), Vec2(0.0f));
        node.set_pivot(Vec2(0.0f));
        node.set_size_delta(at.size());
        node.set_anchored_position(at.min());
        return node;
    }
    Image& make_image(const std::string& name, Transform& parent, Rect at, Color color = kWhite) {
        Image& image = make_rect(name, parent, at).game_object().add_component<Image>();
        image.set_color(color);
        return image;
    }
    Button& make_button(const std::string& name, Transform& parent, Rect at) {
        make_image(name, parent, at);
        return world.find(name)->add_component<Button>();
    }

    input::PointerInput& input() { return world.system<input::PointerInput>(); }
    EventSystem& events() { return world.system<EventSystem>(); }
    UiSystem& ui() { return world.system<UiSystem>(); }

    // A tap: press in one frame, release in the next.
    void tap(Vec2 at, int pointer_id = 0) {
        input().press(at, pointer_id);
        step();
        input().release(at, pointer_id);
        step();
    }

    // The names of the drawn objects, in draw order.
    std::vector<std::string> drawn() const {
        std::vector<std::string> names;
        for (const DrawItem& item : world.find_system<UiSystem>()->draw_list()) {
            names.push_back(item.graphic->game_object().name());
        }
        return names;
    }

    World world;
    FixedStep clock{60};
};

// Counts the clicks of a button.
inline std::shared_ptr<int> count_clicks(Button& button) {
    auto count = std::make_shared<int>(0);
    button.on_click.add_listener([count] { ++*count; });
    return count;
}

}  // namespace engine::ui::testing
