/*
 * Exercises single saved values against an in-memory store: how the key is formed, what Init reads
 * and writes back, and in which order assignment stores and announces. A value has to be bound to
 * a SaveManager by Init before it can be assigned; until then it shows its type's zero value and
 * not its Default. Tests often plant or read raw store entries under the "app_" prefix to see past
 * the value object. The date tests also switch the culture and the process time zone, because
 * dates are stored as local wall-clock text.
 */
#include "framework/save/attr_values.hpp"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"
#include "engine/store/memory_store.hpp"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using ::testing::ElementsAre;

DateTime Local(int y, int mo, int d, int h, int mi, int s, int us = 0) {
    return DateTime{y, mo, d, h, mi, s, us, DateTimeKind::Local};
}

// Sets the process time zone for one test and puts the old one back.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* tz) {
        // The text is copied because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv("TZ")) {
            old_ = old;
        }
        setenv("TZ", tz, 1);
        // Makes the C library's local time functions take up the new TZ.
        tzset();
    }
    ~ScopedTimeZone() {
        // A variable that was not set is removed again, since an empty TZ is not the same as none.
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    // A copy would restore the old zone a second time, possibly in the middle of another test.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  private:
    // Empty when TZ was not set before.
    std::optional<std::string> old_;
};

class AttrValueTest : public ::testing::Test {
  protected:
    engine::TestHost host;
    // Refers to the store owned by host, so host must stay declared first. The cast is unchecked
    // and relies on the test host using a MemoryStore.
    engine::MemoryStore& store = static_cast<engine::MemoryStore&>(host.store());
    SaveManager domain{"app"};
};

TEST(SaveManagerTest, FormsTheStorageKeyFromDomainAndName) {
    struct Case {
        bool hasDomain;
        const char* domain;
        const char* expected;
    };
    // The flag decides whether there is a prefix, not the text: an empty domain with the flag set
    // still gives "_Coins".
    for (const Case& c :
         {Case{true, "abc", "abc_Coins"}, Case{false, "abc", "Coins"}, Case{true, "", "_Coins"}}) {
        EXPECT_EQ(SaveManager(c.domain, c.hasDomain).GetSaveKey("Coins"), c.expected);
    }
}

TEST_F(AttrValueTest, DomainsKeepEqualNamesApartAndEqualDomainsShareThem) {
    SaveManager fridge("kx");
    SaveManager water("vz");
    SaveManager fridgeAgain("kx");
    IntAttrValue a("Coins", 0);
    IntAttrValue b("Coins", 0);
    IntAttrValue c("Coins", 0);
    a.Init(fridge);
    b.Init(water);
    a.SetValue(10);
    b.SetValue(20);
    // Bound only after a has stored 10, because Init is what reads the store.
    c.Init(fridgeAgain);

    EXPECT_EQ(store.get_int("kx_Coins"), 10);
    EXPECT_EQ(store.get_int("vz_Coins"), 20);
    EXPECT_EQ(c.Value(), 10);
}

TEST_F(AttrValueTest, InitOnFirstRunWritesDefaultAndAnnouncesItOnce) {
    IntAttrValue levels("LevelNum", 1);
    std::vector<int> heard;
    // Connected before Init so that the announcement Init makes is heard.
    levels.onChanged.connect([&](int v) { heard.push_back(v); });

    EXPECT_EQ(levels.Value(), 0);  // the zero value until bound, not Default
    levels.Init(domain);

    EXPECT_EQ(levels.Value(), 1);
    // The fallback of -1 tells a written 1 from a missing key.
    EXPECT_EQ(store.get_int("app_LevelNum", -1), 1);
    EXPECT_THAT(heard, ElementsAre(1));
}

TEST_F(AttrValueTest, AssignmentWritesBeforeAnnouncingEvenWhenUnchanged) {
    StringAttrValue id("UserId", "none");
    id.Init(domain);
    std::vector<std::string> storedWhenHeard;
    // The handler reads the store at the moment of the call; announcing first would record "none"
    // for the first assignment.
    id.onChanged.connect(
        [&](const std::string&) { storedWhenHeard.push_back(store.get_string("app_UserId")); });

    id.SetValue("a1");
    id.SetValue("a1");

    EXPECT_THAT(storedWhenHeard, ElementsAre("a1", "a1"));
}

TEST_F(AttrValueTest, RefreshAnnouncesWithoutTouchingTheStore) {
    FloatAttrValue volume("Volume", 0.5f);
    volume.Init(domain);
    // Refresh repeats the held 0.5 and neither picks up this 0.25 nor overwrites it.
    store.set_float("app_Volume", 0.25f);  // changed behind the value's back
    std::vector<float> heard;
    volume.onChanged.connect([&](float v) { heard.push_back(v); });

    volume.Refresh();

    EXPECT_THAT(heard, ElementsAre(0.5f));
    EXPECT_EQ(store.get_float("app_Volume"), 0.25f);
}

TEST_F(AttrValueTest, BooleanReadsAnyNonZeroAsTrueAndRewritesIt) {
    store.set_int("app_Sound", 5);
    BoolAttrValue sound("Sound", false);
    sound.Init(domain);

    EXPECT_TRUE(sound.Value());
    EXPECT_EQ(store.get_int("app_Sound"), 1);
}

