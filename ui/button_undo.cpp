/*
 * Runs the button that turns the level's erase mode on and off, and charges for turning it on.
 * Refresh and OnClickUndo both ask UndoCostOf, so the label shown and the price taken follow one
 * rule. Changes to the chance count or the purse come back through the subscriptions made in start
 * and redraw the label. The mode itself lives in LevelManager::IsEraseMode, which Toggle flips
 * while it also drives the button's scale, the guide and the shaking. A watched video only adds
 * chances; entering the mode then takes another click.
 */
#include "ui/button_undo.hpp"

#include <fmt/format.h>

#include "app/root/kelvadon.hpp"
#include "app/root/sgame.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "framework/core/saturating.hpp"
#include "puzzle/scene/basket.hpp"
#include "puzzle/scene/level_manager.hpp"
#include "services/ads/ads.hpp"
#include "services/analytics/event_catalogue.hpp"
#include "services/analytics/ga_wrapper.hpp"
#include "ui/game_screen.hpp"
#include "ui/guide_screen.hpp"
#include "ui/ui_widgets.hpp"

// Chances are looked at first, so coins are not spent while one is left. With the price at 100,
// (3, 500) gives Free, (0, 100) gives Coins and (0, 99) gives Video.
UndoCost UndoCostOf(int chances, int coins) {
    if (chances > 0) {
        return UndoCost::Free;
    }
    return coins >= kUndoCoinPrice ? UndoCost::Coins : UndoCost::Video;
}

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->set_active(active);
    }
}

int CurrentLevel() {
    return SGame::CurrentLevelOrFirst();
}

}  // namespace

void ButtonUndo::start() {
    // Wired here: the in-game screen is built live, so its parts are set after creation.
    if (Button) {
        Button->on_click.add_listener(*this, [this] { OnClickUndo(); });
    }
    if (Kelvadon::Instance()) {
        m_chanceSubscription =
            Kelvadon::UndoChanceCount().onChanged.connect(*this, [this](const int&) { Refresh(); });
        m_coinSubscription =
            Kelvadon::Coins().onChanged.connect(*this, [this](const int&) { Refresh(); });
    }
    // Draws the label for the values as they stand now, without waiting for a first change.
    Refresh();
}

// Undoes the two connections made in start by their stored ids, since those handlers capture this
// button.
void ButtonUndo::on_destroy() {
    if (Kelvadon::Instance()) {
        Kelvadon::UndoChanceCount().onChanged.disconnect(m_chanceSubscription);
        Kelvadon::Coins().onChanged.disconnect(m_coinSubscription);
    }
}

void ButtonUndo::Show() {
    if (!game_object().active_self()) {
        game_object().set_active(true);
    }
}

void ButtonUndo::Hide() {
    game_object().set_active(false);
}

void ButtonUndo::ResetButton() {
    // The tweens go first: one still running would overwrite the scale set next.
    world().system<engine::TweenSystem>().kill_tweens_of(transform());
    transform().set_local_scale(engine::Vec3(1.0f));
    m_isPlayVideo = false;
    const LevelManager* levels = LevelManager::Instance();
    // IsEraseMode is only read here, not changed; the price labels come back unless the mode is
    // still on.
    SetActive(NumObject, !(levels && levels->IsEraseMode));
}

void ButtonUndo::Refresh() {
    if (!Kelvadon::Instance()) {
        return;
    }
    const int chances = Kelvadon::UndoChanceCount().Value();
    const UndoCost cost = UndoCostOf(chances, Kelvadon::Coins().Value());
    if (UndoChanceCount) {
        // The number is blanked through its text, while the three labels below are switched as
        // objects, with at most one of them on.
        UndoChanceCount->set_text(cost == UndoCost::Free ? fmt::format("{}", chances) : "");
    }
    SetActive(FreeText, cost == UndoCost::Free);
    SetActive(CashCost, cost == UndoCost::Coins);
    SetActive(VideoCost, cost == UndoCost::Video);
}

void ButtonUndo::OnClickUndo() {
    LevelManager* levels = LevelManager::Instance();
    if (m_isPlayVideo || levels == nullptr || !Kelvadon::Instance()) {
        return;
    }
    // Checked ahead of the price, as the switch below would otherwise charge for leaving the mode.
    if (levels->IsEraseMode) {
        Toggle(false);
        return;
    }
    const int chances = Kelvadon::UndoChanceCount().Value();
    switch (UndoCostOf(chances, Kelvadon::Coins().Value())) {
        case UndoCost::Free:
            // Spending the last chance (1 to 0) also reaches Refresh through the subscription,
            // which swaps the label to coins or video.
            Kelvadon::UndoChanceCount().SetValue(chances - 1);
            Toggle(false);
            GAWrapper::ClickRetryFree();
            break;
        case UndoCost::Coins:
            // This case needs at least kUndoCoinPrice coins, so the purse cannot drop below zero:
            // 100 becomes 0.
            Kelvadon::Coins().SetValue(Kelvadon::Coins().Value() - kUndoCoinPrice);
            Toggle(false);
            GAWrapper::ClickRetryCoin();
            break;
        case UndoCost::Video: {
            Ads* ads = Ads::Instance();
            if (ads == nullptr) {
                return;
            }
            // Set before the request, so that a callback answering at once clears it last and the
            // button does not stay blocked.
            m_isPlayVideo = true;
            GameTrack::Click_BuyRetry_FridgeRewAd();
            engine::Ref<ButtonUndo> self(this);
            ads->ShowRewardedVideo(
                [self](bool isShowSucc, bool isRewarded, Advertiser /*ad*/) {
                    // The chances go to Kelvadon and do not depend on the button, so they are
                    // granted even if it was destroyed during the video; only the flag needs self.
                    // From 0 chances the count becomes 10.
                    if (isShowSucc && isRewarded && Kelvadon::Instance()) {
                        Kelvadon::UndoChanceCount().SetValue(
                            SaturatingAdd(Kelvadon::UndoChanceCount().Value(), kUndoVideoChances));
                        GameTrack::Show_FridgeRewAd_BuyRetry();
                    }
                    if (self) {
                        self->m_isPlayVideo = false;
                    }
                },
                AdPlacement::Reward_QLM, "Undo", true);
            GAWrapper::ClickRetryReward();
            break;
        }
    }
    // Reached after each of the three ways to pay; the returns above, for leaving the mode or for
    // having no Ads, skip it.
    GameTrack::Fridge_Star_Click_Retry(Kelvadon::LevelNum());
}

