/*
 * Builds small shop catalogues in memory and checks what the shop manager keeps, saves, reads back
 * and announces for them. A test may first put text in the store, then calls Load, changes clips
 * or selections through the returned manager, and compares the saved text with Stored. Restart
 * gives a second manager that has to rebuild the same state from that text. Text meant to be read
 * at start must therefore be stored before Load. The expected id lists are ordered, so the order
 * of bundles and items in a test catalogue is part of what is checked.
 */
#include "meta/shop/shop_manager.hpp"

#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "meta/asset_load_error.hpp"
#include "meta/shop/shop_fixture.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// Keeps the order of the list, so callers can compare order as well as content. Each pointer is
// dereferenced, so the list must hold no null.
std::vector<int> Ids(const std::vector<const ShopItem*>& items) {
    std::vector<int> ids;
    for (const ShopItem* item : items) {
        ids.push_back(item->ID);
    }
    return ids;
}

// The fixed skin has to be the ID of an item in the bundles: a catalogue holding only item 1 with
// a fixed skin of 2 is refused in CatalogueErrorsNameTheField.
nlohmann::json Catalogue(std::vector<nlohmann::json> bundles, int fixedGiveSkin) {
    return {{"ShopBundles", std::move(bundles)}, {"FixedGiveSkin", fixedGiveSkin}};
}

// Two fridge skins, a sticker and a drawer skin in the default theme; a fridge skin and a
// sticker in another.
nlohmann::json TwoThemes() {
    return Catalogue(
        {BundleJson(kDefaultTheme,
                    {ShopItemJson(7), ShopItemJson(12), ShopItemJson(30, "FridgeSticker", 60),
                     ShopItemJson(21, "FridgeBox")}),
         BundleJson(kOtherTheme, {ShopItemJson(3), ShopItemJson(31, "FridgeSticker")})},
        12);
}

TEST_F(ShopTest, ClipCountsAndRewardTimesRoundTripInBundleOrder) {
    ShopManager& first = Load(TwoThemes());
    // Item 12 is changed before item 7, yet the saved text starts with 7, because entries follow
    // the catalogue and not the order of the calls. Each entry is id, clip count and reward times
    // joined by "-", with "|" between entries: 53 clips and 2 reward times for item 12 give
    // "12-53-2".
    first.AddClipCount(12, 53);
    first.AddClipRewardTime(12, 2);
    first.AddClipRewardTime(7, 1);
    first.AddClipCount(7, 100);
    EXPECT_EQ(Stored("CLIP_SAVE_KEY"), "7-100-1|12-53-2");

    ShopManager& again = Restart();
    EXPECT_EQ(again.GetClipCount(7), 100);
    EXPECT_EQ(again.GetClipRewardTime(7), 1);
    EXPECT_EQ(again.GetClipCount(12), 53);
    EXPECT_EQ(again.GetClipRewardTime(12), 2);
    // Being unlocked is not saved as a flag of its own. It follows from the restored count: 100
    // clips unlock item 7, while 53 leave item 12 locked.
    EXPECT_TRUE(again.IsUnlocked(7));
    EXPECT_FALSE(again.IsUnlocked(12));
    EXPECT_THAT(Ids(again.GetUnlockedItems()), ElementsAre(7));
}

TEST_F(ShopTest, SelectionsRoundTripInTheOrderTheyWereSet) {
    ShopManager& first = Load(Catalogue(
        {BundleJson(kDefaultTheme, {ShopItemJson(1), ShopItemJson(3), ShopItemJson(20, "FridgeBox"),
                                    ShopItemJson(21, "FridgeBox")})},
        3));
    first.SetCurrentSkinId(ShopItemType::FridgeSkin, 3);
    first.SetCurrentSkinId(ShopItemType::FridgeBox, 21);
    // Each entry is the number of the kind and the chosen ID, so FridgeSkin is saved as 0 and
    // FridgeBox as 2. Changing those enum values would give old saves another meaning.
    EXPECT_EQ(Stored("CURRENT_SKIN_KEY"), "0-3|2-21");
    // A new choice of a kind keeps the kind's place in the text.
    first.SetCurrentSkinId(ShopItemType::FridgeSkin, 1);
    EXPECT_EQ(Stored("CURRENT_SKIN_KEY"), "0-1|2-21");

    ShopManager& again = Restart();
    EXPECT_EQ(again.GetCurrentSkinId(ShopItemType::FridgeSkin), 1);
    EXPECT_EQ(again.GetCurrentSkinId(ShopItemType::FridgeBox), 21);
    EXPECT_EQ(again.GetCurrentSkin(ShopItemType::FridgeBox)->ID, 21);
}

