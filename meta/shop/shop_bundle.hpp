#pragma once

#include <memory>
#include <string>
#include <vector>

#include "meta/shop/shop_item.hpp"

// The shop items of one level theme, in the order the shop lists them.
struct ShopBundle {
    // The content path of the theme ("fridge/themes/classic.json"), as level data and item
    // kinds name it.
    std::string Theme;
    std::vector<std::shared_ptr<ShopItem>> Items;

    void read(engine::JsonReader& reader);
};
