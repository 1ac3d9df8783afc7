/*
 * Plays a timed reveal of unlocked items: SetData hands over the items, start launches Sequence,
 * and Sequence fills and pops the cells in order before bringing up the confirm button. SetData
 * has to come before the first delay of Sequence ends, because the list is read from then on.
 * Items are held by pointer and not owned, so they must outlive the screen.
 */
#include "ui/new_skin_screen.hpp"

#include <algorithm>
#include <string>

#include "engine/tween/tween.hpp"
#include "ui/ui_widgets.hpp"

void NewSkinItem::ResetItem(const ShopItem& item) {
    m_item = &item;
    if (Icon) {
        Icon->set_sprite(item.IconSprite);
    }
    if (Label) {
        // The icon's name without its folder-like prefix: "shop_icon_fridge_mint" shows
        // "fridge mint".
        std::string name = item.IconSprite;
        // The prefix goes before the underscores are replaced, as it contains underscores itself
        // and would no longer match. A name without the prefix is kept whole, with spaces for
        // underscores.
        const std::string prefix = "shop_icon_";
        if (name.rfind(prefix, 0) == 0) {
            name.erase(0, prefix.size());
        }
        std::replace(name.begin(), name.end(), '_', ' ');
        Label->set_text(name);
    }
}

void NewSkinItem::ShowAppear() {
    if (Root) {
        Root->set_active(true);
        engine::tween::punch_scale(Root->transform(), engine::Vec3(0.15f), 0.25f, 4);
    }
}

void NewSkinScreen::SetData(std::vector<const ShopItem*> data) {
    m_data = std::move(data);
    // Switches off the whole object of each cell without an item: two items on six cells turn off
    // cells 2 to 5. Items beyond the last cell stay in m_data but are not shown.
    for (std::size_t i = m_data.size(); i < UIItems.size(); ++i) {
        if (UIItems[i]) {
            UIItems[i]->game_object().set_active(false);
        }
    }
}

void NewSkinScreen::awake() {
    UIScreen::awake();
    // Hides only the Root child, which ShowAppear turns on again when the cell's turn comes.
    for (auto& cell : UIItems) {
        if (cell && cell->Root) {
            cell->Root->set_active(false);
        }
    }
    if (ConfirmButton) {
        ConfirmButton->on_click.add_listener(*this, &NewSkinScreen::OnClickClose);
    }
}

void NewSkinScreen::start() {
    UIScreen::start();
    engine::start_routine(*this, Sequence());
}

// With the default delays and two items the button appears after 0.3 + 2 * 0.2 + 0.1 = 0.8 s. With
// no items it still appears, after 0.4 s, so the pop-up can always be closed.
engine::Routine NewSkinScreen::Sequence() {
    if (ConfirmButton) {
        ConfirmButton->game_object().set_active(false);
    }
    co_await engine::wait_seconds(ShowItemDelay);
    for (std::size_t i = 0; i < m_data.size() && i < UIItems.size(); ++i) {
        if (UIItems[i] && m_data[i]) {
            UIItems[i]->ResetItem(*m_data[i]);
            UIItems[i]->ShowAppear();
        }
        // Waits for a skipped cell too, so an empty entry leaves a gap in the rhythm.
        co_await engine::wait_seconds(ShowInterval);
    }
    // Called by name, so the string must match the one registered in the constructor.
    invoke("ShowNoThanksButton", 0.1f);
}

void NewSkinScreen::ShowNoThanksButton() {
    if (ConfirmButton) {
        ConfirmButton->game_object().set_active(true);
    }
}

void NewSkinScreen::OnClickClose() {
    Close();
}

void NewSkinScreen::visit_refs(engine::RefVisitor& v) {
    v.each(UIItems);
    v(ConfirmButton);
}

engine::GameObject& NewSkinScreen::BuildTemplate() {
    using engine::ui::Color;
    const ui_widgets::PopupParts parts = ui_widgets::PopupTemplate("NewSkinScreen", "New skin!");
    ui_widgets::RectOf(parts.Panel->game_object()).set_size_delta({620.0f, 620.0f});
    NewSkinScreen& screen = parts.Root->add_component<NewSkinScreen>();
    constexpr int kCells = 6;
    for (int i = 0; i < kCells; ++i) {
        // Three columns, filled left to right and then downwards: cell 4 is column 1, row 1, at x
        // = -190 + 190 = 0 and y = 110 - 190 = -80.
        const float x = -190.0f + 190.0f * static_cast<float>(i % 3);
        const float y = 110.0f - 190.0f * static_cast<float>(i / 3);
        engine::GameObject& object = ui_widgets::Node("Item" + std::to_string(i), parts.Panel,
                                                      {170.0f, 170.0f}, {0.5f, 0.5f}, {x, y});
        NewSkinItem& cell = object.add_component<NewSkinItem>();
        // Everything visible hangs under this child, so the cell can be hidden while its own
        // object stays active.
        engine::GameObject& root = ui_widgets::FullNode("Root", &object.transform());
        ui_widgets::AddImage(root, Color(1.0f, 0.85f, 0.25f, 1.0f));
        cell.Root = &root;
        engine::GameObject& icon = ui_widgets::Node("Icon", &root.transform(), {110.0f, 110.0f},
                                                    {0.5f, 0.5f}, {0.0f, 15.0f});
        cell.Icon = &ui_widgets::AddImage(icon, Color(0.55f, 0.6f, 0.75f, 1.0f));
        engine::GameObject& label = ui_widgets::Node("Label", &root.transform(), {170.0f, 30.0f},
                                                     {0.5f, 0.0f}, {0.0f, 18.0f});
        cell.Label = &ui_widgets::AddText(label, "", 16, Color(0.15f, 0.17f, 0.25f, 1.0f));
        screen.UIItems.emplace_back(&cell);
    }
    screen.ConfirmButton =
        &ui_widgets::PanelButton(*parts.Panel, "BtnConfirm", "Great!", {0.0f, -230.0f});
    return *parts.Root;
}
