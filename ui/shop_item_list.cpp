/*
 * Fills a fixed set of cells with the shop items of one type and keeps their lock, progress and
 * selection up to date. ShowItems hands each cell an item; a cell's click goes back to the list,
 * which changes the choice in ShopManager. The highlight is not set by the click but by
 * OnCurrentSkinChanged, which reads the manager's state. Each cell follows clip counts only while
 * enabled, whereas the list follows skin changes from start until it is destroyed.
 */
#include "ui/shop_item_list.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "meta/shop/shop_manager.hpp"

// --- UIShopItem ---------------------------------------------------------------------------------

// Wired on the first frame: the scene builder sets the references after adding the component.
void UIShopItem::Wire() {
    if (Button) {
        Button->on_click.add_listener(*this, &UIShopItem::OnClick);
    }
}

void UIShopItem::on_enable() {
    // The zero check keeps a second enable from connecting the cell twice.
    if (ShopManager* shop = ShopManager::Instance(); shop && m_subscription == 0) {
        m_subscription = shop->onClipCountChanged.connect(
            *this, [this](int id, int count) { OnClipCountChanged(id, count); });
    }
}

void UIShopItem::on_disable() {
    if (ShopManager* shop = ShopManager::Instance(); shop && m_subscription != 0) {
        shop->onClipCountChanged.disconnect(m_subscription);
    }
    // Cleared even when the manager is already gone, so the next enable can connect again.
    m_subscription = 0;
}

void UIShopItem::ResetItem(const ShopItem& item, bool selected) {
    // Only the address is kept, so the item must outlive its use by this cell.
    m_item = &item;
    SetSelect(selected);
    if (Icon) {
        Icon->set_sprite(item.IconSprite);
    }
    RefreshProgress(item);
}

void UIShopItem::SetSelect(bool selected) {
    m_isSelected = selected;
    if (BgImage) {
        BgImage->set_color(selected ? BgColorSelected : BgColorNormal);
    }
}

void UIShopItem::RefreshProgress(const ShopItem& item) {
    const ShopManager* shop = ShopManager::Instance();
    // With no shop manager the item counts as locked.
    const bool locked = shop == nullptr || !shop->IsUnlocked(item.ID);
    if (LockedObject) {
        LockedObject->set_active(locked);
    }
    if (ProgressObject) {
        ProgressObject->set_active(locked);
    }
    // An unlocked item has its progress hidden, so the text and bar need no update.
    if (!locked) {
        return;
    }
    const int count = shop ? shop->GetClipCount(item.ID) : 0;
    if (ProgressText) {
        ProgressText->set_text(fmt::format("{0}/{1}", count, item.MaxClipCount));
    }
    if (ProgressBar) {
        // 3 clips of 10 fill the bar to 0.3. A maximum of 0 would divide by zero, so it shows a
        // full bar instead.
        ProgressBar->set_fill_amount(item.MaxClipCount > 0
                                         ? static_cast<float>(count) /
                                               static_cast<float>(item.MaxClipCount)
                                         : 1.0f);
    }
}

void UIShopItem::OnClipCountChanged(int id, int /*count*/) {
    // The signal carries the id of one item, so cells showing another item, or none yet, ignore
    // it.
    if (m_item != nullptr && m_item->ID == id) {
        RefreshProgress(*m_item);
    }
}

void UIShopItem::OnClick() {
    if (List) {
        List->OnClickItem(*this);
    }
}

void UIShopItem::visit_refs(engine::RefVisitor& v) {
    v(Icon);
    v(BgImage);
    v(LockedObject);
    v(ProgressObject);
    v(ProgressText);
    v(ProgressBar);
    v(Button);
    v(List);
}

// --- UIShopItemList -----------------------------------------------------------------------------

void UIShopItemList::start() {
    if (ShopManager* shop = ShopManager::Instance()) {
        m_subscription = shop->onCurrentSkinChanged.connect(
            *this, [this](ShopItemType type) { OnCurrentSkinChanged(type); });
    }
}

void UIShopItemList::on_destroy() {
    if (ShopManager* shop = ShopManager::Instance(); shop && m_subscription != 0) {
        shop->onCurrentSkinChanged.disconnect(m_subscription);
    }
}

void UIShopItemList::ShowItems(ShopItemType type) {
    m_type = type;
    List.clear();
    const ShopManager* shop = ShopManager::Instance();
    // Without a manager the list is empty and the second loop below hides every cell.
    const std::vector<const ShopItem*> items =
        shop ? shop->GetShopItems(type) : std::vector<const ShopItem*>{};
    std::size_t index = 0;
    for (; index < items.size() && index < UIItems.size(); ++index) {
        UIShopItem* cell = UIItems[index].get();
        if (cell == nullptr) {
            // The item at this index is skipped along with the empty slot; it does not move on to
            // the next cell.
            continue;
        }
        cell->game_object().set_active(true);
        // Selecting the first cell is provisional: the OnCurrentSkinChanged call at the end
        // replaces it with the real choice.
        cell->ResetItem(*items[index], index == 0);
        List.emplace_back(cell);
    }
    // Carries on from the same index: with 4 items and 6 cells, cells 4 and 5 are hidden.
    for (; index < UIItems.size(); ++index) {
        if (UIItems[index]) {
            UIItems[index]->game_object().set_active(false);
        }
    }
    OnCurrentSkinChanged(m_type);
}

void UIShopItemList::OnClickItem(UIShopItem& uiShopItem) {
    ShopManager* shop = ShopManager::Instance();
    const ShopItem* item = uiShopItem.Item();
    if (shop == nullptr || item == nullptr || !shop->IsUnlocked(item->ID)) {
        return;
    }
    // Several stickers can be chosen at once, so a click adds or removes one. Other types hold a
    // single choice, which the click replaces.
    if (item->Type == ShopItemType::FridgeSticker) {
        // This is a reference to the manager's own list, so it is searched before the add or
        // remove and not used afterwards.
        const std::vector<int>& stickers = shop->CurrentFridgeStickers.Value();
        if (std::find(stickers.begin(), stickers.end(), item->ID) != stickers.end()) {
            shop->RemoveFridgeSticker(item->ID);
        } else {
            shop->AddFridgeSticker(item->ID);
        }
        return;
    }
    shop->SetCurrentSkinId(item->Type, item->ID);
}

void UIShopItemList::OnCurrentSkinChanged(ShopItemType type) {
    const ShopManager* shop = ShopManager::Instance();
    // A change to a type that is not on display leaves the cells alone; ShowItems calls this again
    // when the type is switched.
    if (type != m_type || shop == nullptr) {
        return;
    }
    const std::vector<int>& stickers = shop->CurrentFridgeStickers.Value();
    const int current = shop->GetCurrentSkinId(type);
    for (auto& cell : List) {
        if (!cell || cell->Item() == nullptr) {
            continue;
        }
        const int id = cell->Item()->ID;
        // A sticker is highlighted when its id is in the chosen list, any other item when it
        // equals the current skin's id.
        cell->SetSelect(type == ShopItemType::FridgeSticker
                            ? std::find(stickers.begin(), stickers.end(), id) != stickers.end()
                            : id == current);
    }
}
