/*
 * Assembles the water game's screen under one canvas and wires its components together. Clips,
 * levels and skins are loaded first; then the nodes are created from the background forward, since
 * later siblings draw over earlier ones. The bottle is built once as a template and handed to
 * GamePl, which is created last because it takes pointers to nearly everything before it. Failed
 * clips or skins are logged and the build goes on, while exceptions from the levels or the colours
 * leave the function.
 */
#include "scenes/vessira_scene.hpp"

#include <memory>
#include <string>

#include "engine/assets/resources.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui.hpp"
#include "scenes/vessira_nodes.hpp"
#include "scenes/vessira_result_popup.hpp"
#include "scenes/vessira_skin_shop.hpp"
#include "water/bottle.hpp"
#include "water/game_pl.hpp"
#include "water/re_back.hpp"
#include "water/skin_pictures.hpp"
#include "water/skin_shop_manager.hpp"
#include "water/vessira_level_asset.hpp"
#include "water/water_colors.hpp"
#include "water/water_settings.hpp"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::Color;
using engine::ui::RectTransform;
using vessira_ui::AddButton;
using vessira_ui::AddImage;
using vessira_ui::AddLabel;
using vessira_ui::AddText;
using vessira_ui::Node;
using vessira_ui::RectOf;

// The canvas is laid out for a 720-unit-wide portrait screen.
constexpr Vec2 kReference{720.0f, 1280.0f};
// The bottle: its rect, and the layer nodes inside it. Narrow enough that the widest row (six
// bottles in 720) keeps a gap between them.
constexpr Vec2 kBottleSize{100.0f, 300.0f};
// Four layers of 65 above a bottom gap of 10 reach 270 of the bottle's 300 units, which leaves 30
// free below the mouth. A change to the bottle's height or to these values has to keep that sum
// inside the glass.
constexpr float kLayerWidth = 88.0f;
constexpr float kLayerHeight = 65.0f;
constexpr float kLayerBottom = 10.0f;
constexpr float kStreamWidth = 12.0f;

// A refused colours file stops the scene's build: there is no board without its paint.
std::vector<Color> LoadWaterColors(engine::Resources& resources) {
    // The asset's order is kept, so a colour has the same position in this list as in the file.
    std::vector<Color> colors;
    for (const glm::vec4& c :
         resources.load<WaterColorsAsset>(WaterColorsAsset::kFile)->WaterColors) {
        colors.emplace_back(c.r, c.g, c.b, c.a);
    }
    return colors;
}

// The library is a local of BuildVessiraScene. The shared pointer lets an audio source keep its
// clip after that library is gone.
std::shared_ptr<const engine::AudioClip> FindClip(const engine::AudioClipLibrary& clips,
                                                  std::string_view name) {
    return clips.find(name);
}

