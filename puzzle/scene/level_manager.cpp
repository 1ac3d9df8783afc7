/*
 * Builds a level's scene from its data and keeps count of the items while it is played. LoadLevel
 * clears the last build, finds the level, then makes lights, fridge, drawers, door and baskets in
 * that order. Item kinds are built once as templates and found again through two caches. During
 * play, placing and erasing both run through Count, which updates the HUD and ends the game at the
 * full total. Drawer queries go through baseboxGrids, basket ids through the order of
 * BasketControllers.
 */
#include "puzzle/scene/level_manager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "app/root/kelvadon.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "meta/grocery/grocery_shop_asset.hpp"
#include "puzzle/looks/basket_count_badge.hpp"
#include "puzzle/looks/fridge_looks.hpp"
#include "puzzle/looks/skin_slots.hpp"
#include "puzzle/scene/basket.hpp"
#include "puzzle/scene/box_grid.hpp"
#include "puzzle/scene/dirty_box_builder.hpp"
#include "puzzle/scene/fridge_door.hpp"
#include "puzzle/scene/game_play.hpp"
#include "puzzle/scene/ice_box.hpp"
#include "puzzle/scene/item_controller.hpp"
#include "puzzle/scene/rewarded_box_render_controller.hpp"
#include "ui/game_screen.hpp"
#include "ui/guide_screen.hpp"

