/*
 * Fills the level strip for a given level: the names at both ends come from the level catalogue,
 * the state of each point from the level's place in its run of five.
 */
#include "ui/ui_level_progress.hpp"

#include <string>

#include "puzzle/level/level_data.hpp"
#include "puzzle/scene/level_manager.hpp"
#include "ui/ui_level_point.hpp"

namespace {

// "level_preview_market" reads "market" on the strip.
std::string Label(const std::string& sprite) {
    // Stripped only at the very start of the name; other names are shown whole.
    static const std::string kPrefix = "level_preview_";
    return sprite.rfind(kPrefix, 0) == 0 ? sprite.substr(kPrefix.size()) : sprite;
}

}  // namespace

void UILevelProgress::SetLevel(int levelNum) {
    const AllLevels* levels = rewardedAllLeves.get();
    // The strip's own catalogue goes first. With neither catalogue the names stay as they are, but
    // the points are still updated.
    if (levels == nullptr && LevelManager::Instance()) {
        levels = LevelManager::Instance()->rewardedAllLeves.get();
    }
    if (levels != nullptr) {
        const LevelPreviewSprites sprites = levels->GetLevelPreviewSprite(levelNum);
        if (StartLevelName) {
            StartLevelName->set_text(Label(sprites.startSprite));
        }
        if (EndLevelName) {
            EndLevelName->set_text(Label(sprites.endSprite));
        }
    }
    // A level number below 1 still lands on a point of the strip.
    const int now = ((levelNum - 1) % 5 + 5) % 5;
    // Level 7 gives (6 % 5 + 5) % 5 = 1: point 0 is finished, point 1 is now, the rest are normal.
    // Level 0 gives -1 % 5 = -1, then 4, the last point; without the added 5 no point would be the
    // current one.
    for (std::size_t i = 0; i < LevelPoints.size(); ++i) {
        UILevelPoint* point = LevelPoints[i].get();
        // An empty slot is skipped but keeps its index, so the points after it do not shift.
        if (point == nullptr) {
            continue;
        }
        const int at = static_cast<int>(i);
        if (at < now) {
            point->SetFinish();
        } else if (at == now) {
            point->SetNow();
        } else {
            point->SetNormal();
        }
    }
}

void UILevelProgress::visit_refs(engine::RefVisitor& v) {
    v(StartLevelImage);
    v(EndLevelImage);
    v(StartLevelName);
    v(EndLevelName);
    v.each(LevelPoints);
}
