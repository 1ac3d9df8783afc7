/*
 * Plays baskets into drawer models by simulated strokes. MakeAutoplayGrids builds the grids, a
 * DrawerView maps each one to a flat screen, and AutoplayByStrokes draws straight strokes along
 * the rows, taking the baskets by volume. Items that find no place in one drawer go on to the
 * next, and the caller's grids keep what was placed.
 */
#include "puzzle/content/stroke_autoplay.hpp"

#include <algorithm>
#include <numeric>

DrawerView::DrawerView(const BoxGridModel& grid, glm::vec2 screenCentre, float cellPixels)
    : m_grid(&grid), m_screenCentre(screenCentre), m_pixelsPerUnit(cellPixels / grid.GridSize()) {}

// Screen y grows against local z, hence the minus; HitLocal undoes both steps. At 100 pixels per
// unit and centre (500, 800), local x 0.5 and z 0.2 give (550, 780), which maps back to (0.5, 0,
// 0.2).
glm::vec2 DrawerView::ColumnCentre(glm::ivec2 column) const {
    const glm::vec3 local = m_grid->CellLocalPosition({column.x, column.y, 0});
    return {m_screenCentre.x + local.x * m_pixelsPerUnit,
            m_screenCentre.y - local.z * m_pixelsPerUnit};
}

// Gives a point for any input, even one outside the drawer.
std::optional<glm::vec3> DrawerView::HitLocal(glm::vec2 screenPoint) const {
    return glm::vec3((screenPoint.x - m_screenCentre.x) / m_pixelsPerUnit, 0.0f,
                     (m_screenCentre.y - screenPoint.y) / m_pixelsPerUnit);
}

std::vector<BoxGridModel> MakeAutoplayGrids(const std::vector<const BoxTemplateData*>& drawers,
                                            const PlacementTuning& tuning) {
    const float diagonal = glm::length(kAutoplayScreen);
    std::vector<BoxGridModel> grids;
    grids.reserve(drawers.size());
    for (const BoxTemplateData* drawer : drawers) {
        grids.emplace_back(*drawer, tuning, diagonal);
    }
    return grids;
}

AutoplayReport AutoplayByStrokes(std::vector<BoxGridModel>& grids,
                                 const std::vector<AutoplayBasket>& baskets, bool skipStuck,
                                 BasketOrder order) {
    AutoplayReport report;
    report.PlacedPerBasket.assign(baskets.size(), 0);

    // Indices are sorted, not baskets, so the report keeps the caller's numbering. Equal volumes
    // stay in order: 2, 6, 6 with LargestFirst gives the turns 1, 2, 0.
    std::vector<std::size_t> turns(baskets.size());
    std::iota(turns.begin(), turns.end(), std::size_t{0});
    std::stable_sort(turns.begin(), turns.end(), [&](std::size_t a, std::size_t b) {
        const int va = baskets[a].ItemSize.Volume();
        const int vb = baskets[b].ItemSize.Volume();
        return order == BasketOrder::LargestFirst ? va > vb : va < vb;
    });

    std::vector<DrawerView> views;
    views.reserve(grids.size());
    for (const BoxGridModel& grid : grids) {
        // A view points at its grid, so `grids` must not be resized while the views are in use.
        views.emplace_back(grid, kAutoplayScreen / 2.0f, grid.StepLength());
    }

    engine::Micros now = 0;
    bool all_placed = true;
    for (const std::size_t b : turns) {
        PlacementRequest request{baskets[b].ItemSize, static_cast<BasketId>(b), baskets[b].Count};
        while (request.ItemsLeft > 0) {
            const int before = request.ItemsLeft;
            for (std::size_t g = 0; g < grids.size() && request.ItemsLeft > 0; ++g) {
                BoxGridModel& grid = grids[g];
                const DrawerView& view = views[g];
                const auto hit = [&view](glm::vec2 p) { return view.HitLocal(p); };
                const auto ignore = [](const StrokeSample&) {};
                for (int row = 0; row < grid.SizeY() && request.ItemsLeft > 0; ++row) {
                    const glm::vec2 from = view.ColumnCentre({0, row});
                    const glm::vec2 to = view.ColumnCentre({grid.SizeX() - 1, row});
                    // Each stroke is timed one second after the last, and both its samples share
                    // that time.
                    now += 1'000'000;
                    PlacementStroke stroke(from);
                    grid.PlaceObject(stroke, from, true, request, now, hit, ignore);
                    grid.PlaceObject(stroke, to, false, request, now, hit, ignore);
                    ++report.Strokes;
                }
            }
            report.PlacedPerBasket[b] += before - request.ItemsLeft;
            report.Placed += before - request.ItemsLeft;
            // A full pass over the drawers that places nothing ends this basket. Of 5 items, a
            // pass placing 3 leads to another; if that one places none, 3 are counted and 2 stay.
            if (request.ItemsLeft == before) {
                all_placed = false;
                if (report.StuckBasket < 0) {
                    report.StuckBasket = static_cast<int>(b);
                }
                break;
            }
        }
        // Without skipStuck the play stops at the first stuck basket, and the baskets of later
        // turns keep their count of 0.
        if (!all_placed && !skipStuck) {
            return report;
        }
    }
    report.Completed = all_placed;
    return report;
}
