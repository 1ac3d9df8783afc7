/*
 * Plays the closing sequence of a won level, then turns one click into a payment and a move
 * onward. start() launches the coroutine Opening, which waits on flags set by tween callbacks,
 * works out m_coin from the progress and reveals the buttons. ClickVideo or ClickNextLevel leads
 * to PayOut, whose end reaches CoinFlyEnd and then NextLevel. Both click handlers check
 * m_answerPending and m_paid first, so those two flags keep the reward from being paid twice.
 */
#include "ui/succ_screen.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "app/audio/audio_manager.hpp"
#include "app/config/game_config.hpp"
#include "app/root/kelvadon.hpp"
#include "app/root/sgame.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "meta/grocery/grocery_shop_asset.hpp"
#include "puzzle/level/level_data.hpp"
#include "puzzle/level/level_theme.hpp"
#include "puzzle/scene/game_play.hpp"
#include "puzzle/scene/level_manager.hpp"
#include "services/ads/ads.hpp"
#include "services/analytics/event_catalogue.hpp"
#include "services/analytics/ga_wrapper.hpp"
#include "ui/coin_fly.hpp"
#include "ui/coin_rules.hpp"
#include "ui/coin_widgets.hpp"
#include "ui/reward_pointer.hpp"
#include "ui/succ_rules.hpp"
#include "ui/ui_manager.hpp"

namespace {

int CurrentLevel() {
    return SGame::CurrentLevelOrFirst();
}

bool IsBonusLevel() {
    const GamePlay* play = GamePlay::Instance();
    return play != nullptr && play->IsBonusLevel;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->set_active(active);
    }
}

void PlaySound(std::string_view clip) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound(clip, 1.0f);
    }
}

// The theme's picture on `image` at its native size, when the picture is known.
void SetThemePicture(engine::ui::Image* image, const std::string& name) {
    if (image == nullptr || name.empty()) {
        return;
    }
    const auto* sprite = engine::World::current().system<engine::ui::SpriteLibrary>().find(name);
    if (sprite != nullptr) {
        image->set_sprite(*sprite);
        image->set_native_size();
    }
}

const std::vector<float>& StarThresholds() {
    // Gives the returned reference something that outlives the call when there is no Kelvadon.
    // With this empty list no star lights and the coins are those of reward entry 0.
    static const std::vector<float> none;
    return Kelvadon::Instance() ? Kelvadon::GameConfig().StarsProgress : none;
}

}  // namespace

SuccScreen::SuccScreen() {
    // Opening schedules ShowContinue through invoke by this string, so the two spellings must stay
    // the same.
    register_method("ShowContinue", &SuccScreen::ShowContinue);
    register_method("OnOpenAnimFinish", &SuccScreen::OnOpenAnimFinish);
}

bool SuccScreen::CanShowToken() {
    // The leading :: picks the free function of succ_rules; a plain CanShowToken would find this
    // member, which takes no arguments.
    return ::CanShowToken(IsBonusLevel(), GAWrapper::GashaponShop(), CurrentLevel(),
                          GAWrapper::GashaponTokenLevel());
}

int SuccScreen::GetRewardCoin(int star) const {
    return RewardForStar(IsBonusLevel() ? BonusRewardCoins : RewardCoins, star);
}

int SuccScreen::Multiplier() const {
    return RewardMultiplier(CurrentRewardIndex);
}

int SuccScreen::GetRewardCoin() const {
    // With m_coin 20 and the pointer on zone 1 the factor is 3 and the result 60. Until Opening
    // has evaluated the stars m_coin is 0, and so is this.
    return SaturatingMultiply(m_coin, Multiplier());
}

void SuccScreen::OnRewardPointEvent(int index) {
    // The payment for a watched video reads this same index through GetRewardCoin, so the text on
    // the button and the coins paid agree.
    CurrentRewardIndex = index;
    RefreshRewardText();
}

