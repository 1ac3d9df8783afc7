/*
 * Exercises saved dictionaries: the two signals, the text written for each change, the order of
 * entries and reloading. Changes to one key raise onValueChanged with that key, while Remove and
 * Clear raise onDictChanged; both fire before the store is written, the reverse of the single
 * values and lists. The fixture binds everything to domain "m" and reads the raw text back through
 * Stored. Init must come before any change.
 */
#include "framework/save/dict_attr_values.hpp"

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class DictAttrValueTest : public ::testing::Test {
  protected:
    // The fallback tells a missing key from an empty dictionary, which is stored as empty text.
    std::string Stored() const { return store.get_string("m_Counts", "<none>"); }

    engine::TestHost host;
    engine::KeyValueStore& store = host.store();
    SaveManager domain{"m"};
    StringIntDictAttrValue counts{"Counts", "b:1"};
};

// Subscribers hear of a change while the store still holds the text from before it.
TEST_F(DictAttrValueTest, MutationsAnnounceThenWrite) {
    counts.Init(domain);
    std::vector<std::string> heard;
    // Records the key with the text stored at that moment: "a b:1" means the addition of a was
    // heard while the store still held only b.
    counts.onValueChanged.connect(
        [&](const std::string& key) { heard.push_back(key + " " + Stored()); });
    counts.onDictChanged.connect([&] { heard.push_back("dict " + Stored()); });

    counts.Add("a", 2);
    counts.Set("a", 3);
    // Adds to the present 1, giving the b:5 that the next record shows.
    counts.AddValueByKey("b", 4);
    counts.AddOneByKey("c");
    counts.Remove("zz");  // absent: still announced and written
    counts.Remove("a");
    counts.Clear();

    EXPECT_THAT(heard, ElementsAre("a b:1", "a b:1|a:2", "b b:1|a:3", "c b:5|a:3",
                                   "dict b:5|a:3|c:1", "dict b:5|a:3|c:1", "dict b:5|c:1"));
    // The last record still showed "b:5|c:1", so the empty text was written after Clear had
    // announced.
    EXPECT_EQ(Stored(), "");
    EXPECT_TRUE(counts.IsEmpty());
}

TEST_F(DictAttrValueTest, AddOfAPresentKeyFailsWithoutAnyEffect) {
    counts.Init(domain);
    // Any save would replace this marker, so finding it afterwards proves that nothing was
    // written.
    store.set_string("m_Counts", "untouched");
    int calls = 0;
    counts.onValueChanged.connect([&](const std::string&) { ++calls; });
    counts.onDictChanged.connect([&] { ++calls; });

    EXPECT_THROW(counts.Add("b", 9), DuplicateKeyError);

    EXPECT_EQ(calls, 0);
    EXPECT_EQ(counts.Get("b", -1), 1);
    EXPECT_EQ(Stored(), "untouched");
}

TEST_F(DictAttrValueTest, AddValueByKeyCountsFromAbsentAndWrapsOnOverflow) {
    counts.Init(domain);
    counts.AddOneByKey("new");
    counts.Set("four", 4);
    counts.AddOneByKey("four");
    // One more than INT_MAX must wrap round to INT_MIN instead of stopping at the top or failing.
    counts.Set("top", INT_MAX);
    counts.AddOneByKey("top");

    EXPECT_EQ(counts.Get("new", 0), 1);
    EXPECT_EQ(counts.Get("four", 0), 5);
    EXPECT_EQ(counts.Get("top", 0), INT_MIN);
    EXPECT_EQ(counts.Get("absent", -7), -7);
}

// Entries keep the order their keys were first added in, through saves and loads.
TEST_F(DictAttrValueTest, KeepsInsertionOrder) {
    IntStringDictAttrValue names("Names", "");
    names.Init(domain);
    // The keys are neither ascending nor descending, so a container that sorts them would fail.
    for (int key : {50, 3, 17, -2}) {
        names.Set(key, "n" + std::to_string(key));
    }
    names.Set(3, "three");  // a replaced entry keeps its place

    IntStringDictAttrValue reread("Names", "");
    reread.Init(domain);
    EXPECT_EQ(store.get_string("m_Names"), "50:n50|3:three|17:n17|-2:n-2");
    // The key view is live: it shows a key added after it was taken.
    const auto keys = reread.GetKeys();
    EXPECT_THAT(std::vector<int>(keys.begin(), keys.end()), ElementsAre(50, 3, 17, -2));
    reread.Set(8, "n8");
    EXPECT_THAT(std::vector<int>(keys.begin(), keys.end()), ElementsAre(50, 3, 17, -2, 8));
    reread.Remove(8);
    EXPECT_THAT(reread.Entries(),
                ElementsAre(Pair(50, "n50"), Pair(3, "three"), Pair(17, "n17"), Pair(-2, "n-2")));
}

TEST_F(DictAttrValueTest, InitRefillsTheSameDictionarySilently) {
    counts.Init(domain);
    // Done before the handlers are connected, so only the second Init could raise the count.
    counts.Set("x", 1);
    int calls = 0;
    counts.onValueChanged.connect([&](const std::string&) { ++calls; });
    counts.onDictChanged.connect([&] { ++calls; });
    // Init must replace the contents, not merge them: x goes and 2 is the only value left.
    store.set_string("m_Counts", "y:2");

    counts.Init(domain);

    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(counts.Contains("x"));
    const auto values = counts.GetValues();
    EXPECT_THAT(std::vector<int>(values.begin(), values.end()), ElementsAre(2));
}

TEST_F(DictAttrValueTest, MutatingBeforeInitThrows) {
    EXPECT_THROW(counts.Set("a", 1), std::logic_error);
    // The default "b:1" is not visible before Init either.
    EXPECT_TRUE(counts.IsEmpty());
    EXPECT_FALSE(store.has_key("m_Counts"));
}

}  // namespace
