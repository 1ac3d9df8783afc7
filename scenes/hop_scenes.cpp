/*
 * Registers the four scenes under their shared name constants. The reward builders take no scene,
 * so small lambdas drop the argument to fit the signature add_scene is given.
 */
#include "scenes/hop_scenes.hpp"

#include "engine/scene/scene_manager.hpp"
#include "puzzle/scene/game_play.hpp"
#include "scenes/gashapon_scene.hpp"
#include "scenes/skin_shop_scene.hpp"
#include "ui/coin_reward.hpp"
#include "ui/skin_reward.hpp"

void AddHopScenes(engine::SceneManager& scenes) {
    scenes.add_scene(kSkinShopScene, BuildSkinShopScene);
    scenes.add_scene(kGashaponScene, BuildGashaponScene);
    scenes.add_scene(kCoinRewardScene, [](engine::Scene&) { CoinReward::BuildScene(); });
    scenes.add_scene(kSkinRewardScene, [](engine::Scene&) { SkinReward::BuildScene(); });
}