namespace {

// Level data may hold a quaternion that is not of unit length; it is scaled to length 1 here. One
// of all zeros has no direction to keep and becomes no turn, which also avoids a division by zero.
engine::Quat RotationOf(const TransformData& data) {
    const glm::quat q = data.rotation;
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return length > 0.0f ? q / length : engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// A box of `size` standing on its object's origin, in one colour.
engine::GameObject& AddModel(engine::World& world, engine::Transform& parent,
                             const engine::Vec3& size, const engine::Vec4& color,
                             bool is_template) {
    engine::GameObject& model = is_template ? world.create_template("Model", &parent)
                                            : world.create_object("Model", &parent);
    engine::GameObject& mesh = is_template ? world.create_template("Mesh", &model.transform())
                                           : world.create_object("Mesh", &model.transform());
    // The scale is on the mesh child alone, so whatever hangs on the model is not stretched. For a
    // height of 4.4 the mesh centre goes to 2.2, which sets the bottom at 0.
    mesh.transform().set_local_position({0.0f, size.y / 2.0f, 0.0f});
    mesh.transform().set_local_scale(size);
    mesh.add_component<engine::MeshRenderer>(color);
    return model;
}

}  // namespace

// --- LevelTheme's look of the scene -------------------------------------------------------------

void LevelTheme::ApplyEnv(engine::Camera& camera, SceneLight& mainLight,
                          SceneLight& itemLight) const {
    mainLight.Color = LightColor;
    itemLight.Color = BoxItemLightColor;
    mainLight.transform().set_local_rotation(LightRotation);
    itemLight.transform().set_local_rotation(BoxItemLightRotation);
    camera.transform().set_local_position(CameraPosition);
    camera.transform().set_local_euler_angles(CameraEuler);
}

// --- LevelManager -------------------------------------------------------------------------------

engine::Camera* LevelManager::SceneCamera() {
    if (const LevelManager* levels = Instance(); levels && levels->MainCamera) {
        return levels->MainCamera.get();
    }
    return engine::Camera::main();
}

void LevelManager::awake() {
    s_instance = engine::Ref<LevelManager>(this);
}

void LevelManager::on_destroy() {
    // If another manager has awoken since, the static already points to it and must not be
    // cleared.
    if (s_instance.get().get() == this) {
        s_instance = engine::Ref<LevelManager>();
    }
}

void LevelManager::start() {
    RecordCamera();
    StopWinFx();
    if (AutoStart) {
        if (GamePlay* play = GamePlay::Instance()) {
            play->Restart();
        }
    }
}

const GameConfig& LevelManager::Config() const {
    static const GameConfig kDefaults;
    return m_config ? *m_config : kDefaults;
}

void LevelManager::RecordCamera() {
    // Records once. ApplyEnv later moves the camera, so a second recording would keep a theme's
    // pose instead of the scene's own.
    if (m_camRecorded || !MainCamera) {
        return;
    }
    m_mainCamPos = MainCamera->transform().position();
    m_mainCamRot = MainCamera->transform().rotation();
    m_camRecorded = true;
}

::LevelData* LevelManager::GetLevelData(int levelNum, bool isBonusLevel) const {
    return rewardedAllLeves
               ? rewardedAllLeves->GetLevelData(levelNum, isBonusLevel, BonusLevels.get())
               : nullptr;
}

void LevelManager::LoadLevel(int levelNum, bool isBonusLevel) {
    engine::World& w = world();
    auto& tweens = w.system<engine::TweenSystem>();
    RecordCamera();

    StopWinFx();
    // 1-3: nothing of the previous build survives. What goes is switched off at once, so that rays
    // and searches in the rest of this frame no longer meet it.
    IsPlayingBoxAd = false;
    if (MainCamera) {
        // Tweens go first, or one still running would pull the camera off the pose restored below.
        tweens.kill_tweens_of(MainCamera->game_object());
        MainCamera->transform().set_position(m_mainCamPos);
        MainCamera->transform().set_rotation(m_mainCamRot);
    }
    const auto discard = [&w](engine::GameObject& object) {
        object.set_active(false);
        w.destroy(object);
    };
    for (engine::Transform* child : std::vector<engine::Transform*>(transform().children())) {
        discard(child->game_object());
    }
    if (BasketManager) {
        engine::Transform& row = BasketManager->transform();
        tweens.kill_tweens_of(BasketManager->game_object());
        for (engine::Transform* child : std::vector<engine::Transform*>(row.children())) {
            discard(child->game_object());
        }
    }
    BasketControllers.clear();
    baseboxGrids.clear();
    if (Level) {
        discard(Level->game_object());
        Level = nullptr;
    }

    // 4: the level and its baskets' kinds.
    LevelData = GetLevelData(levelNum, isBonusLevel);
    if (LevelData == nullptr || !LevelData->LevelTheme) {
        engine::log::error(fmt::format("LevelManager: no level {} to build", levelNum));
        // The old build is already gone at this point. With TotalCount at 0, GetProgress gives 0
        // and Count cannot report a success; m_buildCount stays as it was.
        TotalCount = 0;
        CompletedCount = 0;
        return;
    }
    // Kinds bought in the grocery shop for this level join its baskets.
    const std::vector<const BasketObjectData*> bought =
        Kelvadon::Instance() ? Kelvadon::GroceryShop().GetCanUseBasketObjectList(*LevelData)
                             : std::vector<const BasketObjectData*>{};
    // Has to come before the baskets are counted and laid out, as the bought kinds go into the
    // layout that both steps read.
    LevelData->InstallBasketObjectToBasketLayout(bought);
    const ::LevelTheme& theme = *LevelData->LevelTheme;
    const GameConfig& config = Config();

    // 5: lights and camera.
    if (MainCamera && Light && BoxItemLight) {
        theme.ApplyEnv(*MainCamera, *Light, *BoxItemLight);
    }

    // 6: the fridge model.
    engine::GameObject& model = w.create_object(
        LevelData->LevelTemplate.empty() ? std::string("fridge") : LevelData->LevelTemplate);
    Level = &model.add_component<::Level>();
    engine::GameObject& body =
        AddModel(w, model.transform(), {3.4f, 4.4f, 0.2f}, {0.85f, 0.88f, 0.9f, 1.0f}, false);
    body.transform().set_local_position({0.0f, -0.6f, 1.3f});
    DressFridgeBody(body);

    // 7: the drawers.
    const PlacementTuning tuning = PlacementTuning::Of(config);
    const float screen = std::hypot(static_cast<float>(engine::Screen::width()),
                                    static_cast<float>(engine::Screen::height()));
    for (const BoxData& box : LevelData->BoxDatas) {
        BuildDrawer(box, tuning, screen);
    }

    if (theme.HasDoor) {
        BuildDoor(model.transform());
    }
    AddFridgeSkinSlots(body,
                       Level->fridgeController ? &Level->fridgeController->game_object() : nullptr);

    // 8: the baskets, in reverse layout order, at their slots along the row's own axis (the axis
    // the row scrolls along and looks taps up by).
    const int n = LevelData->GetBasketCount(config.HideEmptyBasket);
    std::vector<engine::Ref<BasketController>> built;
    if (BasketManager) {
        engine::Transform& row = BasketManager->transform();
        // With n = 3, i = 0 takes layout 2 at z = 0 and i = 2 takes layout 0 at z = 2 *
        // BasketMargin. The slot follows i, so a missing layout leaves its slot empty instead of
        // moving the later baskets up.
        for (int i = 0; i < n; ++i) {
            ::BasketLayout* layout = LevelData->GetBasketLayout(n - 1 - i, config.HideEmptyBasket);
            if (layout == nullptr) {
                continue;
            }
            BasketController& basket =
                BuildBasket(LevelData->BasketTemplate.empty() ? std::string("basket")
                                                              : LevelData->BasketTemplate,
                            row);
            basket.BasketLayout = layout;
            BasketControllers.emplace_back(&basket);
            basket.transform().set_local_euler_angles(engine::Vec3(0.0f));
            basket.transform().set_local_position(
                {0.0f, config.BasketLocalDist, theme.BasketMargin * static_cast<float>(i)});
            // A layout with no kind still gets its basket, but without an item template and with a
            // count of 0. Kind and count are both set before SpawnOn is called.
            const BasketObjectData* kind = layout->BasketObject();
            engine::GameObject* kind_template = kind ? ItemKindTemplate(*kind, theme) : nullptr;
            basket.BasketObject =
                kind_template ? kind_template->get_component<BasketObject>() : nullptr;
            basket.InLevelCount = kind_template ? layout->ItemCount() : 0;
            basket.SpawnOn(*layout);
            built.emplace_back(&basket);
        }
        // 9, 10: the order of bought items, and the row centred on the theme's root pose.
        ResortBaskets(built);
        // The centring offset runs along the row's own z, so it is turned with the row before it
        // is added. With 4 baskets and a margin of 2 it is 2 * (1 - 4) / 2 = -3, and the slots 0
        // to 6 come to lie from -3 to 3.
        const engine::Quat turn = engine::quat_from_euler(theme.BasketRootEuler);
        row.set_local_rotation(turn);
        // The root's z is not used: along the row the centring offset alone places it.
        row.set_local_position(
            engine::Vec3(theme.BasketRootPosition.x, theme.BasketRootPosition.y, 0.0f) +
            turn * engine::Vec3(0.0f, 0.0f,
                                theme.BasketMargin * (1.0f - static_cast<float>(n)) / 2.0f));
        // 11
        BasketManager->Load(*LevelData, BasketControllers, theme.BasketMargin);
    }

    // 12: counters.
    IsEraseMode = false;
    CompletedCount = 0;
    TotalCount = LevelData->GetBasketObjectTotalCount(config.HideEmptyBasket);
    if (TotalCount <= 0) {
        engine::log::error(fmt::format("LevelManager: level {} has no items to place", levelNum));
    }

    // 13: decorations this level hides.
    for (LevelDecoration* decoration : w.find_objects_of_type<LevelDecoration>()) {
        const auto& tags = LevelData->HideItemTags;
        if (std::find(tags.begin(), tags.end(), decoration->ItemTag) != tags.end()) {
            decoration->game_object().set_active(false);
        }
    }
    ++m_buildCount;
}

// Splits the indices into new and other items, each group in its old order, and sets the new ones
// in the middle. With new items at 1 and 4 of five, rest is 0, 2, 3 and half is 1, so the order is
// 0, 1, 4, 2, 3.
std::vector<int> LevelManager::ResortOrder(const std::vector<bool>& isNewItem) {
    std::vector<int> taken;
    std::vector<int> rest;
    for (int i = 0; i < static_cast<int>(isNewItem.size()); ++i) {
        (isNewItem[static_cast<std::size_t>(i)] ? taken : rest).push_back(i);
    }
    const std::size_t half = rest.size() / 2;
    std::vector<int> order(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(half));
    order.insert(order.end(), taken.begin(), taken.end());
    order.insert(order.end(), rest.begin() + static_cast<std::ptrdiff_t>(half), rest.end());
    return order;
}

// Permutes the baskets over the slots they already hold: the k-th basket of the new order takes
// the k-th slot. The slots are all read before the first basket moves, since otherwise a later
// basket could take a position already overwritten. Afterwards BasketControllers and the caller's
// list have the same new order.
void LevelManager::ResortBaskets(std::vector<engine::Ref<BasketController>>& list) {
    std::vector<engine::Vec3> slots;
    std::vector<bool> is_new;
    for (const auto& basket : list) {
        slots.push_back(basket->transform().local_position());
        is_new.push_back(basket->IsNewItem);
    }
    const std::vector<int> order = ResortOrder(is_new);
    if (order.size() != list.size()) {
        throw std::logic_error("ResortBaskets");
    }
    std::vector<engine::Ref<BasketController>> sorted;
    for (std::size_t k = 0; k < order.size(); ++k) {
        BasketController& basket = *list[static_cast<std::size_t>(order[k])];
        // Moved to the end one after the other, the baskets finish with a sibling order equal to
        // the sorted one.
        basket.transform().set_as_last_sibling();
        basket.transform().set_local_position(slots[k]);
        basket.RecordPosition();
        sorted.emplace_back(&basket);
    }
    if (sorted.size() != BasketControllers.size()) {
        engine::log::error("Basket layout Error!");
    }
    // The copy comes first and the move second, as the move may leave sorted empty.
    BasketControllers = sorted;
    list = std::move(sorted);
}

// Builds the template a basket refers to for an item kind, once per kind, and returns the same one
// afterwards. The cache compares the address of the kind and the template keeps that address in
// Data, so the kind's data must outlive both.
engine::GameObject* LevelManager::ItemKindTemplate(const BasketObjectData& kind,
                                                   const ::LevelTheme& theme) {
    for (const KindTemplates& known : m_kindTemplates) {
        if (known.Kind == &kind && known.ItemKind) {
            return known.ItemKind.get();
        }
    }
    engine::World& w = world();
    engine::GameObject& placed = PlacedItemTemplate(kind, theme);
    engine::GameObject& root = w.create_template(kind.Name);
    BasketObject& item = root.add_component<BasketObject>();
    item.Data = &kind;
    item.ItemSize = kind.ItemSize;
    item.ItemController = &placed;
    root.add_component<engine::Rigidbody>().set_is_kinematic(true);
    // ItemSize counts Z upwards, the scene y: a kind with X 2, Y 1 and Z 3 becomes 2 cells wide, 3
    // high and 1 deep.
    const engine::Vec3 size(static_cast<float>(kind.ItemSize.XSize()) * theme.xGridSize,
                            static_cast<float>(kind.ItemSize.ZSize()) * theme.yGridSize,
                            static_cast<float>(kind.ItemSize.YSize()) * theme.zGridSize);
    // At 92 percent the model stays clear of its neighbours. A single cell of width 1 holds a
    // model 0.92 wide with 0.04 free on either side; as the model stands on its base, the spare
    // height is all at the top.
    engine::GameObject& model = AddModel(w, root.transform(), size * 0.92f, kind.Color, true);
    model.transform().child(0)->game_object().add_component<engine::BoxCollider>();
    DressItemModel(model, kind.Model, size * 0.92f, kind.Color);
    m_kindTemplates.push_back({&kind, engine::Ref<engine::GameObject>(&root)});
    return &root;
}

// Builds the template that items in a drawer are instances of. The cache goes by controller name
// and size, not by kind, so kinds that agree in both share one template; ItemController::Init
// later replaces its grey model with the kind's own.
engine::GameObject& LevelManager::PlacedItemTemplate(const BasketObjectData& kind,
                                                     const ::LevelTheme& theme) {
    for (const PlacedTemplate& known : m_placedTemplates) {
        if (known.Name == kind.ItemController && known.Size == kind.ItemSize && known.Object) {
            return *known.Object;
        }
    }
    engine::World& w = world();
    engine::GameObject& root = w.create_template(kind.ItemController.empty() ? "placed_" + kind.Name
                                                                             : kind.ItemController);
    ItemController& item = root.add_component<ItemController>();
    item.ItemSize = kind.ItemSize;
    engine::GameObject& mesh_parent = w.create_template("MeshParent", &root.transform());
    const engine::Vec3 size(static_cast<float>(kind.ItemSize.XSize()) * theme.xGridSize,
                            static_cast<float>(kind.ItemSize.ZSize()) * theme.yGridSize,
                            static_cast<float>(kind.ItemSize.YSize()) * theme.zGridSize);
    engine::GameObject& model =
        AddModel(w, mesh_parent.transform(), size * 0.92f, {0.7f, 0.7f, 0.7f, 1.0f}, true);
    DressItemModel(model, kind.Model, size * 0.92f, {0.7f, 0.7f, 0.7f, 1.0f});
    item.MeshParent = &mesh_parent.transform();
    item.ModelObject = &model;
    // The pick box spans the item's cells: x width, y height, z depth.
    engine::GameObject& pick = w.create_template("Collider", &root.transform());
    pick.transform().set_local_scale({static_cast<float>(kind.ItemSize.XSize()),
                                      static_cast<float>(kind.ItemSize.ZSize()),
                                      static_cast<float>(kind.ItemSize.YSize())});
    // One cell in size, raised by half a cell: the node's scale above stretches both, so the
    // bottom of the box stays at 0 whatever the height. ResetBoxCollider writes the same values
    // and has to change along with these.
    item.BoxCollider = &pick.add_component<engine::BoxCollider>(
        theme.GridSize(), engine::Vec3(0.0f, theme.yGridSize / 2.0f, 0.0f));
    m_placedTemplates.push_back(
        {kind.ItemController, kind.ItemSize, engine::Ref<engine::GameObject>(&root)});
    return root;
}

// Builds one drawer under the manager's transform, whose children LoadLevel discards, so the
// drawer needs no clean-up of its own. Data without a template gives no drawer and no entry in
// baseboxGrids.
void LevelManager::BuildDrawer(const BoxData& box, const PlacementTuning& tuning,
                               float screenSize) {
    if (!box.BoxTemplate) {
        return;
    }
    const BoxTemplateData& shape = *box.BoxTemplate;
    engine::World& w = world();
    engine::GameObject& root = w.create_object(shape.Name, &transform());
    BaseBoxGrid& grid = root.add_component<BaseBoxGrid>(shape, tuning, screenSize);
    // Position and rotation are set in world space, so the manager's own pose does not shift them;
    // the scale is local.
    root.transform().set_position(box.TransformData.position);
    root.transform().set_rotation(RotationOf(box.TransformData));
    root.transform().set_local_scale(box.TransformData.scale);

    const float w_cell = shape.gridSize;
    const engine::Vec3 floor(static_cast<float>(shape._sizeX) * w_cell, 0.04f,
                             static_cast<float>(shape._sizeY) * w_cell);
    // The slab is 0.04 thick and lowered by 0.04, which puts its upper face at y = 0, the drawer's
    // origin.
    AddModel(w, root.transform(), floor, {0.75f, 0.85f, 0.95f, 1.0f}, false)
        .transform()
        .set_local_position({shape.sideOffset, -0.04f, 0.0f});

    if (shape.IsDirty) {
        BuildDirtyBox(root, shape);
    }

    // The lock pieces over the drawer's front: chains on every drawer (shown only on one behind
    // a video), ice on an iced one, which then drops the chains.
    const float height = static_cast<float>(shape._sizeZ) * shape.gridCellHeight;
    // The front is on the -z side. With 3 layers of 0.5 the height is 1.5 and the front's centre
    // is at y = 0.75.
    const engine::Vec3 front(shape.sideOffset, height / 2.0f, -floor.z / 2.0f);
    RewardedBoxRenderController::Build(root.transform(), front, {floor.x, height})
        .game_object()
        .set_active(false);
    if (shape.HasIceBox) {
        IceBox::Build(root.transform(), front, {floor.x, height});
    }

    engine::GameObject& drawer = w.create_object("BoxController", &root.transform());
    drawer.add_component<engine::BoxCollider>(engine::Vec3(floor.x, height, floor.z),
                                              engine::Vec3(shape.sideOffset, height / 2.0f, 0.0f));
    BoxController& controller = drawer.add_component<BoxController>();
    controller.BoxGrid = &grid;
    controller.parentTransform = &root.transform();
    // The open pose is the template's, in world space: every drawer of a template comes to rest
    // at the same place in front of the camera, wherever the level stacks it.
    controller.position = shape.position;
    controller.angle = shape.angle;
    controller.MoveOutDistance = shape.MoveOutDistance;
    controller.MoveOutDura = shape.MoveOutDura;
    controller.travelDuration = shape.travelDuration;
    controller.isRewardedVideoBox = box.IsRV;
    // The other half of the link set above: grid and controller each refer to the other, and
    // ActiveBox and Shake between them use both directions.
    grid.BoxController = &controller;
    DressDrawer(root, shape, controller);
    AddDrawerSkinSlots(root);
    baseboxGrids.emplace_back(&grid);
}

void LevelManager::BuildDoor(engine::Transform& model) {
    // The door covers the drawers' fronts, whatever their stack.
    float bottom = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::lowest();
    float front = 0.0f;
    float half_width = 1.6f;
    for (const BoxData& box : LevelData->BoxDatas) {
        if (!box.BoxTemplate) {
            continue;
        }
        const BoxTemplateData& shape = *box.BoxTemplate;
        const float y = box.TransformData.position.y;
        bottom = std::min(bottom, y);
        top = std::max(top, y + static_cast<float>(shape._sizeZ) * shape.gridCellHeight);
        const float depth = static_cast<float>(shape._sizeY) * shape.gridSize;
        front = std::min(front, box.TransformData.position.z - depth / 2.0f);
        // A drawer 8 cells of 0.5 wide has a half width of 2.0; with the 0.15 rim the door becomes
        // 4.3 wide. Narrow drawers leave the 1.6 set above, for a door of 3.2.
        half_width =
            std::max(half_width, static_cast<float>(shape._sizeX) * shape.gridSize / 2.0f + 0.15f);
    }
    // With no drawer measured, bottom is still the largest float and top the lowest, so no door is
    // built.
    if (bottom > top) {
        return;
    }
    constexpr float kMargin = 0.15f;
    // The margin is taken off the bottom once but added to the height twice, so it shows below and
    // above alike: for drawers from 0 to 3 the door starts at -0.15 and is 3.3 high.
    Level->fridgeController =
        &FridgeConroller::Build(model, {half_width, bottom - kMargin, front - kMargin},
                                {2.0f * half_width, top - bottom + 2.0f * kMargin});
}

BasketController& LevelManager::BuildBasket(const std::string& name, engine::Transform& row) {
    engine::World& w = world();
    engine::GameObject& object = w.create_object(name, &row);
    engine::GameObject& model =
        AddModel(w, object.transform(), {1.5f, 0.12f, 1.3f}, {0.72f, 0.55f, 0.35f, 1.0f}, false);
    DressBasket(model);
    AddBasketSkinSlots(model);
    engine::GameObject& tip = w.create_object("NewItemTip", &object.transform());
    tip.transform().set_local_position({0.0f, 1.0f, 0.0f});
    BasketController& basket = object.add_component<BasketController>();
    AddBasketCountBadge(basket);
    basket.NewItemTip = &tip;
    basket.HideNewItemTip();
    return basket;
}

// Searches in build order and returns the first active drawer; null means that none is active.
BoxController* LevelManager::ActiveBox() const {
    for (const auto& grid : baseboxGrids) {
        if (grid && grid->BoxController && grid->BoxController->IsBoxActive) {
            return grid->BoxController.get();
        }
    }
    return nullptr;
}

float LevelManager::GetProgress() const {
    // A level without items counts as no progress, which also avoids dividing by zero. The clamp
    // below holds the result in range should CompletedCount leave 0 to TotalCount.
    if (TotalCount <= 0) {
        return 0.0f;
    }
    return std::clamp(static_cast<float>(CompletedCount) / static_cast<float>(TotalCount), 0.0f,
                      1.0f);
}

// Only the first threshold in the list matters. With 0.5 there, 10 of 20 items are enough; with an
// empty list the answer is no.
bool LevelManager::CanNextLevel() const {
    const auto& stars = Config().StarsProgress;
    return !stars.empty() && GetProgress() >= stars.front();
}

// OnPlaceObject and OnEraseObject both come through here. The HUD is updated before GameSuccess is
// called, so it has the full progress by then.
void LevelManager::Count(int change) {
    CompletedCount += change;
    if (GameScreen* hud = GameScreen::Get()) {
        hud->SetProgresss(GetProgress(), true);
        hud->CanNextLevel(CanNextLevel());
    }
    if (TotalCount > 0 && CompletedCount >= TotalCount) {
        if (GamePlay* play = GamePlay::Instance()) {
            play->GameSuccess();
        }
    }
}

// The HUD and the guide hear of the item before Count, because the last item makes Count call
// GameSuccess.
void LevelManager::OnPlaceObject() {
    if (GameScreen* hud = GameScreen::Get()) {
        hud->OnPlaceObject();
    }
    if (GuideScreen* guide = GuideScreen::Instance()) {
        guide->OnPlaceObject();
    }
    Count(+1);
}

// Here Count goes first, so the HUD and the guide are told when the progress is already lowered.
void LevelManager::OnEraseObject() {
    Count(-1);
    if (GameScreen* hud = GameScreen::Get()) {
        hud->OnEraseObject();
    }
    if (GuideScreen* guide = GuideScreen::Instance()) {
        guide->OnErase();
    }
}

void LevelManager::PlayWinFx() {
    if (!WinFx) {
        return;
    }
    WinFx->set_active(true);
    for (engine::AudioSource* source :
         WinFx->get_components_in_children<engine::AudioSource>(true)) {
        source->set_enabled(true);
        source->play();
    }
}

void LevelManager::StopWinFx() {
    if (WinFx) {
        WinFx->set_active(false);
    }
}

void Level::CloseDoor(float delay) {
    if (fridgeController) {
        fridgeController->CloseDoor(delay);
    }
}

void LevelManager::InActiveBox() {
    // While a box video plays, the open drawer stays as it is.
    if (IsPlayingBoxAd) {
        return;
    }
    if (BoxController* open = ActiveBox()) {
        open->InActive();
        StopShake();
    }
}

void LevelManager::Shake() {
    BoxController* open = ActiveBox();
    if (open == nullptr || !open->BoxGrid) {
        return;
    }
    for (const auto& item : open->BoxGrid->PlacedBasketObjects) {
        if (item) {
            item->Shake();
        }
    }
}

// Goes through all grids found and not just the open drawer's: InActiveBox calls it after
// InActive, when ActiveBox may no longer find that drawer.
void LevelManager::StopShake() {
    for (BaseBoxGrid* grid : world().find_objects_of_type<BaseBoxGrid>(true)) {
        for (const auto& item : grid->PlacedBasketObjects) {
            if (item) {
                item->StopShake();
            }
        }
    }
}

void LevelManager::CancelEraseMode() {
    if (IsEraseMode) {
        IsEraseMode = false;
        StopShake();
    }
}

// A basket's id is its place in BasketControllers, so ids hold only until ResortBaskets or the
// next load changes that list. Baskets are compared by address; one not in the list gets
// kNoBasket.
BasketId LevelManager::BasketIdOf(const BasketController& basket) const {
    for (std::size_t i = 0; i < BasketControllers.size(); ++i) {
        if (BasketControllers[i].get() == &basket) {
            return static_cast<BasketId>(i);
        }
    }
    return kNoBasket;
}

void LevelManager::visit_refs(engine::RefVisitor& v) {
    v(Level);
    v.each(baseboxGrids);
    v.each(BasketControllers);
    v(MainCamera);
    v(Light);
    v(BoxItemLight);
    v(BasketManager);
    v(WinFx);
}
