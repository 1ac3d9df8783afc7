#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/statics.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/swipe_detector.hpp"
#include "water/water_skins.hpp"

class BackdropPicture;
class TubePicture;

// One tube cell of the shop: a toggle that, while on, dresses every bottle in its skin.
class SelectTube : public engine::ComponentBase<SelectTube> {
  public:
    engine::Ref<TubePicture> Skin;  // the owned look, or the greyed locked look
    engine::Ref<engine::GameObject> Unlocked;
    engine::Ref<engine::GameObject> Lock;
    engine::Ref<engine::ui::Toggle> toggle;
    engine::Ref<engine::GameObject> XuanZhong;  // the selection frame
    TubeSkin sprite;

    void update() override;
    void visit_refs(engine::RefVisitor& visitor) override;

    void InitCanUse(const TubeSkin& sp, int idx);
    void Unlock();
};

// One background cell: a toggle that, while on, is the board's background. A locked
// milestone cell tells, when tapped, which level gives it.
class SelectBg : public engine::ComponentBase<SelectBg> {
  public:
    int LevelUnlock = 0;  // the level that gives this background; 0 for coin backgrounds
    engine::Ref<BackdropPicture> Picture;
    engine::Ref<engine::GameObject> Unlocked;
    engine::Ref<engine::ui::Toggle> toggle;
    engine::Ref<engine::GameObject> XuanZhong;
    engine::Ref<engine::GameObject> Lock;
    engine::Ref<engine::ui::Button> Btn_LevelTips;  // the lock's button
    BackgroundSkin sprite;

    void start() override;
    void update() override;
    void visit_refs(engine::RefVisitor& visitor) override;

    void InitCanUse(const BackgroundSkin& sp, int idx);
    void Unlock();
    void UnlockedTips();

  private:
    void Apply();
};

// The water mode's skin shop: tube skins for 500 coins and backgrounds for 1000, each a random
// draw among those not owned yet; the milestone backgrounds on a second page that is reached by
// a swipe.
class SkinShopManager : public engine::ComponentBase<SkinShopManager> {
  public:
    static SkinShopManager* Instance() { return s_instance.get().get(); }

    static constexpr const char* kMilestoneTip = "Unlock by completing specific levels";
    static constexpr const char* kLevelTip = "Unlock by completing level";
    static constexpr float kSwipeSeconds = 0.5f;
    // The coin backgrounds that the buy button draws from while any is left.
    static constexpr int kLastCoinBackground = 5;

    engine::Ref<engine::ui::Text> Tips;
    std::vector<TubeSkin> Tubes;
    std::vector<BackgroundSkin> MainBgs;
    engine::Ref<engine::ui::Button> Btn_Unlock;
    engine::Ref<engine::ui::Button> Btn_Tube;
    engine::Ref<engine::ui::Button> Btn_Bg;
    engine::Ref<engine::ui::Button> Btn_Return;
    engine::Ref<engine::ui::Button> Btn_Claim;  // the reward panel's button
    engine::Ref<engine::ui::Text> CoinNum;
    engine::Ref<engine::ui::Text> CostCoin;
    int tubeCoin = 500;
    int bgCoin = 1000;
    engine::Ref<engine::GameObject> GetReward;  // the reward panel
    engine::Ref<engine::GameObject> Page;       // the page dots
    engine::Ref<engine::GameObject> SelectTU;   // the tube tab's marker
    engine::Ref<engine::GameObject> SelectTM;   // the background tab's marker
    engine::Ref<engine::Transform> Tubelay;     // the tube page
    engine::Ref<TubePicture> Skin;              // the reward panel's tube picture
    engine::Ref<BackdropPicture> Theme;         // the reward panel's background picture
    std::vector<engine::Ref<SelectTube>> selectTubes;
    std::vector<engine::Ref<SelectBg>> SelectBgs;
    std::array<engine::Ref<engine::Transform>, 2> Themes;  // the two background pages
    engine::Ref<engine::ui::SwipeDetector> Swipes;
    int Theme_idx = 0;
    engine::Vec3 pos{0.0f};
    // How far apart the two background pages stand, in world units: the panel's width.
    float pageShift = 0.0f;
    bool istubeLay = true;
    std::string newsprite;  // the name of the item on the reward panel
    bool isTubeSkin = false;
    bool CanHuadong = true;

    void on_enable() override;
    void on_disable() override;
    void start() override;
    void update() override;
    void on_destroy() override;
    void visit_refs(engine::RefVisitor& visitor) override;

    void Init();
    void TubeSkinLay();
    void BgSkinLay();
    void ReturnGame();
    void CanUseGoldUnlock();
    void CanUseGoldUnlockBg();
    void RandomUnlockTube();
    void RandomUnlockBg();
    void RandomTube();
    void RandomBg();
    void GetRewardTube(const std::string& sprite);
    void GetRewardBg(const std::string& sprite);
    void GetTubeOrBgSkin();
    void InputGoEast();
    void InputGoWest();
    void ShowTip(const std::string& text);
    void HideTip();

    int GetTubeIndex(const std::string& name) const;
    int GetBgIndex(const std::string& name) const;
    std::string GetTubeName(int idx) const;

    // Makes cell `idx` the one selected of its kind, whether or not the panel is showing.
    void SelectTubeCell(int idx);
    void SelectBgCell(int idx);

  private:
    void OnSwipe(const engine::ui::Swipe& swipe);
    // Slides the background pages so that `page` shows.
    void TurnPage(int page);
    // Shows the tube tab or the background tab, with its price.
    void ShowTab(bool tubes);
    // Takes `price` from the purse; false (and nothing taken) when it holds less.
    bool Pay(int price);
    void ShowMilestoneTip();
    void ShowPurse();
    // The page dots mark the page shown.
    void MarkPage();

    static inline engine::Static<engine::Ref<SkinShopManager>> s_instance;
};
