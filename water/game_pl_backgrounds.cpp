// The water controller's backgrounds: the one in use on the board, the skin shop's opening and
// the milestone backgrounds that certain wins give.
#include <string>

#include "app/root/vessira.hpp"
#include "engine/core/log.hpp"
#include "water/game_pl.hpp"
#include "water/skin_pictures.hpp"
#include "water/skin_shop_manager.hpp"

// The index that comes back is checked against the list again before the lookup: with an empty
// MainBgs no index is valid, and a negative one turns into a huge value in the cast and fails the
// same test. The board then keeps the picture it has.
void GamePl::InitBg() {
    const int idx = KeepLookInUse(Vessira::CurrentBackgroundIdx(), MainBgs.size(),
                                  Vessira::OwnedBackgrounds().Value());
    if (Mainbg && static_cast<std::size_t>(idx) < MainBgs.size()) {
        Mainbg->Show(MainBgs[static_cast<std::size_t>(idx)]);
    }
}

int GamePl::GetBgIndex(const std::string& str) const {
    return IndexOfSkin(MainBgs, str);
}

std::string GamePl::GetBgName(int idx) const {
    return NameOfSkin(MainBgs, idx);
}

void GamePl::ChangeBg(const std::string& str) {
    const int idx = GetBgIndex(str);
    if (idx < 0) {
        engine::log::warning("GamePl: no background \"" + str + "\"");
        return;
    }
    // The shop's selected cell applies its background every frame: write only a change.
    if (Vessira::CurrentBackgroundIdx().Value() != idx) {
        Vessira::CurrentBackgroundIdx().SetValue(idx);
    }
    // Checked apart from the stored index, so a picture that lags behind the setting is still
    // brought up to date when the index itself has not changed. Comparing names first matters
    // because Show marks the mesh for a rebuild, which would otherwise happen on each repeated
    // call.
    if (Mainbg && Mainbg->skin().Name != str) {
        Mainbg->Show(MainBgs[static_cast<std::size_t>(idx)]);
    }
}

void GamePl::OpenSkinShop() {
    PlayClick();
    if (SkinShop) {
        SkinShop->set_active(true);
    }
}

void GamePl::UnlockMilestone() {
    // LevelIdx is the position in levelNeed of the next milestone to give, and no other entry is
    // compared. With step 2, a win on level 100 offers background 6 + 2 = 8 and moves LevelIdx to
    // 3; winning level 100 again then compares with 140 and offers nothing.
    const int step = Vessira::LevelIdx().Value();
    if (step < 0 || step >= static_cast<int>(levelNeed.size()) ||
        levelNeed[static_cast<std::size_t>(step)] != Vessira::LevelNum()) {
        return;
    }
    const int background = kMilestoneFirstBackground + step;
    // Leaves before anything is written, so the milestone is not used up when the list has no
    // background for it.
    if (static_cast<std::size_t>(background) >= MainBgs.size()) {
        return;
    }
    const BackgroundSkin& offer = MainBgs[static_cast<std::size_t>(background)];
    if (Bg_fx && Bg_fx->child_count() > 2) {
        Bg_fx->child(1)->game_object().set_active(false);
        engine::GameObject& picture = Bg_fx->child(2)->game_object();
        if (auto* backdrop = picture.get_component<BackdropPicture>()) {
            backdrop->Show(offer);
        }
        picture.set_active(true);
    }
    // The offer travels to the claim through these two fields: GetTubeOrBgSkin looks the
    // background up by newsprite, and isTubeSkin set to false sends it down the background branch.
    if (SkinShopManager) {
        SkinShopManager->newsprite = offer.Name;
        SkinShopManager->isTubeSkin = false;
    }
    // Owned as soon as it is offered, so that leaving before the claim does not lose it.
    Vessira::OwnedBackgrounds().AddUnique(background);
    Vessira::LevelIdx().SetValue(step + 1);
    invoke("GetSkin", kGetSkinDelay);
}

void GamePl::GetSkin() {
    if (get) {
        get->set_active(true);
    }
}

void GamePl::GetTubeOrBgSkin() {
    PlayClick();
    if (::SkinShopManager* shop = ::SkinShopManager::Instance()) {
        if (shop->isTubeSkin) {
            shop->SelectTubeCell(shop->GetTubeIndex(shop->newsprite));
        } else {
            const int idx = GetBgIndex(shop->newsprite);
            ChangeBg(shop->newsprite);
            if (idx >= 0) {
                Vessira::OwnedBackgrounds().AddUnique(idx);
            }
            shop->SelectBgCell(idx);
        }
    } else {
        // Without a shop there is no stored name, so the offer is worked out from LevelIdx, which
        // UnlockMilestone has already moved on by one; hence the minus 1. A value of 3 gives 3 + 6
        // - 1 = 8. A value of 0 gives 5, below the first milestone background, and is ignored.
        const int idx = Vessira::LevelIdx().Value() + kMilestoneFirstBackground - 1;
        if (idx >= kMilestoneFirstBackground && static_cast<std::size_t>(idx) < MainBgs.size()) {
            ChangeBg(MainBgs[static_cast<std::size_t>(idx)].Name);
            Vessira::OwnedBackgrounds().AddUnique(idx);
        }
    }
    if (get) {
        get->set_active(false);
    }
}
