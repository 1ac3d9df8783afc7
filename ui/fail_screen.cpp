#include "ui/fail_screen.hpp"

#include "puzzle/scene/game_play.hpp"
#include "ui/ui_widgets.hpp"

void FailScreen::awake() {
    UISingletonScreen::awake();
    if (RetryButton) {
        RetryButton->on_click.add_listener(*this, [this] { OnClickRetry(); });
    }
    if (ReviveButton) {
        ReviveButton->on_click.add_listener(*this, [this] { OnClickRevive(); });
    }
}

void FailScreen::OnClickRetry() {
    Close();
    if (GamePlay* play = GamePlay::Instance()) {
        play->SetScore(0);
        play->Restart();
    }
}

void FailScreen::OnClickRevive() {
    Close();
    if (GamePlay* play = GamePlay::Instance()) {
        play->Revive();
    }
}

engine::GameObject& FailScreen::BuildTemplate() {
    const ui_widgets::PopupParts parts = ui_widgets::PopupTemplate("FailScreen", "Out of room");
    FailScreen& screen = parts.Root->add_component<FailScreen>();
    screen.RetryButton =
        &ui_widgets::PanelButton(*parts.Panel, "Retry", "Retry", {-130.0f, -140.0f});
    screen.ReviveButton =
        &ui_widgets::PanelButton(*parts.Panel, "Revive", "Go on", {130.0f, -140.0f});
    return *parts.Root;
}