void SuccScreen::RefreshRewardText() {
    if (MutliText) {
        MutliText->set_text(fmt::format("x{0}", Multiplier()));
    }
    if (RewardCointText) {
        RewardCointText->set_text(fmt::format("+{0}", GetRewardCoin()));
    }
}

void SuccScreen::SetProgress(float progress) {
    m_progress = progress;
    if (ProgressText) {
        // The cast drops the fraction: 0.756 shows as 75%, and 100% appears only once the full
        // share is reached.
        ProgressText->set_text(fmt::format("{0}%", static_cast<int>(progress * 100.0f)));
    }
    if (ProgressBar) {
        ProgressBar->set_fill_amount(progress);
    }
}

void SuccScreen::UpdateString() {
    if (CointText) {
        CointText->set_text(fmt::format(" +{0}", m_coin));
    }
    if (LevelText) {
        LevelText->set_text(fmt::format("{0}", CurrentLevel()));
    }
}

void SuccScreen::awake() {
    UISingletonScreen::awake();
    // The same rule decides in Opening whether a token is awarded, so the counter is hidden when
    // none can arrive.
    if (!CanShowToken()) {
        for (TokenUI* counter : game_object().get_components_in_children<TokenUI>(true)) {
            counter->game_object().set_active(false);
        }
    }
    const auto wire = [this](const engine::Ref<engine::ui::Button>& button,
                             void (SuccScreen::*handler)()) {
        if (button) {
            // The handler is copied into the listener because it is a parameter of this lambda and
            // is gone by the time of a click.
            button->on_click.add_listener(*this, [this, handler] { (this->*handler)(); });
        }
    };
    wire(BtnVideo, &SuccScreen::ClickVideo);
    wire(BtnContinue, &SuccScreen::ClickNextLevel);
    if (PointerAni) {
        PointerAni->onZone.add_listener(*this, [this](int zone) { OnRewardPointEvent(zone); });
    }
    if (FlyCoins) {
        // PayOut returns right after starting the flight and relies on this event to move on;
        // without the listener the touch mask would stay up and the level would not change.
        FlyCoins->onCoinFlyEnd.add_listener(*this, [this] { CoinFlyEnd(); });
    }
}

void SuccScreen::on_enable() {
    if (LevelText) {
        LevelText->set_text(fmt::format("{0}", CurrentLevel()));
    }
}

void SuccScreen::start() {
    UISingletonScreen::start();
    start_routine(Opening());
}

