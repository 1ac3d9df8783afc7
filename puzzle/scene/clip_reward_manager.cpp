/*
 * Decides when a level may offer clips, and drives the HUD tip and the pop-up that deliver them.
 * OnGameStart arms the manager through m_gameStarted; from then on update retries the tip while no
 * drawer is open, and ShowClipRewardTip puts it up once IsNeedPlayAd agrees. TryShowClipRewardTips
 * opens the pop-up and keeps a ref to it, and the tips pause while that ref is set. When no item
 * lacks clips, the manager disarms itself until the next OnGameStart.
 */
#include "puzzle/scene/clip_reward_manager.hpp"

#include <limits>

#include "app/root/kelvadon.hpp"
#include "app/root/sgame.hpp"
#include "meta/shop/shop_manager.hpp"
#include "puzzle/rules/clip_reward_pacing.hpp"
#include "puzzle/scene/box_grid.hpp"
#include "puzzle/scene/level_manager.hpp"
#include "services/ads/ads.hpp"
#include "services/analytics/ga_wrapper.hpp"
#include "ui/game_screen.hpp"
#include "ui/puzzle_collected.hpp"
#include "ui/ui_manager.hpp"

void ClipRewardManager::awake() {
    s_instance = engine::Ref<ClipRewardManager>(this);
}

void ClipRewardManager::on_destroy() {
    // awake overwrites s_instance without a check, so a second manager may have replaced this one;
    // clearing only on a match keeps the newer one registered.
    if (s_instance.get().get() == this) {
        s_instance = engine::Ref<ClipRewardManager>();
    }
}

bool ClipRewardManager::HasClipNotFull() const {
    const ShopManager* shop = ShopManager::Instance();
    return shop != nullptr && Kelvadon::Instance() != nullptr &&
           shop->HasClipNotFull(Kelvadon::GameConfig().DefaultTheme);
}

bool ClipRewardManager::WillHasClipReward() const {
    return GAWrapper::EnableClipReward() && HasClipNotFull();
}

bool ClipRewardManager::IsShowingPuzzleCollected() const {
    return static_cast<bool>(m_collectedScreen);
}

void ClipRewardManager::OnGameStart() {
    // The start level itself counts: with a start level of 5, level 4 leaves the manager off and
    // level 5 turns it on.
    m_gameStarted = SGame::CurrentLevelOrFirst() >= GAWrapper::InGameInterstitialStartLevel();
    BoxController::ResetGlobalOpenCount();
}

void ClipRewardManager::OnResetGame() {
    m_gameStarted = false;
    BoxController::ResetGlobalOpenCount();
}

void ClipRewardManager::OnGameFinish() {
    m_gameStarted = false;
}

void ClipRewardManager::OnBoxClose() {
    if (m_gameStarted && !IsShowingPuzzleCollected()) {
        ShowClipRewardTip();
    }
}

bool ClipRewardManager::IsNeedPlayAd() const {
    const Ads* ads = Ads::Instance();
    ClipRewardPacing pacing;
    pacing.CurrentLevel = SGame::CurrentLevelOrFirst();
    pacing.StartLevel = GAWrapper::InGameInterstitialStartLevel();
    pacing.GlobalOpenCount = BoxController::GlobalOpenCount();
    // Without an ads service the elapsed time is infinite, longer than any finite interval, so a
    // missing service does not read as an interstitial just shown.
    pacing.SecondsSinceLastInterstitial =
        ads ? ads->SecondsSinceLastInterstitial() : std::numeric_limits<double>::infinity();
    pacing.IntervalSeconds = GAWrapper::InGameInterstitialInterval();
    return ClipRewardDue(pacing);
}

bool ClipRewardManager::IsAllBoxClosed() {
    const LevelManager* levels = LevelManager::Instance();
    return levels == nullptr || levels->ActiveBox() == nullptr;
}

void ClipRewardManager::ShowClipRewardTip() {
    GameScreen* hud = GameScreen::Get();
    if (!m_gameStarted || !IsAllBoxClosed() || (hud && hud->IsShowClipRewardTips()) ||
        !GAWrapper::EnableClipReward()) {
        return;
    }
    if (!HasClipNotFull()) {
        m_gameStarted = false;
        return;
    }
    if (IsNeedPlayAd() && hud) {
        hud->ShowClipRewardTips();
    }
}

void ClipRewardManager::update() {
    if (!m_gameStarted) {
        return;
    }
    GameScreen* hud = GameScreen::Get();
    if (IsShowingPuzzleCollected()) {
        if (hud) {
            hud->ClearClipRewardTips();
        }
        return;
    }
    // Tried again on idle frames because the pacing depends on elapsed time and can come due
    // without any drawer event.
    if (IsAllBoxClosed() && !(hud && hud->IsShowClipRewardTips())) {
        ShowClipRewardTip();
    }
    if (hud && hud->IsShowClipRewardTips()) {
        hud->UpdateClipRewardTips();
    }
}

bool ClipRewardManager::TryShowClipRewardTips() {
    GameScreen* hud = GameScreen::Get();
    if (!HasClipNotFull()) {
        if (hud) {
            hud->ClearClipRewardTips();
        }
        m_gameStarted = false;
        return false;
    }
    if (!GAWrapper::EnableClipReward()) {
        m_gameStarted = false;
        return false;
    }
    // A tip already on screen is honoured without asking the pacing again; only a tap with no tip
    // has to pass IsNeedPlayAd.
    const bool tipShown = hud && hud->IsShowClipRewardTips();
    if (!tipShown && !IsNeedPlayAd()) {
        return false;
    }
    // HasClipNotFull returned true above, which proves that ShopManager and Kelvadon exist, so
    // `shop` is used without a null check.
    ShopManager* shop = ShopManager::Instance();
    UIManager* ui = UIManager::Instance();
    PuzzleCollected* popup = ui ? ui->ShowPuzzleCollected() : nullptr;
    if (popup != nullptr) {
        popup->SetData(shop->GetClipRewads(Kelvadon::GameConfig().DefaultTheme), true);
        m_collectedScreen = popup;
    }
    if (hud) {
        hud->ClearClipRewardTips();
    }
    return popup != nullptr;
}

void ClipRewardManager::visit_refs(engine::RefVisitor& v) {
    v(m_collectedScreen);
}
