/*
 * Runs the skin shop: fills the tube and background cells, sells random looks for coins, shows the
 * reward and turns the two background pages. A purchase goes from Pay to a draw that records
 * ownership, then to the reward panel, whose claim button selects the matching cell. The toggle
 * that is on is what applies a look: the cells push their skin to the game through GamePl on every
 * update. Coins, owned looks and the looks in use live in Vessira, so cells and manager share them
 * without holding copies. Init must fill the cells before they are selected, since they apply the
 * skin stored there.
 */
#include "water/skin_shop_manager.hpp"

#include <algorithm>

#include "app/root/vessira.hpp"
#include "engine/tween/tween.hpp"
#include "framework/random/random_tools.hpp"
#include "water/bottle.hpp"
#include "water/game_pl.hpp"
#include "water/skin_pictures.hpp"

using engine::Ref;

namespace {

void SetActive(const Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->set_active(active);
    }
}

void SetActive(const Ref<engine::Transform>& node, bool active) {
    if (node) {
        node->game_object().set_active(active);
    }
}

void PlayClick() {
    if (GamePl* game = GamePl::Instance()) {
        game->PlayClick();
    }
}

// One of `count` looks drawn at random among those not owned (the first look when all are),
// and owned from then on.
int DrawNotOwned(std::size_t count, IntListAttrValue& owned) {
    // Holds look indexes, not positions: with 4 looks and 0 and 2 owned it becomes {1, 3}, so the
    // pick can be used as an index directly.
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(count); ++i) {
        if (!owned.Contains(i)) {
            candidates.push_back(i);
        }
    }
    const int pick = candidates.empty() ? 0 : RandomTools::PickRandomOne(candidates);
    owned.AddUnique(pick);
    return pick;
}

// Some look from `first` to `last` is not owned.
bool AnyNotOwned(int first, int last, const IntListAttrValue& owned) {
    // Both ends are included, and a range whose end lies before its start gives false.
    for (int i = first; i <= last; ++i) {
        if (!owned.Contains(i)) {
            return true;
        }
    }
    return false;
}

template <class Cell>
void Select(const std::vector<Ref<Cell>>& cells, int idx) {
    // The negative test comes first because the cast to an unsigned type would turn -1 into a huge
    // index.
    if (idx < 0 || static_cast<std::size_t>(idx) >= cells.size() ||
        !cells[static_cast<std::size_t>(idx)]) {
        return;
    }
    // Unlocking also switches the toggle on, so this one call both reveals and selects the cell.
    cells[static_cast<std::size_t>(idx)]->Unlock();
    // A hidden group does not switch the others off by itself.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i != static_cast<std::size_t>(idx) && cells[i] && cells[i]->toggle &&
            cells[i]->toggle->is_on()) {
            // Switching off silently keeps the listeners of the other cells from running; their
            // selection frames go out on their own next update.
            cells[i]->toggle->set_is_on_without_notify(false);
        }
    }
}

// Shows a cell as owned or locked.
template <class Cell>
void ShowOwnership(Cell& cell, bool owned) {
    // A locked cell's toggle takes no input, so a tap cannot select a look that is not owned.
    if (cell.toggle) {
        cell.toggle->set_interactable(owned);
    }
    SetActive(cell.Lock, !owned);
    SetActive(cell.Unlocked, owned);
}

}  // namespace

// --- SelectTube ------------------------------------------------------------------------------

void SelectTube::visit_refs(engine::RefVisitor& visitor) {
    visitor(Skin);
    visitor(Unlocked);
    visitor(Lock);
    visitor(toggle);
    visitor(XuanZhong);
}

// Stores the skin and shows the cell as owned or locked. The cell in use is found by comparing
// skin names, and its toggle is only ever switched on here, never off.
void SelectTube::InitCanUse(const TubeSkin& sp, int idx) {
    sprite = sp;
    const bool owned = Vessira::OwnedBottles().Contains(idx);
    ShowOwnership(*this, owned);
    if (Skin) {
        Skin->Show(sp, !owned);
    }
    const SkinShopManager* shop = SkinShopManager::Instance();
    if (toggle && shop != nullptr &&
        shop->GetTubeName(Vessira::CurrentBottleIdx().Value()) == sp.Name) {
        toggle->set_is_on(true);
    }
}

