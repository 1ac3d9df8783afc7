#include "ui/succ_screen.hpp"

#include <fmt/format.h>

#include "app/root/sgame.hpp"
#include "puzzle/scene/game_play.hpp"
#include "ui/ui_widgets.hpp"

void SuccScreen::awake() {
    UISingletonScreen::awake();
    if (NextButton) {
        NextButton->on_click.add_listener(*this, [this] { OnClickNext(); });
    }
    if (LevelText && SGame::Instance()) {
        LevelText->set_text(fmt::format("Level {} complete!", SGame::CurrentLevel()));
    }
}

void SuccScreen::OnClickNext() {
    Close();
    if (GamePlay* play = GamePlay::Instance()) {
        play->NextLevel();
    }
}

engine::GameObject& SuccScreen::BuildTemplate() {
    const ui_widgets::PopupParts parts = ui_widgets::PopupTemplate("SuccScreen", "Well done!");
    SuccScreen& screen = parts.Root->add_component<SuccScreen>();
    engine::GameObject& level =
        ui_widgets::Node("Level", parts.Panel, {520.0f, 80.0f}, {0.5f, 0.5f}, {0.0f, 40.0f});
    screen.LevelText =
        &ui_widgets::AddText(level, "", 34, engine::ui::Color(0.2f, 0.2f, 0.3f, 1.0f));
    screen.NextButton = &ui_widgets::PanelButton(*parts.Panel, "Next", "Next", {0.0f, -140.0f});
    return *parts.Root;
}
