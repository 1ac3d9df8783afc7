#include "puzzle/content/scene_autoplay.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/asset_error.hpp"
#include "engine/assets/resources.hpp"
#include "engine/host/test_host.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/content/fridge_content_check.hpp"
#include "puzzle/scene/basket.hpp"
#include "puzzle/scene/box_grid.hpp"
#include "puzzle/scene/game_play.hpp"
#include "puzzle/scene/level_manager.hpp"

namespace {

// Frames allowed for one wait (a drawer opening, the stage getting ready).
constexpr int kWaitFrames = 600;

class Player {
  public:
    Player(engine::TestHost& host, const FridgeScene& scene)
        : host_(host), scene_(scene), levels_(*scene.Levels), play_(*scene.Play) {}

    SceneAutoplayReport Run();

  private:
    engine::Camera& Camera() const { return *levels_.MainCamera; }
    glm::vec2 ScreenOf(const engine::Vec3& world) const {
        return glm::vec2(Camera().world_to_screen_point(world));
    }
    bool Playing() const { return play_.State == GameState::Gaming; }

    void Tap(glm::vec2 point) {
        host_.press(point);
        host_.release(point);
        host_.step();
    }
    // A press where the ray meets nothing: it closes the open drawer. A press where the ray meets
    // nothing: it closes the open drawer.
    bool TapNothing();

    bool CloseDrawers();
    bool OpenDrawer(BaseBoxGrid& grid);
    bool Select(BasketController& basket);
    void ScrollTowards(BasketController& basket);
    void Stroke(BaseBoxGrid& grid, int row);
    bool Fail(std::string why) {
        report_.Failure = std::move(why);
        return false;
    }

    engine::TestHost& host_;
    const FridgeScene& scene_;
    LevelManager& levels_;
    GamePlay& play_;
    SceneAutoplayReport report_;
};

bool Player::TapNothing() {
    // The screen's corners and edges, then a coarse raster, until a ray meets no collider.
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    std::vector<glm::vec2> candidates = {
        {4.0f, h - 4.0f}, {w - 4.0f, h - 4.0f}, {w / 2.0f, h - 4.0f}, {4.0f, 4.0f},
        {w - 4.0f, 4.0f}, {4.0f, h / 2.0f},     {w - 4.0f, h / 2.0f}};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 9; ++x) {
            candidates.emplace_back((static_cast<float>(x) + 0.5f) * w / 9.0f,
                                    (static_cast<float>(y) + 0.5f) * h / 16.0f);
        }
    }
    for (const glm::vec2 point : candidates) {
        if (!engine::physics::raycast(Camera().screen_point_to_ray(point))) {
            Tap(point);
            return true;
        }
    }
    return false;
}

bool Player::CloseDrawers() {
    if (levels_.ActiveBox() == nullptr) {
        return true;
    }
    if (!TapNothing()) {
        return Fail("no point of the screen is free of colliders to close the drawer");
    }
    if (levels_.ActiveBox() != nullptr) {
        return Fail("a press on empty space left the open drawer open");
    }
    // The drawer slides back in before the next one is tapped.
    const auto still = [this] {
        return std::none_of(
            levels_.baseboxGrids.begin(), levels_.baseboxGrids.end(), [](const auto& grid) {
                return grid && grid->BoxController && grid->BoxController->IsMoving();
            });
    };
    return host_.step_until(still, kWaitFrames) || Fail("a drawer never slid back in");
}

bool Player::OpenDrawer(BaseBoxGrid& grid) {
    BoxController* drawer = grid.BoxController.get();
    if (drawer == nullptr) {
        return Fail("a drawer has no drawer controller");
    }
    if (levels_.ActiveBox() == drawer && drawer->IsReady) {
        return true;
    }
    if (!CloseDrawers()) {
        return false;
    }
    // The middle of the drawer's front, the face towards the camera.
    const auto* collider = drawer->get_component<engine::BoxCollider>();
    const engine::Vec3 centre = collider ? collider->center() : engine::Vec3(0.0f);
    const engine::Vec3 half = collider ? collider->size() / 2.0f : engine::Vec3(0.0f);
    const engine::Transform& t = drawer->transform();
    const engine::Vec3 front = t.transform_point(centre - engine::Vec3(0.0f, 0.0f, half.z * 0.98f));
    const engine::Vec3 back = t.transform_point(centre + engine::Vec3(0.0f, 0.0f, half.z * 0.98f));
    const engine::Vec3 eye = Camera().transform().position();
    Tap(ScreenOf(glm::length(front - eye) < glm::length(back - eye) ? front : back));
    if (levels_.ActiveBox() != drawer) {
        return Fail(fmt::format("a tap on drawer {} did not open it", grid.game_object().name()));
    }
    const bool ready = host_.step_until([drawer] { return drawer->IsReady; }, kWaitFrames);
    return ready || Fail("a drawer never finished opening");
}

