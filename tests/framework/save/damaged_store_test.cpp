/*
 * Plants one damaged or wrongly typed entry in the store, loads it through each kind of saved
 * value and compares both the loaded value and what the store holds afterwards. Each table row
 * carries a Loader that builds the value, runs Init and turns the result into text, so that all
 * kinds fit one table. The loop gives each row its own host, and the planted key "d_V" has to
 * match the domain "d" and the name "V" used by the loader.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"
#include "engine/store/memory_store.hpp"
#include "framework/save/attr_values.hpp"
#include "framework/save/dict_attr_values.hpp"
#include "framework/save/list_attr_values.hpp"

namespace {

using engine::StoreValue;

// Loads a value of one kind named "V" from the domain and describes what it holds.
using Loader = std::function<std::string(SaveManager&)>;

// Kind is named by the caller and Default is deduced from the argument. The default is captured by
// value because the loader runs long after this call has returned.
template <class Kind, class Default>
Loader Load(Default defaultValue) {
    return [defaultValue](SaveManager& domain) {
        Kind value("V", defaultValue);
        value.Init(domain);
        // The branches are chosen at compile time, so a kind only has to support the one it takes:
        // lists and dictionaries have ToStoredText, while dates and strings need their own branch
        // because std::to_string does not accept them.
        if constexpr (requires { value.ToStoredText(); }) {
            return value.ToStoredText();
        } else if constexpr (std::is_same_v<typename Kind::ValueType, engine::DateTime>) {
            return FormatStoredDateTime(value.Value());
        } else if constexpr (std::is_same_v<typename Kind::ValueType, std::string>) {
            return value.Value();
        } else {
            // Prints true as "1" and 0.75f as "0.750000", which is the form the table expects.
            return std::to_string(value.Value());
        }
    };
}

// Every field differs, so a mixed-up part would show in the text.
const engine::DateTime kFallbackDate{2026, 1, 2, 3, 4, 5, 0, engine::DateTimeKind::Local};

// Whatever the store holds under a value's key, Init gives a usable value and leaves the
// store holding exactly that value in its stored form: pieces that do not read are dropped
// (never turned into 0), and a key of the wrong kind reads as Default.
TEST(DamagedStoreTest, EveryKindLoadsWhatReadsAndRewritesTheRest) {
    // The planted entry, the text the loader must return and the entry that must replace the
    // planted one.
    struct Case {
        const char* what;
        StoreValue stored;
        Loader load;
        std::string loaded;
        StoreValue rewritten;
    };
    // In the int list, x and 99999999999 (too big for int) are dropped, while +7 and " 8 " read as
    // 7 and 8. The string list keeps the spaces of " a " but drops empty and blank pieces. In the
    // int dict, 3 has no colon and 5:6:7 one too many. In the long dict, 9223372036854775808 is
    // one past the largest 64-bit key and 2147483648 one past the largest int value. An empty key
    // or an empty text value is kept, as in ":4" and "k:".
    const Case cases[] = {
        {"int from text", std::string("12"), Load<IntAttrValue>(4), "4", 4},
        {"int from float", 1.5f, Load<IntAttrValue>(4), "4", 4},
        {"bool from text", std::string("1"), Load<BoolAttrValue>(true), "1", 1},
        {"float from int", 3, Load<FloatAttrValue>(0.75f), "0.750000", 0.75f},
        {"string from int", 3, Load<StringAttrValue>(std::string("d")), "d", std::string("d")},
        {"date empty", std::string(""), Load<DateTimeAttrValue>(kFallbackDate),
         "2026-01-02T03:04:05", std::string("2026-01-02T03:04:05")},
        {"date blank", std::string("  \t "), Load<DateTimeAttrValue>(kFallbackDate),
         "2026-01-02T03:04:05", std::string("2026-01-02T03:04:05")},
        {"date words", std::string("tomorrow"), Load<DateTimeAttrValue>(kFallbackDate),
         "2026-01-02T03:04:05", std::string("2026-01-02T03:04:05")},
        {"date out of range", std::string("2026-02-30T10:00:00"),
         Load<DateTimeAttrValue>(kFallbackDate), "2026-01-02T03:04:05",
         std::string("2026-01-02T03:04:05")},
        {"date from int", 5, Load<DateTimeAttrValue>(kFallbackDate), "2026-01-02T03:04:05",
         std::string("2026-01-02T03:04:05")},
        {"int list", std::string("1||2| |x|-4|99999999999|+7| 8 "),
         Load<IntListAttrValue>(std::string("")), "1|2|-4|7|8", std::string("1|2|-4|7|8")},
        {"int list from int", 5, Load<IntListAttrValue>(std::string("3| 4")), "3|4",
         std::string("3|4")},
        {"string list", std::string(" a |b||  |c"), Load<StringListAttrValue>(std::string("")),
         " a |b|c", std::string(" a |b|c")},
        {"int dict", std::string("1:2|3|4:x|5:6:7|8:9"), Load<IntDictAttrValue>(std::string("")),
         "1:2|8:9", std::string("1:2|8:9")},
        {"long dict", std::string("5000000000:1|x:2|9223372036854775808:1|4:2147483648"),
         Load<LongDictAttrValue>(std::string("")), "5000000000:1", std::string("5000000000:1")},
        {"string-int dict", std::string(" a : 3 |b:99999999999|:4"),
         Load<StringIntDictAttrValue>(std::string("")), "a:3|:4", std::string("a:3|:4")},
        {"int-string dict", std::string(" 7 : seven |2147483648:x|y:z"),
         Load<IntStringDictAttrValue>(std::string("")), "7:seven", std::string("7:seven")},
        {"long-string dict", std::string("-5: v |1.5:x"),
         Load<LongStringDictAttrValue>(std::string("")), "-5:v", std::string("-5:v")},
        // Equal keys after trimming: the first entry wins.
        {"string-string dict", std::string(" a : b |k:|a :dup"),
         Load<StringStringDictAttrValue>(std::string("")), "a:b|k:", std::string("a:b|k:")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::TestHost host;
        auto& store = static_cast<engine::MemoryStore&>(host.store());
        SaveManager domain("d");
        store.set_value("d_V", c.stored);

        // The load must come first, as Init does the rewriting that the checks below look at.
        EXPECT_EQ(c.load(domain), c.loaded);
        const auto entries = store.entries();
        // One entry means Init reused the planted key and added no other; it also guards the index
        // below.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].value, c.rewritten);
    }
}

}  // namespace
