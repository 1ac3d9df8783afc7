/*
 * Runs the skin reward from its opening to the hand-over. start sets the progress bar moving while
 * the "Open" state plays, and that state's last event calls ShowReward, which picks the buttons by
 * level. The free and decline clicks go straight to Next, while the video click waits for
 * OnVideoAnswer. m_answerPending blocks the buttons during that wait, and m_done makes sure the
 * hand-over happens once.
 */
#include "ui/skin_reward.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "puzzle/scene/game_play.hpp"
#include "services/ads/ads.hpp"
#include "services/analytics/ga_wrapper.hpp"
#include "ui/reward_scene_layout.hpp"
#include "ui/ui_manager.hpp"
#include "ui/ui_widgets.hpp"

namespace {

using engine::GameObject;
using engine::ui::Color;

// From this level on the reward costs a video.
constexpr int kVideoFromLevel = 6;
// In seconds, counted from the moment the video offer appears.
constexpr float kNoThankDelay = 2.0f;

std::shared_ptr<const engine::AnimatorController> SkinRewardController() {
    // The event names must match those registered in the constructor. ShowReward fires at 1.0, the
    // end of "Open", and OpenDura is also 1 second by default, so the offer appears as the bar
    // stops; change one and the other needs to follow.
    return RewardAnimations(R"({
      "name": "SkinReward",
      "layers": [{"name": "Base", "default_state": "Open", "states": [
        {"name": "Open", "length": 1.0,
         "events": [{"time": 0.0, "method": "OnOpenAnimFinish"},
                    {"time": 1.0, "method": "OnProgressEnd"},
                    {"time": 1.0, "method": "ShowReward"}]},
        {"name": "Reward", "length": 1.0, "loop": true}]}]})");
}

}  // namespace

SkinReward::SkinReward() {
    register_method("ShowNoThank", &SkinReward::ShowNoThank);
    register_method("ShowReward", &SkinReward::ShowReward);
    register_method("OnOpenAnimFinish", &SkinReward::OnOpenAnimFinish);
    register_method("OnProgressEnd", &SkinReward::OnProgressEnd);
}

void SkinReward::awake() {
    if (VideoButton) {
        VideoButton->on_click.add_listener(*this, [this] { OnClickGet(); });
    }
    if (FreeButton) {
        FreeButton->on_click.add_listener(*this, [this] { OnClickFreeGet(); });
    }
    if (NoThankButton) {
        NoThankButton->on_click.add_listener(*this, [this] { OnClickNoThank(); });
    }
}

void SkinReward::start() {
    SetActive(TouchMask, false);
    SetActive(BtnNoThank, false);
    GAWrapper::PE_SkinReward(RewardLevel());
    // Gives the bar and its label a starting value before the tween's first step.
    SetProgress(0);
    // The tween dies with the scene's object.
    world().system<engine::TweenSystem>().tween_float(
        game_object(), 0.0f, static_cast<float>(AnimatedProgress), OpenDura,
        [this](float v) { SetProgress(static_cast<int>(std::lround(v))); });
}

void SkinReward::SetProgress(int v) {
    m_progress = v;
    if (ProgressBar) {
        // Only the fill is held between 0 and 1; the label prints the value as given.
        ProgressBar->set_fill_amount(std::clamp(static_cast<float>(v) / 100.0f, 0.0f, 1.0f));
    }
    if (ProgressText) {
        ProgressText->set_text(fmt::format("{0}%", v));
    }
}

void SkinReward::ShowReward() {
    if (Ani) {
        Ani->play("Reward");
    }
    // At level 5 the free button and the decline button appear together. At level 6 the video
    // button appears alone, and the decline button follows through the delayed call.
    const bool free = RewardLevel() < kVideoFromLevel;
    SetActive(BtnFree, free);
    SetActive(BtnVideo, !free);
    SetActive(BtnNoThank, free);
    if (!free) {
        invoke("ShowNoThank", kNoThankDelay);
    }
}

void SkinReward::ShowNoThank() {
    SetActive(BtnNoThank, true);
}

void SkinReward::OnClickGet() {
    // A second tap while a video is being answered, or after the hand-over, does nothing. The
    // other two click handlers keep the same rule.
    if (m_done || m_answerPending) {
        return;
    }
    PlayRewardButtonSound();
    const int level = RewardLevel();
    // Set first: an answer may come before the request returns.
    m_answerPending = true;
    if (!AskRewardedVideo(*this, level, AdPlacement::CoinSkin, "Skin",
                          &SkinReward::OnVideoAnswer)) {
        // A false return clears the mark again; otherwise all three buttons would stay dead.
        m_answerPending = false;
    }
    GAWrapper::PE_SkinReward_Click(level);
}

