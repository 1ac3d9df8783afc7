/*
 * Checks the fridge content on grid models, without a scene. CheckFridgeContent loads the tuning,
 * the catalogue and the bonus list, then takes the numbered levels group by group and the bonus
 * levels after them. Each goes first through CheckFridgeLevel, which plays its layouts by strokes,
 * and a numbered level that passes is then measured with MeasureFridgeLevel. The stuck shares
 * gathered on the way are judged together at the end by CheckDifficultyCurve. The first failure is
 * printed and ends the run with false.
 */
#include "puzzle/content/fridge_content_check.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/asset_error.hpp"
#include "engine/assets/resources.hpp"
#include "puzzle/content/declined_video_share.hpp"
#include "puzzle/content/difficulty_curve.hpp"
#include "puzzle/content/stroke_autoplay.hpp"

namespace {

// Keeps the order of BoxDatas, so that drawer i here matches entry i of the locked flags built in
// CheckFridgeLevel. The pointers are borrowed and own nothing.
std::vector<const BoxTemplateData*> LevelDrawers(const LevelData& level) {
    std::vector<const BoxTemplateData*> drawers;
    for (const BoxData& box : level.BoxDatas) {
        drawers.push_back(box.BoxTemplate.get());
    }
    return drawers;
}

// Keeps the layout's order, so a basket index in the autoplay report also names the basket in the
// layout.
std::vector<AutoplayBasket> LayoutBaskets(const BasketLayoutAsset& layout) {
    std::vector<AutoplayBasket> baskets;
    for (const BasketLayout& basket : layout.BasketLayoutList) {
        baskets.push_back({basket.ItemSize, basket.ItemCount()});
    }
    return baskets;
}

}  // namespace

// Takes the layouts in order and returns at the first fault found. The level is not const because
// a build is installed into it at the end, so a level that passes comes back changed.
std::optional<std::string> CheckFridgeLevel(LevelData& level, const GameConfig& tuning) {
    const std::vector<const BoxTemplateData*> drawers = LevelDrawers(level);
    const int cells = level.TotalBoxVolume();
    std::vector<bool> locked;
    for (const BoxData& box : level.BoxDatas) {
        locked.push_back(box.IsRV);
    }
    const bool any_locked = std::find(locked.begin(), locked.end(), true) != locked.end();

    for (std::size_t i = 0; i < level.BasketLayoutList.size(); ++i) {
        const BasketLayoutAsset& layout = *level.BasketLayoutList[i];
        const std::string which = fmt::format("basket layout {}", i);
        // The match must be exact: 24 cells need items of 24 cells in all, and both 23 and 25 are
        // refused.
        if (layout.TotalVolume() != cells) {
            return fmt::format("{}: its items fill {} cells, the drawers have {}", which,
                               layout.TotalVolume(), cells);
        }
        if (layout.IsSizeError()) {
            return fmt::format("{}: {}", which, layout.SizeErrorMessage());
        }
        if (layout.IsLayoutError()) {
            return fmt::format("{}: {}", which, layout.LayoutErrorMessage());
        }
        const std::vector<AutoplayBasket> baskets = LayoutBaskets(layout);
        // Strokes fill the grids, so each layout gets fresh ones; shared grids would still hold
        // the items of the layout before.
        std::vector<BoxGridModel> grids = MakeAutoplayGrids(drawers, PlacementTuning::Of(tuning));
        const AutoplayReport report = AutoplayByStrokes(grids, baskets);
        if (!report.Completed) {
            // AutoplayByStrokes records the first stuck basket whenever one stops it, so the index
            // can be used here.
            const AutoplayBasket& stuck = baskets[static_cast<std::size_t>(report.StuckBasket)];
            return fmt::format("{}: strokes placed {} of {} items; basket {} ({}) is stuck", which,
                               report.Placed, layout.TotalCount(), report.StuckBasket,
                               stuck.ItemSize.GetSizeString());
        }
        // front() needs an entry, hence the test for an empty list. The first star is a fraction
        // like the share: 0.4 against 0.5 fails and prints 40 % and 50 %, while 0.5 against 0.5
        // passes.
        if (any_locked && !tuning.StarsProgress.empty()) {
            const double share =
                DeclinedVideoShare(drawers, locked, baskets, PlacementTuning::Of(tuning));
            if (share < static_cast<double>(tuning.StarsProgress.front())) {
                return fmt::format(
                    "{}: declining the drawer videos leaves {:.0f} % of the items placeable, "
                    "below the first star at {:.0f} %",
                    which, share * 100.0, tuning.StarsProgress.front() * 100.0f);
            }
        }
    }

    // A build without bought items must give every basket a kind and count every item.
    level.InstallBasketObjectToBasketLayout();
    // Without a current layout the expected count is 0. The count is taken twice, with true and
    // with the tuning's HideEmptyBasket, and both results must equal the layout's total.
    const int expected = level.CurrentBasketLayout ? level.CurrentBasketLayout->TotalCount() : 0;
    if (level.GetBasketObjectTotalCount(true) != expected ||
        level.GetBasketObjectTotalCount(tuning.HideEmptyBasket) != expected) {
        return std::string("a build leaves a basket without an item kind");
    }
    return std::nullopt;
}