TEST_F(ShopTest, DamagedSavedTextIsSkippedPieceByPiece) {
    // Only "7-40-2" and "30- 6 -0" are usable here, the latter because spaces around a number are
    // accepted. The others fail one by one: "x" is no number, one piece is empty, "9-3" has two
    // parts, "1-2-3-4" has four, 99999999999 does not fit an int, and the leading sign makes
    // "-5-3-1" split into four parts with the first one empty.
    host.store().set_string("CLIP_SAVE_KEY",
                            "5-x-1|7-40-2||9-3|1-2-3-4|12-99999999999-1|-5-3-1|30- 6 -0");
    // A selection needs exactly two numeric parts, so "2-x", "0-12-1" and "3" are dropped, and
    // "2-21" and "0-7" still count although they come after damaged pieces.
    host.store().set_string("CURRENT_SKIN_KEY", "2-x|0-12-1|3|2-21|0-7");
    ShopManager& shop = Load(TwoThemes());

    EXPECT_EQ(shop.GetClipCount(7), 40);
    EXPECT_EQ(shop.GetClipRewardTime(7), 2);
    EXPECT_EQ(shop.GetClipCount(30), 6);
    // Item 12 is in the catalogue, so its zeros show that a count too large to hold drops the
    // entire entry. It is not clamped, and the valid reward time 1 beside it is not kept either.
    for (const int skipped : {5, 9, 1, 12}) {
        EXPECT_EQ(shop.GetClipCount(skipped), 0) << skipped;
        EXPECT_EQ(shop.GetClipRewardTime(skipped), 0) << skipped;
    }
    EXPECT_EQ(shop.GetCurrentSkinId(ShopItemType::FridgeSkin), 7);
    EXPECT_EQ(shop.GetCurrentSkinId(ShopItemType::FridgeBox), 21);
}

TEST_F(ShopTest, NothingSavedGivesEmptyCountsAndEachKindsFirstItem) {
    ShopManager& shop = Load(TwoThemes());
    EXPECT_EQ(shop.GetClipCount(7), 0);
    EXPECT_EQ(shop.GetClipRewardTime(12), 0);
    // With no selection saved, each kind answers with its first item in catalogue order: 7 comes
    // before 12 and 3 among the fridge skins.
    EXPECT_EQ(shop.GetCurrentSkinId(ShopItemType::FridgeSkin), 7);
    EXPECT_EQ(shop.GetCurrentSkinId(ShopItemType::FridgeSticker), 30);
    EXPECT_EQ(shop.GetCurrentSkinId(ShopItemType::FridgeBox), 21);
    EXPECT_THAT(shop.CurrentFridgeStickers.Value(), IsEmpty());
    EXPECT_EQ(Stored("Kelvadon_CurrentFridgeStickers"), "");
    // The counter is stored as an integer, so reading it as text finds nothing. The default of -1
    // in the integer reads tells a stored 0 from a missing key, which proves that the starting
    // values are really written.
    EXPECT_EQ(Stored("Kelvadon_ClipScreenShowCount"), "<none>");
    EXPECT_EQ(host.store().get_int("Kelvadon_ClipScreenShowCount", -1), 0);
    EXPECT_EQ(host.store().get_int("Kelvadon_HasNewSkinUnlocked", -1), 0);
    EXPECT_EQ(ShopManager::Instance(), &shop);
}

