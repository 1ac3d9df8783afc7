#pragma once

#include <vector>

#include "engine/routine/routine.hpp"
#include "engine/ui/ui.hpp"
#include "meta/shop/shop_manager.hpp"
#include "ui/ui_screen.hpp"

// One row of the clips-collected pop-up: an item's icon, the clips it gets and its progress
// bar, which runs from the count before to the count after.
class UIPuzzleItem : public engine::ComponentBase<UIPuzzleItem> {
  public:
    engine::Ref<engine::GameObject> Root;
    engine::Ref<engine::ui::Image> Icon;
    engine::Ref<engine::ui::Text> ProgressText;
    engine::Ref<engine::ui::Text> AddNumText;
    engine::Ref<engine::ui::Image> ProgressBar;
    engine::Ref<engine::ui::Image> LightImage;
    engine::ui::Color NormalColor{0.75f, 0.75f, 0.78f, 1.0f};
    engine::ui::Color FullColor{1.0f, 0.85f, 0.25f, 1.0f};
    // Seconds the bar takes per 100 clips.
    float ProgressDura = 1.0f;
    bool IsProgressFinish = false;

    // `credited`: the clips are in the item's count already (a purchase), so the bar runs up
    // to the count and adds nothing; otherwise the row adds them when its bar ends.
    void ResetItem(const ShopItem& item, int addNum, bool credited = false);
    void ShowAppear();
    void PlayProgressAnim();
    void SetProgress(int clipCount);
    void SetProgress(float progress) { SetProgress(static_cast<int>(progress)); }
    void RefreshBreathLight();
    void OnProgressEnd();

    const ShopItem* Item() const { return m_item; }
    void visit_refs(engine::RefVisitor& v) override {
        v(Root);
        v(Icon);
        v(ProgressText);
        v(AddNumText);
        v(ProgressBar);
        v(LightImage);
    }

  private:
    int StartCount() const;

    const ShopItem* m_item = nullptr;
    int m_addNum = 0;
    bool m_credited = false;
};

// The clips-collected pop-up: the rows of a clip draw appear one by one, their bars fill, a
// new-skins pop-up follows when the clips completed a skin, then the closing button shows.
// Opened by the clip rewards during play and by the shop's bulk purchase, which has credited
// the clips itself when it took the coins.
class PuzzleCollected : public engine::ComponentBase<PuzzleCollected, UIScreen> {
  public:
    PuzzleCollected() {
        register_method("ShowNoThanksButton", &PuzzleCollected::ShowNoThanksButton);
    }

    std::vector<engine::Ref<UIPuzzleItem>> UIItems;
    engine::Ref<engine::ui::Button> NoThanksButton;
    float ShowItemDelay = 0.3f;
    float ShowItemDelay1 = 0.2f;
    float ShowItemDelay2 = 0.3f;
    float ShowInterval = 0.2f;

    // Called right after the pop-up is made, before its first frame.
    void SetData(ClipDraw data, bool isReward);
    void OnClickNext();
    void ShowNoThanksButton();

    const ClipDraw& Data() const { return m_data; }
    bool IsReward() const { return m_isReward; }

    static engine::GameObject& BuildTemplate();

    void awake() override;
    void start() override;
    void visit_refs(engine::RefVisitor& v) override;

  private:
    engine::Routine Sequence();
    bool AllRowsFinished() const;
    // The ids of the items unlocked before this pop-up's clips.
    std::vector<int> UnlockedBefore() const;

    ClipDraw m_data;
    bool m_isReward = false;
    std::vector<int> m_before;
    std::vector<engine::Ref<UIPuzzleItem>> m_shown;
    engine::Ref<engine::GameObject> m_newSkinScreen;
    bool m_closing = false;
};
