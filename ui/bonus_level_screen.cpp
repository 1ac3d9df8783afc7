#include "ui/bonus_level_screen.hpp"

#include "app/root/kelvadon.hpp"
#include "app/root/sgame.hpp"
#include "puzzle/scene/game_play.hpp"
#include "ui/ui_widgets.hpp"

void BonusLevelScreen::awake() {
    if (Kelvadon::Instance() && SGame::Instance()) {
        Kelvadon::LastBonusLevel().SetValue(SGame::CurrentLevel());
    }
    if (PlayButton) {
        PlayButton->on_click.add_listener(*this, [this] { OnClickPlay(); });
    }
    if (CloseButton) {
        CloseButton->on_click.add_listener(*this, [this] { Close(); });
    }
}

void BonusLevelScreen::OnClickPlay() {
    Close();
    if (GamePlay* play = GamePlay::Instance()) {
        play->LoadBonusLevel();
    }
}

engine::GameObject& BonusLevelScreen::BuildTemplate() {
    const ui_widgets::PopupParts parts =
        ui_widgets::PopupTemplate("BonusLevelScreen", "Bonus level!");
    BonusLevelScreen& screen = parts.Root->add_component<BonusLevelScreen>();
    screen.PlayButton = &ui_widgets::PanelButton(*parts.Panel, "Play", "Play", {-130.0f, -140.0f});
    screen.CloseButton =
        &ui_widgets::PanelButton(*parts.Panel, "Close", "No thanks", {130.0f, -140.0f});
    return *parts.Root;
}
