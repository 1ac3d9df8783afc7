// The built-in player's wiping of dirty drawers: strokes that sweep the sponge over every dirt
// film of the open drawer, row by row, and over the crumbs left, until the drawer comes clean.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/paint/paintable_surface.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/content/fridge_autoplay.hpp"
#include "puzzle/content/fridge_autoplay_shared.hpp"
#include "puzzle/scene/box_grid.hpp"
#include "puzzle/scene/dirty_box.hpp"

using fridge_autoplay::Playing;
using fridge_autoplay::ScreenOf;

namespace {

// Sweeps made over a drawer before the player gives up on wiping it.
constexpr int kMaxSweeps = 4;
// Frames waited after a sweep for the drawer to come clean.
constexpr int kSettleFrames = 3;
// The sweep's rows lie this far apart, and its points along a row, in world units: less than
// the sponge is wide, so that the rows overlap.
constexpr float kRowSpacing = 0.22f;
constexpr float kPointSpacing = 0.1f;
// The sweep keeps this share of each side of a film away from its edges.
constexpr float kInset = 0.06f;

int Steps(float length, float spacing) {
    return std::max(1, static_cast<int>(std::ceil(length / spacing)));
}

// Screen points that sweep a film back and forth along its first side, row after row.
void AddSweep(const engine::PaintableSurface& film, std::vector<glm::vec2>& points) {
    const std::array<engine::Vec3, 4> k = film.world_corners();
    const engine::Vec3 along = k[1] - k[0];
    const engine::Vec3 across = k[3] - k[0];
    const int rows = Steps(glm::length(across) * (1.0f - 2.0f * kInset), kRowSpacing);
    const int columns = Steps(glm::length(along) * (1.0f - 2.0f * kInset), kPointSpacing);
    for (int r = 0; r <= rows; ++r) {
        const float v =
            kInset + (1.0f - 2.0f * kInset) * static_cast<float>(r) / static_cast<float>(rows);
        for (int c = 0; c <= columns; ++c) {
            const int step = r % 2 == 0 ? c : columns - c;
            const float u = kInset + (1.0f - 2.0f * kInset) * static_cast<float>(step) /
                                         static_cast<float>(columns);
            points.push_back(ScreenOf(k[0] + along * u + across * v));
        }
    }
}

}  // namespace

engine::Routine FridgeAutoplay::Wipe(BaseBoxGrid& grid) {
    engine::Ref<BoxController> drawer = grid.BoxController;
    if (!drawer || !drawer->DirtyBox) {
        co_return;
    }
    engine::Ref<DirtyBox> dirt = drawer->DirtyBox;
    // Read now: the drawer may be gone when a later step reports on it.
    const std::string name = grid.game_object().name();
    for (int sweep = 0; sweep < kMaxSweeps && dirt && !dirt->IsCleard && Playing() && !Failed();
         ++sweep) {
        std::vector<glm::vec2> points;
        for (const auto& look : dirt->PaintBoxes) {
            if (look && look->active_in_hierarchy()) {
                if (const auto* film = look->get_component<engine::PaintableSurface>()) {
                    AddSweep(*film, points);
                }
            }
        }
        for (const auto& crumb : dirt->DirtyObjects) {
            if (crumb) {
                points.push_back(ScreenOf(crumb->transform().position()));
            }
        }
        // Only what lies over the play is touched: a point under a control is left out.
        std::erase_if(points, [](glm::vec2 p) { return !OverPlay(p); });
        if (points.empty()) {
            Fail(fmt::format("no dirt of drawer {} lies over the play", name));
            co_return;
        }
        if (!Press(points.front())) {
            co_return;
        }
        co_await engine::next_frame();
        for (std::size_t i = 1; i < points.size() && Playing(); ++i) {
            if (!Drag(points[i])) {
                co_return;
            }
            co_await engine::next_frame();
        }
        Release(points.back());
        for (int frame = 0; frame < kSettleFrames; ++frame) {
            co_await engine::next_frame();
        }
    }
    if (dirt && !dirt->IsCleard && Playing()) {
        Fail(fmt::format("drawer {} stayed dirty after {} sweeps", name, kMaxSweeps));
    }
}
