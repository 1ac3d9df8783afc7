/*
 * Builds the skin shop as a small 3D preview with a canvas of tabs, item cells and buttons.
 * BuildPreview runs first and returns the ShopSceneController, which BuildScreen hands to the
 * ShopScreen. In the preview, the skin applicators receive either hidden boxes that mark where a
 * skin goes or the renderers of visible ones. On the canvas, the widgets are stored in the fields
 * and lists of the components that use them, so the order in which they are added sets their
 * index.
 */
#include "scenes/skin_shop_scene.hpp"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/world.hpp"
#include "meta/shop/skin_applicators.hpp"
#include "ui/shop_item_list.hpp"
#include "ui/shop_scene_controller.hpp"
#include "ui/shop_screen.hpp"
#include "ui/tab_group.hpp"
#include "ui/ui_widgets.hpp"

namespace {

using engine::ui::Color;
using engine::ui::Vec2;

// BuildCell lays these out four to a row, so twelve cells make three rows.
constexpr int kCellCount = 12;
// BuildScreen reads one name for each index below kShopItemTypeCount, so the array needs at least
// that many entries, in tab order.
constexpr const char* kTabNames[] = {"Fridge", "Stickers", "Drawer", "Basket"};

std::shared_ptr<const engine::AnimatorController> PreviewController() {
    // The JSON is parsed on the first call and kept, while each call makes a new controller from
    // it. Appear and Disappear have no transitions, so code has to play them by name; each reports
    // its end through an event at 1.0, which is 0.25 seconds in.
    static const nlohmann::json document = nlohmann::json::parse(R"({
      "name": "ShopPreview",
      "layers": [{"name": "Base", "default_state": "Idle", "states": [
        {"name": "Idle", "length": 1.0, "loop": true},
        {"name": "Appear", "length": 0.25,
         "events": [{"time": 1.0, "method": "OnAppearAnimationFinish"}]},
        {"name": "Disappear", "length": 0.25,
         "events": [{"time": 1.0, "method": "OnDisappearAnimationFinish"}]}]}]})");
    return std::make_shared<const engine::AnimatorController>(
        engine::AnimatorController::from_json(document));
}

std::shared_ptr<const engine::AnimatorController> FridgeController() {
    // ShowFridge chooses the resting view, and a change of it moves straight between Fridge and
    // Sticker. No transition leads into the two 0.3 second states, so code has to play them by
    // name. ShowFridge should match the view they end in: if FridgeToStick ends in Sticker while
    // it is still true, the next transition leads back to Fridge.
    static const nlohmann::json document = nlohmann::json::parse(R"({
      "name": "ShopFridge",
      "parameters": [{"name": "ShowFridge", "type": "bool", "default": true}],
      "layers": [{"name": "Base", "default_state": "Fridge", "states": [
        {"name": "Fridge", "length": 1.0, "loop": true},
        {"name": "Sticker", "length": 1.0, "loop": true},
        {"name": "StickerToFridge", "length": 0.3},
        {"name": "FridgeToStick", "length": 0.3}],
       "transitions": [
        {"from": "Fridge", "to": "Sticker",
         "conditions": [{"parameter": "ShowFridge", "equals": false}]},
        {"from": "Sticker", "to": "Fridge", "conditions": [{"parameter": "ShowFridge"}]},
        {"from": "StickerToFridge", "to": "Fridge", "exit_time": 1.0},
        {"from": "FridgeToStick", "to": "Sticker", "exit_time": 1.0}]}]})");
    return std::make_shared<const engine::AnimatorController>(
        engine::AnimatorController::from_json(document));
}

// A plain box of the preview, `size` at `at` under `parent`.
engine::GameObject& Box(const std::string& name, engine::Transform& parent, engine::Vec3 at,
                        engine::Vec3 size,
                        engine::Vec4 color = engine::Vec4(0.85f, 0.87f, 0.9f, 1.0f)) {
    engine::GameObject& object = engine::World::current().create_object(name, &parent);
    object.transform().set_local_position(at);
    object.transform().set_local_scale(size);
    object.add_component<engine::MeshRenderer>(color);
    return object;
}