// Changes only what the cell shows; ownership is recorded earlier, by the draw. The picture is
// shown again from the stored skin to lose its dimming.
void SelectTube::Unlock() {
    ShowOwnership(*this, true);
    if (Skin) {
        Skin->Show(sprite, false);
    }
    if (toggle) {
        toggle->set_is_on(true);
    }
}

void SelectTube::update() {
    const bool on = toggle && toggle->is_on();
    SetActive(XuanZhong, on);
    if (!on) {
        return;
    }
    if (GamePl* game = GamePl::Instance()) {
        // Repeated on every update while the toggle is on, so bottles that join the list after the
        // choice was made are dressed as well.
        for (const Ref<engine::Transform>& holder : game->Bottles) {
            if (auto* par = holder ? holder->game_object().get_component<BottlePar>() : nullptr) {
                par->ChangeTubeSkin(sprite.Name);
            }
        }
    }
    if (const SkinShopManager* shop = SkinShopManager::Instance()) {
        const int idx = shop->GetTubeIndex(sprite.Name);
        // Written only when it differs, so the stored choice is not set again on each update; a
        // name that gives a negative index is never stored.
        if (idx >= 0 && Vessira::CurrentBottleIdx().Value() != idx) {
            Vessira::CurrentBottleIdx().SetValue(idx);
        }
    }
}

// --- SelectBg --------------------------------------------------------------------------------

void SelectBg::visit_refs(engine::RefVisitor& visitor) {
    visitor(Picture);
    visitor(Unlocked);
    visitor(toggle);
    visitor(XuanZhong);
    visitor(Lock);
    visitor(Btn_LevelTips);
}

void SelectBg::start() {
    if (toggle) {
        // Reacts at once to a change of the toggle. Choosing a background also clears a level tip
        // left by a tap on a locked cell.
        toggle->on_value_changed.add_listener(*this, [this](bool on) {
            SetActive(XuanZhong, on);
            if (on) {
                if (SkinShopManager* shop = SkinShopManager::Instance()) {
                    shop->HideTip();
                }
                Apply();
            }
        });
    }
    if (Btn_LevelTips) {
        Btn_LevelTips->on_click.add_listener(*this, [this] { UnlockedTips(); });
    }
}

// Unlike a tube, the picture looks the same whether locked or not; only the lock objects differ.
// The name in use comes from the game, so without a game no cell is switched on here.
void SelectBg::InitCanUse(const BackgroundSkin& sp, int idx) {
    sprite = sp;
    ShowOwnership(*this, Vessira::OwnedBackgrounds().Contains(idx));
    if (Picture) {
        Picture->Show(sp);
    }
    const GamePl* game = GamePl::Instance();
    if (toggle && game != nullptr &&
        game->GetBgName(Vessira::CurrentBackgroundIdx().Value()) == sp.Name) {
        toggle->set_is_on(true);
    }
}

void SelectBg::Unlock() {
    ShowOwnership(*this, true);
    if (toggle) {
        toggle->set_is_on(true);
    }
}

void SelectBg::Apply() {
    if (GamePl* game = GamePl::Instance()) {
        game->ChangeBg(sprite.Name);
    }
}

// Sets the frame from the toggle itself, which also covers toggles switched without notifying the
// listener.
void SelectBg::update() {
    const bool on = toggle && toggle->is_on();
    SetActive(XuanZhong, on);
    if (on) {
        Apply();
    }
}

void SelectBg::UnlockedTips() {
    if (LevelUnlock == 0) {
        return;
    }
    if (SkinShopManager* shop = SkinShopManager::Instance()) {
        shop->ShowTip(SkinShopManager::kLevelTip + std::to_string(LevelUnlock));
    }
}

// --- SkinShopManager -------------------------------------------------------------------------

