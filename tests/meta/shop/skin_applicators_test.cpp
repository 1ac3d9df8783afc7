/*
 * Puts skin applicator components on small scene objects, changes the selection through the shop
 * manager, and checks which colours and attachments the objects then show. The fixture loads the
 * shipped catalogue before each test, so the IDs and names expected here depend on that content
 * and must change with it. Each test fills in a component's fields, runs one host step, and only
 * then starts selecting.
 */
#include "meta/shop/skin_applicators.hpp"

#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/world.hpp"
#include "meta/shop/shop_fixture.hpp"
#include "meta/shop/shop_item_attachment.hpp"
#include "meta/shop/shop_item_kinds.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The shipped catalogue: fridge skins 101-104, stickers 111-116, drawer skins 121-124,
// baskets 131-134 in the default theme.
nlohmann::json ShippedCatalogue() {
    // If the file cannot be opened, the parser gets empty input and throws, so every test of this
    // fixture fails in SetUp instead of running on an empty shop.
    std::ifstream file(std::string(KELVADON_CONTENT_DIR) + "/shop/shop_manager.json");
    return nlohmann::json::parse(file);
}

// The names of the attachments of `type` under `parent` that are still shown.
std::vector<std::string> Shown(engine::Transform& parent, ShopItemType type) {
    std::vector<std::string> names;
    for (auto* attachment :
         parent.game_object().get_components_in_children<ShopItemAttachment>(true)) {
        // Attachments that are switched off are left out. The tests can therefore call this
        // straight after a selection, before the next host step, and count the children themselves
        // only after that step.
        if (attachment->Type == type && attachment->game_object().active_self()) {
            names.push_back(attachment->game_object().name());
        }
    }
    return names;
}

class SkinApplicatorTest : public ShopTest {
  protected:
    void SetUp() override { shop = &Load(ShippedCatalogue()); }

    // The id must belong to a drawer skin: the item pointer is dereferenced unchecked, and the
    // cast to a reference throws std::bad_cast for an item of another class.
    const SkinMaterial& FrameOf(int id) {
        return dynamic_cast<const FridgeBoxShopItem&>(*shop->GetItemById(id)).Material;
    }

    engine::World& world() { return host.world(); }
    ShopManager* shop = nullptr;
};

TEST_F(SkinApplicatorTest, ADrawerTakesTheSelectionMadeWhileItWasInactive) {
    engine::GameObject& drawer = world().create_object("Drawer");
    auto& frame =
        world().create_object("Frame", &drawer.transform()).add_component<engine::MeshRenderer>();
    auto& applicator = drawer.add_component<FridgeBoxSkinApplicator>();
    applicator.Type = ShopItemType::FridgeBox;
    applicator.BorderRenderer.emplace_back(&frame);
    host.step();

    // No host step comes between the selection and the check, so the applicator has to recolour
    // the frame within the call itself.
    shop->SetCurrentSkinId(ShopItemType::FridgeBox, 122);
    EXPECT_EQ(frame.color(), FrameOf(122).Color);

    // While the drawer is off, the selection moves on to 123. Switching the drawer on again must
    // bring the frame up to date at once, without a new selection or a host step.
    drawer.set_active(false);
    shop->SetCurrentSkinId(ShopItemType::FridgeBox, 123);
    shop->SetCurrentSkinId(ShopItemType::FridgeSkin, 102);  // another kind changes nothing
    drawer.set_active(true);
    EXPECT_EQ(frame.color(), FrameOf(123).Color);

    // A saved id that names no drawer skin shows the first one.
    shop->SetCurrentSkinId(ShopItemType::FridgeBox, 999);
    EXPECT_EQ(frame.color(), FrameOf(121).Color) << "a lost id falls back to the first skin";
}

TEST_F(SkinApplicatorTest, SelectingAFridgeSkinTwiceLeavesOneCopyPerPart) {
    engine::GameObject& fridge = world().create_object("Fridge");
    engine::Transform* parents[3];
    for (int i = 0; i < 3; ++i) {
        parents[i] =
            &world().create_object("Part" + std::to_string(i), &fridge.transform()).transform();
    }
    auto& applicator = fridge.add_component<FridgeSkinApplicator>();
    // The object names count from 0 and the fields from 1, so "Part0" is the parent for
    // Part1Parent, which receives the body of skin 103.
    applicator.Part1Parent = parents[0];
    applicator.Part2Parent = parents[1];
    applicator.Part3Parent = parents[2];
    host.step();

    shop->SetCurrentSkinId(ShopItemType::FridgeSkin, 103);
    // Choosing the same skin again must replace the first copy. If it stayed shown, the body's
    // name would appear twice in the list below.
    shop->SetCurrentSkinId(ShopItemType::FridgeSkin, 103);
    EXPECT_THAT(Shown(*parents[0], ShopItemType::FridgeSkin), ElementsAre("fridge_sunset_body"));
    host.step();
    EXPECT_THAT(Shown(*parents[1], ShopItemType::FridgeSkin), ElementsAre("fridge_sunset_door"));
    // This counts every child, shown or not, so it also proves that the replaced copy is gone
    // after the step and not merely hidden.
    EXPECT_EQ(parents[2]->children().size(), 1u);
    EXPECT_EQ(parents[2]->children()[0]->game_object().name(), "fridge_sunset_handle");
}

TEST_F(SkinApplicatorTest, StickersFollowTheStickerListAndSkipItemsThatAreNotTemplates) {
    engine::GameObject& door = world().create_object("Door");
    engine::Transform& parent = world().create_object("Stickers", &door.transform()).transform();
    auto& applicator = door.add_component<FridgeStickerSkinApplicator>();
    applicator.Type = ShopItemType::FridgeSticker;
    applicator.Parent = &parent;
    host.step();

    // The stickers appear in the order they were added, 112 and then 111, and not by ID. The
    // drawer skin 121 between them goes on the list but produces no attachment.
    shop->AddFridgeSticker(112);
    shop->AddFridgeSticker(121);  // a drawer skin's id: not a sticker template
    shop->AddFridgeSticker(111);
    EXPECT_THAT(Shown(parent, ShopItemType::FridgeSticker),
                ElementsAre("sticker_star", "sticker_strawberry"));

    // ID 121 is still on the sticker list after these two removals, and the parent must end up
    // empty all the same.
    shop->RemoveFridgeSticker(112);
    shop->RemoveFridgeSticker(111);
    host.step();
    EXPECT_THAT(Shown(parent, ShopItemType::FridgeSticker), IsEmpty());
    EXPECT_TRUE(parent.children().empty());
}

}  // namespace
