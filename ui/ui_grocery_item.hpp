#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "meta/grocery/grocery_card.hpp"

// One card of the grocery pop-up: an item kind offered for coins, for a rewarded video, or free.
// Its look follows the fridge mode's coins while it is open; what is taken on it joins the next
// level's baskets.
class UIGroceryItem : public engine::ComponentBase<UIGroceryItem> {
  public:
    engine::Ref<engine::ui::Text> NameText;
    // Every text that shows the price.
    std::vector<engine::Ref<engine::ui::Text>> CoinTexts;
    engine::Ref<engine::ui::Image> Icon;
    engine::Ref<engine::ui::Button> BuyButton;
    engine::Ref<engine::GameObject> CoinNotEnough;
    engine::Ref<engine::ui::Button> RewardAdButton;
    // The claimed badge; its state "Claim" plays when the offer is taken.
    engine::Ref<engine::Animator> ClaimdAnim;
    engine::Ref<engine::ui::Image> BgImage;
    // The card's background tints: entry 0 for coin and claimed cards, entry 1 for video cards.
    std::vector<engine::ui::Color> BgSprites;

    // The offer shown; none before Init.
    const ItemConfig* Offer() const { return m_card ? &m_card->Offer() : nullptr; }
    bool IsUnlocked() const { return m_card && m_card->IsTaken(); }
    GroceryCardLook Look() const;

    // Shows `itemConfig` on the card.
    void Init(const ItemConfig& itemConfig);
    void ResetUI();
    void OnCoinChanged(int num);
    // The card's own press: buys what it can pay, else offers the video.
    void OnClick();
    void OnClickBuy();
    void OnClickWatchVideo();
    // Takes the offer for the next level, once.
    void Unlock();

    void awake() override;
    void start() override;
    void on_destroy() override;
    void visit_refs(engine::RefVisitor& v) override;

    // Card `index` of the pop-up, `position` from the middle of `parent`.
    static UIGroceryItem& Build(engine::Transform& parent, int index, engine::ui::Vec2 position);

  private:
    void ShowLook(GroceryCardLook look);
    // The claimed look played in, with its sound.
    void ShowTaken();

    std::optional<GroceryCard> m_card;
    float m_lastClickVideoTime = -100.0f;
    std::uint64_t m_coinSubscription = 0;
};