void SkinShopManager::visit_refs(engine::RefVisitor& visitor) {
    visitor(Tips);
    visitor(Btn_Unlock);
    visitor(Btn_Tube);
    visitor(Btn_Bg);
    visitor(Btn_Return);
    visitor(Btn_Claim);
    visitor(CoinNum);
    visitor(CostCoin);
    visitor(GetReward);
    visitor(Page);
    visitor(SelectTU);
    visitor(SelectTM);
    visitor(Tubelay);
    visitor(Skin);
    visitor(Theme);
    visitor.each(selectTubes);
    visitor.each(SelectBgs);
    visitor.each(Themes);
    visitor(Swipes);
}

void SkinShopManager::on_enable() {
    // The panel is reached only by its first activation, and then it is there to find.
    s_instance = Ref<SkinShopManager>(this);
    // Hiding the panel removed the tip, so it is put back when the shop reopens with the milestone
    // page still in front.
    if (!istubeLay && Theme_idx == 1) {
        ShowMilestoneTip();
    }
}

void SkinShopManager::on_disable() {
    HideTip();
}

void SkinShopManager::on_destroy() {
    // Clears the shared instance only if it is this object, so another shop that has since
    // registered itself stays reachable.
    if (s_instance.get().get() == this) {
        s_instance = Ref<SkinShopManager>();
    }
}

void SkinShopManager::start() {
    // The second page waits a screen's width to the right of the first.
    if (const auto* panel = engine::ui::rect_transform_of(game_object())) {
        const auto corners = panel->world_corners();
        // The width is the x distance between opposite corners: corners at -540 and 540 give a
        // shift of 1080.
        pageShift = corners[2].x - corners[0].x;
    }
    if (Themes[0] && Themes[1]) {
        // The first page's resting place is kept, and TurnPage computes every target from it, so
        // repeated turns do not add up errors.
        pos = Themes[0]->position();
        Themes[1]->set_position(pos + engine::Vec3(pageShift, 0.0f, 0.0f));
    }
    auto bind = [this](const Ref<engine::ui::Button>& button, void (SkinShopManager::*method)()) {
        if (button) {
            button->on_click.add_listener(*this, [this, method] { (this->*method)(); });
        }
    };
    // The one buy button serves both tabs; the bound method looks at the open tab and passes on to
    // the background purchase when needed.
    bind(Btn_Unlock, &SkinShopManager::RandomUnlockTube);
    bind(Btn_Tube, &SkinShopManager::TubeSkinLay);
    bind(Btn_Bg, &SkinShopManager::BgSkinLay);
    bind(Btn_Return, &SkinShopManager::ReturnGame);
    bind(Btn_Claim, &SkinShopManager::GetTubeOrBgSkin);
    if (Swipes) {
        Swipes->swiped.connect(*this, [this](const engine::ui::Swipe& swipe) { OnSwipe(swipe); });
    }
    CanUseGoldUnlock();
    Init();
}

void SkinShopManager::update() {
    // Read again on every update, so coins changed elsewhere show up while the shop is open.
    ShowPurse();
}

void SkinShopManager::ShowPurse() {
    if (CoinNum) {
        CoinNum->set_text(std::to_string(Vessira::Coins().Value()));
    }
}

void SkinShopManager::Init() {
    // Look 0 is made owned before the cells read ownership, so the first cell is never shown
    // locked.
    Vessira::OwnedBottles().AddUnique(0);
    // Comes before the loop because each cell compares its skin with the current index while it is
    // being filled.
    KeepLookInUse(Vessira::CurrentBottleIdx(), Tubes.size(), Vessira::OwnedBottles().Value());
    // Stops at the shorter list: 8 cells with 6 skins fill the first 6 cells.
    for (std::size_t i = 0; i < selectTubes.size() && i < Tubes.size(); ++i) {
        if (selectTubes[i]) {
            selectTubes[i]->InitCanUse(Tubes[i], static_cast<int>(i));
        }
    }
    Vessira::OwnedBackgrounds().AddUnique(0);
    for (std::size_t i = 0; i < SelectBgs.size() && i < MainBgs.size(); ++i) {
        if (SelectBgs[i]) {
            SelectBgs[i]->InitCanUse(MainBgs[i], static_cast<int>(i));
        }
    }
    ShowPurse();
}

