/*
 * Builds the water skin shop's panel as a tree of nodes and hands the parts that change later to a
 * SkinShopManager through its pointer fields. BuildSkinShop makes the hidden panel, adds the
 * manager, then passes both to the builders of the tube page, the two background pages and the
 * reward panel. The skin lists set the number and order of the cells, so a cell's index in the
 * manager's lists equals its skin's index. Buttons, toggles and the swipe detector are created and
 * stored here without handlers.
 */
#include "scenes/vessira_skin_shop.hpp"

#include <string>

#include "engine/scene/world.hpp"
#include "engine/ui/swipe_detector.hpp"
#include "scenes/vessira_nodes.hpp"
#include "water/game_pl.hpp"
#include "water/skin_pictures.hpp"
#include "water/skin_shop_manager.hpp"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::Color;
using namespace vessira_ui;

constexpr Color kShop{0.13f, 0.16f, 0.27f, 1.0f};
constexpr Color kCell{0.24f, 0.29f, 0.44f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec2 kTubeCell{200.0f, 300.0f};
constexpr Vec2 kBgCell{200.0f, 320.0f};
constexpr float kPageWidth = 720.0f;

// Cell i of a page of three columns and two rows.
Vec2 CellPosition(int i, Vec2 cell) {
    // The column factor is -1, 0 or 1, and the added 20 is the gap between cells. Cell 5 of a page
    // of 200 by 300 cells is the right column of the lower row: x = 1 * 220 = 220 and y = -(150 +
    // 10) = -160. The index must stay within 0 to 5, because every index from 3 up gets the lower
    // row and 6 would land on cell 3.
    const float x = static_cast<float>(i % 3 - 1) * (cell.x + 20.0f);
    const float y = i < 3 ? cell.y * 0.5f + 10.0f : -(cell.y * 0.5f + 10.0f);
    return {x, y};
}

// A frame of four edges around its parent.
GameObject& Frame(engine::Transform* parent, Vec2 size, float width, Color color) {
    // The node exceeds the framed size by one width on each side, so the edges lie around the cell
    // and leave its picture uncovered.
    GameObject& frame = Node("XuanZhong", parent, size + Vec2(2.0f * width));
    const Vec2 outer = size + Vec2(2.0f * width);
    // Each entry holds an edge's size and its offset from the frame's centre. A 200 by 300 cell
    // with width 6 has an outer size of 212 by 312, which puts the horizontal edges at y = 153 and
    // -153 and the vertical ones at x = -103 and 103. Both pairs run the full outer length and
    // overlap in the corners, so a translucent colour would look denser there.
    const Vec2 edges[4][2] = {{{outer.x, width}, {0.0f, (outer.y - width) * 0.5f}},
                              {{outer.x, width}, {0.0f, -(outer.y - width) * 0.5f}},
                              {{width, outer.y}, {-(outer.x - width) * 0.5f, 0.0f}},
                              {{width, outer.y}, {(outer.x - width) * 0.5f, 0.0f}}};
    for (const auto& edge : edges) {
        AddImage(Node("Edge", &frame.transform(), edge[0], {0.5f, 0.5f}, edge[1]), color, false);
    }
    return frame;
}

GameObject& Check(engine::Transform* parent) {
    GameObject& check = Node("Unlocked", parent, {44.0f, 44.0f}, {1.0f, 1.0f}, {-26.0f, -26.0f});
    AddImage(check, Color(0.3f, 0.8f, 0.4f, 1.0f), false);
    AddText(FullNode("Mark", &check.transform()), "OK", 18).set_color(kWhite);
    return check;
}

GameObject& LockOverlay(engine::Transform* parent, Vec2 size, const std::string& text) {
    GameObject& lock = Node("Lock", parent, size);
    AddImage(lock, Color(0.05f, 0.05f, 0.1f, 0.35f), false);
    GameObject& label =
        Node("Label", &lock.transform(), {size.x, 60.0f}, {0.5f, 0.0f}, {0.0f, 40.0f});
    AddText(label, text, 26).set_color(kWhite);
    return lock;
}

// The cell's own image is both its background and the toggle's target graphic, so it has to be
// added first. The group ties the cell to its neighbours, and the caller decides how far that
// group reaches.
engine::ui::Toggle& CellToggle(GameObject& cell, engine::ui::ToggleGroup& group) {
    auto& image = AddImage(cell, kCell);
    auto& toggle = cell.add_component<engine::ui::Toggle>();
    toggle.set_target_graphic(&image);
    toggle.set_group(&group);
    return toggle;
}

// The toggle group sits on the page itself, since all tubes share this one page. CellPosition has
// six places, so the list of tubes must not be longer than that.
void BuildTubePage(SkinShopManager& shop, engine::Transform& panel, const WaterSkins& skins) {
    GameObject& page = Node("Tubelay", &panel, {680.0f, 660.0f}, {0.5f, 0.5f}, {0.0f, 40.0f});
    auto& group = page.add_component<engine::ui::ToggleGroup>();
    for (std::size_t i = 0; i < skins.Tubes.size(); ++i) {
        GameObject& cellObject = Node("Tube" + std::to_string(i), &page.transform(), kTubeCell,
                                      {0.5f, 0.5f}, CellPosition(static_cast<int>(i), kTubeCell));
        auto& cell = cellObject.add_component<SelectTube>();
        cell.toggle = &CellToggle(cellObject, group);
        GameObject& picture = Node("Skin", &cellObject.transform(), {160.0f, 260.0f});
        cell.Skin = &picture.add_component<TubePicture>();
        cell.Skin->set_raycast_target(false);
        // The frame, check mark and lock are all created visible. Which of them a cell should show
        // depends on the player's progress, which is not read here.
        cell.XuanZhong = &Frame(&cellObject.transform(), kTubeCell, 6.0f, kGold);
        cell.Unlocked = &Check(&cellObject.transform());
        cell.Lock = &LockOverlay(&cellObject.transform(), kTubeCell, "Locked");
        shop.selectTubes.emplace_back(&cell);
    }
    shop.Tubelay = &page.transform();
}

void BuildBackgroundPages(SkinShopManager& shop, engine::Transform& panel,
                          const WaterSkins& skins) {
    GameObject* pages[2];
    engine::ui::ToggleGroup* group = nullptr;
    for (int p = 0; p < 2; ++p) {
        // The second page starts one page width, 720, to the right of the first, so the two lie
        // side by side for paging. Both stay inactive because the shop opens on the tubes.
        pages[p] = &Node("Theme" + std::to_string(p), &panel, {680.0f, 680.0f}, {0.5f, 0.5f},
                         {kPageWidth * static_cast<float>(p), 40.0f});
        pages[p]->set_active(false);
        shop.Themes[static_cast<std::size_t>(p)] = &pages[p]->transform();
    }
    // One group over both pages: one background is in use.
    group = &panel.game_object().add_component<engine::ui::ToggleGroup>();
    for (std::size_t i = 0; i < skins.Backgrounds.size(); ++i) {
        // Splits the list at kMilestoneFirstBackground. A negative result means an ordinary
        // background, which keeps its index as its slot on page 0. Zero and above go to page 1,
        // with the slots counted from 0 again. Each part must fit the six places of a page.
        const int milestone = static_cast<int>(i) - GamePl::kMilestoneFirstBackground;
        engine::Transform* page = &pages[milestone < 0 ? 0 : 1]->transform();
        const int slot = milestone < 0 ? static_cast<int>(i) : milestone;
        GameObject& cellObject = Node("Bg" + std::to_string(i), page, kBgCell, {0.5f, 0.5f},
                                      CellPosition(slot, kBgCell));
        auto& cell = cellObject.add_component<SelectBg>();
        cell.toggle = &CellToggle(cellObject, *group);
        GameObject& picture = Node("Picture", &cellObject.transform(), kBgCell - Vec2(24.0f));
        cell.Picture = &picture.add_component<BackdropPicture>();
        cell.Picture->set_raycast_target(false);
        cell.XuanZhong = &Frame(&cellObject.transform(), kBgCell, 6.0f, kGold);
        cell.Unlocked = &Check(&cellObject.transform());
        if (milestone >= 0) {
            // The background at index kMilestoneFirstBackground takes levelNeed[0], the next one
            // levelNeed[1] and so on, so the table needs an entry for each background on the
            // second page.
            cell.LevelUnlock = GamePl::levelNeed[static_cast<std::size_t>(milestone)];
        }
        // A LevelUnlock of 0 means that no level is asked for, and the label then reads "Locked"
        // instead of naming a level.
        GameObject& lock = LockOverlay(
            &cellObject.transform(), kBgCell,
            cell.LevelUnlock != 0 ? "Level " + std::to_string(cell.LevelUnlock) : "Locked");
        // LockOverlay makes its image for display only. Here the overlay carries a button, so the
        // image has to receive clicks. The tube cells have no such button and leave it as it was
        // made.
        lock.get_component<engine::ui::Image>()->set_raycast_target(true);
        cell.Btn_LevelTips = &lock.add_component<engine::ui::Button>();
        cell.Lock = &lock;
        shop.SelectBgs.emplace_back(&cell);
    }

    GameObject& dots = Node("Page", &panel, {80.0f, 24.0f}, {0.5f, 0.5f}, {0.0f, -330.0f});
    for (int p = 0; p < 2; ++p) {
        // The dots sit at x = -20 and 20, centred below the pages.
        GameObject& dot = Node("Dot" + std::to_string(p), &dots.transform(), {20.0f, 20.0f},
                               {0.5f, 0.5f}, {static_cast<float>(p) * 40.0f - 20.0f, 0.0f});
        AddImage(dot, Color(0.5f, 0.55f, 0.7f, 1.0f), false);
        GameObject& mark = Node("Current", &dot.transform(), {14.0f, 14.0f});
        AddImage(mark, kWhite, false);
        // The first dot is marked to match the page that lies at x = 0.
        mark.set_active(p == 0);
    }
    dots.set_active(false);
    shop.Page = &dots;
}

void BuildRewardPanel(SkinShopManager& shop, engine::Transform& panel) {
    GameObject& reward = FullNode("GetReward", &panel);
    GameObject& box = Dialog(reward, {560.0f, 760.0f}, "You got a new look!", 40);
    // This picture and the background picture below share the centre of the box, so the manager
    // has to show the one that fits the reward and hide the other.
    GameObject& skin =
        Node("Skin", &box.transform(), {240.0f, 400.0f}, {0.5f, 0.5f}, {0.0f, 20.0f});
    shop.Skin = &skin.add_component<TubePicture>();
    shop.Skin->set_raycast_target(false);
    GameObject& theme =
        Node("Theme", &box.transform(), {320.0f, 440.0f}, {0.5f, 0.5f}, {0.0f, 20.0f});
    shop.Theme = &theme.add_component<BackdropPicture>();
    shop.Theme->set_raycast_target(false);
    GameObject& claim =
        Node("Btn_Claim", &box.transform(), {300.0f, 96.0f}, {0.5f, 0.0f}, {0.0f, 70.0f});
    shop.Btn_Claim = &AddButton(claim, kGold);
    AddLabel(claim, "Claim", 38);
    reward.set_active(false);
    shop.GetReward = &reward;
}

// Returns the button and hands back the gold bar at the tab's lower edge through marker, which the
// manager needs apart from the button to show the selected tab.
engine::ui::Button& TabButton(engine::Transform& panel, const char* name, const char* text, float x,
                              GameObject*& marker) {
    GameObject& tab = Node(name, &panel, {300.0f, 84.0f}, {0.5f, 1.0f}, {x, -190.0f});
    auto& button = AddButton(tab, kCell);
    AddLabel(tab, text, 32).set_color(kWhite);
    marker = &Node("Selected", &tab.transform(), {300.0f, 10.0f}, {0.5f, 0.0f}, {0.0f, -4.0f});
    AddImage(*marker, kGold, false);
    return button;
}

}  // namespace