TEST_F(AttrValueTest, InitAgainRebindsToTheOtherDomain) {
    SaveManager first("one");
    SaveManager second("two");
    store.set_int("two_Coins", 7);
    IntAttrValue coins("Coins", 0);
    coins.Init(first);
    coins.SetValue(3);

    coins.Init(second);
    // The second Init loaded 7 and dropped the 3 held before, so 7 + 1 = 8 goes to the second
    // domain and the first keeps its 3.
    coins.SetValue(coins.Value() + 1);

    EXPECT_EQ(store.get_int("one_Coins"), 3);
    EXPECT_EQ(store.get_int("two_Coins"), 8);
    // The value points at the manager given to Init, not at a copy, so that manager must outlive
    // its use.
    EXPECT_EQ(coins.GetSaveManager(), &second);
}

TEST_F(AttrValueTest, AssigningBeforeInitThrowsAndWritesNothing) {
    IntAttrValue coins("Coins", 0);
    EXPECT_THROW(coins.SetValue(5), std::logic_error);
    EXPECT_EQ(coins.Value(), 0);
    // The failed assignment must not leave an entry under any key, so the whole store is counted.
    EXPECT_EQ(store.size(), 0u);
}

TEST_F(AttrValueTest, DateTimeBeforeInitIsTheMinimumDate) {
    DateTimeAttrValue when("When", Local(2026, 5, 5, 5, 5, 5));
    EXPECT_EQ(when.Value(), DateTimeAttrValue::MinValue());
    EXPECT_EQ(when.Value().year, 1);
}

// The stored text does not depend on the culture: a date written under one culture reads
// back the same under another one with a different date order.
TEST_F(AttrValueTest, DateTimeRoundTripsAcrossACultureChange) {
    // A zone without daylight saving keeps clock changes out of the comparison.
    ScopedTimeZone tz("UTC0");
    engine::Culture::set_current(*engine::Culture::named("en-GB"));
    DateTimeAttrValue firstOpen("FirstOpen", Local(2000, 1, 1, 0, 0, 0));
    firstOpen.Init(domain);
    // The 654321 microseconds are cut off in the stored text, so the reread value ends at second
    // 9.
    firstOpen.SetValue(Local(2026, 3, 4, 17, 8, 9, 654321));
    EXPECT_EQ(store.get_string("app_FirstOpen"), "2026-03-04T17:08:09");

    engine::Culture::set_current(engine::Culture::invariant());
    DateTimeAttrValue reread("FirstOpen", Local(2000, 1, 1, 0, 0, 0));
    reread.Init(domain);

    EXPECT_EQ(reread.Value(), Local(2026, 3, 4, 17, 8, 9));  // whole seconds
}

TEST_F(AttrValueTest, DateTimeStillReadsTextInTheCurrentCulturesPattern) {
    ScopedTimeZone tz("UTC0");
    engine::Culture::set_current(*engine::Culture::named("de-DE"));
    // Day first with dots, as de-DE writes dates; Init reads it and rewrites it in the
    // culture-independent form.
    store.set_string("app_FirstOpen", "25.12.2025 18:30:05");
    DateTimeAttrValue firstOpen("FirstOpen", Local(2000, 1, 1, 0, 0, 0));
    firstOpen.Init(domain);

    EXPECT_EQ(firstOpen.Value(), Local(2025, 12, 25, 18, 30, 5));
    EXPECT_EQ(store.get_string("app_FirstOpen"), "2025-12-25T18:30:05");
}

TEST_F(AttrValueTest, DateTimeKeepsWallClockTimeAcrossDaylightSaving) {
    // POSIX rule: one hour ahead of UTC, two in summer, from the last Sunday of March to the last
    // Sunday of October. In 2026 those are 29 March and 25 October.
    ScopedTimeZone tz("CET-1CEST,M3.5.0,M10.5.0/3");
    // Each value is assigned, compared as stored text and then read back by a fresh object. The
    // UTC case is written as 10:00, stored as 12:00 and read as local 12:00.
    struct Case {
        DateTime written;
        const char* text;
        DateTime read;
    };
    const Case cases[] = {
        {Local(2026, 1, 15, 12, 0, 0), "2026-01-15T12:00:00", Local(2026, 1, 15, 12, 0, 0)},
        {Local(2026, 7, 15, 12, 0, 0), "2026-07-15T12:00:00", Local(2026, 7, 15, 12, 0, 0)},
        // Happens twice on 25 October; the wall-clock time is kept.
        {Local(2026, 10, 25, 2, 30, 0), "2026-10-25T02:30:00", Local(2026, 10, 25, 2, 30, 0)},
        // Never happens on 29 March: it reads as the time it names after the change.
        {Local(2026, 3, 29, 2, 30, 0), "2026-03-29T02:30:00", Local(2026, 3, 29, 3, 30, 0)},
        // A UTC value is stored as local summer time.
        {DateTime{2026, 7, 15, 10, 0, 0, 0, DateTimeKind::Utc}, "2026-07-15T12:00:00",
         Local(2026, 7, 15, 12, 0, 0)},
    };
    // The cases share one store and one key, so Init may load the previous case's date; SetValue
    // replaces it before anything is checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DateTimeAttrValue when("When", Local(2000, 1, 1, 0, 0, 0));
        when.Init(domain);
        when.SetValue(c.written);
        // Checked before the reread, whose Init writes back what it read: the 02:30 of 29 March
        // would by then have become 03:30.
        EXPECT_EQ(store.get_string("app_When"), c.text);
        DateTimeAttrValue reread("When", Local(2000, 1, 1, 0, 0, 0));
        reread.Init(domain);
        EXPECT_EQ(reread.Value(), c.read);
    }
}

}  // namespace
