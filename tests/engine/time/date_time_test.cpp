/*
 * Checks conversions between microsecond instants, calendar fields and text. The Berlin tests set
 * the process-wide TZ variable, then turn instants into local fields and back across both clock
 * changes. The plain tests cover calendar arithmetic and the ISO 8601 form. The culture tests
 * format and parse dates and numbers by a culture's pattern and decimal mark. TZ and the current
 * culture are shared by the whole process, which is why both fixtures do work in TearDown().
 */
#include "engine/time/date_time.hpp"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/statics.hpp"

namespace engine {

// Readable failure messages.
void PrintTo(const DateTime& value, std::ostream* out) {
    *out << to_iso8601(value);
}

namespace {

constexpr Micros kMinute = 60 * kMicrosPerSecond;
constexpr Micros kHour = 60 * kMinute;

// Passes the fields on unchecked, so tests can ask for month 13 or day 0.
DateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int us = 0) {
    return DateTime{y, mo, d, h, mi, s, us, DateTimeKind::Utc};
}
DateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int us = 0) {
    return DateTime{y, mo, d, h, mi, s, us, DateTimeKind::Local};
}

// Runs each test in Berlin time, named through the tz database and as the equivalent POSIX
// rule (which needs no tz database), then puts the process time zone back.
class BerlinTime : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        const std::string zone = GetParam();
        // The comma before the change dates tells a POSIX rule from a database name.
        const bool posix_rule = zone.find(',') != std::string::npos;
        if (!posix_rule && !std::filesystem::exists("/usr/share/zoneinfo/" + zone)) {
            GTEST_SKIP() << "no tz database entry for " << zone;
        }
        // Copied into a string, since the pointer from getenv() may not survive the setenv()
        // below.
        if (const char* tz = std::getenv("TZ")) {
            saved_ = tz;
        }
        setenv("TZ", zone.c_str(), 1);
        // setenv() changes just the variable; tzset() makes the C library read it.
        tzset();
    }
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    std::optional<std::string> saved_;
};

// In the POSIX rule, CET-1 means one hour ahead of UTC, as the sign counts westward. M3.5.0 and
// M10.5.0/3 are the last Sundays of March and October, the latter at 03:00.
INSTANTIATE_TEST_SUITE_P(Zones, BerlinTime,
                         ::testing::Values("Europe/Berlin", "CET-1CEST,M3.5.0,M10.5.0/3"),
                         [](const auto& zone) { return zone.index == 0 ? "Database" : "Posix"; });

TEST_P(BerlinTime, LocalTimeFollowsTheDaylightSavingChanges) {
    struct Case {
        DateTime utc;
        DateTime local;
    };
    const Case cases[] = {
        // Spring: at 01:00 UTC the clocks jump from 02:00 CET to 03:00 CEST.
        {utc(2026, 3, 29, 0, 59, 59), local(2026, 3, 29, 1, 59, 59)},
        {utc(2026, 3, 29, 1, 0, 0), local(2026, 3, 29, 3, 0, 0)},
        {utc(2026, 3, 29, 1, 30, 0, 250), local(2026, 3, 29, 3, 30, 0, 250)},
        // Autumn: at 01:00 UTC the clocks fall back from 03:00 CEST to 02:00 CET.
        {utc(2026, 10, 25, 0, 59, 59), local(2026, 10, 25, 2, 59, 59)},
        {utc(2026, 10, 25, 1, 0, 0), local(2026, 10, 25, 2, 0, 0)},
        // Winter and summer, away from the changes; and before the epoch.
        {utc(2026, 12, 30, 4, 27, 13), local(2026, 12, 30, 5, 27, 13)},
        {utc(2026, 7, 1, 22, 0, 0), local(2026, 7, 2, 0, 0, 0)},
        {utc(1969, 12, 31, 23, 0, 0, 1), local(1970, 1, 1, 0, 0, 0, 1)},
    };
    for (const auto& c : cases) {
        // The UTC column gives the instant, the local column its expected reading. In the last
        // case t is -3599999999, one microsecond short of an hour before the epoch, yet its Berlin
        // reading is already in 1970.
        const Micros t = from_date_time(c.utc);
        EXPECT_EQ(to_local(t), c.local) << to_iso8601(c.utc);
        EXPECT_EQ(to_utc(t), c.utc);
    }
}

