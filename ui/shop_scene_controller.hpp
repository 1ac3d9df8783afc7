#pragma once

#include "engine/anim/animator.hpp"
#include "engine/scene/component.hpp"
#include "meta/shop/shop_item.hpp"

// Whether the tab bar may change tabs now.
class TabGroupEnable {
  public:
    virtual ~TabGroupEnable() = default;
    virtual bool IsTabCanChange() const = 0;
};

// The skin shop's three-dimensional preview: the fridge, a drawer or a basket, whichever the
// open tab shows. Changing between them plays the root's "Disappear", swaps the models when it
// ends and plays "Appear"; the fridge-skin and sticker tabs share the fridge and only turn it.
class ShopSceneController : public engine::ComponentBase<ShopSceneController>,
                            public TabGroupEnable {
  public:
    ShopSceneController();

    engine::Ref<engine::Animator> RootAnimator;
    engine::Ref<engine::Animator> FridgeAnimator;
    engine::Ref<engine::GameObject> Fridge;
    engine::Ref<engine::GameObject> Basket;
    engine::Ref<engine::GameObject> FridgeBox;

    bool IsTabCanChange() const override { return !m_isTransitioning; }

    void ShowFrige();
    void ShowFrigeSticker();
    void ShowFridgeBox();
    void ShowFridgeBasket();
    void SetFridgeVisible(bool visible);
    void OnAppearAnimationFinish();
    void OnDisappearAnimationFinish();

    ShopItemType LastType() const { return m_lastType; }

    void start() override;
    // Shrinks the preview while it disappears and grows it while it appears.
    void late_update() override;
    void visit_refs(engine::RefVisitor& v) override {
        v(RootAnimator);
        v(FridgeAnimator);
        v(Fridge);
        v(Basket);
        v(FridgeBox);
    }

  private:
    void SetShowFridge(bool show);
    void ChangeTo(ShopItemType type);

    ShopItemType m_lastType = ShopItemType::FridgeSkin;
    bool m_isTransitioning = false;
    // The preview's own size, which the transitions shrink from and grow back to.
    float m_scale = 1.0f;
};
