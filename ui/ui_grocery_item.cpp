/*
 * Shows one grocery offer and carries out the player's ways of taking it. `Init` creates the
 * `GroceryCard` that decides look, price and whether a purchase goes through; this class turns its
 * answers into visible parts. Coin changes lead through `OnCoinChanged` to `ShowLook`, while a
 * purchase or a watched video ends in `ShowTaken`. Until `Init` has run there is no card, and
 * presses and coin changes have no effect on the look.
 */
#include "ui/ui_grocery_item.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/audio/audio_manager.hpp"
#include "app/root/kelvadon.hpp"
#include "engine/scene/world.hpp"
#include "services/ads/ads.hpp"
#include "services/analytics/event_catalogue.hpp"
#include "services/analytics/ga_wrapper.hpp"
#include "ui/ui_widgets.hpp"

namespace {

// Video clicks closer together than this are one click.
constexpr float kVideoClickGap = 0.1f;

// Counts as no coins while there is no `Kelvadon` instance.
int Coins() {
    return Kelvadon::Instance() ? Kelvadon::Coins().Value() : 0;
}

// For references to a game object itself; the template below serves references to components,
// whose object it switches. Both skip an empty reference.
void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->set_active(active);
    }
}

template <class T>
void SetActive(const engine::Ref<T>& part, bool active) {
    if (part) {
        part->game_object().set_active(active);
    }
}

// The kind's name as a player reads it: "milk_bottle" shows "milk bottle".
std::string DisplayName(const BasketObjectData& kind) {
    std::string name = kind.Name;
    std::ranges::replace(name, '_', ' ');
    return name;
}

std::shared_ptr<const engine::AnimatorController> ClaimController() {
    // Parsed once and shared by the controllers of all cards.
    static const nlohmann::json document = nlohmann::json::parse(R"({
      "name": "GroceryClaim",
      "layers": [{"name": "Base", "default_state": "Claim", "states": [
        {"name": "Claim", "length": 0.3}]}]})");
    return std::make_shared<const engine::AnimatorController>(
        engine::AnimatorController::from_json(document));
}

}  // namespace

void UIGroceryItem::awake() {
    if (BuyButton) {
        BuyButton->on_click.add_listener(*this, [this] { OnClickBuy(); });
    }
    if (RewardAdButton) {
        RewardAdButton->on_click.add_listener(*this, [this] { OnClickWatchVideo(); });
    }
    // The button on the card's own object is optional; with it, a press on the card goes through
    // `OnClick`, which picks the action.
    if (auto* card = game_object().get_component<engine::ui::Button>()) {
        card->on_click.add_listener(*this, [this] { OnClick(); });
    }
}

void UIGroceryItem::start() {
    // Does nothing if `Init` has not run yet. `Init` calls it again itself, so either order ends
    // with the offer shown.
    ResetUI();
    if (Kelvadon::Instance()) {
        // The returned id is kept because `on_destroy` needs it to disconnect.
        m_coinSubscription = Kelvadon::Coins().onChanged.connect(
            *this, [this](const int& coins) { OnCoinChanged(coins); });
    }
}

void UIGroceryItem::on_destroy() {
    // The signal is reached through `Kelvadon`, so at shutdown, when the instance may be gone
    // already, there is nothing to disconnect from.
    if (Kelvadon::Instance()) {
        Kelvadon::Coins().onChanged.disconnect(m_coinSubscription);
    }
}

void UIGroceryItem::Init(const ItemConfig& itemConfig) {
    // Replaces an earlier card, so a second call shows the new offer.
    m_card.emplace(Kelvadon::GroceryShop(), itemConfig);
    ResetUI();
}

// Without a card the answer is `Claimed`, so code that asks before `Init` sees nothing to buy.
GroceryCardLook UIGroceryItem::Look() const {
    return m_card ? m_card->Look(Coins()) : GroceryCardLook::Claimed;
}

