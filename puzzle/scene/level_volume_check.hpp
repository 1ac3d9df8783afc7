#pragma once

namespace engine {
class World;
}

// A debugging report of the level in the scene: the cells of every drawer grid and the volume
// of every item lying in a basket, and whether the two agree (a level can only be completed
// when they do). Written to the log as "Grid Volume: ", "Item Volume: " and
// "Is Grid == Item on Volume： " lines.
void CheckLevelVolume(const engine::World& world);