// The whole opening as one coroutine: reset, panel pop, bar fill, stars, optional token, reward
// panel, and last the continue button. Each stage starts only after the wait before it has ended,
// so a flag that is never set would stop the sequence there.
engine::Routine SuccScreen::Opening() {
    const bool bonus = IsBonusLevel();
    const int level = CurrentLevel();
    UpdateString();
    SetActive(LevelTextObject, !bonus);
    SetActive(BonusLevelTextObject, bonus);
    if (const LevelManager* levels = LevelManager::Instance();
        levels && levels->LevelData && levels->LevelData->LevelTheme) {
        SetThemePicture(ProgressBg.get(), levels->LevelData->LevelTheme->ProgressBg);
        SetThemePicture(ProgressBar.get(), levels->LevelData->LevelTheme->ProgressBar);
    }
    GAWrapper::DE_ShowResultScreen();
    GAWrapper::DE_ShowResultScreen(level);
    GameTrack::Fridge_Complete_Impressions();

    // Everything a later stage reveals is put into its starting state here, before the panel pops
    // in, whatever the template left active.
    SetProgress(0.0f);
    SetActive(TouchMask, false);
    if (BtnContinue) {
        BtnContinue->game_object().set_active(false);
    }
    if (FlyCoins) {
        FlyCoins->game_object().set_active(true);
    }
    SetActive(CoinReardAnimator, false);
    for (const auto& fx : StarFxArray) {
        SetActive(fx, false);
    }
    auto& tweens = world().system<engine::TweenSystem>();
    if (OpenAnimTarget) {
        OpenAnimTarget->transform().set_local_scale(engine::Vec3(0.6f));
        tweens.scale(OpenAnimTarget->transform(), 1.0f, 0.3f)
            .set_ease(engine::Ease::OutBack)
            .on_complete([this] { OnOpenAnimFinish(); });
    } else {
        // No panel means no tween and no callback, so the flag is set by hand; otherwise the wait
        // below would never end.
        m_openAnimFinished = true;
    }
    const auto opened = [this] { return m_openAnimFinished; };
    co_await engine::wait_until(opened);
    co_await engine::next_frame();

    // Without a level manager the level counts as fully completed.
    const float reached = LevelManager::Instance() ? LevelManager::Instance()->GetProgress() : 1.0f;
    // Cleared before the tween starts, since its completion is what the wait below looks for.
    m_filled = false;
    tweens
        .tween_float(*this, m_progress, reached, std::clamp(reached * FillDura, 0.0f, 1.0f),
                     [this](float value) { SetProgress(value); })
        .set_delay(FillDelay)
        .on_complete([this] { m_filled = true; });
    const auto fillDone = [this] { return m_filled; };
    co_await engine::wait_until(fillDone);
    co_await engine::wait_seconds(0.12f);

    // Judged by the share reached and not by m_progress, which the tween writes while it animates.
    const SuccStars stars =
        EvaluateSuccStars(reached, StarThresholds(), bonus ? BonusRewardCoins : RewardCoins);
    // From here on GetRewardCoin has a real amount to multiply; the texts are refreshed after the
    // stars, so the number does not give the result away early.
    m_coin = stars.Coins;
    for (std::size_t i = 0; i < stars.Lit.size(); ++i) {
        // Unlit stars cost no time; three lit ones come 0.1 s apart.
        if (!stars.Lit[i]) {
            continue;
        }
        co_await engine::wait_seconds(0.1f);
        // The number of stars follows the configured thresholds and the pictures follow the
        // layout, so the lengths may differ. A star with no picture or glow still plays its sound.
        if (i < StarAnimators.size() && StarAnimators[i]) {
            StarAnimators[i]->set_color(engine::ui::Color(1.0f, 0.82f, 0.2f, 1.0f));
            tweens.punch_scale(StarAnimators[i]->transform(), engine::Vec3(0.3f), 0.3f);
        }
        if (i < StarFxArray.size()) {
            SetActive(StarFxArray[i], true);
        }
        PlaySound("star");
    }
    UpdateString();
    RefreshRewardText();

    if (stars.AllStars && CanShowToken()) {
        // The stars finish their pop, merge into a token, and the token flies to its counter.
        co_await engine::wait_seconds(0.3f);
        SetActive(StarMergeAnimator, true);
        OnTokenAppear();
        co_await engine::wait_seconds(0.1f + 0.4f);
        SetActive(StarMergeAnimator, false);
        // The flight needs both ends. If either is absent the token is credited at once through
        // the same method, so the award does not depend on the animation.
        if (TokenIconRectTransform && TokenTargetRectTransform) {
            TokenIconRectTransform->game_object().set_active(true);
            tweens
                .move(*TokenIconRectTransform, TokenTargetRectTransform->position(), TokenMoveDura)
                .set_ease(TokenMoveEase)
                .on_complete([this] { OnTokenMoveEnd(); });
            // Set by OnTokenMoveEnd when the move completes, which holds the reward panel back
            // until the token has landed.
            const auto moved = [this] { return m_tokenMoved; };
            co_await engine::wait_until(moved);
        } else {
            OnTokenMoveEnd();
        }
    }
    co_await engine::wait_seconds(0.3f);

    SetActive(CoinReardAnimator, true);
    if (CoinReardAnimator) {
        // Starts small and overshoots slightly with OutBack before settling at full size.
        CoinReardAnimator->transform().set_local_scale(engine::Vec3(0.2f));
        tweens.scale(CoinReardAnimator->transform(), 1.0f, 0.3f).set_ease(engine::Ease::OutBack);
    }
    // The plain continue button follows 2 s after the reward panel, which already carries the
    // video offer.
    invoke("ShowContinue", 2.0f);
}

