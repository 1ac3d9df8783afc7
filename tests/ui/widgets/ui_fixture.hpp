#pragma once

#include "engine/host/test_host.hpp"
#include "engine/ui/ui.hpp"

// A screen-space canvas over the whole screen, and controls placed on it by their centre.
class UiFixture {
  public:
    UiFixture() : UiFixture(std::make_unique<engine::TestHost>()) {}
    explicit UiFixture(std::unique_ptr<engine::TestHost> owned) : host_(std::move(owned)) {
        canvas = &world().create_object_with<engine::ui::RectTransform>("Canvas");
        canvas->add_component<engine::ui::Canvas>();
    }

    engine::TestHost& host() { return *host_; }
    engine::World& world() { return host_->world(); }

    // An object of `size` whose centre is `offset` from the centre of `parent` (the canvas).
    engine::GameObject& Place(const char* name, engine::Vec2 size, engine::Vec2 offset = {0, 0},
                              engine::GameObject* parent = nullptr) {
        engine::GameObject& object = world().create_object_with<engine::ui::RectTransform>(
            name, &(parent != nullptr ? parent : canvas)->transform());
        auto& rect = static_cast<engine::ui::RectTransform&>(object.transform());
        rect.set_anchors(engine::Vec2(0.5f), engine::Vec2(0.5f));
        rect.set_size_delta(size);
        rect.set_anchored_position(offset);
        return object;
    }
    // A button with an image, drawn and hit over its rect.
    engine::ui::Button& PlaceButton(const char* name, engine::Vec2 offset = {0, 0},
                                    engine::GameObject* parent = nullptr) {
        engine::GameObject& object = Place(name, {200, 100}, offset, parent);
        object.add_component<engine::ui::Image>();
        return object.add_component<engine::ui::Button>();
    }

    engine::GameObject* canvas = nullptr;

  private:
    std::unique_ptr<engine::TestHost> host_;
};