// The bottle template: holder, glass, bottle node with its streams and four layer nodes, the
// tutorial hand and the level-2 marks.
GameObject& BuildBottleTemplate(const std::vector<Color>& waterColors,
                                const engine::AudioClipLibrary& clips,
                                const std::vector<TubeSkin>& tubes) {
    const Vec2 top{0.5f, 1.0f};
    // Anchor and pivot both lie at the top centre, so the holder's position is the bottle's mouth.
    // Body and Bottle use the same point with no offset and therefore cover the holder exactly.
    GameObject& holder = Node("BottleHolder", nullptr, kBottleSize, {0.5f, 0.5f}, {}, top, true);
    auto& par = holder.add_component<BottlePar>();
    holder.add_component<engine::AudioSource>(FindClip(clips, "get"));

    // The glass, and the back seen through the water inside it.
    GameObject& body = Node("Body", &holder.transform(), kBottleSize, top, {}, top, true);
    par.Tube = &AddImage(body, Color(0.85f, 0.92f, 1.0f, 0.25f), false);
    GameObject& back = vessira_ui::FullNode("TubeBg", &body.transform());
    // The back is inset by 8 units on each side, which makes it 84 by 284 inside the 100 by 300
    // glass.
    vessira_ui::RectOf(back).set_offset_min({8.0f, 8.0f});
    vessira_ui::RectOf(back).set_offset_max({-8.0f, -8.0f});
    par.TubeBg = &AddImage(back, Color(1.0f, 1.0f, 1.0f, 0.1f), false);
    par.Tubes = tubes;

    // The bottle node is a sibling of the glass, not its child, and is created after it, so the
    // water draws over the glass. Turning one of them does not turn the other by itself.
    GameObject& node = Node("Bottle", &holder.transform(), kBottleSize, top, {}, top, true);
    auto& bottle = node.add_component<Bottle>();
    // The image is fully transparent but still takes touches, which makes the whole bottle rect
    // clickable. The glass, the streams and the water layers all have raycasts off.
    AddImage(node, Color(1.0f, 1.0f, 1.0f, 0.0f));
    node.add_component<engine::ui::Button>();
    node.add_component<engine::AudioSource>(FindClip(clips, "cleaned"));

    // The water leaving the source's mouth: a short lip, pivoted at the mouth by the pour.
    GameObject& out =
        Node("Out", &node.transform(), {kStreamWidth, kStreamWidth}, top, {}, top, true);
    AddImage(out, Color(1.0f), false);
    out.set_active(false);
    // The water falling inside a receiving bottle; the fill stretches it from the mouth to
    // the rising surface.
    GameObject& in = Node("In", &node.transform(), {kStreamWidth, kBottleSize.y}, {0.5f, 0.0f}, {},
                          {0.5f, 0.0f}, true);
    AddImage(in, Color(1.0f), false);
    in.set_active(false);
    // Centres the layers in the glass: (100 - 88) / 2 leaves 6 units on each side.
    const float layerX = (kBottleSize.x - kLayerWidth) / 2.0f;
    for (int k = 0; k < 4; ++k) {
        // Layer 0 is the top one: its bottom edge is at 10 + 3 × 65 = 205, and layer 3 lies at 10.
        // The glass rect further down is the same offset negated, so for layer 0 it starts at (-6,
        // -205).
        const float y = kLayerBottom + static_cast<float>(3 - k) * kLayerHeight;
        GameObject& layer =
            Node("Water" + std::to_string(k), &node.transform(), {kLayerWidth, kLayerHeight},
                 {0.0f, 0.0f}, {layerX, y}, {0.0f, 0.0f}, true);
        auto& level = layer.add_component<WaterLevel>();
        // Runs from 2 for the top layer to 5 for the bottom one. This equals the layer's place
        // among the Bottle node's children, since Out and In are created first as 0 and 1; a new
        // child put before the layers would break the match.
        level.index = k + 2;
        level.weight = kLayerWidth;
        auto& draw = layer.add_component<DrawWater>();
        draw.set_raycast_target(false);
        // The right-hand corners start at the layer's full height, so the undisturbed surface is
        // level.
        draw.positionRightTop = {kLayerWidth, kLayerHeight};
        draw.positionRightBottom = {kLayerWidth, 0.0f};
        // The glass in the layer's units; a tilted layer's water is cut to it.
        draw.glass = engine::ui::Rect{-layerX, -y, kBottleSize.x, kBottleSize.y};
        level.draw = &draw;
    }

    // The water falling from the source's mouth into this bottle's mouth. The source's mouth
    // stops a little above the pour spot (its pivots move with the pour), so the stream starts
    // higher than the spot.
    constexpr float kAboveSpot = 20.0f;
    // The stream hangs from its top end at kRaise + 20 above the mouth and is kRaise + 30 long, so
    // its lower end lies 10 units inside the mouth, whatever kRaise is.
    GameObject& flow =
        Node("Flow", &holder.transform(), {kStreamWidth, Bottle::kRaise + kAboveSpot + 10.0f}, top,
             {0.0f, Bottle::kRaise + kAboveSpot}, top, true);
    AddImage(flow, Color(1.0f), false);
    flow.set_active(false);

    GameObject& guide = Node("Guide", &holder.transform(), {80.0f, 80.0f}, {0.5f, 0.0f},
                             {0.0f, -50.0f}, {0.5f, 0.5f}, true);
    GameObject& first =
        Node("First", &guide.transform(), {80.0f, 80.0f}, {0.5f, 0.5f}, {}, {0.5f, 0.5f}, true);
    AddImage(first, Color(1.0f, 0.9f, 0.7f, 1.0f), false);
    // Only the parent is switched off. First stays active in itself, so activating Guide is enough
    // to show it.
    guide.set_active(false);

    GameObject& second =
        Node("Second", &holder.transform(), {40.0f, 40.0f}, top, {0.0f, 40.0f}, {0.5f, 0.5f}, true);
    GameObject& can =
        Node("CanPour", &second.transform(), {40.0f, 40.0f}, {0.5f, 0.5f}, {}, {0.5f, 0.5f}, true);
    AddImage(can, Color(0.2f, 0.9f, 0.3f, 1.0f), false);
    // The two marks share one spot, and each is hidden separately while their parent stays active.
    // Either can then be shown without the other.
    can.set_active(false);
    GameObject& cannot = Node("CannotPour", &second.transform(), {40.0f, 40.0f}, {0.5f, 0.5f}, {},
                              {0.5f, 0.5f}, true);
    AddImage(cannot, Color(0.9f, 0.2f, 0.2f, 1.0f), false);
    cannot.set_active(false);

    // The lid at the mouth, over the water.
    GameObject& cover = Node("Cover", &holder.transform(), {kBottleSize.x + 12.0f, 14.0f}, top,
                             {0.0f, 7.0f}, top, true);
    // The lid is 112 wide, 6 units past the glass on each side. Its top is 7 above the mouth and
    // it is 14 high, so it straddles the edge evenly.
    par.Conver = &AddImage(cover, Color(0.92f, 0.95f, 1.0f, 1.0f), false);

    // Bottle sits on its own node, so it is given the rect of the sibling glass here.
    bottle.Bott = &RectOf(body);
    bottle.WaterFlow = flow.get_component<engine::ui::Image>();
    bottle.second = &second.transform();
    bottle.WaterColors = waterColors;
    return holder;
}

}  // namespace

