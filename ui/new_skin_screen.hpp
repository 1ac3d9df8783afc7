#pragma once

#include <vector>

#include "engine/routine/routine.hpp"
#include "engine/ui/ui.hpp"
#include "meta/shop/shop_item.hpp"
#include "ui/ui_screen.hpp"

// One cell of the new-skins pop-up: an unlocked item's icon and name.
class NewSkinItem : public engine::ComponentBase<NewSkinItem> {
  public:
    engine::Ref<engine::GameObject> Root;
    engine::Ref<engine::ui::Image> Icon;
    engine::Ref<engine::ui::Text> Label;

    void ResetItem(const ShopItem& item);
    void ShowAppear();

    const ShopItem* Item() const { return m_item; }
    void visit_refs(engine::RefVisitor& v) override {
        v(Root);
        v(Icon);
        v(Label);
    }

  private:
    const ShopItem* m_item = nullptr;
};

// Shows the skins that clips have just completed, one cell after another, then its confirm
// button, which closes it.
class NewSkinScreen : public engine::ComponentBase<NewSkinScreen, UIScreen> {
  public:
    NewSkinScreen() { register_method("ShowNoThanksButton", &NewSkinScreen::ShowNoThanksButton); }

    std::vector<engine::Ref<NewSkinItem>> UIItems;
    engine::Ref<engine::ui::Button> ConfirmButton;
    float ShowItemDelay = 0.3f;
    float ShowInterval = 0.2f;

    void SetData(std::vector<const ShopItem*> data);
    void ShowNoThanksButton();
    void OnClickClose();

    const std::vector<const ShopItem*>& Data() const { return m_data; }

    static engine::GameObject& BuildTemplate();

    void awake() override;
    void start() override;
    void visit_refs(engine::RefVisitor& v) override;

  private:
    engine::Routine Sequence();

    std::vector<const ShopItem*> m_data;
};
