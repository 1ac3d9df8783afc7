#pragma once

#include "engine/scene/game_object.hpp"
#include "ui/ui_screen.hpp"

// A pop-up with a close button: closing removes it.
template <class T>
class ClosingScreen : public engine::ComponentBase<T, UIScreen> {
  public:
    engine::Ref<engine::ui::Button> CloseButton;

    void awake() override {
        if (CloseButton) {
            CloseButton->on_click.add_listener(*this, [this] { this->Close(); });
        }
    }
    void visit_refs(engine::RefVisitor& v) override { v(CloseButton); }
};
