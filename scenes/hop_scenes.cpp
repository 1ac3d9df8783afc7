#include "scenes/hop_scenes.hpp"

#include <functional>
#include <string>

#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/scene/game_play.hpp"
#include "scenes/gashapon_scene.hpp"
#include "scenes/skin_shop_scene.hpp"
#include "ui/ui_widgets.hpp"

namespace {

void BuildHopScene(const std::string& title, const std::string& button,
                   std::function<void()> back) {
    using engine::ui::Color;
    engine::GameObject& root = ui_widgets::CanvasRoot("Canvas", 10);
    engine::GameObject& background = ui_widgets::FullNode("Background", &root.transform());
    ui_widgets::AddImage(background, Color(0.16f, 0.2f, 0.32f, 1.0f), true);
    engine::GameObject& heading = ui_widgets::Node("Title", &root.transform(), {640.0f, 120.0f},
                                                   {0.5f, 0.5f}, {0.0f, 200.0f});
    ui_widgets::AddText(heading, title, 52);
    engine::GameObject& object =
        ui_widgets::Node("Back", &root.transform(), {300.0f, 110.0f}, {0.5f, 0.5f}, {0.0f, -60.0f});
    engine::ui::Button& back_button =
        ui_widgets::AddButton(object, Color(0.55f, 0.85f, 0.5f, 1.0f), button, 40);
    back_button.on_click.add_listener(back_button, std::move(back));
}

}  // namespace

void AddHopScenes(engine::SceneManager& scenes) {
    scenes.add_scene(kSkinShopScene, BuildSkinShopScene);
    scenes.add_scene(kGashaponScene, BuildGashaponScene);
    scenes.add_scene(kCoinRewardScene, [](engine::Scene&) {
        BuildHopScene("Coin reward", "Collect", [] {
            if (GamePlay* play = GamePlay::Instance()) {
                play->CloseCoinReward();
            }
        });
    });
    scenes.add_scene(kSkinRewardScene, [](engine::Scene&) {
        BuildHopScene("Skin reward", "Collect", [] {
            if (GamePlay* play = GamePlay::Instance()) {
                play->CloseSkinReward();
            }
        });
    });
}
