// The in-game screen's layout on the portrait reference resolution: the level along the top
// between the back and settings buttons, the progress bar down the left edge, the side buttons
// on the right and the play buttons along the bottom, leaving the middle to the fridge.

#include "framework/components/auto_desactive.hpp"
#include "ui/button_undo.hpp"
#include "ui/coin_widgets.hpp"
#include "ui/game_screen.hpp"
#include "ui/gashapon_button.hpp"
#include "ui/shop_button.hpp"
#include "ui/ui_level_point.hpp"
#include "ui/ui_level_progress.hpp"
#include "ui/ui_widgets.hpp"

namespace {

using engine::GameObject;
using engine::ui::Color;
using engine::ui::Vec2;
using ui_widgets::AddButton;
using ui_widgets::AddImage;
using ui_widgets::AddText;
using ui_widgets::Node;

const Color kLight(0.95f, 0.95f, 0.95f, 1.0f);
const Color kGreen(0.55f, 0.85f, 0.5f, 1.0f);
const Color kGold(1.0f, 0.8f, 0.3f, 1.0f);
const Color kBlue(0.5f, 0.8f, 1.0f, 1.0f);

// The bottom row stands clear of the banner along the screen's bottom edge (150 of 1920 pixels).
constexpr float kBottomRowY = 170.0f;

// The position is an offset from the anchor, which is a fraction of the parent: (0, 0) is the
// bottom left and (1, 1) the top right. A button at the top right therefore takes negative
// offsets, such as (-76, -70), to lie inside the screen.
engine::ui::Button& HudButton(engine::Transform& parent, const std::string& name,
                              const std::string& label, Vec2 anchor, Vec2 position, Color color,
                              Vec2 size = {120.0f, 96.0f}) {
    GameObject& object = Node(name, &parent, size, anchor, position);
    return AddButton(object, color, label, 26);
}

// A notification dot at a button's top right corner, hidden until its rule shows it.
GameObject& RedDot(engine::ui::Button& button) {
    // The dot is a child of the button, so it moves and hides with it. It starts inactive; for the
    // capsule button, GashaponButton::RefreshVisible turns it on and off.
    GameObject& dot =
        Node("RedPoint", &button.transform(), {28.0f, 28.0f}, {1.0f, 1.0f}, {-6.0f, -6.0f});
    AddImage(dot, Color(0.95f, 0.2f, 0.2f, 1.0f));
    dot.set_active(false);
    return dot;
}

// A picture at an end of the level strip, labelled with its level group.
engine::ui::Image& StripPicture(engine::Transform& strip, const std::string& name, float x,
                                engine::ui::Text*& label) {
    // The image is returned and its text comes back through `label`, so one call gives the caller
    // both references. The text starts empty.
    GameObject& picture = Node(name, &strip, {96.0f, 52.0f}, {0.5f, 0.5f}, {x, 0.0f});
    engine::ui::Image& image = AddImage(picture, Color(0.25f, 0.4f, 0.6f, 0.9f));
    GameObject& text = ui_widgets::FullNode("Name", &picture.transform());
    label = &AddText(text, "", 20);
    return image;
}

// The five points between the strip's pictures, each with its three looks.
void LayOutLevelStrip(UILevelProgress& strip) {
    // Fills the strip's references and its list of points. Points are appended from left to right,
    // so index 0 in LevelPoints is the one beside the start picture.
    engine::Transform& row = strip.transform();
    engine::ui::Text* startName = nullptr;
    engine::ui::Text* endName = nullptr;
    strip.StartLevelImage = &StripPicture(row, "StartLevelImage", -190.0f, startName);
    strip.EndLevelImage = &StripPicture(row, "EndLevelImage", 190.0f, endName);
    strip.StartLevelName = startName;
    strip.EndLevelName = endName;
    for (int i = 0; i < 5; ++i) {
        // The centres run -112, -56, 0, 56 and 112, symmetric about the strip's middle. A step of
        // 56 with points 44 wide leaves 12 units between neighbours. Another number of points
        // needs a new start offset to stay centred.
        GameObject& node = Node("LevelPoint" + std::to_string(i), &row, {44.0f, 44.0f},
                                {0.5f, 0.5f}, {-112.0f + 56.0f * static_cast<float>(i), 0.0f});
        UILevelPoint& point = node.add_component<UILevelPoint>();
        // Makes one look as a hidden child of this point. The lambda holds `node` by reference and
        // is used only within the same pass of the loop.
        const auto look = [&node](const char* name, Vec2 size, Color color) {
            GameObject& object = Node(name, &node.transform(), size);
            AddImage(object, color);
            object.set_active(false);
            return &object;
        };
        point.NormalObject = look("NormalObject", {26.0f, 26.0f}, Color(0.6f, 0.6f, 0.65f, 1.0f));
        point.FinishObject = look("FinishObject", {30.0f, 30.0f}, kGreen);
        point.NowObject = look("NowObject", {40.0f, 40.0f}, kGold);
        // Called after the three looks are assigned, since each was created inactive and the point
        // needs a starting state.
        point.SetNormal();
        strip.LevelPoints.emplace_back(&point);
    }
}

// A tip that rises from the middle of the screen and goes after a second.
GameObject& TipTemplate(const std::string& name, const std::string& text, Color color) {
    // Both tips share size, place and lifetime, which are set here once; they differ only in name,
    // text and colour.
    GameObject& tip = ui_widgets::TemplateNode(name, {520.0f, 110.0f});
    ui_widgets::RectOf(tip).set_anchored_position({0.0f, 180.0f});
    AddText(tip, text, 60, color);
    tip.add_component<AutoDesactive>().Delay = 1.0f;
    return tip;
}

}  // namespace