// A box whose own look a skin's copy replaces.
engine::Transform& Slot(const std::string& name, engine::Transform& parent, engine::Vec3 at,
                        engine::Vec3 size) {
    engine::GameObject& object = Box(name, parent, at, size);
    // Just the renderer is switched off. The object stays active, so a copy parented to it still
    // shows, and takes on the slot's scale. Box has just added the renderer, so the lookup finds
    // one.
    object.get_component<engine::MeshRenderer>()->set_enabled(false);
    return object.transform();
}

// Expects an object that has a MeshRenderer, as those made by Box do.
engine::Ref<engine::MeshRenderer> RendererOf(engine::GameObject& object) {
    return engine::Ref<engine::MeshRenderer>(object.get_component<engine::MeshRenderer>());
}

// Creates the camera and the preview's three models, the fridge, the drawer and the basket, under
// one root. The fridge alone is left active.
ShopSceneController& BuildPreview(engine::World& world) {
    engine::GameObject& camera = world.create_object("MainCamera");
    auto& view = camera.add_component<engine::Camera>();
    view.set_main(true);
    view.set_clear_color({0.55f, 0.72f, 0.85f, 1.0f});
    camera.transform().set_local_position({0.0f, 2.2f, -10.0f});
    camera.transform().set_local_euler_angles({6.0f, 0.0f, 0.0f});

    engine::GameObject& root = world.create_object("ShopPreview");
    // The parts below are given in the root's space, which is raised by 4.4 and shrunk to 0.6: the
    // body's height of 3.0 comes out as 1.8 in the world.
    root.transform().set_local_position({0.0f, 4.4f, 0.0f});
    root.transform().set_local_scale(engine::Vec3(0.6f));
    ShopSceneController& controller = root.add_component<ShopSceneController>();
    controller.RootAnimator = &root.add_component<engine::Animator>(PreviewController());

    engine::GameObject& fridge = world.create_object("Fridge", &root.transform());
    controller.Fridge = &fridge;
    controller.FridgeAnimator = &fridge.add_component<engine::Animator>(FridgeController());
    engine::Transform& body =
        Slot("Body", fridge.transform(), {0.0f, 0.0f, 0.2f}, {2.2f, 3.0f, 1.2f});
    engine::Transform& door =
        Slot("Door", fridge.transform(), {0.0f, 0.0f, -0.45f}, {2.2f, 3.0f, 0.1f});
    engine::Transform& handle =
        Slot("Handle", fridge.transform(), {0.9f, 0.2f, -0.55f}, {0.08f, 0.9f, 0.08f});
    engine::GameObject& stickers = world.create_object("Stickers", &fridge.transform());
    // The door is 0.1 thick and centred at z = -0.45, so its front face is at -0.5. At -0.51 the
    // stickers lie just in front of it instead of sharing its plane.
    stickers.transform().set_local_position({0.0f, -0.2f, -0.51f});
    // The fridge is active from the start, so its skin and stickers are applied by direct calls
    // here. The parents are set before each call because they are where the skin goes.
    auto& skin = fridge.add_component<FridgeSkinApplicator>();
    skin.Part1Parent = &body;
    skin.Part2Parent = &door;
    skin.Part3Parent = &handle;
    skin.OnSkinChanged(ShopItemType::FridgeSkin);
    auto& sticker = fridge.add_component<FridgeStickerSkinApplicator>();
    sticker.Type = ShopItemType::FridgeSticker;
    sticker.Parent = &stickers.transform();
    sticker.OnSkinChanged(ShopItemType::FridgeSticker);

    // The drawer and the basket become active with their tabs, and take the selection then.
    engine::GameObject& drawer = world.create_object("FridgeBox", &root.transform());
    controller.FridgeBox = &drawer;
    auto& frame = drawer.add_component<FridgeBoxSkinApplicator>();
    frame.Type = ShopItemType::FridgeBox;
    frame.GlassInRenderer.push_back(
        RendererOf(Box("Floor", drawer.transform(), {0.0f, -0.5f, 0.0f}, {2.4f, 0.06f, 1.8f})));
    // These three sides go to the border list. The floor and the front are handled apart from the
    // loop because each belongs to a different list.
    for (const auto& [name, at, size] :
         {std::tuple{"Left", engine::Vec3(-1.2f, -0.2f, 0.0f), engine::Vec3(0.06f, 0.6f, 1.8f)},
          std::tuple{"Right", engine::Vec3(1.2f, -0.2f, 0.0f), engine::Vec3(0.06f, 0.6f, 1.8f)},
          std::tuple{"Back", engine::Vec3(0.0f, -0.2f, 0.9f), engine::Vec3(2.4f, 0.6f, 0.06f)}}) {
        frame.BorderRenderer.push_back(RendererOf(Box(name, drawer.transform(), at, size)));
    }
    // The front pane is the one see-through part of the drawer, with an alpha of 0.45, so the
    // camera can look inside.
    frame.GlassOutRenderer.push_back(
        RendererOf(Box("Front", drawer.transform(), {0.0f, -0.25f, -0.9f}, {2.4f, 0.5f, 0.06f},
                       {0.8f, 0.9f, 1.0f, 0.45f})));
    drawer.set_active(false);

    engine::GameObject& basket = world.create_object("Basket", &root.transform());
    controller.Basket = &basket;
    // The floor is a slot, so its own box is hidden and the applicator gets it as the parent. The
    // rims are ordinary boxes and keep their look.
    engine::Transform& floor =
        Slot("Floor", basket.transform(), {0.0f, -0.5f, 0.0f}, {2.2f, 0.15f, 1.8f});
    const engine::Vec4 rim(0.55f, 0.42f, 0.28f, 1.0f);
    Box("RimLeft", basket.transform(), {-1.1f, -0.3f, 0.0f}, {0.08f, 0.45f, 1.8f}, rim);
    Box("RimRight", basket.transform(), {1.1f, -0.3f, 0.0f}, {0.08f, 0.45f, 1.8f}, rim);
    Box("RimFront", basket.transform(), {0.0f, -0.3f, -0.9f}, {2.2f, 0.45f, 0.08f}, rim);
    auto& look = basket.add_component<TemplateSkinApplicator>();
    look.Type = ShopItemType::Basket;
    look.Parent = &floor;
    basket.set_active(false);
    return controller;
}

