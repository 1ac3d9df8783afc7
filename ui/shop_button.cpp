/*
 * Decides whether the shop button and its dot are visible, and keeps the dot current through a
 * subscription made in start and dropped in on_destroy.
 */
#include "ui/shop_button.hpp"

#include "app/root/sgame.hpp"
#include "meta/shop/shop_manager.hpp"
#include "puzzle/scene/game_play.hpp"
#include "services/analytics/ga_wrapper.hpp"

void ShopButton::start() {
    RefreshVisible();
    RefreshRedPoint();
    if (ShopManager* shop = ShopManager::Instance()) {
        m_skinId = shop->HasNewSkinUnlocked.onChanged.connect(
            game_object(), [this](const bool&) { RefreshRedPoint(); });
    }
}

void ShopButton::on_destroy() {
    // An id of 0 means start found no shop manager, so there is nothing to disconnect.
    if (ShopManager* shop = ShopManager::Instance(); shop && m_skinId != 0) {
        shop->HasNewSkinUnlocked.onChanged.disconnect(m_skinId);
    }
    m_skinId = 0;
}

void ShopButton::RefreshVisible() {
    const bool playing = GamePlay::Instance() != nullptr && SGame::Instance() != nullptr;
    // The level is read only after playing has confirmed that SGame exists. Level 2 hides the
    // button, level 3 shows it.
    SetVisible(GAWrapper::EnableShop() && playing && SGame::CurrentLevel() > 2);
}

void ShopButton::SetVisible(bool b) {
    game_object().set_active(b);
}

void ShopButton::RefreshRedPoint() {
    const ShopManager* shop = ShopManager::Instance();
    if (RedPoint) {
        RedPoint->set_active(shop != nullptr && shop->HasNewSkinUnlocked.Value());
    }
}
