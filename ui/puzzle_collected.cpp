/*
 * Runs the pop-up that shows clips going into shop items, for two cases that differ in when the
 * shop counts them: a reward's clips are added row by row as the bars end, a purchase's are in the
 * count before the pop-up opens. SetData notes which items were unlocked beforehand, and Sequence
 * later compares that with the shop to find new skins. Sequence drives the rows, waits for their
 * bars, waits for the new-skins pop-up if there is one, and then shows the button that leads to
 * OnClickNext, which may put an interstitial before closing.
 */
#include "ui/puzzle_collected.hpp"

#include <algorithm>
#include <functional>
#include <string>

#include <fmt/format.h>

#include "app/root/sgame.hpp"
#include "engine/tween/tween.hpp"
#include "services/ads/ads.hpp"
#include "services/analytics/ga_wrapper.hpp"
#include "ui/new_skin_screen.hpp"
#include "ui/ui_manager.hpp"
#include "ui/ui_widgets.hpp"

namespace {

using engine::ui::Color;

int CurrentLevel() {
    return SGame::CurrentLevelOrFirst();
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// --- UIPuzzleItem -------------------------------------------------------------------------------

void UIPuzzleItem::ResetItem(const ShopItem& item, int addNum, bool credited) {
    // The three fields come first because StartCount, used below for the opening progress, reads
    // them all.
    m_item = &item;
    m_addNum = addNum;
    m_credited = credited;
    IsProgressFinish = false;
    if (Icon) {
        Icon->set_sprite(item.IconSprite);
    }
    if (AddNumText) {
        AddNumText->set_text(fmt::format("+{0}", addNum));
    }
    SetProgress(StartCount());
    RefreshBreathLight();
}

// The count before this pop-up's clips in both cases. For 10 clips on top of 20, a purchase reads
// 30 from the shop and takes 10 off, while a reward reads 20 as it is. After OnProgressEnd has
// added a reward's clips, the same call gives the new count.
int UIPuzzleItem::StartCount() const {
    const ShopManager* shop = ShopManager::Instance();
    const int count = shop && m_item ? shop->GetClipCount(m_item->ID) : 0;
    return m_credited ? count - m_addNum : count;
}

void UIPuzzleItem::ShowAppear() {
    if (Root) {
        Root->set_active(true);
        engine::tween::punch_scale(Root->transform(), engine::Vec3(0.15f), 0.25f, 4);
    }
}

void UIPuzzleItem::SetProgress(int clipCount) {
    const int max = m_item ? m_item->MaxClipCount : 0;
    if (ProgressText) {
        ProgressText->set_text(fmt::format("{0}/{1}", clipCount, max));
    }
    if (ProgressBar) {
        // An item with no clip maximum shows a full bar, which also avoids dividing by zero.
        // Otherwise 20 of 50 clips fill 0.4 of it.
        ProgressBar->set_fill_amount(
            max > 0 ? static_cast<float>(clipCount) / static_cast<float>(max) : 1.0f);
    }
}

void UIPuzzleItem::PlayProgressAnim() {
    const float from = static_cast<float>(StartCount());
    // Equals m_addNum * ProgressDura / 100, so each bar moves at the same speed and larger amounts
    // take longer: 25 clips at the default take 0.25 s.
    const float duration = static_cast<float>(m_addNum) / (100.0f / ProgressDura);
    // The tween's callbacks check this reference, since the row may be destroyed while the bar is
    // running.
    engine::Ref<UIPuzzleItem> self(this);
    engine::tween::tween_float(*this, from, from + static_cast<float>(m_addNum), duration,
                               [self](float value) {
                                   if (self) {
                                       // The float overload cuts the value down to a whole number,
                                       // so the text and the bar move in steps of one clip.
                                       self->SetProgress(value);
                                   }
                               })
        .set_ease(engine::Ease::Linear)
        .on_complete([self] {
            if (self) {
                self->OnProgressEnd();
            }
        });
}

void UIPuzzleItem::OnProgressEnd() {
    IsProgressFinish = true;
    ShopManager* shop = ShopManager::Instance();
    // This is where a reward's clips reach the shop, so running it twice for a row would add them
    // twice. A credited row must not add anything, because the purchase did.
    if (!m_credited && shop && m_item) {
        shop->AddClipCount(m_item->ID, m_addNum);
    }
    // Both cases end on the shop's present count: an uncredited row's StartCount now includes the
    // added clips, and a credited row gets back the amount StartCount takes off.
    SetProgress(StartCount() + (m_credited ? m_addNum : 0));
    // Has to follow AddClipCount, so that an item completed by these clips turns to FullColor now.
    RefreshBreathLight();
}

void UIPuzzleItem::RefreshBreathLight() {
    const ShopManager* shop = ShopManager::Instance();
    if (LightImage && m_item) {
        LightImage->set_color(shop && shop->IsUnlocked(m_item->ID) ? FullColor : NormalColor);
    }
}

// --- PuzzleCollected ----------------------------------------------------------------------------

void PuzzleCollected::SetData(ClipDraw data, bool isReward) {
    m_data = std::move(data);
    m_isReward = isReward;
    // UnlockedBefore reads m_data and m_isReward, so both are set first. For a reward it must also
    // run before any bar ends, as the clips added then can unlock items.
    m_before = UnlockedBefore();
    if (isReward) {
        GAWrapper::DE_ShowLevelShards();
    } else {
        GAWrapper::DE_ShowShopShards();
    }
}

std::vector<int> PuzzleCollected::UnlockedBefore() const {
    std::vector<int> ids;
    const ShopManager* shop = ShopManager::Instance();
    if (shop == nullptr) {
        return ids;
    }
    for (const ShopItem* item : shop->GetUnlockedItems()) {
        // A purchase's clips are counted already: an item they completed was locked before.
        const auto entry = std::find_if(m_data.begin(), m_data.end(),
                                        [&](const ClipAmount& a) { return a.Item == item; });
        // Takes the purchased clips off again to see where the item stood. With a maximum of 50
        // and 10 clips bought, a count of 52 gives 42, so this purchase completed it; a count of
        // 65 gives 55, so it was unlocked already. For a reward nothing has been added yet, and
        // every unlocked item counts as unlocked before.
        const bool completedNow = !m_isReward && entry != m_data.end() &&
                                  shop->GetClipCount(item->ID) - entry->Count < item->MaxClipCount;
        if (!completedNow) {
            ids.push_back(item->ID);
        }
    }
    return ids;
}

void PuzzleCollected::awake() {
    UIScreen::awake();
    for (auto& row : UIItems) {
        if (row && row->Root) {
            row->Root->set_active(false);
        }
    }
    if (NoThanksButton) {
        NoThanksButton->on_click.add_listener(*this, &PuzzleCollected::OnClickNext);
    }
}

void PuzzleCollected::start() {
    UIScreen::start();
    engine::start_routine(*this, Sequence());
}

// A destroyed row counts as finished, since its bar can no longer report an end and Sequence would
// wait forever. With no rows shown the answer is true at once.
bool PuzzleCollected::AllRowsFinished() const {
    return std::all_of(m_shown.begin(), m_shown.end(), [](const engine::Ref<UIPuzzleItem>& row) {
        return !row || row->IsProgressFinish;
    });
}

engine::Routine PuzzleCollected::Sequence() {
    if (NoThanksButton) {
        NoThanksButton->game_object().set_active(false);
    }
    co_await engine::wait_seconds(ShowItemDelay);
    // Entries beyond the last row are not shown.
    const std::size_t rows = std::min(m_data.size(), UIItems.size());
    for (std::size_t i = 0; i < rows; ++i) {
        UIPuzzleItem* row = UIItems[i].get();
        if (row == nullptr || m_data[i].Item == nullptr) {
            // Skips the interval too, so an unusable entry causes no pause.
            continue;
        }
        row->ResetItem(*m_data[i].Item, m_data[i].Count, !m_isReward);
        row->ShowAppear();
        // Only rows that were really filled are recorded; the bars and the wait below work on this
        // list and not on UIItems.
        m_shown.emplace_back(row);
        co_await engine::wait_seconds(ShowInterval);
    }
    co_await engine::wait_seconds(ShowItemDelay1);
    // The bars start together, so the wait below lasts as long as the one with the most clips.
    for (auto& row : m_shown) {
        if (row) {
            row->PlayProgressAnim();
        }
    }
    // A local of the coroutine lives in its frame across the suspension, so the condition stays
    // valid for the whole wait.
    const std::function<bool()> finished = [this] { return AllRowsFinished(); };
    co_await engine::wait_until(finished);
    co_await engine::wait_seconds(ShowItemDelay2);

    // New skins are the items unlocked now but not in m_before. By this point each finished reward
    // row has added its clips, so both cases can be compared the same way.
    std::vector<const ShopItem*> fresh;
    if (const ShopManager* shop = ShopManager::Instance()) {
        for (const ShopItem* item : shop->GetUnlockedItems()) {
            if (!Contains(m_before, item->ID)) {
                fresh.push_back(item);
            }
        }
    }
    if (!fresh.empty()) {
        UIManager* ui = UIManager::Instance();
        if (NewSkinScreen* screen = ui ? ui->ShowNewSkinScreen() : nullptr) {
            // The screen's own sequence reads its list after a delay, so the data is handed over
            // right after the screen is made.
            screen->SetData(fresh);
            m_newSkinScreen = &screen->game_object();
        }
        if (m_isReward) {
            GAWrapper::DE_ShowLevelShardsNewSkin();
        } else {
            GAWrapper::DE_ShowShopShardsNewSkin();
        }
        // The reference turns empty when the new-skins pop-up is destroyed, which ends the wait.
        // If no screen could be opened it was never set, and the sequence goes straight on.
        const std::function<bool()> open = [this] { return static_cast<bool>(m_newSkinScreen); };
        co_await engine::wait_while(open);
        // Raised for rewards only, and not until the new-skins pop-up has gone.
        if (m_isReward) {
            if (ShopManager* shop = ShopManager::Instance()) {
                shop->HasNewSkinUnlocked.SetValue(true);
            }
        }
    }
    invoke("ShowNoThanksButton", 0.1f);
}

void PuzzleCollected::ShowNoThanksButton() {
    if (NoThanksButton) {
        NoThanksButton->game_object().set_active(true);
    }
}

void PuzzleCollected::OnClickNext() {
    // The pop-up can stay open while an interstitial is pending, so further clicks must not log
    // the event or ask for an ad again.
    if (m_closing) {
        return;
    }
    m_closing = true;
    Ads* ads = Ads::Instance();
    if (m_isReward) {
        GAWrapper::DE_ClickShardsLevelNextClick();
        // Read at the click, so the ad is recorded against the level it was requested on.
        const int level = CurrentLevel();
        // An ad is tried only for a reward, from the configured level on, and when more than the
        // configured interval has passed since the last one. Failing any of these, the pop-up
        // closes at once.
        if (ads != nullptr && level >= GAWrapper::InGameInterstitialStartLevel() &&
            ads->SecondsSinceLastInterstitial() > GAWrapper::InGameInterstitialInterval()) {
            engine::Ref<PuzzleCollected> self(this);
            ads->ShowInterstitial(
                [self, level](bool isShowSucc, bool /*isRewarded*/, Advertiser /*ad*/) {
                    // The answer may come much later, so Ads is looked up again and the pop-up is
                    // checked before use. Only an ad that was shown is recorded, but the pop-up
                    // closes either way, so a failed ad does not leave the player stuck.
                    if (Ads* answered = Ads::Instance(); answered && isShowSucc) {
                        answered->PlayedInterstitialAds(level);
                    }
                    if (self) {
                        self->Close();
                    }
                },
                AdPlacement::Inter_QLM, "Puzzle");
            return;
        }
    }
    Close();
}

void PuzzleCollected::visit_refs(engine::RefVisitor& v) {
    v.each(UIItems);
    v(NoThanksButton);
    v.each(m_shown);
    v(m_newSkinScreen);
}

engine::GameObject& PuzzleCollected::BuildTemplate() {
    const ui_widgets::PopupParts parts =
        ui_widgets::PopupTemplate("PuzzleCollected", "Clips collected!");
    ui_widgets::RectOf(parts.Panel->game_object()).set_size_delta({660.0f, 1000.0f});
    PuzzleCollected& screen = parts.Root->add_component<PuzzleCollected>();
    constexpr int kColumns = 3;
    constexpr int kRows = 12;
    for (int i = 0; i < kRows; ++i) {
        const float x = -205.0f + 205.0f * static_cast<float>(i % kColumns);
        const float y = 300.0f - 170.0f * static_cast<float>(i / kColumns);
        engine::GameObject& object = ui_widgets::Node("Item" + std::to_string(i), parts.Panel,
                                                      {190.0f, 160.0f}, {0.5f, 0.5f}, {x, y});
        UIPuzzleItem& row = object.add_component<UIPuzzleItem>();
        engine::GameObject& root = ui_widgets::FullNode("Root", &object.transform());
        row.Root = &root;
        engine::GameObject& light = ui_widgets::FullNode("Light", &root.transform());
        row.LightImage = &ui_widgets::AddImage(light, row.NormalColor);
        engine::GameObject& icon = ui_widgets::Node("Icon", &root.transform(), {80.0f, 80.0f},
                                                    {0.5f, 0.5f}, {0.0f, 25.0f});
        row.Icon = &ui_widgets::AddImage(icon, Color(0.55f, 0.6f, 0.75f, 1.0f));
        engine::GameObject& add = ui_widgets::Node("AddNum", &root.transform(), {90.0f, 40.0f},
                                                   {0.5f, 0.5f}, {55.0f, 55.0f});
        row.AddNumText = &ui_widgets::AddText(add, "+0", 26, Color(0.2f, 0.55f, 0.2f, 1.0f));
        engine::GameObject& back = ui_widgets::Node("ProgressBg", &root.transform(),
                                                    {170.0f, 34.0f}, {0.5f, 0.5f}, {0.0f, -48.0f});
        ui_widgets::AddImage(back, Color(0.3f, 0.32f, 0.4f, 1.0f));
        engine::GameObject& bar = ui_widgets::FullNode("ProgressBar", &back.transform());
        engine::ui::Image& fill = ui_widgets::AddImage(bar, Color(0.45f, 0.8f, 0.4f, 1.0f));
        // SetProgress moves the bar through the fill amount, which needs a filled image; the
        // horizontal method makes it grow sideways.
        fill.set_type(engine::ui::ImageType::Filled);
        fill.set_fill_method(engine::ui::FillMethod::Horizontal);
        row.ProgressBar = &fill;
        engine::GameObject& text = ui_widgets::FullNode("ProgressText", &back.transform());
        row.ProgressText = &ui_widgets::AddText(text, "0/0", 22);
        screen.UIItems.emplace_back(&row);
    }
    screen.NoThanksButton =
        &ui_widgets::PanelButton(*parts.Panel, "BtnNext", "Next", {0.0f, -400.0f});
    return *parts.Root;
}