UIShopItem& BuildCell(int index, engine::Transform& parent, UIShopItemList& list) {
    // The cell is placed from the top centre of the list, with y running down. Item 5 is in column
    // 1 of row 1, so x = -255 + 170 = -85 and y = -65 - 140 = -205.
    const float x = -255.0f + 170.0f * static_cast<float>(index % 4);
    const float y = -65.0f - 140.0f * static_cast<float>(index / 4);
    engine::GameObject& object = ui_widgets::Node("Item" + std::to_string(index), &parent,
                                                  {130.0f, 130.0f}, {0.5f, 1.0f}, {x, y});
    UIShopItem& cell = object.add_component<UIShopItem>();
    // AddButton comes first because the next line fetches the Image from the same object.
    cell.Button = &ui_widgets::AddButton(object, cell.BgColorNormal, "");
    cell.BgImage = object.get_component<engine::ui::Image>();
    cell.List = &list;
    engine::GameObject& icon = ui_widgets::Node("Icon", &object.transform(), {86.0f, 86.0f});
    cell.Icon = &ui_widgets::AddImage(icon, Color(0.55f, 0.6f, 0.75f, 1.0f));
    engine::GameObject& locked = ui_widgets::Node("Locked", &object.transform(), {50.0f, 36.0f},
                                                  {1.0f, 1.0f}, {-30.0f, -22.0f});
    ui_widgets::AddImage(locked, Color(0.3f, 0.3f, 0.35f, 0.85f));
    ui_widgets::AddText(ui_widgets::FullNode("Label", &locked.transform()), "lock", 16);
    cell.LockedObject = &locked;
    engine::GameObject& progress = ui_widgets::Node("Progress", &object.transform(),
                                                    {120.0f, 26.0f}, {0.5f, 0.0f}, {0.0f, 16.0f});
    ui_widgets::AddImage(progress, Color(0.3f, 0.32f, 0.4f, 1.0f));
    engine::GameObject& bar = ui_widgets::FullNode("Bar", &progress.transform());
    engine::ui::Image& fill = ui_widgets::AddImage(bar, Color(0.45f, 0.8f, 0.4f, 1.0f));
    // A horizontal fill lets progress be shown by changing the fill amount, with no need to resize
    // the bar.
    fill.set_type(engine::ui::ImageType::Filled);
    fill.set_fill_method(engine::ui::FillMethod::Horizontal);
    cell.ProgressBar = &fill;
    cell.ProgressText =
        &ui_widgets::AddText(ui_widgets::FullNode("Text", &progress.transform()), "0/0", 18);
    cell.ProgressObject = &progress;
    // Cells are appended in the order they are built, so a cell's place in UIItems equals its
    // index.
    list.UIItems.emplace_back(&cell);
    return cell;
}