void SkinShopManager::ShowTab(bool tubes) {
    istubeLay = tubes;
    SetActive(SelectTU, tubes);
    SetActive(SelectTM, !tubes);
    SetActive(Tubelay, tubes);
    // Both background pages become active together; only their positions decide which one is in
    // view.
    SetActive(Themes[0], !tubes);
    SetActive(Themes[1], !tubes);
    SetActive(Page, !tubes);
    if (CostCoin) {
        CostCoin->set_text(std::to_string(tubes ? tubeCoin : bgCoin));
    }
}

void SkinShopManager::TubeSkinLay() {
    ShowTab(true);
    CanUseGoldUnlock();
    HideTip();
}

void SkinShopManager::BgSkinLay() {
    ShowTab(false);
    // The order matters: this may show the buy button, and on the milestone page the tip call
    // below must then hide it again.
    CanUseGoldUnlockBg();
    if (Theme_idx == 1) {
        ShowMilestoneTip();
    }
}

void SkinShopManager::ShowMilestoneTip() {
    if (Btn_Unlock) {
        Btn_Unlock->game_object().set_active(false);
    }
    ShowTip(kMilestoneTip);
}

void SkinShopManager::ReturnGame() {
    PlayClick();
    game_object().set_active(false);
}

void SkinShopManager::CanUseGoldUnlock() {
    if (Btn_Unlock) {
        // Index 0 is left out because Init grants it. With a single tube the range 1 to 0 is empty
        // and the button stays hidden.
        Btn_Unlock->game_object().set_active(
            AnyNotOwned(1, static_cast<int>(Tubes.size()) - 1, Vessira::OwnedBottles()));
    }
}

void SkinShopManager::CanUseGoldUnlockBg() {
    if (Btn_Unlock) {
        Btn_Unlock->game_object().set_active(
            AnyNotOwned(1, kLastCoinBackground, Vessira::OwnedBackgrounds()));
    }
}

// A purse holding exactly the price is enough: 500 coins pay for a 500 tube and leave 0. The click
// sounds only when the payment succeeds.
bool SkinShopManager::Pay(int price) {
    if (Vessira::Coins().Value() < price) {
        return false;
    }
    PlayClick();
    Vessira::Coins().SetValue(Vessira::Coins().Value() - price);
    ShowPurse();
    return true;
}

void SkinShopManager::RandomUnlockTube() {
    if (!istubeLay) {
        RandomUnlockBg();
    } else if (Pay(tubeCoin)) {
        RandomTube();
    }
}

void SkinShopManager::RandomUnlockBg() {
    if (Pay(bgCoin)) {
        RandomBg();
    }
}

void SkinShopManager::RandomTube() {
    if (!Tubes.empty()) {
        // The tube is owned from this moment, before the player claims it; claiming only reveals
        // and selects its cell.
        const int pick = DrawNotOwned(Tubes.size(), Vessira::OwnedBottles());
        GetRewardTube(Tubes[static_cast<std::size_t>(pick)].Name);
        // Checked again after the draw, which may have taken the last tube.
        CanUseGoldUnlock();
    }
}

void SkinShopManager::RandomBg() {
    if (!MainBgs.empty()) {
        const int pick = DrawNotOwned(MainBgs.size(), Vessira::OwnedBackgrounds());
        GetRewardBg(MainBgs[static_cast<std::size_t>(pick)].Name);
        CanUseGoldUnlockBg();
    }
}

// Remembers the kind and name for the claim button, then opens the reward panel. Both pictures
// share that panel, so the background picture is hidden.
void SkinShopManager::GetRewardTube(const std::string& sprite) {
    isTubeSkin = true;
    newsprite = sprite;
    const int idx = GetTubeIndex(sprite);
    if (Skin && idx >= 0) {
        Skin->Show(Tubes[static_cast<std::size_t>(idx)]);
        Skin->game_object().set_active(true);
    }
    if (Theme) {
        Theme->game_object().set_active(false);
    }
    SetActive(GetReward, true);
}