TEST_P(BerlinTime, LocalRoundTripsAcrossBothChanges) {
    // Every 10 minutes over the two change days: local back to the same instant, except the
    // second pass through the autumn overlap, which reads as the first.
    for (const DateTime day : {utc(2026, 3, 28, 12), utc(2026, 10, 24, 12)}) {
        const Micros start = from_date_time(day);
        for (Micros t = start; t < start + 24 * kHour; t += 10 * kMinute) {
            const DateTime wall = to_local(t);
            const Micros back = from_date_time(wall);
            // From 01:00 to 01:50 UTC the wall clock reads 02:00 to 02:50 again. At 01:30 UTC wall
            // is 02:30, which from_date_time() takes as the first pass, 00:30 UTC, so back is one
            // hour less than t.
            const bool second_pass =
                wall.month == 10 && wall.day == 25 && wall.hour == 2 && to_utc(t).hour == 1;
            EXPECT_EQ(back, second_pass ? t - kHour : t) << to_iso8601(wall);
        }
    }
}

TEST_P(BerlinTime, GapMovesForwardAndOverlapTakesTheEarlierTime) {
    // 02:30 on 29 March never happened: read with the winter offset, it is 03:30 summer time.
    EXPECT_EQ(from_date_time(local(2026, 3, 29, 2, 30)), from_date_time(utc(2026, 3, 29, 1, 30)));
    // 02:30 less the winter hour is 01:30 UTC, which reads as 03:30 with the summer offset of two
    // hours, so a skipped time does not come back as it went in.
    EXPECT_EQ(to_local(from_date_time(local(2026, 3, 29, 2, 30))), local(2026, 3, 29, 3, 30));
    EXPECT_EQ(from_date_time(local(2026, 3, 29, 2, 0)), from_date_time(utc(2026, 3, 29, 1, 0)));
    // 02:30 on 25 October happened twice: the first time, in summer time, is chosen.
    EXPECT_EQ(from_date_time(local(2026, 10, 25, 2, 30)), from_date_time(utc(2026, 10, 25, 0, 30)));
    // Out-of-range fields carry: minute 90 of 01:00 is 02:30, in the gap.
    EXPECT_EQ(from_date_time(local(2026, 3, 29, 1, 90)), from_date_time(utc(2026, 3, 29, 1, 30)));
}

TEST(DateTimeTest, UtcConversionsHandleNegativeTimesAndCarries) {
    EXPECT_EQ(to_utc(0), utc(1970, 1, 1));
    // One microsecond before the epoch needs rounding down to the previous second; rounding
    // towards zero would leave a negative microsecond field.
    EXPECT_EQ(to_utc(-1), utc(1969, 12, 31, 23, 59, 59, 999999));
    EXPECT_EQ(from_date_time(utc(1969, 12, 31, 23, 59, 59, 999999)), -1);
    EXPECT_EQ(from_date_time(utc(2000, 3, 1)), 951868800 * kMicrosPerSecond);
    EXPECT_EQ(from_date_time(utc(2026, 13, 1)), from_date_time(utc(2027, 1, 1)));
    // Day 0 is the day before the first, here 28 February.
    EXPECT_EQ(from_date_time(utc(2026, 3, 0)), from_date_time(utc(2026, 2, 28)));
}

TEST(DateTimeTest, CalendarArithmetic) {
    EXPECT_EQ(utc(2024, 2, 28).add_days(1), utc(2024, 2, 29));
    EXPECT_EQ(utc(2023, 2, 28).add_days(1), utc(2023, 3, 1));
    EXPECT_EQ(utc(2026, 12, 31, 23, 59, 59).add_seconds(1), utc(2027, 1, 1));
    EXPECT_EQ(utc(2026, 1, 1).add_seconds(-1), utc(2025, 12, 31, 23, 59, 59));
    EXPECT_EQ(utc(2026, 3, 1).add_days(-366), utc(2025, 2, 28));
    // A local value keeps its wall-clock time across the spring change.
    EXPECT_EQ(local(2026, 3, 28, 12).add_days(1), local(2026, 3, 29, 12));

    EXPECT_EQ(utc(2026, 12, 30).day_of_week(), Weekday::Wednesday);
    EXPECT_EQ(utc(1970, 1, 1).day_of_week(), Weekday::Thursday);
    // Four days before the epoch, a Thursday: a negative day count must still map to the right
    // weekday.
    EXPECT_EQ(utc(1969, 12, 28).day_of_week(), Weekday::Sunday);
    EXPECT_EQ(utc(2024, 12, 31).day_of_year(), 366);
    // Counts calendar dates and ignores the time of day: 363 days and 2 hours pass here, yet the
    // answer is 364.
    EXPECT_EQ(days_between(utc(2026, 1, 1, 23), utc(2026, 12, 31, 1)), 364);
    EXPECT_EQ(days_between(utc(2026, 3, 1), utc(2026, 2, 1)), -28);

    EXPECT_LT(utc(2026, 1, 1, 0, 0, 0, 1), utc(2026, 1, 1, 0, 0, 1));
    EXPECT_LT(utc(2025, 12, 31), utc(2026, 1, 1));
    EXPECT_TRUE(utc(2000, 2, 29).is_valid());
    // 1900 divides by 100 but not by 400, so unlike 2000 it is no leap year.
    EXPECT_FALSE(utc(1900, 2, 29).is_valid());
    EXPECT_FALSE(utc(2026, 4, 31).is_valid());
    EXPECT_FALSE(utc(2026, 1, 1, 24).is_valid());
}

