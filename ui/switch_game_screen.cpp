/*
 * Offers the switch to the water mode and closes itself on either answer. `awake` ties the two
 * buttons to their handlers, and `start` records that the offer was made. Accepting destroys the
 * screen at once and passes the press on to the in-game screen. Declining plays the "Close" state,
 * whose event calls `OnCloseAnimFinish` by its registered name, and that method destroys the
 * screen.
 */
#include "ui/switch_game_screen.hpp"

#include <memory>

#include <nlohmann/json.hpp>

#include "app/root/kelvadon.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "services/analytics/event_catalogue.hpp"
#include "ui/game_screen.hpp"
#include "ui/ui_widgets.hpp"

namespace {

std::shared_ptr<const engine::AnimatorController> InvitationController() {
    // Parsed on the first call and kept; each call still builds a new controller from it.
    static const nlohmann::json document = nlohmann::json::parse(R"({
      "name": "SwitchGameScreen",
      "layers": [{"name": "Base", "default_state": "Idle", "states": [
        {"name": "Idle", "length": 1.0, "loop": true},
        {"name": "Close", "length": 0.2,
         "events": [{"time": 1.0, "method": "OnCloseAnimFinish"}]}]}]})");
    return std::make_shared<const engine::AnimatorController>(
        engine::AnimatorController::from_json(document));
}

}  // namespace

SwitchGameScreen::SwitchGameScreen() {
    // The string has to equal the "method" of the event in the "Close" state, or the end of the
    // animation no longer reaches the handler that destroys the screen.
    register_method("OnCloseAnimFinish", &SwitchGameScreen::OnCloseAnimFinish);
}

void SwitchGameScreen::awake() {
    if (PlayButton) {
        PlayButton->on_click.add_listener(*this, [this] { OnClickSwitchToVessira(); });
    }
    if (NoThankButton) {
        NoThankButton->on_click.add_listener(*this, [this] { OnClickNoThank(); });
    }
}

void SwitchGameScreen::start() {
    UIScreen::start();
    // Marked at once, so that the invitation is offered only once whatever the player chooses.
    if (Kelvadon::Instance()) {
        Kelvadon::HasShowVessiraPop().SetValue(true);
    }
    Tracks::showWaterPop();
}

// After the destroy request nothing here touches a member; the rest goes through the in-game
// screen and static calls.
void SwitchGameScreen::OnClickSwitchToVessira() {
    world().destroy(game_object());
    if (GameScreen* hud = GameScreen::Get()) {
        hud->OnClickVessiraButton();
    }
    GameTrack::FridgeClickPlayNewGame();
    Tracks::clickWaterPopPlay();
}

void SwitchGameScreen::OnClickNoThank() {
    // A second tap while the panel leaves would start the close again.
    if (m_closing) {
        return;
    }
    m_closing = true;
    if (Ani) {
        Ani->play("Close");
    }
    GameScreen* hud = GameScreen::Get();
    if (View && hud && hud->VessiraButtonPoint) {
        // With the default `FadeOutDura` of 0.2 the move lasts as long as the "Close" state, so
        // the panel reaches the button as it closes. Change both together.
        engine::tween::move(*View, hud->VessiraButtonPoint->position(), FadeOutDura)
            .set_ease(FadeOutEase);
    }
    GameTrack::FridgeClickNoThankOnNewGamePop();
    Tracks::clickWaterPopClose();
}

void SwitchGameScreen::OnCloseAnimFinish() {
    if (View) {
        // Stopped first, so that no move is left running on a rectangle that is about to go.
        world().system<engine::TweenSystem>().kill_tweens_of(*View);
    }
    world().destroy(game_object());
}

void SwitchGameScreen::visit_refs(engine::RefVisitor& v) {
    v(Ani);
    v(View);
    v(PlayButton);
    v(NoThankButton);
}

engine::GameObject& SwitchGameScreen::BuildTemplate() {
    const ui_widgets::PopupParts parts =
        ui_widgets::PopupTemplate("SwitchGameScreen", "Try the water puzzle!");
    SwitchGameScreen& screen = parts.Root->add_component<SwitchGameScreen>();
    screen.View = &ui_widgets::RectOf(parts.Panel->game_object());
    screen.PlayButton = &ui_widgets::PanelButton(*parts.Panel, "Play", "Play", {0.0f, -60.0f});
    screen.NoThankButton =
        &ui_widgets::PanelButton(*parts.Panel, "NoThanks", "No thanks", {0.0f, -170.0f});
    // The animator sits on the same object as the screen whose method its event names.
    screen.Ani = &parts.Root->add_component<engine::Animator>(InvitationController());
    return *parts.Root;
}
