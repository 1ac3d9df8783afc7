#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

class BasketController;
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// A tag over a basket that shows how many items it still holds, facing the camera, so that a
// basket whose items lie past the edge of the screen does not look empty. It hides when the
// basket is empty or wholly off the screen, and lights up while its basket is the selected one.
class BasketCountBadge : public engine::ComponentBase<BasketCountBadge> {
  public:
    // `offset` is from the basket's origin, in world units along the world's axes.
    BasketCountBadge(BasketController& basket, engine::ui::Image& plate, engine::ui::Text& label,
                     engine::Vec3 offset);

    void late_update() override;
    void visit_refs(engine::RefVisitor& visitor) override;

  private:
    engine::Ref<BasketController> basket_;
    engine::Ref<engine::ui::Image> plate_;
    engine::Ref<engine::ui::Text> label_;
    engine::Vec3 offset_;
    int shown_ = -1;
    bool shown_selected_ = false;
};

// Puts a count badge over the basket, as the looks file describes it.
void AddBasketCountBadge(BasketController& basket);
