/*
 * Checks boards in steps of growing cost: LevelFault looks at the layout, CheckLevel adds the
 * solver and a replay of its moves, and CheckWaterContent runs that over a loaded folder and
 * prints one result line. The first fault found ends the work.
 */
#include "water/water_content.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

#include "engine/assets/asset_error.hpp"
#include "engine/assets/resources.hpp"
#include "water/vessira_level_asset.hpp"
#include "water/water_rules.hpp"
#include "water/water_solver.hpp"

std::optional<std::string> WaterContent::LevelFault(std::span<const std::int32_t> ids) {
    const int count = WaterRules::BottleCount(ids);
    // The limit here is 11 while loading accepts 12, so a board can load and still fail this
    // check.
    if (count < kMinBottles || count > kMaxBottles) {
        return fmt::format("{} bottles, expected {} to {}", count, kMinBottles, kMaxBottles);
    }
    if (auto fault = VessiraLevelAsset::ColourLayerFault(ids)) {
        return fault;
    }
    for (int i = 0; i < count; ++i) {
        if (WaterRules::IsSealed(WaterRules::BottleAt(ids, i))) {
            return fmt::format("bottle {} starts sealed", i);
        }
    }
    return std::nullopt;
}

std::optional<std::string> WaterContent::CheckLevel(std::span<const std::int32_t> ids) {
    if (auto fault = LevelFault(ids)) {
        return fault;
    }
    const WaterSolver::Result solved = WaterSolver::Solve(ids);
    switch (solved.outcome) {
        case WaterSolver::Outcome::Solved:
            break;
        // Unsolvable means the search ended without a win; GaveUp means it stopped before settling
        // the question, so the board may still have one.
        case WaterSolver::Outcome::Unsolvable:
            return fmt::format("not solvable ({} boards searched)", solved.states);
        case WaterSolver::Outcome::GaveUp:
            return fmt::format("not proven solvable within {} boards", solved.states);
    }
    if (!WaterSolver::Replay(ids, solved.moves)) {
        return "the solver's moves do not win it when played";
    }
    return std::nullopt;
}

bool CheckWaterContent(const std::filesystem::path& content_dir, std::ostream& out) {
    engine::Resources resources(content_dir);
    VessiraLevelAsset asset;
    // Only an AssetError becomes a printed line; other exceptions reach the caller.
    try {
        asset.GenLevelDatas(resources);
    } catch (const engine::AssetError& error) {
        out << "water levels: " << error.what() << '\n';
        return false;
    }
    for (std::size_t i = 0; i < asset.LevelDatas.size(); ++i) {
        if (auto fault = WaterContent::CheckLevel(asset.LevelDatas[i].ids)) {
            // LevelFiles runs parallel to LevelDatas, so i names the same level; the stem of
            // "content/water/Levels/Lv_3.json" is "Lv_3".
            const std::string name = std::filesystem::path(asset.LevelFiles[i]).stem().string();
            out << "water levels: " << name << ": " << *fault << '\n';
            return false;
        }
    }
    const std::size_t count = asset.LevelDatas.size();
    out << "water levels: " << count << (count == 1 ? " level" : " levels") << ", all solvable\n";
    return true;
}
