/*
 * Runs the hall: it shows the player's next level and the page of level cells around it, and
 * passes taps on to the game. Build makes the nodes once and leaves the hall inactive. Each time
 * it is activated, on_enable reads the level counter again and resets the title and the cells.
 * Level cells report their taps to OnClickLevel, while the play and settings buttons are hooked up
 * in start.
 */
#include "ui/main_screen.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "app/root/kelvadon.hpp"
#include "puzzle/scene/game_play.hpp"
#include "ui/level_item.hpp"
#include "ui/ui_manager.hpp"
#include "ui/ui_widgets.hpp"
#include "ui/widgets/localized_text.hpp"
#include "ui/widgets/rtl_language_localization.hpp"
#include "ui/widgets/switch_buttons.hpp"

void MainScreen::start() {
    if (PlayButton) {
        PlayButton->on_click.add_listener(*this, [this] { OnClickPlay(); });
    }
    if (SettingButton) {
        SettingButton->on_click.add_listener(*this, [this] { ClickSetting(); });
    }
}

void MainScreen::on_enable() {
    if (!Kelvadon::Instance()) {
        return;
    }
    const int next = Kelvadon::LevelNum();
    if (LevelText) {
        // The format text comes from localization and is known only at run time, so fmt::runtime
        // is needed to pass it. {0} takes the level number.
        LevelText->set_text(
            fmt::format(fmt::runtime(LocalizedString("hall_level", "Level {0}")), next));
    }
    // The page size is the number of cells, so the next level is on the page shown.
    const int first = FirstLevelOfPage(next, static_cast<int>(LevelItems.size()));
    for (std::size_t i = 0; i < LevelItems.size(); ++i) {
        if (LevelItem* item = LevelItems[i].get()) {
            item->Reset(first + static_cast<int>(i));
        }
    }
}

// Levels count from 1, so the level is shifted to 0 for the division and back afterwards. With 9
// cells, level 9 gives 8 / 9 * 9 + 1 = 1 and level 12 gives 11 / 9 * 9 + 1 = 10. Levels below 1
// are treated as 1.
int MainScreen::FirstLevelOfPage(int level, int count) {
    // Without cells there is no page, and the division below would be by zero.
    if (count <= 0) {
        return std::max(level, 1);
    }
    return (std::max(level, 1) - 1) / count * count + 1;
}

void MainScreen::OnClickPlay() {
    if (GamePlay* play = GamePlay::Instance()) {
        play->Play();
    }
}

void MainScreen::OnClickLevel(int lv) {
    // This check is what keeps locked levels closed, since their cells still take taps and report
    // them here.
    if (lv > Kelvadon::LevelNum()) {
        return;
    }
    if (GamePlay* play = GamePlay::Instance()) {
        play->Play(lv);
    }
}

void MainScreen::ClickSetting() {
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowSettingScreen();
    }
}

void MainScreen::visit_refs(engine::RefVisitor& v) {
    v(PlayButton);
    v(SettingButton);
    v(LevelText);
    v.each(LevelItems);
}

namespace {

// A square switch of the hall's top bar, `x` from its left edge.
engine::ui::Image& TopSwitch(engine::Transform& hall, const std::string& name,
                             const std::string& label, const std::string& key, float x) {
    engine::GameObject& node =
        ui_widgets::Node(name, &hall, {140.0f, 90.0f}, {0.0f, 1.0f}, {x, -70.0f});
    ui_widgets::LocalizeLabel(ui_widgets::AddButton(node, engine::ui::Color(1.0f), label, 24), key);
    // Relies on AddButton having put an Image on the node.
    return *node.get_component<engine::ui::Image>();
}

}  // namespace

MainScreen& MainScreen::Build(engine::Transform& parent) {
    using engine::ui::Color;
    engine::GameObject& hall = ui_widgets::FullNode("MainScreen", &parent);
    ui_widgets::AddImage(hall, Color(0.1f, 0.14f, 0.24f, 0.75f), true);
    MainScreen& screen = hall.add_component<MainScreen>();

    engine::ui::Image& sound = TopSwitch(hall.transform(), "Sound", "Sound", "hall_sound", 100.0f);
    sound.game_object().add_component<SoundButton>().img = &sound;
    engine::ui::Image& vibrator =
        TopSwitch(hall.transform(), "Vibrator", "Vibrate", "hall_vibration", 255.0f);
    vibrator.game_object().add_component<VibratorButton>().img = &vibrator;
    engine::GameObject& setting = ui_widgets::Node("Setting", &hall.transform(), {170.0f, 90.0f},
                                                   {1.0f, 1.0f}, {-110.0f, -70.0f});
    screen.SettingButton = &ui_widgets::LocalizeLabel(
        ui_widgets::AddButton(setting, Color(0.95f, 0.85f, 0.45f, 1.0f), "Settings", 24),
        "hall_settings");

    engine::GameObject& level = ui_widgets::Node("Level", &hall.transform(), {600.0f, 100.0f},
                                                 {0.5f, 0.5f}, {0.0f, 420.0f});
    screen.LevelText = &ui_widgets::AddText(level, "Level 1", 56);
    // Its text is formatted from the localized "hall_level" each time the hall shows.
    level.add_component<RTLLanguageLocalization>(LanguageConfig::Shared());

    engine::GameObject& cells = ui_widgets::Node("Levels", &hall.transform(), {540.0f, 700.0f},
                                                 {0.5f, 0.5f}, {0.0f, 20.0f});
    constexpr int kColumns = 3;
    // Fills row by row, three to a row, from the top left: cell 0 is at (-180, 255), cell 4 at (0,
    // 85). The index passed on only names the node; the level shown is set by Reset.
    for (int i = 0; i < kCellCount; ++i) {
        const float x = static_cast<float>(i % kColumns - 1) * 180.0f;
        const float y = 255.0f - static_cast<float>(i / kColumns) * 170.0f;
        screen.LevelItems.emplace_back(&LevelItem::Build(cells.transform(), i + 1, {x, y}));
    }

    engine::GameObject& play = ui_widgets::Node("Play", &hall.transform(), {320.0f, 120.0f},
                                                {0.5f, 0.5f}, {0.0f, -440.0f});
    screen.PlayButton = &ui_widgets::LocalizeLabel(
        ui_widgets::AddButton(play, Color(0.55f, 0.85f, 0.5f, 1.0f), "Play", 44), "hall_play");
    // The placeholder texts are replaced when the hall is next activated and on_enable runs.
    hall.set_active(false);
    return screen;
}