SkinShopManager& BuildSkinShop(engine::Transform& canvas, const WaterSkins& skins) {
    GameObject& panelObject = FullNode("SkinShop", &canvas);
    // Hidden from the start, so that the shop first wakes when the player opens it.
    panelObject.set_active(false);
    AddImage(panelObject, kShop);
    engine::Transform& panel = panelObject.transform();
    auto& shop = panelObject.add_component<SkinShopManager>();
    shop.Tubes = skins.Tubes;
    shop.MainBgs = skins.Backgrounds;
    shop.Swipes = &panelObject.add_component<engine::ui::SwipeDetector>();

    GameObject& title = Node("Title", &panel, {400.0f, 70.0f}, {0.5f, 1.0f}, {0.0f, -80.0f});
    AddText(title, "Skin Shop", 48).set_color(kWhite);
    GameObject& back = Node("Btn_Return", &panel, {120.0f, 80.0f}, {0.0f, 1.0f}, {80.0f, -80.0f});
    shop.Btn_Return = &AddButton(back, Color(0.95f, 0.95f, 0.95f, 1.0f));
    AddLabel(back, "Back", 30);
    GameObject& purse = Node("Purse", &panel, {190.0f, 64.0f}, {1.0f, 1.0f}, {-110.0f, -80.0f});
    AddImage(purse, Color(0.0f, 0.0f, 0.0f, 0.35f), false);
    GameObject& coin =
        Node("Coin", &purse.transform(), {44.0f, 44.0f}, {0.5f, 0.5f}, {-60.0f, 0.0f});
    AddImage(coin, kGold, false);
    GameObject& coins =
        Node("CoinNum", &purse.transform(), {120.0f, 60.0f}, {0.5f, 0.5f}, {25.0f, 0.0f});
    shop.CoinNum = &AddText(coins, "0", 32);

    GameObject* tubeMarker = nullptr;
    GameObject* bgMarker = nullptr;
    // Tabs 300 wide, centred at -160 and 160, leave a gap of 20 between them.
    shop.Btn_Tube = &TabButton(panel, "Btn_Tube", "Tubes", -160.0f, tubeMarker);
    shop.Btn_Bg = &TabButton(panel, "Btn_Bg", "Backgrounds", 160.0f, bgMarker);
    // The tube marker stays on, in step with the tube page being active and the background pages
    // inactive.
    bgMarker->set_active(false);
    shop.SelectTU = tubeMarker;
    shop.SelectTM = bgMarker;

    BuildTubePage(shop, panel, skins);
    BuildBackgroundPages(shop, panel, skins);

    GameObject& tips = Node("Tips", &panel, {680.0f, 50.0f}, {0.5f, 0.0f}, {0.0f, 290.0f});
    shop.Tips = &AddText(tips, "", 28);
    shop.Tips->set_color(kGold);
    tips.set_active(false);

    GameObject& buy = Node("Btn_Unlock", &panel, {380.0f, 110.0f}, {0.5f, 0.0f}, {0.0f, 170.0f});
    shop.Btn_Unlock = &AddButton(buy, kGold);
    GameObject& buyLabel =
        Node("Label", &buy.transform(), {360.0f, 44.0f}, {0.5f, 1.0f}, {0.0f, -30.0f});
    AddText(buyLabel, "Unlock a random one", 28).set_color(kInk);
    GameObject& cost =
        Node("CostCoin", &buy.transform(), {200.0f, 44.0f}, {0.5f, 0.0f}, {0.0f, 28.0f});
    // The first price shown is the one for tubes, matching the tab that starts selected. It is
    // read from the manager, so the label and the charge have one source.
    shop.CostCoin = &AddText(cost, std::to_string(shop.tubeCoin), 34);
    shop.CostCoin->set_color(Color(0.45f, 0.25f, 0.0f, 1.0f));

    BuildRewardPanel(shop, panel);
    return shop;
}
