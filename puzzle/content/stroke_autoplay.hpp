#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "puzzle/grid/box_grid_model.hpp"
#include "puzzle/level/item_size_data.hpp"

// The screen a stroke player works on: a portrait phone screen, in pixels.
inline constexpr glm::vec2 kAutoplayScreen{1080.0f, 1920.0f};

// A straight top-down view of one drawer, standing in for the camera: the grid's local x runs
// to the right, its local -z down the screen, and one cell spans `cellPixels`.
class DrawerView {
  public:
    DrawerView(const BoxGridModel& grid, glm::vec2 screenCentre, float cellPixels);

    // The screen point over the centre of a column.
    glm::vec2 ColumnCentre(glm::ivec2 column) const;
    // The point of the grid's plane under a screen point, in the grid's local space.
    std::optional<glm::vec3> HitLocal(glm::vec2 screenPoint) const;

  private:
    const BoxGridModel* m_grid;
    glm::vec2 m_screenCentre;
    float m_pixelsPerUnit;
};

// One basket of a stroke player: the size of its items and how many it holds.
struct AutoplayBasket {
    ItemSizeData ItemSize;
    int Count = 0;
};

struct AutoplayReport {
    // Every item of every basket was placed.
    bool Completed = false;
    std::vector<int> PlacedPerBasket;
    int Placed = 0;
    int Strokes = 0;
    // The basket that could not place its next item, or -1.
    int StuckBasket = -1;
};

// The order a stroke player empties baskets in, by item volume (equal volumes in basket order).
enum class BasketOrder { LargestFirst, SmallestFirst };

// Plays drawers as a player strokes: baskets in `order`; for each, strokes along every row of
// every drawer in turn, from the centre of its first column to the centre of its last, with one
// cell a stroke step wide, so that each sample falls on the next column; until the basket is
// empty. A basket with items left after a round of strokes that placed nothing is stuck: the run
// stops there, or with `skipStuck` goes on with the next basket (what the content tool uses to
// learn what fits).
AutoplayReport AutoplayByStrokes(std::vector<BoxGridModel>& grids,
                                 const std::vector<AutoplayBasket>& baskets, bool skipStuck = false,
                                 BasketOrder order = BasketOrder::LargestFirst);

// Grids for drawer templates, measured for kAutoplayScreen.
std::vector<BoxGridModel> MakeAutoplayGrids(const std::vector<const BoxTemplateData*>& drawers,
                                            const PlacementTuning& tuning);