void Player::ScrollTowards(BasketController& basket) {
    BasketManager& row = *scene_.Row;
    const auto* collider = row.get_component<engine::BoxCollider>();
    const float width = static_cast<float>(engine::Screen::width());
    for (int attempt = 0; attempt < 12; ++attempt) {
        const glm::vec2 at = ScreenOf(basket.transform().position());
        if (at.x > 0.2f * width && at.x < 0.8f * width) {
            return;
        }
        // Grab the row in the middle of the screen and pull the basket towards it.
        const glm::vec2 grab(width / 2.0f, ScreenOf(row.basePosition).y);
        engine::RaycastHit hit;
        if (collider == nullptr || !const_cast<engine::BoxCollider*>(collider)->raycast(
                                       Camera().screen_point_to_ray(grab), 1e6f, hit)) {
            return;
        }
        const engine::Vec3 axis =
            glm::normalize(row.transform().rotation() * engine::Vec3(0.0f, 0.0f, 1.0f));
        const float shift = std::clamp(
            glm::dot(row.basePosition - basket.transform().position(), axis), -1.5f, 1.5f);
        const glm::vec2 to = ScreenOf(hit.point + axis * shift);
        host_.press(grab);
        for (int i = 1; i <= 4; ++i) {
            host_.drag(grab + (to - grab) * (static_cast<float>(i) / 4.0f));
        }
        host_.release(to);
        host_.step();
    }
}

bool Player::Select(BasketController& basket) {
    BasketManager& row = *scene_.Row;
    if (row.selectedBasket.get() == &basket) {
        return true;
    }
    if (!CloseDrawers()) {
        return false;
    }
    ScrollTowards(basket);
    Tap(BasketTapPoint(row, basket, Camera()));
    if (row.selectedBasket.get() != &basket) {
        return Fail(fmt::format("a tap on basket {} of the row did not select it",
                                levels_.BasketIdOf(basket)));
    }
    return true;
}

void Player::Stroke(BaseBoxGrid& grid, int row) {
    const int columns = grid.Model().SizeX();
    host_.press(grid.ColumnScreenPoint({0, row}));
    for (int x = 1; x < columns; ++x) {
        host_.drag(grid.ColumnScreenPoint({x, row}));
    }
    host_.release(grid.ColumnScreenPoint({columns - 1, row}));
    host_.step();
}

SceneAutoplayReport Player::Run() {
    if (!host_.step_until([this] { return play_.IsStageReady && Playing(); }, kWaitFrames)) {
        report_.Failure = "the level never became ready for input";
        return report_;
    }
    report_.Total = levels_.TotalCount;
    const BasketLayoutAsset* layout =
        levels_.LevelData ? levels_.LevelData->CurrentBasketLayout : nullptr;
    const auto layout_index = [layout](const BasketController& basket) {
        if (layout == nullptr) {
            return 0;
        }
        for (std::size_t i = 0; i < layout->BasketLayoutList.size(); ++i) {
            if (&layout->BasketLayoutList[i] == basket.BasketLayout) {
                return static_cast<int>(i);
            }
        }
        return static_cast<int>(layout->BasketLayoutList.size());
    };
    std::vector<BasketController*> order;
    for (const auto& basket : levels_.BasketControllers) {
        if (basket) {
            order.push_back(basket.get());
        }
    }
    std::stable_sort(order.begin(), order.end(), [&](BasketController* a, BasketController* b) {
        const int va = a->BasketLayout ? a->BasketLayout->ItemSize.Volume() : 0;
        const int vb = b->BasketLayout ? b->BasketLayout->ItemSize.Volume() : 0;
        if (va != vb) {
            return va > vb;
        }
        return layout_index(*a) < layout_index(*b);
    });

    const auto finish = [this] {
        report_.Placed = levels_.CompletedCount;
        report_.Completed = play_.State == GameState::Result && play_.LastResultWon() &&
                            levels_.CompletedCount >= levels_.TotalCount;
        if (!report_.Completed && report_.Failure.empty()) {
            report_.Failure = "the level did not end as won";
        }
        return report_;
    };

    for (BasketController* basket : order) {
        if (!Playing()) {
            break;
        }
        if (basket->GetActiveObjectCount() == 0) {
            continue;
        }
        if (!Select(*basket)) {
            return finish();
        }
        while (Playing() && basket->GetActiveObjectCount() > 0) {
            const int before = basket->GetActiveObjectCount();
            for (const auto& grid : levels_.baseboxGrids) {
                if (!Playing() || basket->GetActiveObjectCount() == 0) {
                    break;
                }
                if (!OpenDrawer(*grid)) {
                    return finish();
                }
                for (int row = 0; row < grid->Model().SizeY(); ++row) {
                    if (!Playing() || basket->GetActiveObjectCount() == 0) {
                        break;
                    }
                    Stroke(*grid, row);
                }
            }
            if (Playing() && basket->GetActiveObjectCount() == before) {
                report_.Failure = fmt::format(
                    "strokes placed {} of {} items; basket {} ({}) is stuck",
                    levels_.CompletedCount, levels_.TotalCount, levels_.BasketIdOf(*basket),
                    basket->BasketLayout ? basket->BasketLayout->ItemSize.GetSizeString() : "?");
                return finish();
            }
        }
    }
    return finish();
}

}  // namespace

