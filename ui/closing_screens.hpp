#pragma once

#include "engine/scene/game_object.hpp"
#include "ui/ui_screen.hpp"

// The least forms of the pop-ups that a later screen fills in: each shows its title and a
// close button, and closing removes it. The rating stars come with their own screen.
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

// The rating prompt.
class RateScreen : public ClosingScreen<RateScreen> {
  public:
    static engine::GameObject& BuildTemplate();
};
