/*
 * Adds up the cells of the scene's drawer grids and the volume of the items lying in baskets, then
 * logs both sums and whether they match; the scene itself is not changed.
 */
#include "puzzle/scene/level_volume_check.hpp"

#include <fmt/format.h>

#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/scene/basket.hpp"
#include "puzzle/scene/box_grid.hpp"

void CheckLevelVolume(const engine::World& world) {
    int grid_volume = 0;
    for (const BaseBoxGrid* grid : world.find_objects_of_type<BaseBoxGrid>()) {
        grid_volume += grid->Volume();
    }
    int item_volume = 0;
    for (const BasketObject* item : world.find_objects_of_type<BasketObject>()) {
        // Copies lying in baskets, not the kinds' templates.
        if (item->transform().parent() != nullptr &&
            item->transform().parent()->game_object().get_component<BasketController>()) {
            // Only an item whose direct parent holds a BasketController gets here, so one at the
            // scene root or nested deeper adds nothing.
            item_volume += item->ItemSize.Volume();
        }
    }
    engine::log::info(fmt::format("Grid Volume: {}", grid_volume));
    engine::log::info(fmt::format("Item Volume: {}", item_volume));
    engine::log::info(fmt::format("Is Grid == Item on Volume： {}",
                                  grid_volume == item_volume ? "True" : "False"));
}
