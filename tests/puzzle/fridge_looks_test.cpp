#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/app_host.hpp"
#include "engine/assets/resources.hpp"
#include "engine/host/test_host.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/graphic.hpp"
#include "puzzle/looks/model_parts.hpp"
#include "puzzle/scene/basket.hpp"
#include "puzzle/scene/box_grid.hpp"
#include "puzzle/scene/fridge_scene.hpp"
#include "puzzle/scene/game_play.hpp"
#include "puzzle/scene/level_manager.hpp"

namespace {

// Every grocery the game ships has a model of its own, made of parts of known shapes, and so
// have the fridge, its drawers and the baskets.
TEST(FridgeLooks, EveryShippedItemHasAModel) {
    engine::Resources resources(KELVADON_CONTENT_DIR);
    const nlohmann::json looks = resources.read_json("fridge/looks.json");
    std::set<std::string> models;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(KELVADON_CONTENT_DIR) + "/fridge/items")) {
        const nlohmann::json item =
            resources.read_json("fridge/items/" + entry.path().filename().string());
        const std::string model = item.at("Model").get<std::string>();
        ASSERT_TRUE(looks.at("items").contains(model)) << entry.path() << ": " << model;
        EXPECT_FALSE(ReadModelParts(looks["items"][model], model).empty()) << model;
        models.insert(model);
    }
    EXPECT_EQ(models.size(), looks.at("items").size()) << "a model that no item uses";
    for (const auto* parts : {&looks.at("fridge_body").at("parts"), &looks.at("drawer"),
                              &looks.at("basket").at("parts")}) {
        EXPECT_FALSE(ReadModelParts(*parts, "looks").empty());
    }
}

TEST(FridgeLooks, APartWithAWrongFieldIsAnErrorThatNamesIt) {
    const struct {
        const char* json;
        const char* names;
    } cases[] = {
        {R"([{"shape": "pyramid"}])", "m[0].shape"},
        {R"([{"size": [1, 2]}])", "m[0].size"},
        {R"([{}, {"colour": [1, 1, 1, 1]}])", "m[1].colour"},
        {R"({"shape": "box"})", "m: must be a list"},
    };
    for (const auto& c : cases) {
        try {
            ReadModelParts(nlohmann::json::parse(c.json), "m");
            ADD_FAILURE() << c.json << " was read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
    }
}

// In the game as it opens: items are drawn as their parts (the plain box hidden, its collider
// kept), and a drawer shows the lines between its cells only while it is open, and a basket's badge
// counts the items it still holds.
TEST(FridgeLooks, ItemsDrawerCellsAndBasketCounts) {
    AppHost app;
    ASSERT_TRUE(app.Open());
    engine::TestHost& host = *app.host;
    ASSERT_TRUE(host.step_until(
        [] { return GamePlay::Instance() && GamePlay::Instance()->IsStageReady; }, 200));
    const FridgeScene scene{GamePlay::Instance(), LevelManager::Instance(),
                            BasketManager::Instance(), LevelManager::Instance()->MainCamera.get()};

    BasketController& basket = *scene.Levels->BasketControllers.front();
    const engine::GameObject* model = basket.BasketObject->GetModelObject();
    ASSERT_NE(model, nullptr);
    int parts = 0;
    for (const engine::Transform* child : model->transform().children()) {
        const auto* renderer = child->game_object().get_component<engine::MeshRenderer>();
        parts += renderer != nullptr && renderer->enabled() ? 1 : 0;
    }
    EXPECT_GE(parts, 2);

    BaseBoxGrid& grid = *scene.Levels->baseboxGrids.front();
    const engine::Transform* lines = grid.transform().find("CellGrid");
    ASSERT_NE(lines, nullptr);
    EXPECT_FALSE(lines->game_object().active_self());
    scene.Row->BasketScaleUp(basket);
    // The middle of the drawer's face towards the camera.
    const auto& box = *grid.BoxController->get_component<engine::BoxCollider>();
    const engine::Vec3 front =
        box.transform().transform_point(box.center() - engine::Vec3(0.0f, 0.0f, box.size().z / 2));
    const glm::vec2 at(scene.Camera->world_to_screen_point(front));
    // A player taps the drawer, again if a closed fridge door took the first tap.
    for (int tap = 0; tap < 3 && !grid.BoxController->IsBoxActive; ++tap) {
        host.press(at);
        host.step();
        host.release(at);
        host.step(60);
    }
    ASSERT_TRUE(host.step_until([&] { return grid.BoxController->IsReady; }, 200));
    EXPECT_TRUE(lines->game_object().active_self());
    EXPECT_EQ(lines->children().size(),
              static_cast<std::size_t>(grid.Model().SizeX() + 1 + grid.Model().SizeY() + 1));

    // The selected basket's badge counts what it still holds, less what a stroke placed.
    const engine::Transform* badge = basket.transform().find("CountBadge/Plate/Count");
    ASSERT_NE(badge, nullptr);
    const auto& count = *badge->game_object().get_component<engine::ui::Text>();
    const int before = basket.GetActiveObjectCount();
    EXPECT_EQ(count.text(), std::to_string(before));
    // The selected basket's badge is lit; the others' are not.
    auto plate_of = [](const BasketController& b) {
        return b.transform()
            .find("CountBadge/Plate")
            ->game_object()
            .get_component<engine::ui::Image>()
            ->color();
    };
    const BasketController& other = *scene.Levels->BasketControllers.back();
    ASSERT_NE(&other, &basket);
    EXPECT_NE(plate_of(basket), plate_of(other));
    const glm::vec2 last = grid.ColumnScreenPoint({grid.Model().SizeX() - 1, 0});
    host.press(grid.ColumnScreenPoint({0, 0}));
    host.step();
    host.drag(last);
    host.step();
    host.release(last);
    host.step(60);
    ASSERT_GT(scene.Levels->CompletedCount, 0);
    EXPECT_EQ(basket.GetActiveObjectCount(), before - scene.Levels->CompletedCount);
    EXPECT_EQ(count.text(), std::to_string(before - scene.Levels->CompletedCount));
}

}  // namespace