void BuildVessiraScene(engine::Scene& /*scene*/) {
    engine::World& world = engine::World::current();
    // A current Resources is a precondition: the pointer is dereferenced at once.
    engine::Resources& resources = *engine::Resources::current();
    engine::AudioClipLibrary clips;
    // Sound is optional for the build: a missing or malformed clip list is logged and the scene is
    // still assembled.
    try {
        clips.load_json(resources.read_json("audio/clips.json"));
    } catch (const std::exception& e) {
        engine::log::error(std::string("Vessira: audio clips: ") + e.what());
    }
    // This load stands outside the try blocks, so an exception from it ends the build before any
    // node is created.
    auto levels = std::make_shared<VessiraLevelAsset>(VessiraLevelAsset::Load(resources));
    // Starts as an empty-constructed object, not a null pointer. If Load throws, the assignment
    // never happens and the later uses of skins still have an object to read.
    auto skins = std::make_shared<const WaterSkins>();
    try {
        skins = WaterSkins::Load(resources);
    } catch (const std::exception& e) {
        engine::log::error(std::string("Vessira: skins: ") + e.what());
    }

    GameObject& canvasObject = world.create_object_with<RectTransform>("Canvas");
    canvasObject.add_component<engine::ui::Canvas>();
    auto& scaler = canvasObject.add_component<engine::ui::CanvasScaler>();
    scaler.set_ui_scale_mode(engine::ui::ScaleMode::ScaleWithScreenSize);
    scaler.set_reference_resolution(kReference);
    // A match of 0 scales by width alone. A screen 1080 wide gets a scale of 1.5, and at 2400 high
    // the canvas is 1600 units tall, not 1280; this is why the top and bottom controls are
    // anchored to their edges.
    scaler.set_match_width_or_height(0.0f);
    engine::Transform* canvas = &canvasObject.transform();

    // The first child of the canvas, so that everything created later draws over it.
    GameObject& background = vessira_ui::FullNode("Background", canvas);
    auto& backdrop = background.add_component<BackdropPicture>();
    backdrop.set_raycast_target(false);

    GameObject& topLayer = world.create_object_with<RectTransform>("TopLayer", canvas);
    RectOf(topLayer).stretch_to_parent();
    topLayer.add_component<engine::AudioSource>(FindClip(clips, "button_click"));
    topLayer.add_component<TopLayer>();

    GameObject& area = Node("GameArea", canvas, {720.0f, 700.0f}, {0.5f, 0.5f}, {0.0f, -40.0f});
    area.add_component<BottleManage>();

    // The template has no parent and is no bottle on the board. It goes to GamePl below.
    GameObject& holder = BuildBottleTemplate(LoadWaterColors(resources), clips, skins->Tubes);

    // Level number and the skin-shop button along the top.
    GameObject& level = Node("Level", canvas, {300.0f, 60.0f}, {0.5f, 1.0f}, {0.0f, -120.0f});
    auto& levelText = AddText(level, "1", 40);
    GameObject& skin = Node("Btn_Skin", canvas, {100.0f, 100.0f}, {1.0f, 1.0f}, {-80.0f, -120.0f});
    auto& skinButton = AddButton(skin, Color(0.9f, 0.7f, 0.3f, 1.0f));
    AddLabel(skin, "Skins");

    // The way back to the fridge game, and the side tab that shows or hides it.
    GameObject& fridge =
        Node("SwitchToFridge", canvas, {110.0f, 110.0f}, {0.0f, 1.0f}, {80.0f, -120.0f});
    auto& fridgeButton = AddButton(fridge, Color(0.5f, 0.8f, 1.0f, 1.0f));
    AddLabel(fridge, "Fridge");
    auto& switchToFridge = fridge.add_component<SwitchToFridgeButton>();
    fridgeButton.on_click.add_listener(switchToFridge, &SwitchToFridgeButton::OnClick);
    // The tab is a sibling of the fridge button, not its child, so hiding that button leaves the
    // tab on screen to bring it back. Being 40 wide with its centre at 20, it sits flush with the
    // left edge.
    GameObject& side = Node("SideTab", canvas, {40.0f, 110.0f}, {0.0f, 1.0f}, {20.0f, -250.0f});
    auto& sideButton = AddButton(side, Color(0.5f, 0.8f, 1.0f, 0.6f));
    sideButton.on_click.add_listener(switchToFridge, &SwitchToFridgeButton::OnClickSideButton);

    // The help buttons along the bottom: each has a parent with the click sound.
    // Clear of the banner along the bottom edge.
    GameObject& helps = Node("Helps", canvas, {720.0f, 140.0f}, {0.5f, 0.0f}, {0.0f, 190.0f});
    helps.add_component<engine::AudioSource>(FindClip(clips, "button_click"));
    engine::Transform* helpRow = &helps.transform();

    // The four buttons stand at -240, -80, 80 and 240. At 120 wide, they have gaps of 40 between
    // them and end at 300 on either side of the centre, inside the 720 units.
    GameObject& reset = Node("Reset", helpRow, {120.0f, 120.0f}, {0.5f, 0.5f}, {-240.0f, 0.0f});
    AddButton(reset, Color(0.95f, 0.95f, 0.95f, 1.0f));
    AddLabel(reset, "Reset");
    reset.add_component<ResetButton>();

    GameObject& back = Node("Back", helpRow, {120.0f, 120.0f}, {0.5f, 0.5f}, {-80.0f, 0.0f});
    auto& backButton = AddButton(back, Color(0.95f, 0.95f, 0.95f, 1.0f));
    AddLabel(back, "Undo");
    // The steps left, in the button's top-right corner, dark on the light button.
    GameObject& count = Node("Count", &back.transform(), {40.0f, 40.0f}, {1.0f, 1.0f},
                             {-4.0f, -4.0f}, {1.0f, 1.0f});
    auto& countText = AddText(count, "5", 30);
    countText.set_color(Color(0.1f, 0.12f, 0.2f, 1.0f));
    // Centred on the button's corner, so half of its width and height hangs outside. It ignores
    // touches, which leaves the corner clickable, and it starts hidden.
    GameObject& reward = Node("Reward", &back.transform(), {50.0f, 50.0f}, {1.0f, 1.0f});
    AddImage(reward, Color(1.0f, 0.85f, 0.2f, 1.0f), false);
    reward.set_active(false);
    auto& reBack = back.add_component<ReBack>();
    reBack.Btn_Back = &backButton;
    reBack.StepCountText = &countText;
    reBack.Reward = &reward.transform();

    GameObject& addTube = Node("AddTube", helpRow, {120.0f, 120.0f}, {0.5f, 0.5f}, {80.0f, 0.0f});
    auto& addButton = AddButton(addTube, Color(0.95f, 0.95f, 0.95f, 1.0f));
    AddLabel(addTube, "+Tube");
    auto& tube = addTube.add_component<AddTube>();
    tube.Btn_AddTube = &addButton;

    // Settings: the button and its pop-up (which hides the fridge button when it opens).
    GameObject& settings =
        Node("Settings", helpRow, {120.0f, 120.0f}, {0.5f, 0.5f}, {240.0f, 0.0f});
    auto& settingsButton = AddButton(settings, Color(0.95f, 0.95f, 0.95f, 1.0f));
    AddLabel(settings, "Settings");
    // The pop-up is a child of the canvas, not of the Settings button, so it can fill the whole
    // screen. Created after the help row, it also draws over it.
    GameObject& popup = world.create_object_with<RectTransform>("SettingScreen", canvas);
    RectOf(popup).stretch_to_parent();
    // The dark layer takes touches, so the board and buttons beneath cannot be pressed while the
    // pop-up is open.
    AddImage(popup, Color(0.0f, 0.0f, 0.0f, 0.6f));
    auto& screen = popup.add_component<SettingScreen>();
    popup.add_component<ButtonHideTrigger>();
    GameObject& sound =
        Node("Sound", &popup.transform(), {140.0f, 140.0f}, {0.5f, 0.5f}, {-100.0f, 0.0f});
    auto& soundButton = AddButton(sound, Color(1.0f));
    AddLabel(sound, "Sound");
    soundButton.on_click.add_listener(screen, &SettingScreen::OnClickSoundButton);
    GameObject& vibrate =
        Node("Vibrator", &popup.transform(), {140.0f, 140.0f}, {0.5f, 0.5f}, {100.0f, 0.0f});
    auto& vibrateButton = AddButton(vibrate, Color(1.0f));
    AddLabel(vibrate, "Vibrate");
    vibrateButton.on_click.add_listener(screen, &SettingScreen::OnClickVibratorButton);
    GameObject& close =
        Node("Close", &popup.transform(), {90.0f, 90.0f}, {0.5f, 0.5f}, {0.0f, -200.0f});
    auto& closeButton = AddButton(close, Color(1.0f, 0.4f, 0.4f, 1.0f));
    AddLabel(close, "Close");
    closeButton.on_click.add_listener(screen, &SettingScreen::OnClickClose);
    // AddButton returns only the Button, so the image it added beside it is fetched from the
    // object. The component needs these images to change how the two switches look.
    screen.SoundImage = sound.get_component<engine::ui::Image>();
    screen.VibratorImage = vibrate.get_component<engine::ui::Image>();
    // Hidden only after its components and listeners are in place. Settings gets its transform
    // below and can reach it while it is inactive.
    popup.set_active(false);
    auto& settingsComponent = settings.add_component<Settings>();
    settingsComponent.Btn_Setting = &settingsButton;
    settingsComponent.Setting = &popup.transform();

    GameObject& lizi = world.create_object_with<RectTransform>("Lizi", canvas);
    GameObject& top = world.create_object_with<RectTransform>("Top", canvas);
    RectOf(top).stretch_to_parent();
    // The result parts come after the settings pop-up among the canvas's children, and they have
    // to exist before GamePl is wired to them.
    const ResultPopupParts result = BuildResultPopup(*canvas, clips);
    SkinShopManager& shop = BuildSkinShop(*canvas, *skins);

    GameObject& controller = world.create_object("GamePl", canvas);
    // Only the levels go in through the constructor. The fields are filled in afterwards, so the
    // constructor must not rely on them.
    auto& game = controller.add_component<GamePl>(levels);
    game.TopLayer = &topLayer.transform();
    game.Bottle = &holder;
    game.GameArea = &area.transform();
    game.Lizi = &lizi.transform();
    game.Level = &levelText;
    game.Btn_Skin = &skinButton;
    game.BtnAddBottle = &tube;
    game.Top = &RectOf(top);
    // The same constant sized the template, so the size the game is told and the real bottle
    // cannot drift apart.
    game.BottleRect = kBottleSize;
    game.ScucessScreenTemplate = result.screenTemplate;
    game.get = result.claimPanel;
    game.Bg_fx = result.claimPicture;
    // The lambda refers to the component itself, not to a local copy, so it stays usable after
    // this function returns, for as long as the component lives. The component is also passed as
    // the listener's target.
    result.claimButton->on_click.add_listener(game, [&game] { game.GetTubeOrBgSkin(); });
    // After a failed skin load this is whatever a default WaterSkins holds, so the game has to
    // cope with a list that the file did not fill.
    game.MainBgs = skins->Backgrounds;
    game.Mainbg = &backdrop;
    // Both shop fields lead to the same node: one is the object, the other the manager component
    // on it.
    game.SkinShop = &shop.game_object();
    game.SkinShopManager = &shop;
    skinButton.on_click.add_listener(game, [&game] { game.OpenSkinShop(); });
}
