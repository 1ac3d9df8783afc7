/*
 * Waits, frame by frame, until the cover is gone and the stage is ready, then opens the requested
 * scene.
 */
#include "programs/kelvadon/scene_opener.hpp"

#include "app/launch/launch.hpp"
#include "puzzle/scene/game_play.hpp"

namespace kelvadon {

void SceneOpener::before_frame() {
    GamePlay* play = GamePlay::Instance();
    if (scene_.empty() || Launch::Instance() != nullptr || play == nullptr || !play->IsStageReady) {
        return;
    }
    if (scene_ == kCoinRewardScene) {
        play->ShowCoinReward();
    } else if (scene_ == kSkinRewardScene) {
        play->ShowSkinReward();
    }
    // Clearing the name makes the early return above catch later frames, so the scene opens once.
    scene_.clear();
}

}  // namespace kelvadon
