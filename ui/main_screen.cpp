#include "ui/main_screen.hpp"

#include <fmt/format.h>

#include "app/root/kelvadon.hpp"
#include "puzzle/scene/game_play.hpp"
#include "ui/ui_widgets.hpp"

void MainScreen::start() {
    if (PlayButton) {
        PlayButton->on_click.add_listener(*this, [this] { OnClickPlay(); });
    }
}

void MainScreen::on_enable() {
    if (LevelText && Kelvadon::Instance()) {
        LevelText->set_text(fmt::format("Level {}", Kelvadon::LevelNum()));
    }
}

void MainScreen::OnClickPlay() {
    if (GamePlay* play = GamePlay::Instance()) {
        play->Play();
    }
}

MainScreen& MainScreen::Build(engine::Transform& parent) {
    using engine::ui::Color;
    engine::GameObject& hall = ui_widgets::FullNode("MainScreen", &parent);
    ui_widgets::AddImage(hall, Color(0.1f, 0.14f, 0.24f, 0.75f), true);
    MainScreen& screen = hall.add_component<MainScreen>();
    engine::GameObject& level = ui_widgets::Node("Level", &hall.transform(), {600.0f, 100.0f},
                                                 {0.5f, 0.5f}, {0.0f, 160.0f});
    screen.LevelText = &ui_widgets::AddText(level, "Level 1", 56);
    engine::GameObject& play =
        ui_widgets::Node("Play", &hall.transform(), {320.0f, 120.0f}, {0.5f, 0.5f}, {0.0f, -40.0f});
    screen.PlayButton = &ui_widgets::AddButton(play, Color(0.55f, 0.85f, 0.5f, 1.0f), "Play", 44);
    hall.set_active(false);
    return screen;
}