void SkinShopManager::GetRewardBg(const std::string& sprite) {
    isTubeSkin = false;
    newsprite = sprite;
    const int idx = GetBgIndex(sprite);
    if (Theme && idx >= 0) {
        Theme->Show(MainBgs[static_cast<std::size_t>(idx)]);
        Theme->game_object().set_active(true);
    }
    if (Skin) {
        Skin->game_object().set_active(false);
    }
    SetActive(GetReward, true);
}

void SkinShopManager::GetTubeOrBgSkin() {
    if (isTubeSkin) {
        SelectTubeCell(GetTubeIndex(newsprite));
    } else {
        if (GamePl* game = GamePl::Instance()) {
            // Applied directly by name, so the background changes even if no cell stands for it; a
            // tube is applied by its cell's update instead.
            game->ChangeBg(newsprite);
        }
        SelectBgCell(GetBgIndex(newsprite));
    }
    SetActive(GetReward, false);
}

void SkinShopManager::SelectTubeCell(int idx) {
    Select(selectTubes, idx);
}

void SkinShopManager::SelectBgCell(int idx) {
    Select(SelectBgs, idx);
}

void SkinShopManager::OnSwipe(const engine::ui::Swipe& swipe) {
    // A left swipe brings in the page on the right; directions other than left and right are
    // ignored.
    if (swipe.direction == engine::ui::SwipeDirection::Left) {
        InputGoWest();
    } else if (swipe.direction == engine::ui::SwipeDirection::Right) {
        InputGoEast();
    }
}

void SkinShopManager::InputGoWest() {
    if (!istubeLay && CanHuadong && Theme_idx != 1) {
        TurnPage(1);
    }
}

void SkinShopManager::InputGoEast() {
    if (!istubeLay && CanHuadong && Theme_idx != 0) {
        TurnPage(0);
    }
}

void SkinShopManager::TurnPage(int page) {
    // Returns before the swipe lock is set, because only the finished slide releases that lock.
    if (!Themes[0] || !Themes[1]) {
        return;
    }
    CanHuadong = false;
    Theme_idx = page;
    const engine::Vec3 right{1.0f, 0.0f, 0.0f};
    // With a resting x of 0 and a shift of 1080, page 1 sends the pages to -1080 and 0, and page 0
    // sends them to 0 and 1080.
    const engine::Vec3 first = pos - right * (pageShift * static_cast<float>(page));
    engine::tween::move(*Themes[0], first, kSwipeSeconds).set_ease(engine::Ease::Linear);
    engine::tween::move(*Themes[1], first + right * pageShift, kSwipeSeconds)
        .set_ease(engine::Ease::Linear)
        .set_target(*this)
        .on_complete([this] {
            // Both slides last equally long, so one callback serves for both. The dots, tip and
            // buy button change only now, though Theme_idx changed at the start.
            CanHuadong = true;
            MarkPage();
            if (Theme_idx == 1) {
                ShowMilestoneTip();
            } else {
                HideTip();
                // The milestone page hid the buy button, so its visibility is worked out afresh on
                // returning to the coin page.
                CanUseGoldUnlockBg();
            }
        });
}

void SkinShopManager::MarkPage() {
    if (!Page) {
        return;
    }
    // Stops at two dots or fewer if the object has fewer children; the first child of each dot is
    // its mark.
    for (int i = 0; i < Page->transform().child_count() && i < 2; ++i) {
        engine::Transform* dot = Page->transform().child(i);
        if (dot->child_count() > 0) {
            dot->child(0)->game_object().set_active(i == Theme_idx);
        }
    }
}

void SkinShopManager::ShowTip(const std::string& text) {
    if (Tips) {
        Tips->set_text(text);
        Tips->game_object().set_active(true);
    }
}

void SkinShopManager::HideTip() {
    if (Tips) {
        Tips->game_object().set_active(false);
    }
}

int SkinShopManager::GetTubeIndex(const std::string& name) const {
    return IndexOfSkin(Tubes, name);
}

int SkinShopManager::GetBgIndex(const std::string& name) const {
    return IndexOfSkin(MainBgs, name);
}

std::string SkinShopManager::GetTubeName(int idx) const {
    return NameOfSkin(Tubes, idx);
}