void SuccScreen::OnTokenAppear() {
    PlaySound("TokenAppear");
}

// Closes the token stage, with or without a flight. Each call credits one token, and Opening
// reaches it through exactly one of its two branches.
void SuccScreen::OnTokenMoveEnd() {
    m_tokenMoved = true;
    if (TokenIconRectTransform) {
        TokenIconRectTransform->game_object().set_active(false);
    }
    if (Kelvadon::Instance()) {
        Kelvadon::Tokens().SetValue(SaturatingAdd(Kelvadon::Tokens().Value(), 1));
        Kelvadon::HasNewGashaponToken().SetValue(true);
    }
}

void SuccScreen::ShowContinue() {
    if (BtnContinue) {
        BtnContinue->game_object().set_active(true);
    }
}

// Pays the multiplied coins if a rewarded video is ready and watched to the reward. When none is
// ready only the tracking calls at the end run, and the screen stays open for another click.
void SuccScreen::ClickVideo() {
    if (m_answerPending || m_paid) {
        return;
    }
    const int level = CurrentLevel();
    Ads* ads = Ads::Instance();
    if (ads && ads->IsRewardedVideoReady(AdPlacement::Reward_QLM)) {
        if (PointerAni) {
            // Stopped at the click, so that the zone index read when the answer comes is the one
            // the player chose.
            PointerAni->set_enabled(false);
        }
        GameTrack::Click_CompleteClaim_FridgeRewAd();
        m_answerPending = true;
        // The answer may come after the screen is gone. The callback holds this reference and
        // tests it instead of using a bare this pointer.
        engine::Ref<SuccScreen> self(this);
        ads->ShowRewardedVideo(
            [self, level](bool isShowSucc, bool isRewarded, Advertiser /*ad*/) {
                // Recorded before the test of self, so it is kept even when the screen no longer
                // exists.
                if (Ads* answered = Ads::Instance()) {
                    answered->LastRewardVideoLevel = level;
                }
                if (!self) {
                    return;
                }
                self->m_answerPending = false;
                // Both flags are needed: a video shown without a reward pays nothing, and with the
                // pending flag already cleared the buttons answer again.
                if (isShowSucc && isRewarded) {
                    self->DisableButtons();
                    self->m_watchedVideo = true;
                    self->PayOut(self->GetRewardCoin());
                }
            },
            AdPlacement::Reward_QLM, "Succ", true);
    }
    GAWrapper::PE_CoinReward_Click(level);
    GAWrapper::DE_ClickResultGoldAd();
    GAWrapper::DE_ResultScreenClickVideo();
    GameTrack::Fridge_Complete_Click_Claim(Kelvadon::Instance() ? Kelvadon::LevelNum() : level);
    Tracks::Click_ResultGoldx2Level(level);
}

// Called once the video has earned its reward. Hides the zones and the pointer, locks both buttons
// and dims what is left of the multiplier widget.
void SuccScreen::DisableButtons() {
    for (const auto& part : PointerObjects) {
        SetActive(part, false);
    }
    if (BtnVideo) {
        BtnVideo->set_interactable(false);
    }
    if (BtnContinue) {
        BtnContinue->set_interactable(false);
    }
    if (PointerAni) {
        for (auto* image :
             PointerAni->game_object().get_components_in_children<engine::ui::Image>(true)) {
            image->set_alpha(0.5f);
        }
        for (auto* text :
             PointerAni->game_object().get_components_in_children<engine::ui::Text>(true)) {
            text->set_alpha(0.5f);
        }
    }
}

