/*
 * Drives the interface shown during a level: its buttons, the progress bar with pointer and stars,
 * undo, tips and advertisement tags. OnGameStart() resets everything to the idle look,
 * OnGameRunning() brings up the controls for play, and OnGameFinished() stops what is still
 * running. SetProgresss() stores a target, update() moves the bar towards it, and UpdateProgress()
 * derives pointer and stars from the fill on show. m_canGotNextLevel links the skip and next
 * buttons: once next has been offered, the delayed skip button stays away until the next
 * OnGameStart().
 */
#include "ui/game_screen.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/audio/audio_manager.hpp"
#include "app/launch/game_scene_manager.hpp"
#include "app/root/kelvadon.hpp"
#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"
#include "framework/components/auto_desactive.hpp"
#include "puzzle/scene/box_grid.hpp"
#include "puzzle/scene/clip_reward_manager.hpp"
#include "puzzle/scene/game_play.hpp"
#include "puzzle/scene/level_manager.hpp"
#include "services/ads/ads.hpp"
#include "services/analytics/event_catalogue.hpp"
#include "services/analytics/ga_wrapper.hpp"
#include "ui/button_undo.hpp"
#include "ui/gashapon_button.hpp"
#include "ui/shop_button.hpp"
#include "ui/ui_level_progress.hpp"
#include "ui/ui_manager.hpp"

// --- UIProgressStar -----------------------------------------------------------------------------

void UIProgressStar::PlayStarAni(bool highLight) {
    // Acts only on a change of state. UpdateProgress() calls this on each step of the bar, and
    // without the test the effect would be switched on again every time.
    if (highLight && !m_isHighLight) {
        m_isHighLight = true;
        if (Effect) {
            Effect->set_active(true);
        }
    } else if (!highLight && m_isHighLight) {
        // The star dims; its effect plays on to its end.
        m_isHighLight = false;
    }
}

// Unlike dimming, this cuts the effect off at once, so nothing from the last level plays on into
// the new one.
void UIProgressStar::Reset() {
    m_isHighLight = false;
    if (Effect) {
        Effect->set_active(false);
    }
}

// --- GameScreen ---------------------------------------------------------------------------------

namespace {

// Without a level manager the list is empty and the loops over it do nothing. The empty list is
// static because a reference to it is returned.
const std::vector<float>& Thresholds() {
    static const std::vector<float> kNone;
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->Config().StarsProgress : kNone;
}

int CurrentLevel() {
    return SGame::CurrentLevelOrFirst();
}

// Falls back to 1 without the root object, so the level gates below treat that case like the first
// level.
int NewestLevel() {
    return Kelvadon::Instance() ? Kelvadon::LevelNum() : 1;
}

void SetActive(const engine::Ref<engine::ui::Button>& button, bool active) {
    if (button) {
        button->game_object().set_active(active);
    }
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->set_active(active);
    }
}

// The height along the bar for a fill (or a threshold) t.
float PointerY(const engine::ui::RectTransform& start, const engine::ui::RectTransform& end,
               float t) {
    const float a = start.anchored_position().y;
    const float b = end.anchored_position().y;
    // Linear between the two points, with t held to 0..1 so that the pointer cannot leave the bar:
    // from -200 to 200, t = 0.75 gives -200 + 0.75 * 400 = 100.
    return a + std::clamp(t, 0.0f, 1.0f) * (b - a);
}

}  // namespace

// invoke and cancel_invoke refer to the method by this name.
GameScreen::GameScreen() {
    register_method("ShowSkipButton", &GameScreen::ShowSkipButton);
}

GameScreen* GameScreen::Get() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->GameScreen.get() : nullptr;
}

void GameScreen::awake() {
    SetLevel(1);
}