// Builds the canvas around the ShopScreen. The preview is passed in because the screen keeps a
// reference to its controller.
void BuildScreen(ShopSceneController& preview) {
    engine::GameObject& root = ui_widgets::CanvasRoot("ShopCanvas", -1);
    engine::Transform& canvas = root.transform();
    ShopScreen& screen = root.add_component<ShopScreen>();
    screen.ShopSceneController = &preview;

    engine::GameObject& back =
        ui_widgets::Node("Back", &canvas, {150.0f, 80.0f}, {0.0f, 1.0f}, {95.0f, -60.0f});
    screen.CloseButton = &ui_widgets::AddButton(back, Color(0.95f, 0.95f, 0.95f, 1.0f), "Back", 30);
    engine::GameObject& coins =
        ui_widgets::Node("Coins", &canvas, {200.0f, 70.0f}, {1.0f, 1.0f}, {-120.0f, -60.0f});
    ui_widgets::AddImage(coins, Color(0.29f, 0.38f, 0.5f, 1.0f));
    screen.CoinText = &ui_widgets::AddText(ui_widgets::FullNode("Text", &coins.transform()), "0",
                                           34, Color(1.0f, 0.85f, 0.3f, 1.0f));

    engine::GameObject& panel =
        ui_widgets::Node("Panel", &canvas, {720.0f, 690.0f}, {0.5f, 0.0f}, {0.0f, 465.0f});
    ui_widgets::AddImage(panel, Color(0.96f, 0.95f, 0.9f, 1.0f), true);
    engine::GameObject& tabs =
        ui_widgets::Node("Tabs", &panel.transform(), {720.0f, 80.0f}, {0.5f, 1.0f}, {0.0f, -50.0f});
    TabGroup& group = tabs.add_component<TabGroup>();
    // The lists of the group grow together, so one index means the same tab in each. Tab 0 starts
    // in the active colours and the others in the idle ones. The positions run from -262.5 to
    // 262.5, which centres a row of four.
    for (int i = 0; i < kShopItemTypeCount; ++i) {
        engine::GameObject& tab =
            ui_widgets::Node(std::string("Tab") + kTabNames[i], &tabs.transform(), {165.0f, 72.0f},
                             {0.5f, 0.5f}, {-262.5f + 175.0f * static_cast<float>(i), 0.0f});
        engine::ui::Button& button =
            ui_widgets::AddButton(tab, i == 0 ? group.TabActive : group.TabIdle, "");
        group.TabButtons.emplace_back(&button);
        group.TabBackgrounds.emplace_back(tab.get_component<engine::ui::Image>());
        engine::ui::Text& label =
            ui_widgets::AddText(ui_widgets::FullNode("Label", &tab.transform()), kTabNames[i], 26,
                                i == 0 ? group.TabIconActive : group.TabIconIdle);
        (void)label;
        // The icon is a flat strip, 24 by 8, near the tab's lower edge, and it is what TabIcon
        // holds; the label is not stored in the group.
        group.TabIcon.emplace_back(&ui_widgets::AddImage(
            ui_widgets::Node("Icon", &tab.transform(), {24.0f, 8.0f}, {0.5f, 0.0f}, {0.0f, 10.0f}),
            i == 0 ? group.TabIconActive : group.TabIconIdle));
    }
    screen.TabGroup = &group;

    // The height of 420 fits the three rows: the last is centred at -65 - 280 = -345 and its cells
    // end at -410.
    engine::GameObject& listNode = ui_widgets::Node(
        "ItemList", &panel.transform(), {720.0f, 420.0f}, {0.5f, 1.0f}, {0.0f, -310.0f});
    UIShopItemList& list = listNode.add_component<UIShopItemList>();
    for (int i = 0; i < kCellCount; ++i) {
        BuildCell(i, listNode.transform(), list);
    }
    screen.UIShopItemList = &list;

    engine::GameObject& buy = ui_widgets::Node("BtnBuy20Clip", &panel.transform(), {320.0f, 96.0f},
                                               {0.5f, 0.0f}, {-170.0f, 60.0f});
    // The button's colour, and the icon's further down, are read from the screen's own fields, so
    // the first look matches the values the component holds.
    screen.BuyClipButton = &ui_widgets::AddButton(buy, screen.CoinButtonBgColor, "");
    screen.CoinButtonBgImage = buy.get_component<engine::ui::Image>();
    ui_widgets::AddText(
        ui_widgets::Node("Label", &buy.transform(), {320.0f, 44.0f}, {0.5f, 1.0f}, {0.0f, -26.0f}),
        "20 clips", 28, Color(0.1f, 0.12f, 0.2f, 1.0f));
    engine::GameObject& coin = ui_widgets::Node("CoinIcon", &buy.transform(), {30.0f, 30.0f},
                                                {0.5f, 0.0f}, {-50.0f, 28.0f});
    screen.CoinButtonIconImage = &ui_widgets::AddImage(coin, screen.CoinButtonIconColor);
    screen.CostText = &ui_widgets::AddText(
        ui_widgets::Node("Cost", &buy.transform(), {120.0f, 40.0f}, {0.5f, 0.0f}, {20.0f, 28.0f}),
        "1000", 28, Color(0.1f, 0.12f, 0.2f, 1.0f));

    engine::GameObject& video = ui_widgets::Node("BtnWatchVideo", &panel.transform(),
                                                 {320.0f, 96.0f}, {0.5f, 0.0f}, {170.0f, 60.0f});
    screen.WatchVideoButton =
        &ui_widgets::AddButton(video, Color(1.0f, 0.75f, 0.35f, 1.0f), "Video: +500", 28);

    // The mask covers the whole canvas and is created last, after the panel and its buttons. Its
    // black at alpha 0.25 darkens the shop by a quarter while it is active.
    engine::GameObject& mask = ui_widgets::FullNode("TouchMask", &canvas);
    ui_widgets::AddImage(mask, Color(0.0f, 0.0f, 0.0f, 0.25f), true);
    screen.TouchMask = &mask;
}

}  // namespace

// The nested call makes sure the preview exists before the screen that refers to it. The scene
// argument is unused, as the objects go into the current world.
void BuildSkinShopScene(engine::Scene& /*scene*/) {
    BuildScreen(BuildPreview(engine::World::current()));
}
