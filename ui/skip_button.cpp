#include "ui/skip_button.hpp"

#include "app/root/sgame.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/scene/game_play.hpp"
#include "services/ads/ads.hpp"
#include "services/analytics/event_catalogue.hpp"
#include "services/analytics/ga_wrapper.hpp"
#include "ui/ui_manager.hpp"
#include "ui/ui_widgets.hpp"

namespace {

// After a click the button stays hidden at least this long.
constexpr float kClickPause = 2.0f;
constexpr float kPollInterval = 0.5f;
// Over the UI root, which holds the in-game screen and its pop-ups.
constexpr int kSortOrder = 1;

int CurrentLevel() {
    return SGame::CurrentLevelOrFirst();
}

// A pop-up of the UI root is open: its backdrop is meant to take every touch, so the button,
// drawn above it, must not offer a skip through it.
bool PopupOpen() {
    const UIManager* ui = UIManager::Instance();
    if (ui == nullptr || !ui->Popup) {
        return false;
    }
    for (const engine::Transform* child : ui->Popup->children()) {
        if (child->game_object().active_self()) {
            return true;
        }
    }
    return false;
}

}  // namespace

void SkipButton::start() {
    // Wired here: the button is made after its component.
    if (!Button) {
        return;
    }
    if (auto* button = Button->get_component<engine::ui::Button>()) {
        button->on_click.add_listener(*this, [this] { OnClickSkip(); });
    }
}

void SkipButton::update() {
    const GamePlay* play = GamePlay::Instance();
    // Outside play a skip would end nothing: the video would be watched for no reward.
    if (play == nullptr || !play->IsGameState() || PopupOpen()) {
        if (IsShown()) {
            Hide();
        }
        return;
    }
    const float now = world().time().seconds();
    if (now - m_lastClickSkipTime <= kClickPause || now - m_lastCheckVideoTime < kPollInterval) {
        return;
    }
    m_lastCheckVideoTime = now;
    if (!EnableSkip || !Button) {
        return;
    }
    Ads* ads = Ads::Instance();
    const bool show = CurrentLevel() >= StartShowLevel && ads != nullptr &&
                      ads->IsRewardedVideoReady(AdPlacement::SkipReward);
    if (show != IsShown()) {
        Button->set_active(show);
    }
}

void SkipButton::OnClickSkip() {
    m_lastClickSkipTime = world().time().seconds();
    Hide();
    Ads* ads = Ads::Instance();
    if (ads == nullptr) {
        return;
    }
    ads->ShowRewardedVideo(
        [](bool isShowSucc, bool isRewarded, Advertiser /*ad*/) {
            GamePlay* play = GamePlay::Instance();
            if (!isShowSucc || !isRewarded || play == nullptr) {
                return;
            }
            const int level = CurrentLevel();
            if (Ads* answered = Ads::Instance()) {
                answered->LastRewardVideoLevel = level;
            }
            GAWrapper::PE_SkipClick(level);
            play->IsSkipping = true;
            play->GameSuccess();
        },
        AdPlacement::SkipReward, "Skip", true);
}

void SkipButton::Hide() {
    if (Button) {
        Button->set_active(false);
    }
}

SkipButton& SkipButton::Build() {
    engine::GameObject& root = ui_widgets::CanvasRoot("SkipCanvas", kSortOrder);
    SkipButton& skip = root.add_component<SkipButton>();
    engine::GameObject& object = ui_widgets::Node("SkipButton", &root.transform(), {120.0f, 96.0f},
                                                  {1.0f, 1.0f}, {-76.0f, -530.0f});
    ui_widgets::AddButton(object, engine::ui::Color(0.98f, 0.78f, 0.25f, 1.0f), "Skip (AD)", 22);
    object.set_active(false);
    skip.Button = &object;
    skip.EnableSkip = true;
    return skip;
}
