/*
 * Loads one theme's shop items, letting ShopItem::Read choose the class of each entry from its own
 * data.
 */
#include "meta/shop/shop_bundle.hpp"

#include "engine/assets/json_reader.hpp"

void ShopBundle::read(engine::JsonReader& reader) {
    reader.required("Theme", Theme);
    reader.array("Items", Items,
                 [](engine::JsonReader& itemReader, std::shared_ptr<ShopItem>& item) {
                     item = ShopItem::Read(itemReader);
                 });
}