StuckShare MeasureFridgeLevel(const LevelData& level, const GameConfig& tuning) {
    StuckShare worst;
    for (const AssetRef<BasketLayoutAsset>& layout : level.BasketLayoutList) {
        const StuckShare share = MeasureStuckShare(LevelDrawers(level), LayoutBaskets(*layout),
                                                   PlacementTuning::Of(tuning));
        // Plays of 0 marks that nothing has been measured yet, so the first layout is taken even
        // at 0 percent. Equal shares keep the earlier layout: 10, 25 and 25 percent give the
        // second. A level without layouts returns the default StuckShare.
        if (worst.Plays == 0 || share.Percent() > worst.Percent()) {
            worst = share;
        }
    }
    return worst;
}

bool CheckFridgeContent(const std::filesystem::path& content_dir, std::ostream& out) {
    engine::Resources resources(content_dir);
    GameConfig tuning;
    std::shared_ptr<AllLevels> catalogue;
    std::shared_ptr<BonusLevelAsset> bonus;
    try {
        tuning = *resources.load<GameConfig>(kFridgeGameConfig);
        catalogue = resources.load<AllLevels>(kFridgeCatalogue);
        bonus = resources.load<BonusLevelAsset>(kFridgeBonusLevels);
        // The catalogue reads its levels when first asked for: read every one now, so that a
        // broken one is reported here.
        for (const LevelGroup& group : catalogue->LevelGroups) {
            for (const AssetRef<LevelData>& level : group.Levels) {
                level.get();
            }
        }
        for (const AssetRef<LevelData>& level : catalogue->BonusLevels) {
            level.get();
        }
    } catch (const engine::AssetError& error) {
        out << "fridge content cannot be loaded: " << error.what() << "\n";
        return false;
    }

    const auto level_name = [](const LevelData& level) {
        return level.id.empty() ? std::string("(no id)") : level.id;
    };

    // Every level's share of random plays that get stuck, by level number.
    std::vector<StuckShare> shares;
    // Numbers run on across groups: after a group of 10, a group of 5 prints as levels 11-15.
    int number = 0;
    for (std::size_t g = 0; g < catalogue->LevelGroups.size(); ++g) {
        const LevelGroup& group = catalogue->LevelGroups[g];
        const int first = number + 1;
        for (const AssetRef<LevelData>& level : group.Levels) {
            ++number;
            if (const auto failure = CheckFridgeLevel(*level, tuning)) {
                out << fmt::format("group {}: level {} ({}) fails: {}\n", g + 1, number,
                                   level_name(*level), *failure);
                return false;
            }
            // Appended in number order, so entry n - 1 belongs to level n.
            shares.push_back(MeasureFridgeLevel(*level, tuning));
            out << fmt::format("fridge level {}: stuck {} of {}\n", number, shares.back().Stuck,
                               shares.back().Plays);
        }
        out << fmt::format("group {}: levels {}-{} ({} levels{}), all complete\n", g + 1, first,
                           number, group.Levels.size(), group.CanLoop ? ", looping" : "");
    }

    // Each listed number needs a bonus level at the same index. The reverse is allowed: with 5
    // bonus levels and 3 numbers, the last two are checked but neither measured nor handed to the
    // curve.
    if (catalogue->BonusLevels.size() < bonus->BonusLevelNums.size()) {
        out << fmt::format(
            "bonus levels: {} level numbers have a bonus, but only {} bonus "
            "levels exist\n",
            bonus->BonusLevelNums.size(), catalogue->BonusLevels.size());
        return false;
    }
    std::vector<std::pair<int, StuckShare>> bonus_shares;
    for (std::size_t i = 0; i < catalogue->BonusLevels.size(); ++i) {
        LevelData& level = *catalogue->BonusLevels[i];
        if (const auto failure = CheckFridgeLevel(level, tuning)) {
            out << fmt::format("bonus levels: bonus level {} ({}) fails: {}\n", i + 1,
                               level_name(level), *failure);
            return false;
        }
        if (i < bonus->BonusLevelNums.size()) {
            const int for_number = bonus->BonusLevelNums[i];
            bonus_shares.emplace_back(for_number, MeasureFridgeLevel(level, tuning));
            out << fmt::format("fridge bonus level for level {}: stuck {} of {}\n", for_number,
                               bonus_shares.back().second.Stuck, bonus_shares.back().second.Plays);
        }
    }
    out << fmt::format("bonus levels: {} levels, for level numbers {}, all complete\n",
                       catalogue->BonusLevels.size(), fmt::join(bonus->BonusLevelNums, ", "));
    // Needs the complete lists, so the stuck lines of the levels are already printed when the
    // curve fails.
    if (const auto failure = CheckDifficultyCurve(shares, bonus_shares)) {
        out << "difficulty curve: " << *failure << "\n";
        return false;
    }
    out << fmt::format(
        "difficulty curve: {} levels and {} bonus levels keep to it, {} random "
        "plays each\n",
        shares.size(), bonus_shares.size(), kStuckPlays);
    return true;
}
