#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animator_controller.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "services/ads/ads.hpp"

class CoinFly;
class CoinUI;

// The reward scenes' dark ink for text on their light panels, and their gold.
inline const engine::ui::Color kRewardInk(0.15f, 0.17f, 0.25f, 1.0f);
inline const engine::ui::Color kRewardGold(1.0f, 0.8f, 0.25f, 1.0f);

// The shared look of the reward scenes that stand between levels: a full-screen canvas over
// the game with a dimmed backdrop, a panel with the scene's title, and a touch mask. The canvas
// is made inactive, so that its components wake once the builder has set their references:
// the builder activates it when done.
struct RewardSceneParts {
    engine::GameObject* Canvas = nullptr;
    engine::GameObject* Root = nullptr;
    engine::GameObject* Panel = nullptr;
    // Full screen, hidden: takes every touch while shown.
    engine::GameObject* TouchMask = nullptr;
};
RewardSceneParts RewardSceneTemplate(const std::string& name, const std::string& title);

// A wide green button for a rewarded video, marked "AD".
engine::ui::Button& RewardVideoButton(engine::Transform& panel, const std::string& name,
                                      const std::string& label, engine::ui::Vec2 position);
// The scene's own purse at the top of the screen.
CoinUI& AddPurse(engine::GameObject& root);
// A coin fly from `from` into `purse`, with its pictures.
CoinFly& AddCoinFly(engine::Transform& from, CoinUI& purse);

// An animator controller from its JSON text.
std::shared_ptr<const engine::AnimatorController> RewardAnimations(std::string_view json);
// The level the reward stands after (1 before the game's root is up).
int RewardLevel();
// The sound effects' button hook.
void PlayRewardButtonSound();

// Asks for a rewarded video for the reward of `level` (placement and scene tag as given, shown
// even to players who bought no ads) and hands the answer, whether the view was granted, to
// `answered` unless `owner` has gone meanwhile. A granted view has first become the last
// rewarded video. False when there is no ad service to ask.
template <class T>
bool AskRewardedVideo(T& owner, int level, AdPlacement placement, const char* scene,
                      void (T::*answered)(bool granted)) {
    Ads* ads = Ads::Instance();
    if (ads == nullptr) {
        return false;
    }
    engine::Ref<T> self(&owner);
    ads->ShowRewardedVideo(
        [self, level, answered](bool isShowSucc, bool isRewarded, Advertiser /*ad*/) {
            const bool granted = isShowSucc && isRewarded;
            if (Ads* answering = Ads::Instance(); answering && granted) {
                answering->LastRewardVideoLevel = level;
            }
            if (self) {
                (self.get()->*answered)(granted);
            }
        },
        placement, scene, true);
    return true;
}

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->set_active(active);
    }
}
