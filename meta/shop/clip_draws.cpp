// The clip draws of the skin shop model: the reward pop-up's draw and the bulk purchase's.
#include "meta/shop/clip_draws.hpp"

#include <algorithm>

#include "engine/core/random.hpp"
#include "framework/random/random_tools.hpp"
#include "meta/shop/shop_manager.hpp"

namespace {

constexpr int kFirstPopUpPicks = 12;
// This counts every place of a later pop-up, including the one FixedGiveSkin takes while it is
// locked.
constexpr std::size_t kLaterPopUpPicks = 6;
constexpr int kBulkPurchaseClips = 20;
// The most the second pop-up gives the item it is to complete on the third.
constexpr int kFixedGiveSkinSecondPopUpCap = 44;

// Adds `count` to the item's entry, creating the entry at the end when there is none.
void AddTo(ClipDraw& draw, const ShopItem* item, int count) {
    // Entries are matched by the item's address, so a draw holds one entry per item however often
    // it is added to.
    const auto it = std::ranges::find(draw, item, &ClipAmount::Item);
    if (it != draw.end()) {
        it->Count += count;
    } else {
        draw.push_back({item, count});
    }
}

int AmountIn(const ClipDraw& draw, const ShopItem* item) {
    const auto it = std::ranges::find(draw, item, &ClipAmount::Item);
    return it == draw.end() ? 0 : it->Count;
}

}  // namespace

std::vector<std::size_t> CyclePicksByRewardTime(std::span<const int> rewardTimes,
                                                std::size_t room) {
    enum class Step { A, B, C, D, E };
    // Taken candidates are flagged, not erased, because the picks are positions in the caller's
    // list and must not shift.
    std::vector<bool> taken(rewardTimes.size(), false);
    std::size_t left = rewardTimes.size();
    std::vector<std::size_t> picks;
    // The first remaining candidate the predicate accepts, taken.
    const auto take = [&](auto accepts) {
        for (std::size_t i = 0; i < rewardTimes.size(); ++i) {
            if (!taken[i] && accepts(rewardTimes[i])) {
                taken[i] = true;
                --left;
                picks.push_back(i);
                return true;
            }
        }
        return false;
    };
    // Two successes in the first pass bring this to 0; later it only falls further, so each later
    // pass takes one. Times 1, 1, 1, 0 with room for 6 give positions 3, 0, 1, then 2 on the
    // second pass.
    int timeOneQuota = 2;
    Step step = Step::A;
    // The loop ends only if reward times are 0 or more: each such time is accepted by one of the
    // five steps, so a full cycle takes at least one candidate while some remain.
    while (picks.size() < room && left > 0) {
        switch (step) {
            case Step::A:
                take([](int time) { return time == 0; });
                step = Step::B;
                break;
            case Step::B:
                if (take([](int time) { return time == 1; })) {
                    --timeOneQuota;
                    step = timeOneQuota >= 1 ? Step::B : Step::C;
                } else {
                    timeOneQuota = 0;
                    step = Step::C;
                }
                break;
            case Step::C:
                take([](int time) { return time == 2; });
                step = Step::D;
                break;
            case Step::D:
                take([](int time) { return time == 3; });
                step = Step::E;
                break;
            case Step::E:
                take([](int time) { return time > 3; });
                step = Step::A;
                break;
        }
    }
    return picks;
}

int ShopManager::GetRewardClipCount(int rewadTime) {
    // Upper bounds are exclusive: the first offer gives 50 to 55 clips.
    if (rewadTime <= 0) {
        return engine::Random::range(50, 56);
    }
    // With the upper bounds exclusive, the later offers give 19 to 25, 9 to 11, 2 or 3, and from
    // then on 1 or 2 clips.
    if (rewadTime == 1) {
        return engine::Random::range(19, 26);
    }
    if (rewadTime == 2) {
        return engine::Random::range(9, 12);
    }
    if (rewadTime == 3) {
        return engine::Random::range(2, 4);
    }
    return engine::Random::range(1, 3);
}

int ShopManager::Clamp(const ShopItem& shopItem, int addClipCount) const {
    // Cuts the gift to what the item still lacks: with 95 of 100 held, 20 becomes 5. The inner max
    // keeps an item above its maximum from getting a negative amount.
    return std::min(addClipCount, std::max(0, shopItem.MaxClipCount - GetClipCount(shopItem.ID)));
}