// Redraws everything from the card: name, icon, then the look. The offer's `BasketObject` must be
// set.
void UIGroceryItem::ResetUI() {
    if (!m_card) {
        return;
    }
    const BasketObjectData& kind = *m_card->Offer().BasketObject;
    if (NameText) {
        NameText->set_text(DisplayName(kind));
    }
    if (Icon) {
        // Without a picture of the kind the icon shows the kind's colour.
        const auto& pictures = world().system<engine::ui::SpriteLibrary>();
        if (const auto* sprite = pictures.find(kind.GroceryShopSprite)) {
            Icon->set_sprite(*sprite);
        } else {
            Icon->set_color(engine::ui::Color(kind.Color.r, kind.Color.g, kind.Color.b, 1.0f));
        }
    }
    ShowLook(Look());
    if (Look() == GroceryCardLook::Claimed && ClaimdAnim) {
        // Started at 1.0, which is at or past the end of a state 0.3 long, so an offer taken
        // earlier shows its badge without playing it in. `ShowTaken` plays it from the start.
        ClaimdAnim->play("Claim", 0, 1.0);
    }
}

// The number passed in is ignored, since `Look()` reads the coins afresh.
void UIGroceryItem::OnCoinChanged(int /*num*/) {
    if (!m_card) {
        return;
    }
    // A card the player can no longer pay turns into a video card, and back when the coins
    // come back.
    ShowLook(Look());
}

// Shows the one bottom part that fits the look and hides the others, which lie in the same place.
// `m_card` must be set for the `Coin` look, as the price is read from it; the callers check that
// first.
void UIGroceryItem::ShowLook(GroceryCardLook look) {
    SetActive(BuyButton, look == GroceryCardLook::Coin);
    // `get()` picks the plain pointer overload, because this reference is to a game object and not
    // to a component.
    SetActive(CoinNotEnough.get(), false);
    SetActive(RewardAdButton, look == GroceryCardLook::Video);
    SetActive(ClaimdAnim, look == GroceryCardLook::Claimed);
    if (look == GroceryCardLook::Coin) {
        for (const auto& text : CoinTexts) {
            if (text) {
                text->set_text(fmt::format("{0}", m_card->Offer().Coins));
            }
        }
    }
    // `BgSprites` holds colours. A video card takes entry 1, coin and claimed cards entry 0; if
    // the list is too short the tint stays as it was.
    const std::size_t background = look == GroceryCardLook::Video ? 1 : 0;
    if (BgImage && background < BgSprites.size()) {
        BgImage->set_color(BgSprites[background]);
    }
}

// The card chooses the action from the current coins, and the handlers check again for themselves,
// as their own buttons call them directly.
void UIGroceryItem::OnClick() {
    if (!m_card) {
        return;
    }
    switch (m_card->ClickAction(Coins())) {
        case GroceryCardAction::None:
            return;
        case GroceryCardAction::Buy:
            OnClickBuy();
            return;
        case GroceryCardAction::WatchVideo:
            OnClickWatchVideo();
            return;
    }
}

void UIGroceryItem::OnClickBuy() {
    if (!m_card || !Kelvadon::Instance()) {
        return;
    }
    // Refused without a charge when the card was taken already or the coins do not reach.
    if (m_card->Buy()) {
        ShowTaken();
    }
}

void UIGroceryItem::OnClickWatchVideo() {
    const float now = world().time().seconds();
    // After a click at 5.00 s, one at 5.06 is dropped, and one at 5.12 counts because the dropped
    // click did not move the stored time. The initial -100 lets a click at time 0 through.
    if (now - m_lastClickVideoTime < kVideoClickGap) {
        return;
    }
    // Stored before the checks below, so a click they refuse also starts the gap.
    m_lastClickVideoTime = now;
    if (!m_card || m_card->Look(Coins()) == GroceryCardLook::Claimed) {
        return;
    }
    // The click is reported before the ad service is looked up, so it counts even when no video
    // can be shown.
    GAWrapper::DE_ClickGroceryRewards();
    GameTrack::Click_ItemShop_FridgeRewAd();
    Ads* ads = Ads::Instance();
    if (ads == nullptr) {
        return;
    }
    // The callback may run long after this call, when the card has been destroyed. The reference
    // can be tested for that, which a captured `this` could not.
    engine::Ref<UIGroceryItem> self(this);
    ads->ShowRewardedVideo(
        [self](bool isShowSucc, bool isRewarded, Advertiser /*ad*/) {
            // A card closed while the video played takes nothing.
            if (!self || !isShowSucc || !isRewarded) {
                return;
            }
            self->Unlock();
            GameTrack::Show_FridgeRewAd_ItemShop();
        },
        AdPlacement::Reward_QLM, "Grocery", true);
}