void GameScreen::start() {
    // Wired here, once the builder has set every reference.
    const auto wire = [this](const engine::Ref<engine::ui::Button>& button,
                             void (GameScreen::*handler)()) {
        if (button) {
            button->on_click.add_listener(*this, [this, handler] { (this->*handler)(); });
        }
    };
    wire(BtnOk, &GameScreen::OnClickOk);
    wire(BtnNext, &GameScreen::OnClickNextLevel);
    wire(BtnSkip, &GameScreen::OnClickSkip);
    wire(BtnReset, &GameScreen::OnClickReset);
    wire(BtnSetting, &GameScreen::OnClickSetting);
    wire(BtnBack, &GameScreen::OnClickBack);
    const auto wireSide = [&wire](const engine::Component* side, void (GameScreen::*handler)()) {
        if (side) {
            // The side references point at the shop and gashapon components; the click comes from
            // the button on the same object.
            wire(side->game_object().get_component<engine::ui::Button>(), handler);
        }
    };
    wireSide(ShopButton.get(), &GameScreen::OnClickShop);
    wireSide(GashaponButton.get(), &GameScreen::OnClickGashapon);
    wire(VessiraButton, &GameScreen::OnClickVessiraButton);
    RefreshVessiraButton();
    RefreshAdsTags();
    // Keeps the advertisement tags in step with the no-ads flag while the screen lives. The id is
    // kept for on_destroy(), as the user's value can outlive this screen.
    if (SGame::Instance()) {
        m_noAdsId = SGame::User().IsNoAds.onChanged.connect(
            game_object(), [this](const bool&) { RefreshAdsTags(); });
    }
}

void GameScreen::on_destroy() {
    // An id of 0 is taken as never connected. SGame is tested as well, because it may already be
    // gone when the screen is destroyed.
    if (m_noAdsId != 0 && SGame::Instance()) {
        SGame::User().IsNoAds.onChanged.disconnect(m_noAdsId);
    }
}

void GameScreen::SetLevel(int lv) {
    if (LevelText) {
        LevelText->set_text(fmt::format("{}", lv));
    }
}

// A smooth call only stores the target and leaves the movement to update(). Otherwise bar, pointer
// and stars jump at once, and update() then finds no gap to close.
void GameScreen::SetProgresss(float p, bool smooth) {
    m_progress = p;
    if (!smooth && ProgressBar) {
        ProgressBar->set_fill_amount(p);
        UpdateProgress(p);
    }
}

// Takes the fill on show, not the target, so a star lights when the bar reaches it. With
// thresholds 0.3, 0.6 and 0.9, a fill of 0.65 lights the first two; falling back below 0.6 dims
// the second again. The star lists may be shorter than the thresholds, hence the index tests.
void GameScreen::UpdateProgress(float fill) {
    if (Pointer && PointerStartPoint && PointerEndPoint) {
        const engine::ui::Vec2 at = Pointer->anchored_position();
        Pointer->set_anchored_position(
            {at.x, PointerY(*PointerStartPoint, *PointerEndPoint, fill)});
    }
    const std::vector<float>& thresholds = Thresholds();
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        const bool met = fill >= thresholds[i];
        if (i < StarImages.size() && StarImages[i]) {
            StarImages[i]->set_color(StarColors[met ? 1 : 0]);
        }
        if (i < Stars.size() && Stars[i]) {
            Stars[i]->PlayStarAni(met);
        }
    }
}

void GameScreen::SetPointerFx(bool on) {
    if (PointerPs && PointerPs->active_self() != on) {
        PointerPs->set_active(on);
    }
}

void GameScreen::update() {
    if (!ProgressBar) {
        return;
    }
    const float shown = ProgressBar->fill_amount();
    if (std::fabs(shown - m_progress) > 0.00001f) {
        // ProgressBarFillSpeed is fill per second, which makes the movement independent of the
        // frame rate: a speed of 0.5 over a frame of 0.02 s gives a step of 0.01.
        const float step =
            static_cast<float>(world().time().delta_seconds()) * ProgressBarFillSpeed;
        // The last step lands exactly on the target. With full steps only, a bar at 0.495 heading
        // for 0.5 by 0.01 would swing between 0.505 and 0.495 and never settle.
        const float fill = std::fabs(m_progress - shown) <= step
                               ? m_progress
                               : shown + (m_progress > shown ? step : -step);
        ProgressBar->set_fill_amount(fill);
        UpdateProgress(fill);
        // Only a rise still under way switches the effect on; the branch below switches it off on
        // the first update after the bar has arrived.
        if (fill < m_progress) {
            SetPointerFx(true);
        }
    } else {
        SetPointerFx(false);
    }
}