// Creates the whole tree and stores each node in the screen's references as it goes. The component
// is added first so that there is an object to fill in, and its references are complete only when
// this returns. No click handlers are attached here.
GameScreen& GameScreen::Build(engine::Transform& parent) {
    GameObject& root = ui_widgets::FullNode("GameScreen", &parent);
    engine::Transform& hud = root.transform();
    GameScreen& screen = root.add_component<GameScreen>();

    screen.BtnBack = &HudButton(hud, "BtnBack", "Back", {0.0f, 1.0f}, {76.0f, -70.0f}, kLight);
    screen.BtnSetting =
        &HudButton(hud, "BtnSetting", "Settings", {1.0f, 1.0f}, {-76.0f, -70.0f}, kLight);

    // The plate holds a fixed caption anchored at its left and the number anchored at its right.
    // Their widths, 160 and 120, take 280 of its 320 units.
    GameObject& level =
        Node("LevelTextObject", &hud, {320.0f, 90.0f}, {0.5f, 1.0f}, {0.0f, -66.0f});
    AddImage(level, Color(0.1f, 0.12f, 0.2f, 0.55f));
    GameObject& caption =
        Node("Caption", &level.transform(), {160.0f, 90.0f}, {0.0f, 0.5f}, {90.0f, 0.0f});
    AddText(caption, "Level", 38);
    GameObject& number =
        Node("LevelText", &level.transform(), {120.0f, 90.0f}, {1.0f, 0.5f}, {-80.0f, 0.0f});
    // Only the number is referenced by the screen, so a change of level leaves the caption alone.
    // The "1" is just its first text.
    screen.LevelText = &AddText(number, "1", 46, kGold);
    screen.LevelTextObject = &level;
    // Same size, anchor and position as the level plate, so the two are alternatives and would
    // overlap if both were active. This one starts hidden.
    GameObject& bonus =
        Node("BonusLevelTextObject", &hud, {320.0f, 90.0f}, {0.5f, 1.0f}, {0.0f, -66.0f});
    AddImage(bonus, Color(0.45f, 0.2f, 0.5f, 0.7f));
    GameObject& bonusText = ui_widgets::FullNode("Label", &bonus.transform());
    AddText(bonusText, "Bonus level", 40, kGold);
    bonus.set_active(false);
    screen.BonusLevelTextObject = &bonus;

    GameObject& coins = Node("CoinUi", &hud, {220.0f, 56.0f}, {0.5f, 1.0f}, {0.0f, -146.0f});
    LayOutCounter(coins.add_component<CoinUI>(), kGold, "$", 32);
    screen.CoinUi = &coins;

    GameObject& strip =
        Node("UILevelProgress", &hud, {480.0f, 60.0f}, {0.5f, 1.0f}, {0.0f, -270.0f});
    screen.LevelProgress = &strip.add_component<UILevelProgress>();
    LayOutLevelStrip(*screen.LevelProgress);

    GameObject& idle = Node("IdleScreen", &hud, {600.0f, 70.0f}, {0.5f, 1.0f}, {0.0f, -200.0f});
    AddText(idle, "Tap the fridge to start", 34);
    screen.IdleScreen = &idle;

    // The progress bar: a track, its fill rising from the bottom, the star marks and the pointer
    // between the start and end points.
    GameObject& progress =
        Node("ProgressObj", &hud, {56.0f, 480.0f}, {0.0f, 1.0f}, {40.0f, -520.0f});
    AddImage(progress, Color(0.1f, 0.12f, 0.2f, 0.55f));
    GameObject& fill = ui_widgets::FullNode("ProgressBar", &progress.transform());
    engine::ui::Image& bar = AddImage(fill, kGreen);
    // The fill node covers the whole track and the image shows a vertical share of it, so an
    // amount of 0.25 shows 120 of the 480 units. The amount changes the height seen, not the
    // node's size.
    bar.set_type(engine::ui::ImageType::Filled);
    bar.set_fill_method(engine::ui::FillMethod::Vertical);
    bar.set_fill_amount(0.0f);
    screen.ProgressBar = &bar;
    engine::Transform& track = progress.transform();
    // The two points mark the ends of the fill. 480 repeats the track's height, so the two numbers
    // must change together; halfway between the points, at 240, is the fill's edge at one half.
    GameObject& start = Node("PointerStartPoint", &track, {4.0f, 4.0f}, {0.5f, 0.0f}, {0.0f, 0.0f});
    GameObject& end = Node("PointerEndPoint", &track, {4.0f, 4.0f}, {0.5f, 0.0f}, {0.0f, 480.0f});
    screen.PointerStartPoint = &ui_widgets::RectOf(start);
    screen.PointerEndPoint = &ui_widgets::RectOf(end);
    // StarImages and Stars grow in step, so the same index names the same star in both lists. The
    // three marks start at one spot at the track's foot, as no height is set for them here.
    for (int i = 0; i < 3; ++i) {
        GameObject& star =
            Node("Star" + std::to_string(i), &track, {44.0f, 44.0f}, {0.5f, 0.0f}, {40.0f, 0.0f});
        // Index 0 is the colour of a threshold not yet met, matching the empty bar and the
        // inactive effect below.
        screen.StarImages.emplace_back(&AddImage(star, screen.StarColors[0]));
        UIProgressStar& mark = star.add_component<UIProgressStar>();
        GameObject& effect = Node("Effect", &star.transform(), {64.0f, 64.0f});
        AddImage(effect, Color(1.0f, 0.95f, 0.5f, 0.35f));
        effect.set_active(false);
        mark.Effect = &effect;
        screen.Stars.emplace_back(&mark);
    }
    // Anchored like the start and end points, so a position between theirs can be given to it
    // directly. The glow is its child and travels with it.
    GameObject& pointer = Node("Pointer", &track, {72.0f, 14.0f}, {0.5f, 0.0f}, {0.0f, 0.0f});
    AddImage(pointer, Color(1.0f));
    screen.Pointer = &ui_widgets::RectOf(pointer);
    GameObject& glow = Node("PointerPs", &pointer.transform(), {90.0f, 30.0f});
    AddImage(glow, Color(1.0f, 1.0f, 0.7f, 0.4f));
    glow.set_active(false);
    screen.PointerPs = &glow;
    screen.ProgressObj = &progress;

    // Side buttons: skin shop, capsule machine, water mode.
    engine::ui::Button& shop =
        HudButton(hud, "ShopButton", "Skins", {1.0f, 1.0f}, {-76.0f, -200.0f}, kGold);
    // The leading :: is needed because the member named ShopButton hides the class of that name
    // inside GameScreen. The same holds for GashaponButton below.
    screen.ShopButton = &shop.game_object().add_component<::ShopButton>();
    screen.ShopButton->RedPoint = &RedDot(shop);
    engine::ui::Button& capsule =
        HudButton(hud, "GashaponButton", "Capsule", {1.0f, 1.0f}, {-76.0f, -310.0f}, kGold);
    screen.GashaponButton = &capsule.game_object().add_component<::GashaponButton>();
    screen.GashaponButton->RedPoint = &RedDot(capsule);
    screen.VessiraButton =
        &HudButton(hud, "VessiraButton", "Water", {1.0f, 1.0f}, {-76.0f, -420.0f}, kBlue);
    // A separate node with the anchor and offset of the water button, so the place can be read
    // whatever state the button is in. Moving the button in this layout means changing both.
    GameObject& waterPoint =
        Node("VessiraButtonPoint", &hud, {4.0f, 4.0f}, {1.0f, 1.0f}, {-76.0f, -420.0f});
    screen.VessiraButtonPoint = &ui_widgets::RectOf(waterPoint);

    // Along the bottom: reset, undo, OK, skip and next.
    screen.BtnReset =
        &HudButton(hud, "BtnReset", "Reset", {0.0f, 0.0f}, {76.0f, kBottomRowY}, kLight);
    screen.Undo = &ButtonUndo::Build(hud);
    screen.BtnOk = &HudButton(hud, "BtnOk", "OK", {0.5f, 0.0f}, {0.0f, kBottomRowY}, kGreen);
    // Skip and Next hang from the same corner, 130 units apart. At a width of 120 that leaves 10
    // units between them.
    screen.BtnSkip =
        &HudButton(hud, "BtnSkip", "Skip", {1.0f, 0.0f}, {-206.0f, kBottomRowY}, kGold);
    // A child of the Skip button, so it is seen only while that button is. The list entry lets the
    // tag be switched separately from the button.
    GameObject& tag = Node("AdsTag", &screen.BtnSkip->transform(), {44.0f, 30.0f}, {1.0f, 1.0f});
    AddImage(tag, Color(0.9f, 0.3f, 0.3f, 1.0f));
    GameObject& tagText = ui_widgets::FullNode("Label", &tag.transform());
    AddText(tagText, "AD", 20);
    screen.AdsTagObjects.emplace_back(&tag);
    screen.BtnNext =
        &HudButton(hud, "BtnNext", "Next", {1.0f, 0.0f}, {-76.0f, kBottomRowY}, kGreen);

    // Spans the HUD, so its bottom-left corner is the origin that the drawer markers' positions
    // are measured from. An inset here would shift every marker.
    GameObject& tips = ui_widgets::FullNode("ClipRewardTipParent", &hud);
    screen.ClipRewardTipParent = &ui_widgets::RectOf(tips);
    screen.PerfectTipTemplate = &TipTemplate("PerfectTip", "Perfect!", kGold);
    screen.WrongTipTemplate =
        &TipTemplate("WrongTip", "Wrong place", Color(1.0f, 0.4f, 0.35f, 1.0f));

    // Switched off last, once the tree is complete. The returned component belongs to `root`.
    root.set_active(false);
    return screen;
}
