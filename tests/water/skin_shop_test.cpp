/*
 * Drives the skin shop as a player does, with taps and swipes, and checks the shop, the saved
 * values and the board together. A purchase takes the coins and adds the drawn skin to the owned
 * list at once; the claim that follows makes it the current one and changes the bottles or the
 * background. Backgrounds can also come from milestone levels, whose offer appears on the board
 * after a win and may be claimed whether or not the shop has been built. The shop has no instance
 * until it is first opened, so cases call Open before they touch it. Saved indexes set ahead of
 * that are what the shop starts from.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/root/vessira.hpp"
#include "engine/ui/selectable.hpp"
#include "water/bottle.hpp"
#include "water/skin_pictures.hpp"
#include "water/skin_shop_manager.hpp"
#include "water/vessira_host.hpp"
#include "water/water_autoplay.hpp"

namespace {

constexpr int kHz = 60;

bool Owned(const IntListAttrValue& list, int idx) {
    return list.Contains(idx);
}

// The water scene with the skin shop opened by its button, as a player opens it.
class SkinShop : public ::testing::Test {
  protected:
    // The level is a parameter so that the milestone cases can start at 60 with the same helpers.
    explicit SkinShop(int level = 5) : v(level) {}

    void Click(const engine::GameObject& object) { v.host().click(object); }
    void Click(const engine::Ref<engine::GameObject>& object) {
        // Stops this helper before a null reference is used; the calling test still runs on.
        ASSERT_TRUE(object);
        Click(*object);
    }
    // For references to components, which are tapped through their game object. A Ref to a
    // GameObject fits this template too, but the plain overload above is preferred.
    template <class C>
    void Click(const engine::Ref<C>& control) {
        ASSERT_TRUE(control);
        Click(control->game_object());
    }
    void Open() {
        engine::GameObject* button = v.host().world().find_path("Canvas/Btn_Skin");
        ASSERT_NE(button, nullptr);
        Click(*button);
        ASSERT_NE(SkinShopManager::Instance(), nullptr);
    }
    SkinShopManager& Shop() { return *SkinShopManager::Instance(); }
    // A quick stroke across the screen, through the pointer.
    void Swipe(float dx) {
        const engine::Vec2 from{540.0f, 600.0f};
        v.host().press(from);
        v.host().step(2);
        v.host().release(from + engine::Vec2(dx, 0.0f));
        v.host().step();
    }
    // False for a null reference as well as for a hidden object, and an object counts as hidden
    // when a parent is inactive.
    bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->active_in_hierarchy();
    }
    template <class C>
    bool Shown(const engine::Ref<C>& component) {
        return component && component->game_object().active_in_hierarchy();
    }
    // Collected afresh on each call, so after a level change it gives the new bottles. The
    // pointers are borrowed from the scene and should not be kept across a rebuild.
    std::vector<BottlePar*> Holders() {
        std::vector<BottlePar*> out;
        for (const auto& holder : v.game().Bottles) {
            out.push_back(holder->game_object().get_component<BottlePar>());
        }
        return out;
    }
    // The skin's height is applied to the holder's first child, so that is the rect to measure.
    float GlassHeight(BottlePar& par) {
        return engine::ui::rect_transform_of(par.transform().child(0)->game_object())
            ->size_delta()
            .y;
    }

    VessiraHost v;
};

TEST_F(SkinShop, OpensFromTheSkinsButtonAndBackHidesIt) {
    // The panel is there to find only once it has been opened.
    EXPECT_EQ(SkinShopManager::Instance(), nullptr);
    Open();
    EXPECT_TRUE(Shop().game_object().active_self());
    // Index 0 of both lists is owned without a purchase, which gives the shop something to show as
    // selected.
    EXPECT_TRUE(Owned(Vessira::OwnedBottles(), 0));
    EXPECT_TRUE(Owned(Vessira::OwnedBackgrounds(), 0));
    EXPECT_TRUE(Shop().selectTubes[0]->toggle->is_on());
    EXPECT_EQ(Shop().CostCoin->text(), "500");
    Click(Shop().Btn_Return);
    EXPECT_FALSE(Shop().game_object().active_self());
}

TEST_F(SkinShop, ATubeCostsFiveHundredAndTheClaimDressesEveryBottle) {
    // One coin short: the tap must neither spend anything nor open the reward panel.
    Vessira::Coins().SetValue(499);
    Open();
    Click(Shop().Btn_Unlock);
    EXPECT_EQ(Vessira::Coins().Value(), 499);
    EXPECT_FALSE(Shown(Shop().GetReward));

    // Exactly the price is enough, and it leaves 0.
    Vessira::Coins().SetValue(500);
    Click(Shop().Btn_Unlock);
    EXPECT_EQ(Vessira::Coins().Value(), 0);
    EXPECT_EQ(Shop().CoinNum->text(), "0");
    ASSERT_TRUE(Shown(Shop().GetReward));
    EXPECT_TRUE(Shop().isTubeSkin);
    // The draw is random to the test, so the index is found from the name of the skin and used
    // from here on. It is at least 1 because tube 0 is already owned.
    const int drawn = Shop().GetTubeIndex(Shop().newsprite);
    EXPECT_GE(drawn, 1);
    // Ownership is saved before the claim; the claim only puts the skin on.
    EXPECT_TRUE(Owned(Vessira::OwnedBottles(), drawn));
    EXPECT_EQ(Shop().Skin->skin().Name, Shop().newsprite);
    EXPECT_FALSE(Shown(Shop().Theme));

    Click(Shop().Btn_Claim);
    EXPECT_FALSE(Shown(Shop().GetReward));
    SelectTube& cell = *Shop().selectTubes[static_cast<std::size_t>(drawn)];
    EXPECT_TRUE(cell.toggle->is_on());
    EXPECT_TRUE(cell.toggle->interactable());
    EXPECT_FALSE(cell.Lock->active_self());
    // Only one tube can be worn, so choosing the drawn cell has to switch off the first.
    EXPECT_FALSE(Shop().selectTubes[0]->toggle->is_on());
    EXPECT_EQ(Vessira::CurrentBottleIdx().Value(), drawn);
    const TubeSkin& skin = Shop().Tubes[static_cast<std::size_t>(drawn)];
    for (BottlePar* par : Holders()) {
        EXPECT_EQ(par->Tube->color(), skin.Body);
        EXPECT_EQ(par->Conver->color(), skin.Cover);
        EXPECT_FLOAT_EQ(GlassHeight(*par), BottlePar::TubeHeight(drawn));
    }
}

TEST_F(SkinShop, TappingAnOwnedTubeCellWearsItAtItsHeight) {
    // Added before the shop opens, so that the cell is unlocked when it is first shown.
    Vessira::OwnedBottles().AddUnique(1);
    Open();
    Click(Shop().selectTubes[1]);
    EXPECT_EQ(Vessira::CurrentBottleIdx().Value(), 1);
    for (BottlePar* par : Holders()) {
        EXPECT_FLOAT_EQ(GlassHeight(*par), 306.0f);
    }
    // A locked cell takes no tap.
    Click(Shop().selectTubes[2]);
    EXPECT_EQ(Vessira::CurrentBottleIdx().Value(), 1);
    // The next level's bottles wear it from their first frame.
    Click(Shop().Btn_Return);
    v.game().NextLevel();
    v.host().step();
    for (BottlePar* par : Holders()) {
        EXPECT_FLOAT_EQ(GlassHeight(*par), 306.0f);
        EXPECT_EQ(par->Tube->color(), Shop().Tubes[1].Body);
    }
}

TEST(SkinShopHeights, FollowTheTable) {
    // The six tubes are 0 to 5; an index on either side of that range gives 0 instead of reading
    // past the table.
    const std::pair<int, float> cases[] = {{0, 310.0f}, {1, 306.0f}, {2, 310.0f}, {3, 315.0f},
                                           {4, 310.0f}, {5, 315.0f}, {6, 0.0f},   {-1, 0.0f}};
    for (const auto& [idx, height] : cases) {
        EXPECT_FLOAT_EQ(BottlePar::TubeHeight(idx), height) << idx;
    }
}

TEST_F(SkinShop, BackgroundsCostAThousandAndMayLandOnAMilestone) {
    // With 0 owned from the start, this leaves 5 as the one background of the first page still to
    // be drawn.
    for (int i = 1; i <= 4; ++i) {
        Vessira::OwnedBackgrounds().AddUnique(i);
    }
    Vessira::Coins().SetValue(1000);
    Open();
    Click(Shop().Btn_Bg);
    EXPECT_EQ(Shop().CostCoin->text(), "1000");
    EXPECT_TRUE(Shown(Shop().Themes[0]));
    EXPECT_FALSE(Shown(Shop().Tubelay));
    EXPECT_TRUE(Shown(Shop().Btn_Unlock));
    Click(Shop().Btn_Unlock);
    EXPECT_EQ(Vessira::Coins().Value(), 0);
    // This flag tells a background reward from a tube reward, so it must have turned false for the
    // claim to go to the board's background.
    EXPECT_FALSE(Shop().isTubeSkin);
    const int drawn = Shop().GetBgIndex(Shop().newsprite);
    // Background 5 or one of the milestones: all that were not owned.
    EXPECT_TRUE(drawn == 5 || drawn >= 6) << drawn;
    EXPECT_EQ(Shop().Theme->skin().Name, Shop().newsprite);
    Click(Shop().Btn_Claim);
    EXPECT_EQ(Vessira::CurrentBackgroundIdx().Value(), drawn);
    EXPECT_EQ(v.game().Mainbg->skin().Name, Shop().newsprite);
    EXPECT_TRUE(Shop().SelectBgs[static_cast<std::size_t>(drawn)]->toggle->is_on());
    // The buy button stays while a coin background is left.
    EXPECT_EQ(Shown(Shop().Btn_Unlock), !Owned(Vessira::OwnedBackgrounds(), 5));
    // Has no effect if 5 was the one drawn. The list alone does not refresh the shop, so the tabs
    // are switched away and back to have the button worked out again.
    Vessira::OwnedBackgrounds().AddUnique(5);
    Click(Shop().Btn_Tube);
    Click(Shop().Btn_Bg);
    EXPECT_FALSE(Shown(Shop().Btn_Unlock));
    // An owned cell of the first page is tapped: it is the board's background.
    Click(Shop().SelectBgs[2]);
    EXPECT_EQ(Vessira::CurrentBackgroundIdx().Value(), 2);
    EXPECT_EQ(v.game().Mainbg->skin().Name, Shop().MainBgs[2].Name);
}

TEST_F(SkinShop, PagesSwipeOnlyOnTheBackgroundTabAndOneAtATime) {
    Open();
    Swipe(-400.0f);  // the tube tab: nothing
    EXPECT_EQ(Shop().Theme_idx, 0);
    Click(Shop().Btn_Bg);
    Swipe(400.0f);  // east on the first page: nothing
    EXPECT_EQ(Shop().Theme_idx, 0);
    EXPECT_TRUE(Shop().CanHuadong);

    // The resting place of the page in view; the positions below are measured from it.
    const engine::Vec3 pos = Shop().pos;
    Swipe(-400.0f);
    // The page index changes as soon as the swipe is taken, while the pages are still moving.
    // CanHuadong stays false until they arrive and keeps a second swipe from starting.
    EXPECT_EQ(Shop().Theme_idx, 1);
    EXPECT_FALSE(Shop().CanHuadong);
    Swipe(400.0f);  // during the move: nothing
    EXPECT_EQ(Shop().Theme_idx, 1);
    v.host().step(kHz / 2);
    EXPECT_TRUE(Shop().CanHuadong);
    // The milestone page has come in from the right, and the first page has gone left.
    EXPECT_NEAR(Shop().Themes[1]->position().x, pos.x, 0.01f);
    EXPECT_NEAR(Shop().Themes[0]->position().x, pos.x - Shop().pageShift, 0.01f);
    // With a shift of 0 both pages would lie on top of each other and the position checks above
    // would still pass.
    EXPECT_GT(Shop().pageShift, 0.0f);
    EXPECT_TRUE(Shown(Shop().Tips));
    EXPECT_EQ(Shop().Tips->text(), SkinShopManager::kMilestoneTip);
    EXPECT_FALSE(Shown(Shop().Btn_Unlock));
    // The page marks follow the index: the first child of mark 1 is lit and that of mark 0 is not.
    EXPECT_TRUE(Shop().Page->transform().child(1)->child(0)->game_object().active_self());
    EXPECT_FALSE(Shop().Page->transform().child(0)->child(0)->game_object().active_self());

    // A locked milestone cell names its level, the number right after the word.
    Click(Shop().SelectBgs[6]->Lock);
    EXPECT_EQ(Shop().Tips->text(), "Unlock by completing level60");

    // Closed and opened again on the milestone page: the tip is back, the buy button hidden.
    Click(Shop().Btn_Return);
    Open();
    EXPECT_TRUE(Shown(Shop().Tips));
    EXPECT_FALSE(Shown(Shop().Btn_Unlock));

    Swipe(400.0f);
    v.host().step(kHz / 2 + 1);
    EXPECT_EQ(Shop().Theme_idx, 0);
    EXPECT_NEAR(Shop().Themes[0]->position().x, pos.x, 0.01f);
    // The milestone page returns to the right of the view, where the next left swipe brings it in
    // from.
    EXPECT_NEAR(Shop().Themes[1]->position().x, pos.x + Shop().pageShift, 0.01f);
    EXPECT_FALSE(Shown(Shop().Tips));
    EXPECT_TRUE(Shown(Shop().Btn_Unlock));
}

TEST_F(SkinShop, SavedIndexesThatNameNothingOwnedFallBackToTheFirstLook) {
    // Two different bad values: 42 lies past the list of backgrounds, while 3 is a real tube that
    // is not owned. A range check alone would let the second through.
    Vessira::CurrentBackgroundIdx().SetValue(42);
    Vessira::CurrentBottleIdx().SetValue(3);  // in range, never bought
    // The saved indexes are applied as the scene starts, so it is loaded again after they are set.
    v.host().world().scenes().load_scene("Vessira");
    v.host().step(3);
    // The saved value itself is put right, not just the picture drawn from it.
    EXPECT_EQ(Vessira::CurrentBackgroundIdx().Value(), 0);
    EXPECT_EQ(v.game().Mainbg->skin().Name, v.game().MainBgs[0].Name);
    for (BottlePar* par : Holders()) {
        EXPECT_FLOAT_EQ(GlassHeight(*par), BottlePar::TubeHeight(0));
        EXPECT_EQ(par->Tube->color(), par->Tubes[0].Body);
    }
    // An unknown background name changes nothing.
    v.game().ChangeBg("no such background");
    EXPECT_EQ(Vessira::CurrentBackgroundIdx().Value(), 0);
    // Nor does the shop dress the bottles in a skin that was never bought.
    Vessira::CurrentBottleIdx().SetValue(99);
    Open();
    v.host().step();
    EXPECT_EQ(Vessira::CurrentBottleIdx().Value(), 0);
    EXPECT_TRUE(Shop().selectTubes[0]->toggle->is_on());
    // Cell 5 is the last one, where limiting 99 to the range would have landed; the fallback is 0.
    EXPECT_FALSE(Shop().selectTubes[5]->toggle->is_on());
    for (BottlePar* par : Holders()) {
        EXPECT_FLOAT_EQ(GlassHeight(*par), BottlePar::TubeHeight(0));
    }
}

// Milestones: winning level 60 with no milestone passed offers background 6.
class Milestone : public SkinShop {
  protected:
    Milestone() : SkinShop(60) {}

    void WinAndWaitForTheOffer() {
        v.Play("...r .rrr bbbb");
        v.Pour(0, 1);
        // The offer comes some frames after the win, so up to four seconds are allowed for it.
        ASSERT_TRUE(v.host().step_until([this] { return Shown(v.game().get); }, kHz * 4));
    }
    engine::ui::Button& ClaimButton() {
        return *v.game().get->get_components_in_children<engine::ui::Button>().at(0);
    }
};

TEST_F(Milestone, ClaimWithoutTheShopMakesItCurrentAndOwned) {
    WinAndWaitForTheOffer();
    // The count of passed milestones moves on with the offer, before any claim, so the same one is
    // not offered twice.
    EXPECT_EQ(Vessira::LevelIdx().Value(), 1);
    // Owned from the offer on: leaving before the claim keeps it.
    EXPECT_TRUE(Owned(Vessira::OwnedBackgrounds(), 6));
    // Owning and wearing are separate: the board keeps background 0 until the claim is tapped.
    EXPECT_EQ(Vessira::CurrentBackgroundIdx().Value(), 0);
    EXPECT_FALSE(v.game().Bg_fx->child(1)->game_object().active_self());
    auto* picture = v.game().Bg_fx->child(2)->game_object().get_component<BackdropPicture>();
    EXPECT_EQ(picture->skin().Name, v.game().MainBgs[6].Name);
    Click(ClaimButton().game_object());
    EXPECT_FALSE(Shown(v.game().get));
    EXPECT_EQ(Vessira::CurrentBackgroundIdx().Value(), 6);
    EXPECT_EQ(v.game().Mainbg->skin().Name, v.game().MainBgs[6].Name);
    // The next offer waits for level 80.
    Click(WaterAutoplay::ResultButton()->game_object());
    EXPECT_EQ(Vessira::LevelNum(), 61);
    EXPECT_EQ(GamePl::levelNeed[static_cast<std::size_t>(Vessira::LevelIdx().Value())], 80);
}

TEST_F(Milestone, ClaimWithTheShopBuiltSelectsItsCell) {
    // Opening once builds the shop and Return merely hides it, so the claim has cells to update
    // although the shop is out of sight.
    Open();
    Click(Shop().Btn_Return);
    WinAndWaitForTheOffer();
    Click(ClaimButton().game_object());
    EXPECT_EQ(Vessira::CurrentBackgroundIdx().Value(), 6);
    SelectBg& cell = *Shop().SelectBgs[6];
    EXPECT_TRUE(cell.toggle->is_on());
    EXPECT_FALSE(cell.Lock->active_self());
    // Background 0 was the selected one until now; two cells switched on would leave the choice
    // unclear.
    EXPECT_FALSE(Shop().SelectBgs[0]->toggle->is_on());
}

TEST_F(Milestone, AllSixPassedOffersNothing) {
    // With six passed there is no next entry to offer, even though level 60 has just been won.
    Vessira::LevelIdx().SetValue(6);
    v.Play("...r .rrr bbbb");
    v.Pour(0, 1);
    // Waits for the result button because no offer is due; the extra second afterwards gives a
    // late one time to appear.
    ASSERT_TRUE(
        v.host().step_until([] { return WaterAutoplay::ResultButton() != nullptr; }, kHz * 4));
    v.host().step(kHz);
    EXPECT_FALSE(Shown(v.game().get));
    EXPECT_EQ(Vessira::LevelIdx().Value(), 6);
}

}  // namespace