// Takes the offer without touching the coins. When the card refuses, neither the badge nor the
// sound plays.
void UIGroceryItem::Unlock() {
    if (m_card && m_card->Unlock()) {
        ShowTaken();
    }
}

void UIGroceryItem::ShowTaken() {
    // Makes the badge visible before its state is started below.
    ShowLook(GroceryCardLook::Claimed);
    if (ClaimdAnim) {
        ClaimdAnim->play("Claim");
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("get", 1.0f);
    }
}

void UIGroceryItem::visit_refs(engine::RefVisitor& v) {
    v(NameText);
    v.each(CoinTexts);
    v(Icon);
    v(BuyButton);
    v(CoinNotEnough);
    v(RewardAdButton);
    v(ClaimdAnim);
    v(BgImage);
}

UIGroceryItem& UIGroceryItem::Build(engine::Transform& parent, int index,
                                    engine::ui::Vec2 position) {
    using engine::ui::Color;
    using ui_widgets::Node;
    const Color ink(0.15f, 0.17f, 0.25f, 1.0f);
    engine::GameObject& object = Node("GroceryItem" + std::to_string(index), &parent,
                                      {196.0f, 330.0f}, {0.5f, 0.5f}, position);
    UIGroceryItem& card = object.add_component<UIGroceryItem>();
    // The order matters: `ShowLook` picks these by index.
    card.BgSprites = {Color(1.0f, 0.93f, 0.72f, 1.0f), Color(0.78f, 0.88f, 1.0f, 1.0f)};
    card.BgImage = &ui_widgets::AddImage(object, card.BgSprites[0], true);
    // The whole card takes a press too.
    object.add_component<engine::ui::Button>();
    engine::Transform& face = object.transform();

    engine::GameObject& name =
        Node("NameText", &face, {186.0f, 44.0f}, {0.5f, 1.0f}, {0.0f, -34.0f});
    // Left empty here; `ResetUI` fills in the name once there is an offer.
    card.NameText = &ui_widgets::AddText(name, "", 24, ink);
    engine::GameObject& icon = Node("Icon", &face, {110.0f, 110.0f}, {0.5f, 0.5f}, {0.0f, 40.0f});
    card.Icon = &ui_widgets::AddImage(icon, Color(0.55f, 0.6f, 0.75f, 1.0f));

    // The buy, video, short-of-coins and claimed parts share the bottom of the card.
    const auto bottomPart = [&face](const std::string& part) -> engine::GameObject& {
        // Every part gets the same anchor, size and offset, so at most one of them should be
        // visible at a time.
        return Node(part, &face, {170.0f, 76.0f}, {0.5f, 0.0f}, {0.0f, 60.0f});
    };
    engine::GameObject& buy = bottomPart("BuyButton");
    card.BuyButton = &ui_widgets::AddButton(buy, Color(0.98f, 0.78f, 0.25f, 1.0f), "");
    engine::GameObject& price = ui_widgets::FullNode("CoinText", &buy.transform());
    // `ShowLook` replaces the "0" with the price when the card takes the `Coin` look.
    card.CoinTexts.emplace_back(&ui_widgets::AddText(price, "0", 28, ink));

    engine::GameObject& shortOf = bottomPart("CoinNotEnough");
    ui_widgets::AddText(shortOf, "Not enough coins", 20, ink);
    card.CoinNotEnough = &shortOf;

    engine::GameObject& video = bottomPart("RewardAdButton");
    card.RewardAdButton =
        &ui_widgets::AddButton(video, Color(0.45f, 0.8f, 0.45f, 1.0f), "Free (video)", 22);

    engine::GameObject& claimed = bottomPart("ClaimdAnim");
    ui_widgets::AddText(claimed, "Claimed!", 30, Color(0.2f, 0.55f, 0.25f, 1.0f));
    card.ClaimdAnim = &claimed.add_component<engine::Animator>(ClaimController());

    // Hidden until `ShowLook` chooses one, so a card that has no offer yet shows no button or
    // badge.
    for (engine::GameObject* part : {&buy, &shortOf, &video, &claimed}) {
        part->set_active(false);
    }
    return card;
}