TEST_F(ShopTest, ASelectionThatNamesNoItemOfItsKindFallsBackToTheKindsFirstItem) {
    // 30 is an item, but a sticker; 99 is no item at all.
    host.store().set_string("CURRENT_SKIN_KEY", "0-30|2-99");
    ShopManager& shop = Load(TwoThemes());
    EXPECT_EQ(shop.GetCurrentSkinId(ShopItemType::FridgeSkin), 7);
    EXPECT_EQ(shop.GetCurrentSkinId(ShopItemType::FridgeBox), 21);
    // The catalogue has no basket, so there is no first item to fall back to. The ID is then 0 and
    // the item pointer null, which callers must check before using it.
    EXPECT_EQ(shop.GetCurrentSkinId(ShopItemType::Basket), 0);
    EXPECT_EQ(shop.GetCurrentSkin(ShopItemType::Basket), nullptr);
    // The fallback is not written back.
    EXPECT_EQ(Stored("CURRENT_SKIN_KEY"), "0-30|2-99");
}

TEST_F(ShopTest, OnlyItemsWithClipsOrOffersAreSaved) {
    ShopManager& shop = Load(TwoThemes());
    // One nonzero number is enough for an entry: item 3 has no clips but one reward time, giving
    // "3-0-1". Adding 0 clips to item 21 leaves both its numbers at zero, so it gets no entry.
    shop.AddClipRewardTime(3, 1);
    shop.AddClipCount(21, 0);
    EXPECT_EQ(Stored("CLIP_SAVE_KEY"), "3-0-1");
    // A count for an id that no item carries is not written.
    shop.AddClipCount(404, 5);
    EXPECT_EQ(Stored("CLIP_SAVE_KEY"), "3-0-1");
    EXPECT_FALSE(shop.IsUnlocked(404));
}

TEST_F(ShopTest, AddingClipsAnnouncesTheNewCountBeforeSaving) {
    ShopManager& shop = Load(TwoThemes());
    // These clips are added before the listener is connected, so the store already holds "7-10-0"
    // and the listener can be seen to run before the next save.
    shop.AddClipCount(7, 10);
    std::vector<std::pair<int, int>> heard;
    std::vector<std::string> storedWhenHeard;
    shop.onClipCountChanged.connect([&](int id, int count) {
        heard.emplace_back(id, count);
        storedWhenHeard.push_back(Stored("CLIP_SAVE_KEY"));
    });
    shop.AddClipCount(7, 5);
    // The listener receives the new total, 10 + 5 = 15, and not the 5 that were added. It must use
    // this argument, since the store still holds the old count while it runs.
    EXPECT_THAT(heard, ElementsAre(Pair(7, 15)));
    EXPECT_THAT(storedWhenHeard, ElementsAre("7-10-0"));
    EXPECT_EQ(Stored("CLIP_SAVE_KEY"), "7-15-0");
}

TEST_F(ShopTest, StickersKeepTheOrderOfAddingAndIgnoreRepeats) {
    ShopManager& shop = Load(TwoThemes());
    std::vector<ShopItemType> heard;
    shop.onCurrentSkinChanged.connect([&](ShopItemType type) { heard.push_back(type); });

    shop.AddFridgeSticker(31);
    shop.AddFridgeSticker(30);
    EXPECT_EQ(Stored("Kelvadon_CurrentFridgeStickers"), "31|30");
    // Adding a sticker that is already on the list and removing one that is not are both silent,
    // so the number of announcements stays at the two from the real additions.
    shop.AddFridgeSticker(31);
    shop.RemoveFridgeSticker(99);
    EXPECT_EQ(heard.size(), 2u);

    // A repeat neither writes nor announces, even over a store changed behind its back.
    host.store().set_string("Kelvadon_CurrentFridgeStickers", "untouched");
    shop.AddFridgeSticker(30);
    EXPECT_EQ(Stored("Kelvadon_CurrentFridgeStickers"), "untouched");

    // A real removal writes the full list from memory, which replaces "untouched" with "30". It is
    // also the third announcement, after the two additions.
    shop.RemoveFridgeSticker(31);
    EXPECT_EQ(Stored("Kelvadon_CurrentFridgeStickers"), "30");
    EXPECT_THAT(heard, ElementsAre(ShopItemType::FridgeSticker, ShopItemType::FridgeSticker,
                                   ShopItemType::FridgeSticker));
    EXPECT_THAT(Restart().CurrentFridgeStickers.Value(), ElementsAre(30));
}

