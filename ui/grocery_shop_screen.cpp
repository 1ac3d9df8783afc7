/*
 * Fills the grocery pop-up with a level's offers and leads on to the next level. start clears the
 * items carried over for the new level, lays the offers out on the cards and schedules the next
 * button by its registered name. BuildTemplate makes the card objects in advance, so start only
 * shows, hides and places them.
 */
#include "ui/grocery_shop_screen.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "app/root/kelvadon.hpp"
#include "app/root/sgame.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/tween.hpp"
#include "meta/grocery/grocery_shop_asset.hpp"
#include "puzzle/scene/game_play.hpp"
#include "services/analytics/event_catalogue.hpp"
#include "services/analytics/ga_wrapper.hpp"
#include "ui/ui_widgets.hpp"

namespace {

// The cards of the pop-up: at least as many as the longest offer list.
constexpr int kCards = 3;
constexpr float kCardSpacing = 210.0f;
constexpr float kNextButtonDelay = 1.0f;
constexpr float kNextButtonGrow = 0.3f;

int CurrentLevel() {
    return SGame::CurrentLevelOrFirst();
}

int LevelNum() {
    // Falls back to 1 when there is no Kelvadon instance, so the analytics call still has a level
    // number.
    return Kelvadon::Instance() ? Kelvadon::LevelNum() : 1;
}

}  // namespace

GroceryShopScreen::GroceryShopScreen() {
    // invoke in start finds the method by this string, so the two names must match.
    register_method("ShowNextButton", &GroceryShopScreen::ShowNextButton);
}

void GroceryShopScreen::awake() {
    if (NextButton) {
        NextButton->on_click.add_listener(*this, [this] { OnClickNextButton(); });
    }
}

void GroceryShopScreen::start() {
    UIScreen::start();
    const int level = CurrentLevel();
    GroceryShopAsset& shop = Kelvadon::GroceryShop();
    // Only what is taken on this pop-up goes to the next level.
    shop.ClearLevelNewItem();
    engine::log::info(fmt::format("Level {0} GroceryShop", level));
    if (NextButton) {
        // Hidden first; ShowNextButton brings it back after kNextButtonDelay, one second.
        NextButton->game_object().set_active(false);
    }
    invoke("ShowNextButton", kNextButtonDelay);

    const std::vector<const ItemConfig*> offers = PutVideoOfferSecond(shop.GetItemList(level));
    // The number of cards in use, whichever is smaller of offers and cards; the centring below
    // depends on it.
    const float shown = static_cast<float>(std::min(offers.size(), GroceryItems.size()));
    for (std::size_t i = 0; i < GroceryItems.size(); ++i) {
        if (!GroceryItems[i]) {
            continue;
        }
        // Cards beyond the last offer are switched off, and an empty offer list hides them all.
        GroceryItems[i]->game_object().set_active(i < offers.size());
        if (i < offers.size()) {
            GroceryItems[i]->Init(*offers[i]);
            // The cards shown sit side by side about the middle of the panel.
            engine::ui::RectTransform& card = ui_widgets::RectOf(GroceryItems[i]->game_object());
            // Centres the row for any count: two cards land at -105 and 105, three at -210, 0 and
            // 210, and a single one at 0.
            const float x = kCardSpacing * (static_cast<float>(i) - (shown - 1.0f) / 2.0f);
            card.set_anchored_position({x, card.anchored_position().y});
        }
    }
    // Offers past the last card are not shown; the log records the mismatch.
    if (offers.size() > GroceryItems.size()) {
        engine::log::error(fmt::format("GroceryShopScreen: {0} offers after level {1}, {2} cards",
                                       offers.size(), level, GroceryItems.size()));
    }
    GAWrapper::DE_ShowGrocery();
}

void GroceryShopScreen::ShowNextButton() {
    if (!NextButton) {
        return;
    }
    engine::Transform& button = NextButton->transform();
    button.game_object().set_active(true);
    // Set to zero before the tween, so the button grows from nothing and does not flash at full
    // size.
    button.set_local_scale(engine::Vec3(0.0f));
    engine::tween::scale(button, 1.0f, kNextButtonGrow).set_ease(engine::Ease::OutBounce);
}

void GroceryShopScreen::OnClickNextButton() {
    engine::log::info("Next Button Clicked");
    // Going on closes this pop-up with every other one.
    if (GamePlay* play = GamePlay::Instance()) {
        play->NextLevel();
    }
    GAWrapper::DE_ClickGroceryNextLevel();
    GameTrack::Fridge_Complete_ItemShop_NextLevel(LevelNum());
}

engine::GameObject& GroceryShopScreen::BuildTemplate() {
    const ui_widgets::PopupParts parts =
        ui_widgets::PopupTemplate("GroceryShopScreen", "Grocery shop");
    ui_widgets::RectOf(parts.Panel->game_object()).set_size_delta({660.0f, 640.0f});
    GroceryShopScreen& screen = parts.Root->add_component<GroceryShopScreen>();
    for (int i = 0; i < kCards; ++i) {
        // Starting places for three cards, -210, 0 and 210; start moves them again when fewer are
        // shown. The i - 1 centres the row only while kCards is 3.
        const float x = kCardSpacing * static_cast<float>(i - 1);
        screen.GroceryItems.emplace_back(&UIGroceryItem::Build(*parts.Panel, i, {x, 20.0f}));
    }
    screen.NextButton =
        &ui_widgets::PanelButton(*parts.Panel, "NextButton", "Next", {0.0f, -250.0f});
    return *parts.Root;
}