// Flips the mode in either direction without charging, so a caller that wants entry paid for must
// take the price first, as OnClickUndo does.
void ButtonUndo::Toggle(bool /*byProgram*/) {
    LevelManager* levels = LevelManager::Instance();
    if (levels == nullptr) {
        return;
    }
    auto& tweens = world().system<engine::TweenSystem>();
    // Stops a scale still running from the previous toggle, so two quick toggles do not pull the
    // button towards different sizes.
    tweens.kill_tweens_of(transform());
    // The flag still holds the old mode here, so true means that erase mode is ending.
    if (levels->IsEraseMode) {
        tweens.scale(transform(), 1.0f, UndoButtonDura);
        SetActive(NumObject, true);
    } else {
        if (BasketManager* row = BasketManager::Instance(); row && row->selectedBasket) {
            row->BasketScaleDown(*row->selectedBasket);
        }
        tweens.scale(transform(), engine::Vec3(UndoButtonScale, UndoButtonScale, 1.0f),
                     UndoButtonDura);
        GAWrapper::PE_Click_Undo(CurrentLevel());
        GAWrapper::DE_ClickRetry();
        SetActive(NumObject, false);
    }
    levels->IsEraseMode = !levels->IsEraseMode;
    // From here on IsEraseMode holds the new mode, so the guide is told after the flip and the
    // shaking below follows the new value.
    if (GuideScreen* guide = GuideScreen::Instance()) {
        guide->OnClickUndo();
    }
    if (levels->IsEraseMode) {
        levels->Shake();
    } else {
        levels->StopShake();
    }
}

// Returns early when the mode is off, because Toggle would switch it on. It goes through the
// button where there is one, so that scale and price labels are restored too; without a button,
// LevelManager alone is told to leave the mode.
void ButtonUndo::CanceUndo() {
    LevelManager* levels = LevelManager::Instance();
    if (levels == nullptr || !levels->IsEraseMode) {
        return;
    }
    GameScreen* hud = GameScreen::Get();
    if (hud && hud->Undo) {
        hud->Undo->Toggle(false);
    } else {
        levels->CancelEraseMode();
    }
}

ButtonUndo& ButtonUndo::Build(engine::Transform& hud) {
    using engine::ui::Color;
    using ui_widgets::Node;
    const Color ink(0.1f, 0.12f, 0.2f, 1.0f);
    engine::GameObject& undo =
        Node("ButtonUndo", &hud, {130.0f, 110.0f}, {0.0f, 0.0f}, {216.0f, 176.0f});
    engine::ui::Button& button = ui_widgets::AddButton(undo, Color(0.8f, 0.85f, 0.95f, 1.0f), "");
    engine::GameObject& label =
        Node("Label", &undo.transform(), {130.0f, 50.0f}, {0.5f, 1.0f}, {0.0f, -28.0f});
    ui_widgets::AddText(label, "Undo", 28, ink);

    engine::GameObject& num =
        Node("NumObject", &undo.transform(), {130.0f, 44.0f}, {0.5f, 0.0f}, {0.0f, 28.0f});
    engine::GameObject& count =
        Node("UndoChanceCount", &num.transform(), {50.0f, 44.0f}, {0.0f, 0.5f}, {32.0f, 0.0f});
    engine::GameObject& free =
        Node("FreeText", &num.transform(), {70.0f, 44.0f}, {1.0f, 0.5f}, {-40.0f, 0.0f});
    ui_widgets::AddText(free, "free", 22, Color(0.2f, 0.55f, 0.25f, 1.0f));
    engine::GameObject& cash = ui_widgets::FullNode("CashCost", &num.transform());
    // The price texts are fixed here, so a change of kUndoCoinPrice or kUndoVideoChances has to be
    // repeated in "100 coins" and "+10 (video)".
    ui_widgets::AddText(cash, "100 coins", 22, Color(0.7f, 0.5f, 0.05f, 1.0f));
    engine::GameObject& video = ui_widgets::FullNode("VideoCost", &num.transform());
    ui_widgets::AddText(video, "+10 (video)", 20, Color(0.75f, 0.2f, 0.2f, 1.0f));

    ButtonUndo& component = undo.add_component<ButtonUndo>();
    component.Button = &button;
    component.UndoChanceCount = &ui_widgets::AddText(count, "", 24, ink);
    component.FreeText = &free;
    component.CashCost = &cash;
    component.VideoCost = &video;
    component.NumObject = &num;
    // Stays hidden until Show is called.
    undo.set_active(false);
    return component;
}