// Selections work the other way round from clip counts: the text is saved first, so a listener may
// read the new choice from the store. ID 21 is already what the fallback would give, yet choosing
// it explicitly is still saved and announced.
TEST_F(ShopTest, SelectingAnnouncesTheKindAfterSaving) {
    ShopManager& shop = Load(TwoThemes());
    std::vector<std::string> storedWhenHeard;
    shop.onCurrentSkinChanged.connect([&](ShopItemType type) {
        EXPECT_EQ(type, ShopItemType::FridgeBox);
        storedWhenHeard.push_back(Stored("CURRENT_SKIN_KEY"));
    });
    shop.SetCurrentSkinId(ShopItemType::FridgeBox, 21);
    EXPECT_THAT(storedWhenHeard, ElementsAre("2-21"));
}

TEST_F(ShopTest, LockedItemsByThemeIgnoreOtherThemesBundles) {
    ShopManager& shop = Load(TwoThemes());
    // GetLockedItems and HasClipNotFull take either a theme name or an item kind. A theme is
    // limited to its own bundle, while a kind gathers items across all bundles, so fridge skin 3
    // of the other theme follows 7 and 12 below.
    EXPECT_THAT(Ids(shop.GetLockedItems(std::string_view(kDefaultTheme))),
                ElementsAre(7, 12, 30, 21));
    EXPECT_THAT(Ids(shop.GetLockedItems(ShopItemType::FridgeSkin)), ElementsAre(7, 12, 3));
    EXPECT_THAT(Ids(shop.GetShopItems(ShopItemType::FridgeSticker)), ElementsAre(30, 31));

    // Fills the four items of the default theme only. Items 3 and 31 stay at zero, so the other
    // theme still has room for clips, and so does the fridge skin kind through item 3. The only
    // drawer skin, 21, is full.
    for (const int id : {7, 12, 30, 21}) {
        shop.AddClipCount(id, 100);
    }
    EXPECT_FALSE(shop.HasClipNotFull(std::string_view(kDefaultTheme)));
    EXPECT_TRUE(shop.HasClipNotFull(std::string_view(kOtherTheme)));
    EXPECT_TRUE(shop.HasClipNotFull(ShopItemType::FridgeSkin));
    EXPECT_FALSE(shop.HasClipNotFull(ShopItemType::FridgeBox));
}

TEST_F(ShopTest, CatalogueErrorsNameTheField) {
    struct Case {
        nlohmann::json catalogue;
        std::string field;
    };
    // Each catalogue carries a single fault, and the expected path uses indexes from zero. For an
    // ID used twice, the second use is the one named, even when it sits in another bundle: ID 1 in
    // both bundles gives "ShopBundles[1].Items[0].ID".
    const std::vector<Case> cases = {
        // A sign cannot be saved: "-5-3-1" would read back as four parts.
        {Catalogue({BundleJson(kDefaultTheme, {ShopItemJson(1), ShopItemJson(-5)})}, 1),
         "ShopBundles[0].Items[1].ID"},
        {Catalogue({BundleJson(kDefaultTheme, {ShopItemJson(1)}),
                    BundleJson(kOtherTheme, {ShopItemJson(1)})},
                   1),
         "ShopBundles[1].Items[0].ID"},
        {Catalogue({BundleJson(kDefaultTheme, {ShopItemJson(1)})}, 2), "FixedGiveSkin"},
        {Catalogue({BundleJson(kDefaultTheme, {{{"Kind", "Hat"}, {"ID", 1}}})}, 1),
         "ShopBundles[0].Items[0].Kind"},
        {Catalogue({BundleJson(kDefaultTheme, {ShopItemJson(1, "Hat")})}, 1),
         "ShopBundles[0].Items[0].Type"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RefusedField<ShopManager>(c.catalogue), c.field) << c.catalogue.dump();
    }
}

}  // namespace