int ShopManager::GetBuyClipCount(const ShopItem& item, int exitClipCount) {
    // The lack picks the range of the draw: up to 6 draws 1 to 6, up to 10 draws 3 to 5, up to 30
    // draws 2 to 12, and above that 1 to 5. The final min stops an overshoot, so a lack of 3 with
    // a draw of 5 gives 3. A lack of at least 1 gives a portion of at least 1, which the bulk
    // purchase needs to make progress.
    const int lack = item.MaxClipCount - exitClipCount;
    int portion = 0;
    if (lack <= 6) {
        portion = engine::Random::range(1, 7);
    } else if (lack <= 10) {
        portion = engine::Random::range(3, 6);
    } else if (lack <= 30) {
        portion = engine::Random::range(2, 13);
    } else {
        portion = engine::Random::range(1, 6);
    }
    return std::min(portion, lack);
}

// Each call counts as a shown pop-up: it raises the reward time of every item offered and the show
// count, so a second call gives a different kind of draw. The clips themselves are only returned,
// not added to the items here.
ClipDraw ShopManager::GetClipRewads(std::string_view theme) {
    std::vector<const ShopItem*> candidates = GetLockedItems(theme);
    const int shown = ClipScreenShowCount.Value();
    ClipDraw result;
    const auto offer = [&](const ShopItem* item) {
        // The amount depends on the reward time before this pop-up, which is why the times are
        // raised only after all offers are made.
        result.push_back({item, Clamp(*item, GetRewardClipCount(GetClipRewardTime(item->ID)))});
    };
    if (shown == 0) {
        const int count = std::min(static_cast<int>(candidates.size()), kFirstPopUpPicks);
        for (const ShopItem* pick : RandomTools::PickRandom(candidates, count)) {
            offer(pick);
        }
    } else {
        // The cycle takes the first candidate with a fitting reward time, so the shuffled order is
        // what decides between candidates with equal times.
        for (int i = 0; i < 3; ++i) {
            RandomTools::Shuffle(candidates);
        }
        std::vector<const ShopItem*> picks;
        const ShopItem* fixed = FixedGiveSkin.get();
        const bool completesFixed = fixed != nullptr && !IsUnlocked(fixed->ID);
        if (completesFixed) {
            picks.push_back(fixed);
            // Removed from the candidates so the cycle cannot pick it a second time; it already
            // has the first place.
            std::erase(candidates, fixed);
        }
        std::vector<int> rewardTimes;
        for (const ShopItem* candidate : candidates) {
            rewardTimes.push_back(GetClipRewardTime(candidate->ID));
        }
        for (const std::size_t i :
             CyclePicksByRewardTime(rewardTimes, kLaterPopUpPicks - picks.size())) {
            picks.push_back(candidates[i]);
        }
        for (const ShopItem* pick : picks) {
            offer(pick);
        }
        if (completesFixed) {
            // Replaces the random amount of the fixed item, which is at the front because it was
            // picked first. On the second pop-up a lack of 50 gives 44, a lack of 40 gives 20 and
            // a lack of 1 gives 1; on later ones the whole lack is given.
            const int lack = fixed->MaxClipCount - GetClipCount(fixed->ID);
            int amount = lack;
            if (shown == 1) {
                amount = lack > kFixedGiveSkinSecondPopUpCap ? kFixedGiveSkinSecondPopUpCap
                                                             : std::max(1, lack / 2);
            }
            result.front().Count = amount;
        }
    }
    for (const ClipAmount& entry : result) {
        AddClipRewardTime(entry.Item->ID, 1);
    }
    ClipScreenShowCount.SetValue(shown + 1);
    return result;
}

ClipDraw ShopManager::GetBuy20ClipData(ShopItemType type) const {
    const std::vector<const ShopItem*> locked = GetLockedItems(type);
    ClipDraw result;
    int budget = kBulkPurchaseClips;
    // Counts this draw's clips as well as the saved ones, since nothing is saved until the caller
    // applies the result.
    const auto held = [&](const ShopItem* item) {
        return GetClipCount(item->ID) + AmountIn(result, item);
    };
    while (budget > 0) {
        std::vector<const ShopItem*> open;
        for (const ShopItem* item : locked) {
            if (held(item) < item->MaxClipCount) {
                open.push_back(item);
            }
        }
        // With every locked item filled, the draw ends early and may total fewer than 20 clips.
        if (open.empty()) {
            break;
        }
        // One round gives each open item one portion in random order, while the budget lasts,
        // before any item gets another.
        while (!open.empty() && budget > 0) {
            const ShopItem* item = RandomTools::PickRandomOne(open);
            std::erase(open, item);
            const int portion = std::min(GetBuyClipCount(*item, held(item)), budget);
            AddTo(result, item, portion);
            budget -= portion;
        }
    }
    return result;
}
