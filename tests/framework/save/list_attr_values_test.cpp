/*
 * Exercises saved lists: the bar-separated text, the signal raised by each change and what a
 * reload makes of the items. Mutations such as Add, Remove and Clear write the store and then
 * announce, but SetValue only announces, and edits made through Value() do neither until Save is
 * called. Tests bind lists to domain "m" and compare the raw text with the list in memory. As with
 * the other saved values, changes before Init throw.
 */
#include "framework/save/list_attr_values.hpp"

#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ListAttrValueTest : public ::testing::Test {
  protected:
    std::string Stored(const std::string& name) const {
        return store.get_string("m_" + name, "<none>");
    }

    engine::TestHost host;
    engine::KeyValueStore& store = host.store();
    SaveManager domain{"m"};
};

TEST_F(ListAttrValueTest, StoresItemsJoinedWithBars) {
    IntListAttrValue owned("Owned", "");
    owned.Init(domain);
    EXPECT_EQ(Stored("Owned"), "");

    owned.AddRange({3, 1, 3});
    EXPECT_EQ(Stored("Owned"), "3|1|3");
    owned.Add(-12);
    EXPECT_EQ(Stored("Owned"), "3|1|3|-12");
}

TEST_F(ListAttrValueTest, InitReadsDefaultWhenAbsentAndAnnouncesTheList) {
    IntListAttrValue owned("Owned", "4|2");
    std::vector<std::vector<int>> heard;
    // Connected before Init, which announces the loaded list.
    owned.onChanged.connect([&](const std::vector<int>& list) { heard.push_back(list); });
    owned.Init(domain);

    EXPECT_THAT(owned.Value(), ElementsAre(4, 2));
    EXPECT_EQ(Stored("Owned"), "4|2");
    EXPECT_THAT(heard, ElementsAre(ElementsAre(4, 2)));
}

// Every mutation has written the new text by the time its subscribers hear of it.
TEST_F(ListAttrValueTest, MutationsWriteThenAnnounce) {
    IntListAttrValue owned("Owned", "5|5|6");
    owned.Init(domain);
    std::vector<std::string> storedWhenHeard;
    owned.onChanged.connect([&](const std::vector<int>& list) {
        // Checked inside the handler, so it holds at every announcement and not just at the end.
        EXPECT_EQ(Stored("Owned"), owned.ToStoredText());
        EXPECT_EQ(list, owned.Value());
        storedWhenHeard.push_back(Stored("Owned"));
    });

    owned.Add(7);
    owned.AddUnique(8);
    // Removes only the first match: 5|5|6|7|8 becomes 5|6|7|8.
    owned.Remove(5);
    owned.Remove(42);  // absent: still written and announced
    // No duplicates are left by now, yet the list is still written and announced.
    owned.RemoveDuplicate();
    // Value() hands out the list itself, so this edit is silent; the record "5|6|7|8|1" comes from
    // Save.
    owned.Value().push_back(1);  // edited in place, then saved
    owned.Save();
    owned.Clear();

    EXPECT_THAT(storedWhenHeard, ElementsAre("5|5|6|7", "5|5|6|7|8", "5|6|7|8", "5|6|7|8",
                                             "5|6|7|8", "5|6|7|8|1", ""));
}

TEST_F(ListAttrValueTest, AddUniqueOfAPresentItemDoesNothing) {
    IntListAttrValue owned("Owned", "1|2");
    owned.Init(domain);
    // Stands in for the list's own text, so any write by AddUnique would show.
    store.set_string("m_Owned", "changed elsewhere");
    int calls = 0;
    owned.onChanged.connect([&](const std::vector<int>&) { ++calls; });

    owned.AddUnique(2);

    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Stored("Owned"), "changed elsewhere");
}

TEST_F(ListAttrValueTest, AssigningAWholeListAnnouncesWithoutWriting) {
    IntListAttrValue owned("Owned", "1");
    owned.Init(domain);
    std::vector<std::vector<int>> heard;
    owned.onChanged.connect([&](const std::vector<int>& list) { heard.push_back(list); });

    owned.SetValue({9, 8});
    EXPECT_THAT(heard, ElementsAre(ElementsAre(9, 8)));
    EXPECT_EQ(Stored("Owned"), "1");

    // Lost unless saved before the next load.
    IntListAttrValue reread("Owned", "");
    // Reads the stored "1", while owned still holds 9 and 8 in memory and can save them
    // afterwards.
    reread.Init(domain);
    EXPECT_THAT(reread.Value(), ElementsAre(1));

    owned.Save();
    EXPECT_EQ(Stored("Owned"), "9|8");
}

TEST_F(ListAttrValueTest, TextItemsComeBackAsTheStoredFormSplitsThem) {
    StringListAttrValue names("Names", "");
    names.Init(domain);
    // Bars inside an item are not escaped. The three items are joined as "a|b|| c ", which splits
    // into a, b, an empty piece that is dropped, and " c " with its spaces.
    names.Add("a|b");
    names.Add("");
    names.Add(" c ");
    // The item stays whole in memory until a reload, and the comparison is case-sensitive.
    EXPECT_TRUE(names.Contains("a|b"));
    EXPECT_FALSE(names.Contains("A|B"));

    StringListAttrValue reread("Names", "");
    reread.Init(domain);
    EXPECT_THAT(reread.Value(), ElementsAre("a", "b", " c "));
}

TEST_F(ListAttrValueTest, MutatingBeforeInitThrowsAndChangesNothing) {
    IntListAttrValue owned("Owned", "1");
    // The default "1" is not read until Init.
    EXPECT_THAT(owned.Value(), IsEmpty());
    EXPECT_FALSE(owned.Contains(1));
    EXPECT_THROW(owned.Add(1), std::logic_error);
    EXPECT_THROW(owned.Save(), std::logic_error);
    // Add must throw before it touches the list, or the item would stay in memory unsaved.
    EXPECT_THAT(owned.Value(), IsEmpty());
    EXPECT_FALSE(store.has_key("m_Owned"));
}

}  // namespace