TEST(DateTimeTest, Iso8601RoundTrip) {
    EXPECT_EQ(to_iso8601(utc(2026, 12, 30, 5, 27, 13)), "2026-12-30T05:27:13.000000Z");
    // Local text has no Z. The year is padded to four digits and the microseconds to six, so 60
    // becomes .000060 and not .60.
    EXPECT_EQ(to_iso8601(local(812, 1, 2, 3, 4, 5, 60)), "0812-01-02T03:04:05.000060");
    for (const DateTime v : {utc(2026, 12, 30, 5, 27, 13, 123456), local(2026, 3, 29, 2, 30),
                             utc(1, 1, 1), local(9999, 12, 31, 23, 59, 59, 999999)}) {
        EXPECT_EQ(parse_iso8601(to_iso8601(v)), v) << to_iso8601(v);
    }
    EXPECT_EQ(parse_iso8601("2026-12-30T05:27:13Z"), utc(2026, 12, 30, 5, 27, 13));
    // Fraction digits count from the left, so .5 is 500000 microseconds.
    EXPECT_EQ(parse_iso8601("2026-12-30T05:27:13.5"), local(2026, 12, 30, 5, 27, 13, 500000));
    // The form is fixed: a T between date and time, a four-digit year without a sign, at most six
    // fraction digits, Z or nothing at the end, and a date and hour that exist.
    for (const char* bad : {"", "2026-12-30", "2026-12-30 05:27:13", "2026-12-30T05:27:13.",
                            "2026-12-30T05:27:13.1234567", "2026-02-30T05:27:13",
                            "2026-12-30T24:00:00", "2026-12-30T05:27:13Z ", "26-12-30T05:27:13",
                            "2026-12-30T05:27:13+01:00", "+026-12-30T05:27:13"}) {
        EXPECT_EQ(parse_iso8601(bad), std::nullopt) << bad;
    }
}

class CultureTest : public ::testing::Test {
  protected:
    void TearDown() override { Culture::reset(); }

    const Culture german = *Culture::named("de-DE");
    const Culture british = *Culture::named("en-GB");
    const Culture& invariant = Culture::invariant();
};

TEST_F(CultureTest, FormatsAndParsesDateTimes) {
    const DateTime v = local(2026, 3, 5, 7, 8, 9);
    EXPECT_EQ(invariant.format_date_time(v), "03/05/2026 07:08:09");
    EXPECT_EQ(german.format_date_time(v), "05.03.2026 07:08:09");
    EXPECT_EQ(british.format_date_time(v), "05/03/2026 07:08:09");
    for (const Culture* culture : {&invariant, &german, &british}) {
        EXPECT_EQ(culture->parse_date_time(culture->format_date_time(v)), v) << culture->name();
    }
    EXPECT_EQ(german.parse_date_time("05.03.2026 07:08:09", DateTimeKind::Utc)->kind,
              DateTimeKind::Utc);

    // Single letters write no leading zero but still read two digits, as in 25 and 17. fff is
    // milliseconds, so .250 stands for 250000 microseconds and .001 for 1000.
    const Culture loose("custom", "d.M.yyyy H:mm:ss.fff", '.');
    EXPECT_EQ(loose.format_date_time(local(2026, 3, 5, 7, 8, 9, 250000)), "5.3.2026 7:08:09.250");
    EXPECT_EQ(loose.parse_date_time("25.12.2026 17:08:09.001"),
              local(2026, 12, 25, 17, 8, 9, 1000));
}