void GameScreen::OnGameStart() {
    // Makes the skip button possible again for the new level; while this flag is set,
    // ShowSkipButton() does nothing.
    m_canGotNextLevel = false;
    SetActive(CoinUi, false);
    SetActive(IdleScreen, true);
    SetActive(BtnReset, false);
    SetActive(BtnOk, false);
    SetActive(BtnNext, false);
    SetActive(BtnSkip, false);
    SetActive(ProgressObj, false);
    SetProgresss(0.0f, false);
    HideUndo();
    ClearClipRewardTips();
    RefreshShopButtons();
    if (LevelProgress) {
        LevelProgress->SetLevel(CurrentLevel());
    }
    RefreshAdsTags();
    for (const auto& star : Stars) {
        if (star) {
            star->Reset();
        }
    }
    SetPointerFx(false);
    for (const auto& image : StarImages) {
        if (image) {
            image->set_color(StarColors[0]);
        }
    }
    // Moves each star image to the height of its own threshold with the same mapping the pointer
    // uses, so the pointer and the star's height agree at the fill where it lights. The x position
    // is kept.
    const std::vector<float>& thresholds = Thresholds();
    if (PointerStartPoint && PointerEndPoint) {
        for (std::size_t i = 0; i < thresholds.size() && i < StarImages.size(); ++i) {
            if (auto* rect = StarImages[i] ? StarImages[i]->rect_transform() : nullptr) {
                const engine::ui::Vec2 at = rect->anchored_position();
                rect->set_anchored_position(
                    {at.x, PointerY(*PointerStartPoint, *PointerEndPoint, thresholds[i])});
            }
        }
    }
    SetProgresss(0.0f, false);
    const bool bonus = GamePlay::Instance() && GamePlay::Instance()->IsBonusLevel;
    SetActive(LevelTextObject, !bonus);
    SetActive(BonusLevelTextObject, bonus);
    RefreshVessiraButton();
    // The root object is tested before its flag is read. This method does not set the flag itself,
    // so the pop-up is asked for at each level start until the flag is set elsewhere.
    if (GAWrapper::VessiraGuidePop() && NewestLevel() >= GAWrapper::VessiraGuidePopLevel() &&
        Kelvadon::Instance() && !Kelvadon::HasShowVessiraPop().Value()) {
        if (UIManager* ui = UIManager::Instance()) {
            ui->ShowSwitchGameScreen();
        }
    }
}

void GameScreen::OnGameRunning() {
    SetActive(CoinUi, true);
    SetActive(IdleScreen, false);
    SetActive(BtnReset, true);
    SetActive(ProgressObj, true);
    // Skip is offered after 30 seconds of play, unless the level has finished or the next button
    // has come up by then.
    invoke("ShowSkipButton", 30.0f);
    // Without a door the clip rewards hear of the start here; with one, the door tells them.
    const LevelManager* levels = LevelManager::Instance();
    // A missing link anywhere in this chain counts as no door, so the clip rewards are then
    // started from here.
    const bool door = levels && levels->LevelData && levels->LevelData->LevelTheme &&
                      levels->LevelData->LevelTheme->HasDoor;
    if (ClipRewardManager* clips = ClipRewardManager::Instance(); clips && !door) {
        clips->OnGameStart();
    }
}

void GameScreen::OnGameFinished() {
    SetPointerFx(false);
    // A call still waiting from OnGameRunning() would otherwise bring up the skip button on a
    // finished level.
    cancel_invoke("ShowSkipButton");
    ClearClipRewardTips();
    if (ClipRewardManager* clips = ClipRewardManager::Instance()) {
        clips->OnGameFinish();
    }
}

void GameScreen::Show() {
    game_object().set_active(true);
}

void GameScreen::Hide() {
    game_object().set_active(false);
}

void GameScreen::ShowSkipButton() {
    if (!m_canGotNextLevel) {
        SetActive(BtnSkip, true);
    }
}

// Passing false hides the next button but leaves the flag set: once a level could be finished,
// skip does not come back for it. OnGameStart() clears the flag.
void GameScreen::CanNextLevel(bool b) {
    SetActive(BtnNext, b);
    if (b) {
        m_canGotNextLevel = true;
        SetActive(BtnSkip, false);
    }
}

// Undo is offered only while a box is open and its grid holds at least one item.
bool GameScreen::CanShowUndoButton() const {
    const LevelManager* levels = LevelManager::Instance();
    const BoxController* open = levels ? levels->ActiveBox() : nullptr;
    return open && open->BoxGrid && open->BoxGrid->ItemCount() > 0;
}

void GameScreen::HideUndo() {
    if (Undo) {
        Undo->Hide();
        Undo->ResetButton();
    }
}

void GameScreen::OnPlaceObject() {
    if (Undo && CanShowUndoButton()) {
        Undo->Show();
    }
    SetActive(BtnOk, true);
}

