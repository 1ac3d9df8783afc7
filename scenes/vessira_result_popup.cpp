/*
 * Builds what the water scene shows for a finished level and for a claimed background.
 * BuildResultPopup adds the purse and the claim panel to the canvas as real nodes, while the
 * result pop-up is made only as a template. Parts that start hidden are still wired here, through
 * pointers given to their components or returned in ResultPopupParts. No click listeners are added
 * here.
 */
#include "scenes/vessira_result_popup.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/world.hpp"
#include "scenes/vessira_nodes.hpp"
#include "water/my_coin.hpp"
#include "water/skin_pictures.hpp"
#include "water/vz_success_screen.hpp"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::Color;
using namespace vessira_ui;

// Where the pop-up's reward row sits on the canvas, from its centre: the flying coin starts
// there.
constexpr Vec2 kRewardRow{-70.0f, 150.0f};

GameObject& Coin(engine::Transform* parent, Vec2 position, float size = 56.0f) {
    // Both discs ignore touches, so a coin can lie on a button, as in the ad button, without
    // blocking it. The inner disc scales with the size: a coin of 64 gets one of 38.4.
    GameObject& coin = Node("Coin", parent, {size, size}, {0.5f, 0.5f}, position);
    AddImage(coin, kGold, false);
    GameObject& inner = Node("Inner", &coin.transform(), {size * 0.6f, size * 0.6f});
    AddImage(inner, Color(0.95f, 0.62f, 0.1f, 1.0f), false);
    return coin;
}

void BuildPurse(engine::Transform& canvas) {
    GameObject& purse = Node("MyCoin", &canvas, {210.0f, 64.0f}, {0.5f, 1.0f}, {0.0f, -50.0f});
    AddImage(purse, Color(0.0f, 0.0f, 0.0f, 0.35f), false);
    Coin(&purse.transform(), {-70.0f, 0.0f}, 48.0f);
    GameObject& sum =
        Node("GoldSum", &purse.transform(), {130.0f, 60.0f}, {0.5f, 0.5f}, {30.0f, 0.0f});
    auto& sumText = AddText(sum, "0", 34);
    auto& coin = purse.add_component<MyCoin>();
    coin.GoldSumText = &sumText;

    // The flying coin hangs on the canvas, not on the purse, because kRewardRow is measured from
    // the canvas centre.
    GameObject& flying = Coin(&canvas, kRewardRow, 64.0f);
    flying.set_name("LevelGold_An");
    GameObject& label =
        Node("Label", &flying.transform(), {120.0f, 40.0f}, {0.5f, 0.0f}, {0.0f, -24.0f});
    auto& labelText = AddText(label, "+20", 30);
    labelText.set_color(kGold);
    // It starts hidden; MyCoin reaches it and its label through the two pointers set next.
    flying.set_active(false);
    coin.LevelGold_An = &flying.transform();
    coin.Goldreward_An = &labelText;
}

