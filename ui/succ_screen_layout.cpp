// The success screen's layout on the portrait reference resolution: the purse and the token
// counter along the top, and on the panel the level, three stars, the progress bar, the coin
// reward, the multiplier track with its pointer and the two buttons.

#include "ui/coin_fly.hpp"
#include "ui/coin_widgets.hpp"
#include "ui/reward_pointer.hpp"
#include "ui/succ_screen.hpp"
#include "ui/ui_widgets.hpp"

namespace {

using engine::GameObject;
using engine::ui::Color;
using engine::ui::Vec2;
using ui_widgets::AddImage;
using ui_widgets::AddText;
using ui_widgets::FullNode;
using ui_widgets::Node;

const Color kInk(0.15f, 0.17f, 0.25f, 1.0f);
const Color kGold(1.0f, 0.8f, 0.25f, 1.0f);
// The colour of a star not yet lit; Opening replaces it with gold on the stars earned.
const Color kDimStar(0.78f, 0.76f, 0.72f, 1.0f);
const Color kGreen(0.55f, 0.85f, 0.5f, 1.0f);
const Color kPurple(0.6f, 0.45f, 0.9f, 1.0f);

}  // namespace

// Builds the node tree and hands each part the screen drives to its field as it goes. The screen
// tests most of these references before use, so a part left unassigned here is skipped silently,
// not reported.
engine::GameObject& SuccScreen::BuildTemplate() {
    const ui_widgets::PopupParts parts = ui_widgets::PopupTemplate("SuccScreen", "Well done!");
    SuccScreen& screen = parts.Root->add_component<SuccScreen>();
    // One entry per star, in the order of the star pictures below. Entry 0 is also paid when no
    // star lights, so a normal win pays at least 10 coins and a bonus win 20.
    screen.RewardCoins = {10, 20, 30};
    screen.BonusRewardCoins = {20, 40, 60};
    engine::Transform& root = parts.Root->transform();
    engine::Transform& panel = *parts.Panel;
    ui_widgets::RectOf(panel.game_object()).set_size_delta({620.0f, 980.0f});
    ui_widgets::RectOf(panel.game_object()).set_anchored_position({0.0f, -30.0f});
    // The panel pops in, not the root, so the counters along the top and the touch mask keep their
    // size.
    screen.OpenAnimTarget = &panel.game_object();

    // Both counters hang on the root, outside the scaled panel. Their offsets lie 260 apart and
    // each is 240 wide, which leaves a gap of 20 between them.
    GameObject& purseNode = Node("CoinUI", &root, {240.0f, 64.0f}, {0.5f, 1.0f}, {-130.0f, -60.0f});
    CoinUI& purse = purseNode.add_component<CoinUI>();
    LayOutCounter(purse, kGold, "$");
    GameObject& tokenNode = Node("TokenUI", &root, {240.0f, 64.0f}, {0.5f, 1.0f}, {130.0f, -60.0f});
    TokenUI& tokens = tokenNode.add_component<TokenUI>();
    LayOutCounter(tokens, kPurple, "T");

    GameObject& level =
        Node("LevelTextObject", &panel, {400.0f, 60.0f}, {0.5f, 1.0f}, {0.0f, -140.0f});
    GameObject& caption =
        Node("Caption", &level.transform(), {140.0f, 60.0f}, {0.5f, 0.5f}, {-40.0f, 0.0f});
    AddText(caption, "Level", 36, kInk);
    GameObject& number =
        Node("LevelText", &level.transform(), {100.0f, 60.0f}, {0.5f, 0.5f}, {70.0f, 0.0f});
    screen.LevelText = &AddText(number, "1", 40, Color(0.85f, 0.55f, 0.1f, 1.0f));
    screen.LevelTextObject = &level;
    // Takes the same place as the level caption, because Opening switches on exactly one of the
    // two.
    GameObject& bonus =
        Node("BonusLevelTextObject", &panel, {400.0f, 60.0f}, {0.5f, 1.0f}, {0.0f, -140.0f});
    AddText(bonus, "Bonus level", 38, kPurple);
    bonus.set_active(false);
    screen.BonusLevelTextObject = &bonus;

    // Three stars, the middle one raised; each with its glow behind.
    for (int i = 0; i < 3; ++i) {
        // Gives -150, 0 and 150, a row centred on the panel.
        const float x = static_cast<float>(i - 1) * 150.0f;
        const float y = i == 1 ? 240.0f : 215.0f;
        GameObject& fx =
            Node("StarFx" + std::to_string(i), &panel, {140.0f, 140.0f}, {0.5f, 0.5f}, {x, y});
        AddImage(fx, Color(1.0f, 0.95f, 0.5f, 0.35f));
        fx.set_active(false);
        // Glow and picture are appended in the same pass, so index i means the same star in both
        // arrays, as Opening expects.
        screen.StarFxArray.emplace_back(&fx);
        GameObject& star =
            Node("Star" + std::to_string(i), &panel, {110.0f, 110.0f}, {0.5f, 0.5f}, {x, y});
        screen.StarAnimators.emplace_back(&AddImage(star, kDimStar));
        GameObject& mark = FullNode("Mark", &star.transform());
        AddText(mark, "*", 80, Color(1.0f, 1.0f, 1.0f, 0.9f));
    }
    // Wide enough for the whole row: the outer stars reach 205 to either side, this glow 240.
    GameObject& merge = Node("StarMerge", &panel, {480.0f, 170.0f}, {0.5f, 0.5f}, {0.0f, 225.0f});
    AddImage(merge, Color(0.8f, 0.7f, 1.0f, 0.45f));
    merge.set_active(false);
    screen.StarMergeAnimator = &merge;
    // Waits in the middle of the star row, where the merged stars seem to turn into it.
    GameObject& token = Node("TokenIcon", &panel, {64.0f, 64.0f}, {0.5f, 0.5f}, {0.0f, 225.0f});
    AddImage(token, kPurple);
    GameObject& tokenMark = FullNode("Mark", &token.transform());
    AddText(tokenMark, "T", 34, kInk);
    token.set_active(false);
    screen.TokenIconRectTransform = &ui_widgets::RectOf(token);
    // The target sits under the token counter and not under the panel, which is why Opening moves
    // the icon to a position() and not to a local offset. The counter's Icon is dereferenced here,
    // so it must be set by now.
    screen.TokenTargetRectTransform = &ui_widgets::RectOf(*tokens.Icon);

    // The progress bar and its share.
    GameObject& track = Node("ProgressBg", &panel, {460.0f, 44.0f}, {0.5f, 0.5f}, {0.0f, 120.0f});
    screen.ProgressBg = &AddImage(track, Color(0.25f, 0.27f, 0.35f, 1.0f));
    GameObject& fill = FullNode("ProgressBar", &track.transform());
    engine::ui::Image& bar = AddImage(fill, kGreen);
    // A filled image shows only the part given by its fill amount, so SetProgress can pass the
    // share from 0 to 1 without resizing the node.
    bar.set_type(engine::ui::ImageType::Filled);
    bar.set_fill_method(engine::ui::FillMethod::Horizontal);
    bar.set_fill_amount(0.0f);
    screen.ProgressBar = &bar;
    GameObject& share = FullNode("ProgressText", &track.transform());
    screen.ProgressText = &AddText(share, "0%", 30);

    // The reward panel: the coins, the multiplier track and the video button, which come
    // together once the stars have told the reward.
    GameObject& reward = Node("CoinReward", &panel, {620.0f, 980.0f});
    engine::Transform& offer = reward.transform();
    GameObject& coin = Node("Coin", &offer, {72.0f, 72.0f}, {0.5f, 0.5f}, {-90.0f, 10.0f});
    AddImage(coin, kGold);
    GameObject& coinMark = FullNode("Mark", &coin.transform());
    AddText(coinMark, "$", 40, kInk);
    GameObject& amount = Node("CointText", &offer, {200.0f, 100.0f}, {0.5f, 0.5f}, {40.0f, 10.0f});
    screen.CointText = &AddText(amount, " +0", 56, Color(0.85f, 0.55f, 0.1f, 1.0f));
    screen.CoinReardAnimator = &reward;

    // The multiplier track: five zones and the swinging pointer.
    GameObject& multiplier =
        Node("Multiplier", &offer, {460.0f, 70.0f}, {0.5f, 0.5f}, {0.0f, -110.0f});
    RewardPointer& swing = multiplier.add_component<RewardPointer>();
    // Must equal the width of the Multiplier node and the width shared out among the zones below,
    // or the pointer and the coloured slices would disagree.
    swing.TrackWidth = 460.0f;
    // Indexed by the zone value and not by the position on the track, so swing.Zones may hold only
    // 0, 1 and 2.
    const Color zoneColors[] = {Color(0.55f, 0.75f, 0.95f, 1.0f), Color(0.5f, 0.85f, 0.55f, 1.0f),
                                Color(1.0f, 0.7f, 0.3f, 1.0f)};
    // Five zones give 92 each; the slices are drawn 88 wide, which leaves a gap of 4.
    const float zoneWidth = 460.0f / static_cast<float>(swing.Zones.size());
    for (std::size_t i = 0; i < swing.Zones.size(); ++i) {
        const int zone = swing.Zones[i];
        GameObject& slice =
            Node("Zone" + std::to_string(i), &multiplier.transform(), {zoneWidth - 4.0f, 56.0f},
                 {0.0f, 0.5f}, {zoneWidth * (static_cast<float>(i) + 0.5f), 0.0f});
        AddImage(slice, zoneColors[zone]);
        GameObject& label = FullNode("Label", &slice.transform());
        // The same index + 2 as RewardMultiplier, so zone 1 reads x3 and pays three times the
        // coins. Change both together.
        AddText(label, "x" + std::to_string(zone + 2), 30, kInk);
        screen.PointerObjects.emplace_back(&slice);
    }
    GameObject& pointer =
        Node("Pointer", &multiplier.transform(), {14.0f, 96.0f}, {0.5f, 0.5f}, {0.0f, 0.0f});
    AddImage(pointer, Color(0.9f, 0.2f, 0.25f, 1.0f));
    swing.Pointer = &ui_widgets::RectOf(pointer);
    screen.PointerObjects.emplace_back(&pointer);
    screen.PointerAni = &swing;

    // The video button names the multiplied reward; the continue button comes later.
    GameObject& video = Node("BtnVideo", &offer, {440.0f, 110.0f}, {0.5f, 0.5f}, {0.0f, -250.0f});
    // The button's own caption stays empty because the three texts below share its face: the word,
    // the factor and the total.
    screen.BtnVideo = &ui_widgets::AddButton(video, kGreen, "", 30);
    GameObject& claim =
        Node("Claim", &video.transform(), {150.0f, 110.0f}, {0.0f, 0.5f}, {95.0f, 0.0f});
    AddText(claim, "Claim", 34, kInk);
    GameObject& times =
        Node("MutliText", &video.transform(), {90.0f, 110.0f}, {0.5f, 0.5f}, {10.0f, 0.0f});
    // Starting text that matches CurrentRewardIndex 0; RefreshRewardText overwrites it together
    // with the total.
    screen.MutliText = &AddText(times, "x2", 38, Color(0.75f, 0.2f, 0.1f, 1.0f));
    GameObject& total =
        Node("RewardCointText", &video.transform(), {130.0f, 110.0f}, {1.0f, 0.5f}, {-80.0f, 0.0f});
    screen.RewardCointText = &AddText(total, "+0", 36, kInk);
    GameObject& adTag = Node("AdsTag", &video.transform(), {56.0f, 34.0f}, {1.0f, 1.0f});
    AddImage(adTag, Color(0.9f, 0.3f, 0.3f, 1.0f));
    GameObject& adText = FullNode("Label", &adTag.transform());
    AddText(adText, "AD", 22);

    // A child of the panel and not of the reward panel, so that it can appear later than the video
    // button.
    GameObject& next = Node("BtnContinue", &panel, {300.0f, 84.0f}, {0.5f, 0.5f}, {0.0f, -380.0f});
    screen.BtnContinue =
        &ui_widgets::AddButton(next, Color(0.85f, 0.85f, 0.88f, 1.0f), "No, thanks", 30);

    // Drawn over the buttons on their way to the purse.
    GameObject& flying = Node("FlyCoins", &panel, {10.0f, 10.0f}, {0.5f, 0.5f}, {-90.0f, 10.0f});
    CoinFly& fly = flying.add_component<CoinFly>();
    GameObject& pictures = Node("Coins", &flying.transform(), {10.0f, 10.0f});
    // Offsets around that starting point; the length of this table sets how many coins are drawn.
    constexpr Vec2 kScatter[] = {{0, 0},    {-50, 30}, {45, 40},  {-30, -45},
                                 {55, -25}, {10, 70},  {-70, -5}, {25, -65}};
    for (std::size_t i = 0; i < std::size(kScatter); ++i) {
        GameObject& picture = Node("Coin" + std::to_string(i), &pictures.transform(),
                                   {48.0f, 48.0f}, {0.5f, 0.5f}, kScatter[i]);
        AddImage(picture, kGold);
    }
    fly.FlyCoinsAnim = &pictures;
    // Ties the flight to the purse counter built at the top of this method.
    fly.CoinUi = &purse;
    screen.FlyCoins = &fly;

    // Created last, on the root and at full size, so it covers the counters as well as the panel.
    // It is invisible with alpha 0 and stays off until PayOut turns it on.
    GameObject& mask = FullNode("TouchMask", &root);
    AddImage(mask, Color(0.0f, 0.0f, 0.0f, 0.0f), true);
    mask.set_active(false);
    screen.TouchMask = &mask;
    return *parts.Root;
}