// Shows the same buttons as placing an item: a box that already holds something offers undo at
// once, an empty one only the ok button. The box has to be the active one by now, since the undo
// test looks it up there.
void GameScreen::OnOpenBox() {
    OnPlaceObject();
}

// Undo stays up while other items remain in the box and goes only with the last one. The item has
// to be out of the grid before this call, or it is still counted.
void GameScreen::OnEraseObject() {
    if (!CanShowUndoButton()) {
        HideUndo();
    }
}

void GameScreen::OnCloseBox() {
    HideUndo();
    SetActive(BtnOk, false);
}

void GameScreen::ShowTip(const engine::Ref<engine::GameObject>& tip) {
    UIManager* ui = UIManager::Instance();
    if (!tip || ui == nullptr || !ui->Top) {
        return;
    }
    // Each call makes its own copy under the Top node, so tips can overlap and the template itself
    // is left as it is.
    engine::GameObject& copy = world().instantiate(*tip, ui->Top.get());
    if (auto* timer = copy.get_component<AutoDesactive>()) {
        timer->Init();
    }
}

void GameScreen::ShowPerfectTip() {
    ShowTip(PerfectTipTemplate);
}

void GameScreen::ShowWrongTip() {
    ShowTip(WrongTipTemplate);
}

void GameScreen::ClearClipRewardTips() {
    m_isShowClipRewardTips = false;
    if (!ClipRewardTipParent) {
        return;
    }
    // Walks a copy of the child list, because destroying a child may change the list it sits in.
    for (engine::Transform* child :
         std::vector<engine::Transform*>(ClipRewardTipParent->children())) {
        world().destroy(child->game_object());
    }
}

void GameScreen::RefreshVessiraButton() {
    // Needs both the feature switch and the level: with a button level of 5 it appears from level
    // 5 on. The log lines below record each input of this decision.
    const bool visible =
        GAWrapper::EnableVessira() && NewestLevel() >= GAWrapper::VessiraButtonLevel();
    engine::log::info(fmt::format("EnableVessira:{0}", GAWrapper::EnableVessira()));
    engine::log::info(fmt::format("LevelNum:{0}", NewestLevel()));
    engine::log::info(fmt::format("VessiraButtonLevel:{0}", GAWrapper::VessiraButtonLevel()));
    engine::log::info(fmt::format("RefreshVessiraButton:{0}", visible));
    SetActive(VessiraButton, visible);
}

void GameScreen::RefreshShopButtons() {
    if (ShopButton) {
        ShopButton->RefreshVisible();
    }
    if (GashaponButton) {
        GashaponButton->RefreshVisible();
    }
}

void GameScreen::RefreshAdsTags() {
    // Without SGame there is no user to ask, and the tags are shown.
    const bool noAds = SGame::Instance() && SGame::User().IsNoAds.Value();
    for (const auto& tag : AdsTagObjects) {
        SetActive(tag, !noAds);
    }
}

void GameScreen::OnClickOk() {
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->InActiveBox();
    }
    ButtonUndo::CanceUndo();
}

void GameScreen::OnClickNextLevel() {
    GAWrapper::PE_Click_NextLevel(CurrentLevel());
    if (GamePlay* play = GamePlay::Instance()) {
        play->GameSuccess();
    }
}

void GameScreen::HideForSceneHop() {
    Hide();
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetTouchPadActive(false);
    }
}

void GameScreen::OnClickShop() {
    GAWrapper::DE_ClickShopIcon();
    if (GamePlay* play = GamePlay::Instance()) {
        play->ShowSkinShop();
    }
    HideForSceneHop();
    GAWrapper::DE_Shop();
    GAWrapper::PE_ClickShop(CurrentLevel());
}

void GameScreen::OnClickGashapon() {
    if (Kelvadon::Instance()) {
        // Cleared on the click itself, even when there is no play object to open the gashapon.
        Kelvadon::HasNewGashaponToken().SetValue(false);
    }
    if (GamePlay* play = GamePlay::Instance()) {
        play->ShowGashapon();
    }
    HideForSceneHop();
    GAWrapper::DE_ClickBlindbox();
}

void GameScreen::OnClickSetting() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayButtonSound();
    }
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowSettingScreen();
    }
}

void GameScreen::OnClickBack() {
    if (GamePlay* play = GamePlay::Instance()) {
        play->EnterHallState();
    }
}

