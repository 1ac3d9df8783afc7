#pragma once

#include <vector>

#include "engine/ui/ui.hpp"
#include "meta/shop/shop_item.hpp"

class UIShopItemList;

// One cell of the skin shop's list: the item's icon, its selection mark and, while it is
// locked, its clip progress. A press chooses the item through the list.
class UIShopItem : public engine::ComponentBase<UIShopItem> {
  public:
    engine::Ref<engine::ui::Image> Icon;
    engine::Ref<engine::ui::Image> BgImage;
    engine::ui::Color BgColorNormal{0.9f, 0.9f, 0.93f, 1.0f};
    engine::ui::Color BgColorSelected{0.45f, 0.85f, 0.45f, 1.0f};
    engine::Ref<engine::GameObject> LockedObject;
    engine::Ref<engine::GameObject> ProgressObject;
    engine::Ref<engine::ui::Text> ProgressText;
    engine::Ref<engine::ui::Image> ProgressBar;
    engine::Ref<engine::ui::Button> Button;
    engine::Ref<UIShopItemList> List;

    bool IsSelected() const { return m_isSelected; }
    const ShopItem* Item() const { return m_item; }

    void ResetItem(const ShopItem& item, bool selected);
    void SetSelect(bool selected);
    void RefreshProgress(const ShopItem& item);
    void OnClipCountChanged(int id, int count);
    void OnClick();

    void start() override { Wire(); }
    void on_enable() override;
    void on_disable() override;
    void visit_refs(engine::RefVisitor& v) override;

  private:
    void Wire();

    const ShopItem* m_item = nullptr;
    bool m_isSelected = false;
    std::uint64_t m_subscription = 0;
};

// The skin shop's list of the items of one kind, as many as it has cells.
class UIShopItemList : public engine::ComponentBase<UIShopItemList> {
  public:
    std::vector<engine::Ref<UIShopItem>> UIItems;
    std::vector<engine::Ref<UIShopItem>> List;

    void ShowItems(ShopItemType type);
    void OnClickItem(UIShopItem& uiShopItem);
    void OnCurrentSkinChanged(ShopItemType type);
    ShopItemType Type() const { return m_type; }

    void start() override;
    void on_destroy() override;
    void visit_refs(engine::RefVisitor& v) override {
        v.each(UIItems);
        v.each(List);
    }

  private:
    ShopItemType m_type = ShopItemType::FridgeSkin;
    std::uint64_t m_subscription = 0;
};