GameObject& BuildScreenTemplate(const engine::AudioClipLibrary& clips) {
    // With no parent to inherit from, the root must ask to be a template. The nodes below it
    // become part of the template through their parents, so none of them passes the flag.
    GameObject& root = FullNode("VZSuccessScreen", nullptr, true);
    auto& jingle = root.add_component<engine::AudioSource>(clips.find("victory_2"));
    jingle.set_play_on_awake(true);
    auto& screen = root.add_component<VZSuccessScreen>();

    GameObject& panel = Dialog(root, {600.0f, 640.0f}, "Level Complete!", 46, 40.0f);

    // The level's coins; the flying coin starts over the icon.
    Coin(&panel.transform(), {kRewardRow.x, kRewardRow.y - 40.0f}, 64.0f);
    // Dialog raised the panel by 40, so the row is lowered by 40 inside it: 110 in the panel is
    // 150 on the canvas, where the flying coin starts. If the panel's offset changes, this
    // subtraction and the icon's must change with it.
    GameObject& reward = Node("Goldreward", &panel.transform(), {160.0f, 70.0f}, {0.5f, 0.5f},
                              {kRewardRow.x + 120.0f, kRewardRow.y - 40.0f});
    auto& rewardText = AddText(reward, "+20", 48);
    rewardText.set_color(Color(0.75f, 0.5f, 0.05f, 1.0f));

    GameObject& ad =
        Node("Btn_RewardGold", &panel.transform(), {440.0f, 130.0f}, {0.5f, 0.5f}, {0.0f, -40.0f});
    auto& adButton = AddButton(ad, Color(0.3f, 0.78f, 0.42f, 1.0f));
    GameObject& caption =
        Node("Caption", &ad.transform(), {420.0f, 40.0f}, {0.5f, 1.0f}, {0.0f, -26.0f});
    AddText(caption, "Watch an ad for a bonus", 24).set_color(Color(1.0f));
    Coin(&ad.transform(), {-60.0f, -18.0f}, 44.0f);
    GameObject& bonus =
        Node("Goldreward_btn", &ad.transform(), {160.0f, 60.0f}, {0.5f, 0.5f}, {40.0f, -18.0f});
    auto& bonusText = AddText(bonus, "+60", 42);
    bonusText.set_color(Color(1.0f));

    GameObject& next =
        Node("Btn_Next", &panel.transform(), {300.0f, 96.0f}, {0.5f, 0.5f}, {0.0f, -210.0f});
    auto& nextButton = AddButton(next, Color(0.36f, 0.6f, 1.0f, 1.0f));
    AddLabel(next, "Next", 38).set_color(Color(1.0f));

    screen.Btn_RewardGold = &adButton;
    screen.Btn_Next = &nextButton;
    screen.Goldreward = &rewardText;
    screen.Goldreward_btn = &bonusText;
    return root;
}

}  // namespace

ResultPopupParts BuildResultPopup(engine::Transform& canvas,
                                  const engine::AudioClipLibrary& clips) {
    ResultPopupParts parts;
    BuildPurse(canvas);
    parts.screenTemplate = &BuildScreenTemplate(clips);

    GameObject& get = FullNode("GetSkin", &canvas);
    GameObject& panel = Dialog(get, {560.0f, 720.0f}, "New background!", 42);
    GameObject& frame =
        Node("Bg_fx", &panel.transform(), {380.0f, 440.0f}, {0.5f, 0.5f}, {0.0f, 20.0f});
    // The glow fills the 380 by 440 frame, and the 340 by 400 cards over it leave a rim of 20
    // units on each side.
    GameObject& glow = FullNode("Glow", &frame.transform());
    AddImage(glow, kGold, false);
    GameObject& hidden = Node("Locked", &frame.transform(), {340.0f, 400.0f});
    AddImage(hidden, Color(0.5f, 0.5f, 0.55f, 1.0f), false);
    GameObject& mark = FullNode("Mark", &hidden.transform());
    AddText(mark, "?", 120);
    // The picture has the size and place of the locked card and is created after it, so it covers
    // the question mark once it is activated. Until then the locked card shows.
    GameObject& picture = Node("Picture", &frame.transform(), {340.0f, 400.0f});
    picture.add_component<BackdropPicture>().set_raycast_target(false);
    picture.set_active(false);
    GameObject& claim =
        Node("Btn_Claim", &panel.transform(), {300.0f, 96.0f}, {0.5f, 0.0f}, {0.0f, 80.0f});
    auto& claimButton = AddButton(claim, kGold);
    AddLabel(claim, "Claim", 38);
    get.set_active(false);

    parts.claimPanel = &get;
    // The frame is handed out, not the picture, so the receiver can reach both the locked card and
    // the picture below it.
    parts.claimPicture = &frame.transform();
    parts.claimButton = &claimButton;
    return parts;
}
