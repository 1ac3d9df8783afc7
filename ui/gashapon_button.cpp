/*
 * Keeps the capsule button and its dot in step with the saved token state. The first refresh is
 * made at start, which also subscribes to the token count and the new-token flag; each change runs
 * the same refresh, and destruction drops the subscriptions.
 */
#include "ui/gashapon_button.hpp"

#include "app/root/kelvadon.hpp"
#include "app/root/sgame.hpp"
#include "puzzle/scene/game_play.hpp"
#include "services/analytics/ga_wrapper.hpp"

void GashaponButton::start() {
    RefreshVisible();
    if (Kelvadon::Instance()) {
        m_tokensId = Kelvadon::Tokens().onChanged.connect(game_object(),
                                                          [this](const int&) { RefreshVisible(); });
        m_newTokenId = Kelvadon::HasNewGashaponToken().onChanged.connect(
            game_object(), [this](const bool&) { RefreshVisible(); });
    }
}

void GashaponButton::on_destroy() {
    if (Kelvadon::Instance()) {
        // Zero means that start made no connection, so there is nothing to drop.
        if (m_tokensId != 0) {
            Kelvadon::Tokens().onChanged.disconnect(m_tokensId);
        }
        if (m_newTokenId != 0) {
            Kelvadon::HasNewGashaponToken().onChanged.disconnect(m_newTokenId);
        }
    }
    m_tokensId = m_newTokenId = 0;
}

void GashaponButton::RefreshVisible() {
    const bool saved = Kelvadon::Instance() != nullptr;
    const bool playing = GamePlay::Instance() != nullptr && SGame::Instance() != nullptr;
    // The level is read only after `playing` has confirmed the game instance.
    const bool visible =
        GAWrapper::GashaponShop() && playing && SGame::CurrentLevel() >= GAWrapper::GashaponLevel();
    if (visible && saved && !Kelvadon::HasShowGashapon().Value()) {
        Kelvadon::HasShowGashapon().SetValue(true);
    }
    SetVisible(visible);
    if (RedPoint) {
        // With 3 tokens but no new one, the dot stays off.
        RedPoint->set_active(saved && Kelvadon::Tokens().Value() > 0 &&
                             Kelvadon::HasNewGashaponToken().Value());
    }
}

void GashaponButton::SetVisible(bool b) {
    game_object().set_active(b);
}