void SkinReward::OnVideoAnswer(bool granted) {
    m_answerPending = false;
    // Without a grant the offer stays open, and the cleared mark lets the player try again or
    // decline.
    if (!granted) {
        return;
    }
    GAWrapper::PE_CarSkinClick(RewardLevel());
    // The answer may come before the 2 seconds are up, and the delayed call would then bring the
    // decline button back.
    cancel_invoke("ShowNoThank");
    SetActive(BtnNoThank, false);
    SetActive(TouchMask, true);
    Next();
}

void SkinReward::OnClickFreeGet() {
    if (m_done || m_answerPending) {
        return;
    }
    GAWrapper::PE_SkinReward_Click(RewardLevel());
    Next();
}

void SkinReward::OnClickNoThank() {
    if (m_done || m_answerPending) {
        return;
    }
    PlayRewardButtonSound();
    SetActive(TouchMask, true);
    Next();
}

void SkinReward::Next() {
    if (m_done) {
        return;
    }
    // Set before the hand-over, so a further call to Next returns at the top.
    m_done = true;
    // Handing back unloads the scene (and this screen with it) and shows the UI root again,
    // under which the success screen opens.
    NextLevel();
    // This object may already be on its way out, so from here on the code uses none of its fields.
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowSuccScreen();
    }
}

void SkinReward::NextLevel() {
    if (GamePlay* play = GamePlay::Instance()) {
        play->CloseSkinReward();
    } else {
        // With no play controller to close the scene, the screen removes its own object.
        world().destroy(game_object());
    }
}

void SkinReward::visit_refs(engine::RefVisitor& v) {
    v(Ani);
    v(ProgressBar);
    v(ProgressText);
    v(VideoButton);
    v(FreeButton);
    v(NoThankButton);
    v(BtnVideo);
    v(BtnFree);
    v(BtnNoThank);
    v(TouchMask);
}

void SkinReward::BuildScene() {
    using ui_widgets::AddImage;
    using ui_widgets::AddText;
    using ui_widgets::Node;
    const RewardSceneParts parts = RewardSceneTemplate("SkinReward", "New skin coming!");
    SkinReward& reward = parts.Root->add_component<SkinReward>();
    reward.Ani = &parts.Root->add_component<engine::Animator>(SkinRewardController());
    reward.TouchMask = parts.TouchMask;
    engine::Transform& panel = parts.Panel->transform();

    GameObject& picture = Node("Skin", &panel, {200.0f, 200.0f}, {0.5f, 0.5f}, {0.0f, 130.0f});
    AddImage(picture, Color(0.55f, 0.75f, 0.95f, 1.0f));
    AddText(ui_widgets::FullNode("Mark", &picture.transform()), "?", 110, Color(1.0f));

    GameObject& track = Node("ProgressBg", &panel, {460.0f, 48.0f}, {0.5f, 0.5f}, {0.0f, -30.0f});
    AddImage(track, Color(0.25f, 0.27f, 0.35f, 1.0f));
    engine::ui::Image& bar =
        AddImage(ui_widgets::FullNode("ProgressBar", &track.transform()), kRewardGold);
    // SetProgress drives the bar through its fill amount, which goes with the Filled type; the
    // horizontal method makes it grow sideways.
    bar.set_type(engine::ui::ImageType::Filled);
    bar.set_fill_method(engine::ui::FillMethod::Horizontal);
    bar.set_fill_amount(0.0f);
    reward.ProgressBar = &bar;
    reward.ProgressText =
        &AddText(ui_widgets::FullNode("ProgressText", &track.transform()), "0%", 32);

    // The video and free buttons share one position, which works because ShowReward turns on just
    // one of them. The decline button sits 120 units lower.
    reward.VideoButton = &RewardVideoButton(panel, "BtnVideo", "Get it", {0.0f, -160.0f});
    reward.BtnVideo = &reward.VideoButton->game_object();
    reward.FreeButton = &ui_widgets::PanelButton(panel, "BtnFree", "Get it free", {0.0f, -160.0f});
    ui_widgets::RectOf(reward.FreeButton->game_object()).set_size_delta({360.0f, 100.0f});
    reward.BtnFree = &reward.FreeButton->game_object();
    reward.NoThankButton =
        &ui_widgets::PanelButton(panel, "BtnNoThank", "No, thanks", {0.0f, -280.0f});
    ui_widgets::RectOf(reward.NoThankButton->game_object()).set_size_delta({300.0f, 84.0f});
    reward.BtnNoThank = &reward.NoThankButton->game_object();
    // The offer shows once the bar has filled.
    reward.BtnVideo->set_active(false);
    reward.BtnFree->set_active(false);
    // Comes last, once the references are set and the two offers hidden: awake attaches listeners
    // only to buttons whose references it finds.
    parts.Canvas->set_active(true);
}