glm::vec2 BasketTapPoint(const BasketManager& row, const BasketController& basket,
                         const engine::Camera& camera) {
    // On the face of the row's collider towards the camera, over the basket's slot, so that
    // the ray meets the row exactly there.
    const engine::Transform& rt = row.transform();
    const auto* collider = row.get_component<engine::BoxCollider>();
    const engine::Vec3 local = rt.inverse_transform_point(basket.transform().position());
    const float half_x = collider ? collider->size().x / 2.0f * 0.98f : 0.0f;
    const float y = collider ? collider->center().y : local.y;
    const engine::Vec3 a = rt.transform_point({half_x, y, local.z});
    const engine::Vec3 b = rt.transform_point({-half_x, y, local.z});
    const engine::Vec3 eye = camera.transform().position();
    return glm::vec2(
        camera.world_to_screen_point(glm::length(a - eye) < glm::length(b - eye) ? a : b));
}

SceneAutoplayReport AutoplayBuiltLevel(engine::TestHost& host, const FridgeScene& scene) {
    Player player(host, scene);
    return player.Run();
}

bool CheckFridgeContentInScene(const std::filesystem::path& content_dir, std::ostream& out) {
    engine::TestHost host;
    engine::Resources resources(content_dir);
    engine::Resources* previous = engine::Resources::current();
    engine::Resources::set_current(&resources);
    struct Restore {
        engine::Resources* previous;
        ~Restore() { engine::Resources::set_current(previous); }
    } restore{previous};

    FridgeSceneAssets assets;
    try {
        assets = LoadFridgeSceneAssets(resources);
    } catch (const engine::AssetError& error) {
        out << "fridge content cannot be loaded: " << error.what() << "\n";
        return false;
    }
    assets.AutoStart = false;
    const std::shared_ptr<AllLevels> catalogue = assets.Levels;
    const std::shared_ptr<BonusLevelAsset> bonus = assets.BonusLevels;
    const FridgeScene scene = CreateFridgeScene(host.world(), std::move(assets));
    // The waits of a level (the stage, the drawers' travel) pass ten times as fast; the frames and
    // the input are those of play.
    host.world().set_time_scale(10.0);
    host.step();

    const auto level_name = [](const LevelData* level) {
        return level == nullptr || level->id.empty() ? std::string("(no id)") : level->id;
    };

    int number = 0;
    for (std::size_t g = 0; g < catalogue->LevelGroups.size(); ++g) {
        const LevelGroup& group = catalogue->LevelGroups[g];
        const int first = number + 1;
        for (std::size_t i = 0; i < group.Levels.size(); ++i) {
            ++number;
            scene.Play->Play(number);
            const SceneAutoplayReport report = AutoplayBuiltLevel(host, scene);
            if (!report.Completed) {
                out << fmt::format("group {}: level {} ({}) fails in the scene: {}\n", g + 1,
                                   number, level_name(scene.Levels->LevelData), report.Failure);
                return false;
            }
        }
        out << fmt::format("group {}: levels {}-{} ({} levels{}), all complete in the scene\n",
                           g + 1, first, number, group.Levels.size(),
                           group.CanLoop ? ", looping" : "");
    }

    for (std::size_t i = 0; i < catalogue->BonusLevels.size(); ++i) {
        if (i >= bonus->BonusLevelNums.size()) {
            out << fmt::format("bonus levels: bonus level {} ({}) has no level number\n", i + 1,
                               level_name(catalogue->BonusLevels[i].get()));
            return false;
        }
        scene.Play->PlayBonus(bonus->BonusLevelNums[i]);
        const SceneAutoplayReport report = AutoplayBuiltLevel(host, scene);
        if (!report.Completed) {
            out << fmt::format("bonus levels: bonus level {} ({}) fails in the scene: {}\n", i + 1,
                               level_name(scene.Levels->LevelData), report.Failure);
            return false;
        }
    }
    out << fmt::format("bonus levels: {} levels, all complete in the scene\n",
                       catalogue->BonusLevels.size());
    return true;
}
