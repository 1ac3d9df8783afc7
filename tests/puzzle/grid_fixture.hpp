#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "puzzle/grid/box_grid_model.hpp"

// A drawer grid drawn as text: one picture per layer (layer 0 first), one string per row
// (row 0 first), one character per column. '.' is a free cell; a letter is an item, its cells
// forming one box (across layers too). Upper-case letters come from basket 0, lower-case ones
// from basket 1.
struct GridPicture {
    std::vector<std::vector<std::string>> layers;
};

inline BoxTemplateData DrawerShape(int x, int y, int z, float gridSize = 1.0f) {
    BoxTemplateData shape;
    shape.Name = "test drawer";
    shape._sizeX = x;
    shape._sizeY = y;
    shape._sizeZ = z;
    shape.gridSize = gridSize;
    shape.gridCellHeight = 0.5f;
    return shape;
}

// The grid of a picture; `ids` receives each letter's item.
inline BoxGridModel MakeGrid(const GridPicture& picture,
                             std::map<char, PlacedItemId>* ids = nullptr,
                             PlacementTuning tuning = {}, float screenSize = 1000.0f) {
    const int z_size = static_cast<int>(picture.layers.size());
    const int y_size = static_cast<int>(picture.layers.at(0).size());
    const int x_size = static_cast<int>(picture.layers.at(0).at(0).size());
    BoxGridModel grid(DrawerShape(x_size, y_size, z_size), tuning, screenSize);
    struct Box {
        glm::ivec3 min{INT_MAX};
        glm::ivec3 max{INT_MIN};
        int cells = 0;
    };
    std::map<char, Box> boxes;
    for (int z = 0; z < z_size; ++z) {
        for (int y = 0; y < y_size; ++y) {
            for (int x = 0; x < x_size; ++x) {
                const char c = picture.layers[z][y][x];
                if (c == '.') {
                    continue;
                }
                Box& box = boxes[c];
                box.min = glm::min(box.min, glm::ivec3(x, y, z));
                box.max = glm::max(box.max, glm::ivec3(x, y, z));
                ++box.cells;
            }
        }
    }
    for (const auto& [letter, box] : boxes) {
        const glm::ivec3 size = box.max - box.min + glm::ivec3(1);
        EXPECT_EQ(box.cells, size.x * size.y * size.z) << "item " << letter << " is not a box";
        const BasketId basket = std::islower(static_cast<unsigned char>(letter)) ? 1 : 0;
        const auto id = grid.PutItem(box.min, ItemSizeData(size.x, size.y, size.z), basket);
        EXPECT_TRUE(id) << "item " << letter << " does not fit";
        if (ids && id) {
            (*ids)[letter] = *id;
        }
    }
    return grid;
}

// The grid drawn back as text, items named by their id modulo 26 ('a' + ...), for messages.
inline std::string DrawGrid(const BoxGridModel& grid) {
    std::string text;
    for (int z = 0; z < grid.SizeZ(); ++z) {
        text += "layer " + std::to_string(z) + "\n";
        for (int y = 0; y < grid.SizeY(); ++y) {
            for (int x = 0; x < grid.SizeX(); ++x) {
                const PlacedItemId id = grid.Cell({x, y, z}).ObjectGrid;
                text += id == kNoPlacedItem ? '.' : static_cast<char>('a' + (id - 1) % 26);
            }
            text += "\n";
        }
    }
    return text;
}
