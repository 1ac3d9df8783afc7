#pragma once

#include <vector>

#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "ui/ui_grocery_item.hpp"
#include "ui/ui_screen.hpp"

// The grocery pop-up after a won level: the offers for that level on its cards, the first video
// offer in the second place, and a next button that comes a moment later and goes on to the next
// level, where what was taken here waits in the middle of the basket row.
class GroceryShopScreen : public engine::ComponentBase<GroceryShopScreen, UIScreen> {
  public:
    GroceryShopScreen();

    engine::Ref<engine::ui::Button> NextButton;
    std::vector<engine::Ref<UIGroceryItem>> GroceryItems;

    void awake() override;
    void start() override;

    void ShowNextButton();
    void OnClickNextButton();

    void visit_refs(engine::RefVisitor& v) override {
        v(NextButton);
        v.each(GroceryItems);
    }

    static engine::GameObject& BuildTemplate();
};
