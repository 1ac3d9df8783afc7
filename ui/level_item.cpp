/*
 * Builds one cell of the hall's level grid and keeps it current. Build assembles the nodes with
 * placeholder texts, awake ties the cell's button to OnClick, and Reset gives the cell its real
 * number and badge. A tap is passed up the hierarchy to the MainScreen above, which decides
 * whether the level may start.
 */
#include "ui/level_item.hpp"

#include <string>

#include "app/root/kelvadon.hpp"
#include "ui/main_screen.hpp"
#include "ui/ui_widgets.hpp"

void LevelItem::awake() {
    if (auto* button = get_component<engine::ui::Button>()) {
        button->on_click.add_listener(*this, [this] { OnClick(); });
    }
}

void LevelItem::Reset(int lv) {
    m_level = lv;
    const int next = Kelvadon::LevelNum();
    if (LevelText) {
        LevelText->set_text(std::to_string(lv));
        LevelText->set_color(lv > next ? LevelTextColorLock : LevelTextColorUnlock);
    }
    // Less, equal and greater exclude one another, so exactly one badge is shown. With the counter
    // at 5, level 4 is played, level 5 is new and level 6 is locked.
    const std::pair<engine::Ref<engine::GameObject>*, bool> statuses[] = {
        {&UnlockStatus, lv < next}, {&NewStatus, lv == next}, {&LockStatus, lv > next}};
    for (const auto& [status, shown] : statuses) {
        if (*status) {
            (*status)->set_active(shown);
        }
    }
}

void LevelItem::OnClick() {
    if (MainScreen* hall = game_object().get_component_in_parent<MainScreen>()) {
        hall->OnClickLevel(m_level);
    }
}

LevelItem& LevelItem::Build(engine::Transform& parent, int index, engine::ui::Vec2 position) {
    using engine::ui::Color;
    engine::GameObject& cell = ui_widgets::Node("Level" + std::to_string(index), &parent,
                                                {150.0f, 150.0f}, {0.5f, 0.5f}, position);
    ui_widgets::AddImage(cell, Color(0.97f, 0.96f, 0.92f, 1.0f), true);
    // The button goes on before the LevelItem, because awake looks it up and skips the hookup when
    // there is none.
    cell.add_component<engine::ui::Button>();
    LevelItem& item = cell.add_component<LevelItem>();
    engine::GameObject& number =
        ui_widgets::Node("Text", &cell.transform(), {150.0f, 80.0f}, {0.5f, 0.5f}, {0.0f, 18.0f});
    item.LevelText = &ui_widgets::AddText(number, "1", 56);

    // The three badges share one spot at the cell's bottom edge and overlap until Reset leaves a
    // single one active.
    const auto status = [&](const std::string& name, const std::string& text,
                            const std::string& key, Color color) {
        engine::GameObject& node =
            ui_widgets::Node(name, &cell.transform(), {130.0f, 36.0f}, {0.5f, 0.0f}, {0.0f, 26.0f});
        ui_widgets::AddImage(node, color);
        engine::GameObject& label = ui_widgets::FullNode("Label", &node.transform());
        ui_widgets::Localize(ui_widgets::AddText(label, text, 22, Color(1.0f)), key);
        return &node;
    };
    item.UnlockStatus = status("Unlock", "Played", "level_played", Color(0.35f, 0.7f, 0.4f, 1.0f));
    item.NewStatus = status("New", "New", "level_new", Color(0.95f, 0.55f, 0.2f, 1.0f));
    item.LockStatus = status("Lock", "Locked", "level_locked", Color(0.5f, 0.52f, 0.58f, 1.0f));
    return item;
}