// Pays the plain coins, after an interstitial when one may play at this level and directly
// otherwise.
void SuccScreen::ClickNextLevel() {
    if (m_answerPending || m_paid) {
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayButtonSound();
    }
    const int level = CurrentLevel();
    const int newest = Kelvadon::Instance() ? Kelvadon::LevelNum() : level;
    GAWrapper::PE_ClickNext(level);
    GAWrapper::DE_ResultScreenClickNext();
    GAWrapper::DE_ClickResultGold();
    GameTrack::Fridge_Complete_Click_Get(newest);
    Tracks::Click_ResultNextLevel(level);
    Ads* ads = Ads::Instance();
    if (ads == nullptr || !ads->CanPlayInterstitial(level)) {
        ContinueNext();
        return;
    }
    m_answerPending = true;
    engine::Ref<SuccScreen> self(this);
    ads->ShowInterstitial(
        [self, level](bool isShowSucc, bool /*isRewarded*/, Advertiser /*ad*/) {
            // Only the bookkeeping depends on the ad having been shown, and it runs even if the
            // screen is gone. An ad that fails to show still leads to ContinueNext, so the player
            // is not held up.
            if (isShowSucc) {
                if (Ads* answered = Ads::Instance()) {
                    answered->PlayedInterstitialAds(level);
                }
                GAWrapper::PE_SuccessPageInterstitialOnClickNext(level);
                GameTrack::Show_FridgeIntAd_ClickCompleteGet();
            }
            if (self) {
                self->m_answerPending = false;
                self->ContinueNext();
            }
        },
        AdPlacement::Inter_QLM, "Succ");
    GameTrack::Click_CompleteGet_FridgeIntAd();
}

// Pays m_coin without the multiplier: 20 coins stay 20 even if the pointer stands on x3.
void SuccScreen::ContinueNext() {
    m_watchedVideo = false;
    if (PointerAni) {
        PointerAni->set_enabled(false);
    }
    PayOut(m_coin);
}

// The single point of payment for both buttons. m_paid is set first and not reset in this class,
// so later clicks are ignored until the screen goes away.
void SuccScreen::PayOut(int coins) {
    m_paid = true;
    SetActive(TouchMask, true);
    if (FlyCoins) {
        FlyCoins->FlyCoin(coins);
        // Returns here so that the purse is not credited a second time below; the end of the
        // flight calls CoinFlyEnd.
        return;
    }
    if (Kelvadon::Instance()) {
        // Without a flight the coins are added directly and the end step is called by hand, which
        // keeps the route onward the same.
        Kelvadon::Coins().SetValue(SaturatingAdd(Kelvadon::Coins().Value(), coins));
    }
    CoinFlyEnd();
}

void SuccScreen::CoinFlyEnd() {
    SetActive(TouchMask, false);
    NextLevel();
}

// Opens the grocery shop if the route says so, else advances the game. Level 1 and bonus levels go
// straight on, and so does a scene with no UIManager.
void SuccScreen::NextLevel() {
    const int level = CurrentLevel();
    const bool offer = Kelvadon::Instance() && Kelvadon::GroceryShop().CanShowGroceryShop(level);
    UIManager* ui = UIManager::Instance();
    if (ui != nullptr && RouteAfterCoinFly(IsBonusLevel(), level, GAWrapper::EnableGroceryShop(),
                                           offer) == SuccRoute::GroceryShop) {
        // This screen closes before the shop opens, and the return leaves the change of level
        // undone here.
        Close();
        ui->ShowGroceryShopScreen();
        return;
    }
    if (GamePlay* play = GamePlay::Instance()) {
        play->NextLevel();
    }
}

// Names every Ref field of the class, single or in a vector. A new one must be added here too, or
// the visitor will not see it.
void SuccScreen::visit_refs(engine::RefVisitor& v) {
    v(LevelText);
    v(ProgressText);
    v(CointText);
    v(RewardCointText);
    v(MutliText);
    v(LevelTextObject);
    v(BonusLevelTextObject);
    v(TouchMask);
    v.each(PointerObjects);
    v.each(StarFxArray);
    v(CoinReardAnimator);
    v.each(StarAnimators);
    v(StarMergeAnimator);
    v(OpenAnimTarget);
    v(PointerAni);
    v(ProgressBg);
    v(ProgressBar);
    v(BtnContinue);
    v(BtnVideo);
    v(TokenIconRectTransform);
    v(TokenTargetRectTransform);
    v(FlyCoins);
}