TEST_F(CultureTest, ParsingIsStrict) {
    // Field widths are exact here, unlike in the loose pattern above: 1.01.2026 lacks a digit and
    // fails, as does a space at either end.
    for (const char* bad : {"29.02.2026 00:00:00",  // not a leap year
                            "31.04.2026 00:00:00", "00.01.2026 00:00:00", "01.13.2026 00:00:00",
                            "01.01.2026 24:00:00", "01.01.2026 00:60:00", "1.01.2026 00:00:00",
                            "01.01.26 00:00:00", "01.01.2026 00:00:00 ", " 01.01.2026 00:00:00",
                            "01.01.2026 00:00", "01/01/2026 00:00:00", ""}) {
        EXPECT_EQ(german.parse_date_time(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(german.parse_date_time("29.02.2024 23:59:59"), local(2024, 2, 29, 23, 59, 59));
}

TEST_F(CultureTest, TextFromAnotherCultureFailsOrReadsWrongly) {
    // German text fails in the invariant culture: "30" is no month, and "." is no "/".
    EXPECT_EQ(invariant.parse_date_time(german.format_date_time(local(2026, 12, 30, 5, 27, 13))),
              std::nullopt);
    // While the day is 12 or less, British text reads as a different, valid date.
    const auto misread = invariant.parse_date_time("05/03/2026 10:00:00");
    ASSERT_TRUE(misread);
    // The invariant order is month first, so 05/03 becomes 3 May with no error to show the mix-up.
    EXPECT_EQ(*misread, local(2026, 5, 3, 10));
    EXPECT_EQ(british.parse_date_time("05/03/2026 10:00:00"), local(2026, 3, 5, 10));
}

TEST_F(CultureTest, FloatsUseTheCulturesDecimalMark) {
    EXPECT_EQ(invariant.format_float(3.14159, 2), "3.14");
    EXPECT_EQ(german.format_float(3.14159, 2), "3,14");
    // Halves go to the even digit: 1234.5 gives 1234, and 2.5 below gives 2.
    EXPECT_EQ(german.format_float(-1234.5, 0), "-1234");
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ(german.format_float(-0.001, 2), "0,00");
    // A negative count of decimals works as 0.
    EXPECT_EQ(invariant.format_float(2.5, -3), "2");

    struct Case {
        const Culture* culture;
        const char* text;
        std::optional<double> expected;
    };
    // {} means that parsing fails. Digits on one side of the mark are enough, so ",5" and "7,"
    // parse, but a mark or sign alone does not. Grouping marks, a plus sign, exponents, hex and
    // the names nan and inf are refused.
    const Case cases[] = {
        {&invariant, "3.25", 3.25}, {&german, "3,25", 3.25}, {&german, "-0,5", -0.5},
        {&german, ",5", 0.5},       {&german, "7", 7.0},     {&german, "7,", 7.0},
        {&invariant, "3,25", {}},   {&german, "3.25", {}},   {&german, "1.234,5", {}},
        {&german, "3,2,5", {}},     {&german, "", {}},       {&german, "-", {}},
        {&german, ",", {}},         {&german, " 3,25", {}},  {&german, "3,25 ", {}},
        {&invariant, "+1", {}},     {&invariant, "1e5", {}}, {&invariant, "nan", {}},
        {&invariant, "inf", {}},    {&invariant, "--1", {}}, {&invariant, "0x10", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.culture->parse_float(c.text), c.expected)
            << c.culture->name() << " \"" << c.text << "\"";
    }
    // 17 decimals give 0,10000000000000001, which is close enough to 0.1 to read back as the same
    // double.
    EXPECT_EQ(german.parse_float(german.format_float(0.1, 17)), 0.1);
}

TEST_F(CultureTest, CurrentCultureIsSetAndReset) {
    EXPECT_EQ(Culture::current().name(), "invariant");
    Culture::set_current(german);
    EXPECT_EQ(Culture::current().decimal_mark(), ',');
    Culture::reset();
    EXPECT_EQ(Culture::current().name(), "invariant");
    Culture::set_current(british);
    // Clears the current culture as Culture::reset() does; british is set first so that the change
    // can be seen.
    StaticRegistry::reset_all();
    EXPECT_EQ(Culture::current().name(), "invariant");

    // Names match regardless of case, and an unknown one gives no value.
    EXPECT_TRUE(Culture::named("DE-de"));
    EXPECT_EQ(Culture::named("")->name(), "invariant");
    EXPECT_EQ(Culture::named("xx-YY"), std::nullopt);
}

}  // namespace
}  // namespace engine
