/*
 * Builds the pieces that reward scenes share, leaving the scene's own builder to join them.
 * RewardSceneTemplate makes the canvas, and the other builders hang a video button, a purse and
 * flying coins on nodes the caller passes in. The purse must exist before the coin fly, which
 * keeps a reference to it. The remaining helpers load animations, give the level and play the
 * button sound.
 */
#include "ui/reward_scene_layout.hpp"

#include <iterator>

#include <nlohmann/json.hpp>

#include "app/audio/audio_manager.hpp"
#include "app/root/sgame.hpp"
#include "ui/coin_fly.hpp"
#include "ui/coin_widgets.hpp"
#include "ui/ui_widgets.hpp"

using engine::GameObject;
using engine::ui::Color;
using engine::ui::Vec2;

RewardSceneParts RewardSceneTemplate(const std::string& name, const std::string& title) {
    RewardSceneParts parts;
    GameObject& root = ui_widgets::CanvasRoot("Canvas", 10);
    // Switched off before any child is added, so nothing built below it wakes early.
    root.set_active(false);
    GameObject& backdrop = ui_widgets::FullNode("Background", &root.transform());
    ui_widgets::AddImage(backdrop, Color(0.0f, 0.0f, 0.0f, 0.6f), true);
    GameObject& screen = ui_widgets::FullNode(name, &root.transform());
    GameObject& panel = ui_widgets::Node("Panel", &screen.transform(), {600.0f, 760.0f});
    ui_widgets::AddImage(panel, Color(0.96f, 0.95f, 0.9f, 1.0f), true);
    GameObject& heading = ui_widgets::Node("Title", &panel.transform(), {540.0f, 90.0f},
                                           {0.5f, 1.0f}, {0.0f, -70.0f});
    ui_widgets::AddText(heading, title, 46, kRewardInk);
    GameObject& mask = ui_widgets::FullNode("TouchMask", &root.transform());
    // Zero alpha keeps the mask invisible even while it is active and taking touches.
    ui_widgets::AddImage(mask, Color(0.0f, 0.0f, 0.0f, 0.0f), true);
    mask.set_active(false);
    parts.Canvas = &root;
    parts.Root = &screen;
    parts.Panel = &panel;
    parts.TouchMask = &mask;
    return parts;
}

engine::ui::Button& RewardVideoButton(engine::Transform& panel, const std::string& name,
                                      const std::string& label, Vec2 position) {
    engine::ui::Button& button = ui_widgets::PanelButton(panel, name, label, position);
    GameObject& object = button.game_object();
    ui_widgets::RectOf(object).set_size_delta({360.0f, 100.0f});
    // Anchored at (1, 1), the tag sits on the button's top right corner.
    GameObject& tag = ui_widgets::Node("AdsTag", &object.transform(), {56.0f, 34.0f}, {1.0f, 1.0f});
    ui_widgets::AddImage(tag, Color(0.9f, 0.3f, 0.3f, 1.0f));
    ui_widgets::AddText(ui_widgets::FullNode("Label", &tag.transform()), "AD", 22);
    return button;
}

CoinUI& AddPurse(GameObject& root) {
    GameObject& node = ui_widgets::Node("CoinUI", &root.transform(), {240.0f, 64.0f}, {0.5f, 1.0f},
                                        {0.0f, -60.0f});
    CoinUI& purse = node.add_component<CoinUI>();
    LayOutCounter(purse, kRewardGold, "$");
    return purse;
}

CoinFly& AddCoinFly(engine::Transform& from, CoinUI& purse) {
    GameObject& flying = ui_widgets::Node("FlyCoins", &from, {10.0f, 10.0f});
    CoinFly& fly = flying.add_component<CoinFly>();
    GameObject& pictures = ui_widgets::Node("Coins", &flying.transform(), {10.0f, 10.0f});
    // Offsets from the centre of the node, one for each coin picture. The loop takes its count
    // from this array, so adding an entry adds a coin.
    constexpr Vec2 kScatter[] = {{0, 0},    {-50, 30}, {45, 40},  {-30, -45},
                                 {55, -25}, {10, 70},  {-70, -5}, {25, -65}};
    for (std::size_t i = 0; i < std::size(kScatter); ++i) {
        GameObject& picture = ui_widgets::Node("Coin" + std::to_string(i), &pictures.transform(),
                                               {48.0f, 48.0f}, {0.5f, 0.5f}, kScatter[i]);
        ui_widgets::AddImage(picture, kRewardGold);
    }
    // The fly is given the parent of all the pictures, not the single coins.
    fly.FlyCoinsAnim = &pictures;
    fly.CoinUi = &purse;
    return fly;
}

std::shared_ptr<const engine::AnimatorController> RewardAnimations(std::string_view json) {
    // Parses the text on every call, and malformed JSON throws, so callers should keep the result
    // instead of asking again.
    return std::make_shared<const engine::AnimatorController>(
        engine::AnimatorController::from_json(nlohmann::json::parse(json)));
}

int RewardLevel() {
    return SGame::CurrentLevelOrFirst();
}

void PlayRewardButtonSound() {
    // Without an audio manager the click is silent.
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayButtonSound();
    }
}