void GameScreen::OnClickVessiraButton() {
    if (GameSceneManager* switcher = GameSceneManager::Instance()) {
        switcher->SwitchToVessira(false);
    }
    GameTrack::Fridge_Star_Click_WaterICON(NewestLevel());
}

void GameScreen::OnClickSkip() {
    GAWrapper::DE_Skip();
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayButtonSound();
    }
    // Skipping is granted only for a watched video, so without the service the click does nothing
    // more. Unlike on the fail screen, a video that is broken off leaves the running level as it
    // is.
    Ads* ads = Ads::Instance();
    if (ads == nullptr) {
        return;
    }
    const int level = CurrentLevel();
    engine::Ref<GameScreen> self(this);
    ads->ShowRewardedVideo(
        [self, level](bool isShowSucc, bool isRewarded, Advertiser /*ad*/) {
            if (Ads* answered = Ads::Instance()) {
                // Recorded for each answer, also for a failed or unfinished video, because it
                // comes before the tests below.
                answered->LastRewardVideoLevel = level;
            }
            GamePlay* play = GamePlay::Instance();
            if (!self || !isShowSucc || !isRewarded || play == nullptr) {
                return;
            }
            // Sent before the level number goes up, so the event carries the number as it was when
            // the level was skipped.
            TrackAdEvents::TrackLevelResult(NewestLevel());
            Tracks::Show_ResultLevel(level);
            // Skipping a bonus level leaves the level number alone; a numbered level raises it
            // before the next level is asked for.
            if (!play->IsBonusLevel && Kelvadon::Instance()) {
                Kelvadon::SetLevelNum(Kelvadon::LevelNum() + 1);
            }
            play->NextLevel();
            GameTrack::Show_FridgeRewAd_SkipLevel();
        },
        AdPlacement::Reward_QLM, "Skip", true);
    GameTrack::Click_SkipLevel_FridgeRewAd();
}

void GameScreen::OnClickReset() {
    GamePlay* play = GamePlay::Instance();
    // A reset counts only during play; at other times the click is dropped before any sound, event
    // or advertisement.
    if (play == nullptr || !play->IsPlaying()) {
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayButtonSound();
    }
    engine::log::info("reset game");
    const int level = CurrentLevel();
    // The restart does not wait for the advertisement. Its answer only does the bookkeeping for
    // one that was shown, and the level is reset below in any case.
    Ads* ads = Ads::Instance();
    if (ads && level >= GAWrapper::InGameInterstitialStartLevel() &&
        ads->CanPlayInterstitial(level)) {
        ads->ShowInterstitial(
            [level](bool isShowSucc, bool /*isRewarded*/, Advertiser /*ad*/) {
                if (!isShowSucc) {
                    return;
                }
                if (Ads* answered = Ads::Instance()) {
                    answered->PlayedInterstitialAds(level);
                }
                GameTrack::Show_FridgeIntAd_ClickRefresh();
            },
            AdPlacement::Inter_QLM, "Skip");
        GameTrack::Click_Refresh_FridgeIntAd();
    }
    GAWrapper::PE_ResetClick(level);
    GAWrapper::PE_CompleteReplaypageTimes(level);
    ++play->ResetCount;
    play->Restart();
    // Called after the restart, so that the bar, the stars and the bonus label are set up from the
    // state the restart leaves.
    OnGameStart();
}

// A reference member added to the class has to be listed here as well, or the visitor does not see
// it; lists of references go through each().
void GameScreen::visit_refs(engine::RefVisitor& v) {
    v(LevelText);
    v(LevelTextObject);
    v(BonusLevelTextObject);
    v(IdleScreen);
    v(CoinUi);
    v(Undo);
    v(BtnOk);
    v(BtnNext);
    v(BtnSkip);
    v(BtnReset);
    v(BtnSetting);
    v(BtnBack);
    v(ShopButton);
    v(GashaponButton);
    v(VessiraButton);
    v(VessiraButtonPoint);
    v(LevelProgress);
    v(ProgressObj);
    v(ProgressBar);
    v.each(StarImages);
    v.each(Stars);
    v(Pointer);
    v(PointerStartPoint);
    v(PointerEndPoint);
    v(PointerPs);
    v(PerfectTipTemplate);
    v(WrongTipTemplate);
    v.each(AdsTagObjects);
    v(ClipRewardTipParent);
}
