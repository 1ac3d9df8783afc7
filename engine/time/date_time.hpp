#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/clock.hpp"

namespace engine {

enum class DateTimeKind { Local, Utc };

enum class Weekday { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and wall-clock time in the proleptic Gregorian calendar, as fields. `kind`
// says whether the fields are the process's local time or UTC; it does not change what the
// arithmetic helpers do, which work on the calendar fields (adding a day to a local time keeps
// its wall-clock time across a daylight-saving change).
struct DateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..days_in_month
    int hour = 0;
    int minute = 0;
    int second = 0;
    int microsecond = 0;
    DateTimeKind kind = DateTimeKind::Utc;

    // Field by field, year first, then kind: an order of calendar values, not of instants. To
    // order a local value against a UTC one, convert them to Micros first.
    auto operator<=>(const DateTime&) const = default;

    // True when every field is in range for its month (second 0..59: no leap seconds).
    bool is_valid() const;

    // New values, carried through minutes, hours, days, months and years as needed.
    DateTime add_micros(std::int64_t micros) const;
    DateTime add_seconds(std::int64_t seconds) const;
    DateTime add_days(std::int64_t days) const;

    Weekday day_of_week() const;
    // 1 for 1 January.
    int day_of_year() const;
};

bool is_leap_year(int year);
int days_in_month(int year, int month);  // 0 for a month outside 1..12

// Calendar days from `from`'s date to `to`'s date (the times of day are ignored): positive when
// `to` is later.
std::int64_t days_between(const DateTime& from, const DateTime& to);

// Engine wall-clock time is microseconds since 1970-01-01 00:00:00 UTC.
DateTime to_utc(Micros since_epoch);
// In the process time zone (TZ, read again on every call).
DateTime to_local(Micros since_epoch);
// The instant the fields name. Fields out of range are carried (minute 60 is the next hour).
// For a local time:
//  - in a spring-forward gap (a wall time that never happened), the fields are read with the
//    offset in force before the change, so the result lands after the gap by the same distance:
//    02:30 on a day that jumps from 02:00 to 03:00 is 03:30;
//  - in an autumn overlap (a wall time that happened twice), the earlier instant is chosen,
//    the one still in daylight-saving time.
Micros from_date_time(const DateTime& value);

// The current engine wall-clock time, from the system clock.
Micros wall_clock_now();

// Culture-independent text for saving: "2026-12-30T05:27:13.000000", with "Z" after it for UTC.
std::string to_iso8601(const DateTime& value);
// Reads what to_iso8601 writes; the fraction may have 1 to 6 digits or be left out. The whole
// text must match, and every field must be in range.
std::optional<DateTime> parse_iso8601(std::string_view text);

// How dates and numbers are written for a person: a date-time pattern and a decimal mark.
// Pattern letters: yyyy (4-digit year), MM/M (month), dd/d (day), HH/H (hour 0-23), mm/m
// (minute), ss/s (second), f to ffffff (fraction of a second); the doubled forms are always two
// digits, the single ones one or two. Any other character is written as it is.
class Culture {
  public:
    Culture(std::string name, std::string date_time_pattern, char decimal_mark);

    // "MM/dd/yyyy HH:mm:ss", "." as the decimal mark; the default current culture.
    static const Culture& invariant();
    // A known culture by code ("de-DE", "en-GB", "fr-FR", "en-US"; "" or "invariant" for the
    // invariant culture), or nullopt.
    static std::optional<Culture> named(std::string_view code);

    // The process-wide culture for text shown to the player. reset() puts back the invariant
    // culture; StaticRegistry::reset_all() calls it.
    static const Culture& current();
    static void set_current(const Culture& culture);
    static void reset();

    const std::string& name() const { return name_; }
    const std::string& date_time_pattern() const { return pattern_; }
    char decimal_mark() const { return decimal_mark_; }

    std::string format_date_time(const DateTime& value) const;
    // Strict: the whole text must match the pattern, and the fields must name a real date and
    // time. The result has the given kind (text for a person is normally local time).
    std::optional<DateTime> parse_date_time(std::string_view text,
                                            DateTimeKind kind = DateTimeKind::Local) const;

    // Fixed-point with `decimals` digits after the culture's mark (negative counts as 0).
    std::string format_float(double value, int decimals) const;
    // Strict: an optional '-', digits, and at most one decimal mark with digits on at least one
    // side. No spaces, no group separators, no exponent; the other culture's mark is rejected.
    std::optional<double> parse_float(std::string_view text) const;

  private:
    std::string name_;
    std::string pattern_;
    char decimal_mark_;
};

}  // namespace engine
