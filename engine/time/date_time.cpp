/*
 * Converts between calendar fields, microseconds since 1970 and text, and writes or reads dates
 * and numbers by culture. Field arithmetic goes down to one count of days or microseconds and back
 * up again, relying on floored division so that dates before 1970 behave like later ones. Local
 * times add a zone lookup through localtime_r, and the two entry points that need it call tzset
 * first, because localtime_r need not reread TZ. A culture's pattern is cut into tokens by one
 * function that drives both writing and reading. The current culture is a single process-wide
 * object that set_current and reset overwrite in place.
 */
#include "engine/time/date_time.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <ctime>

#include <fmt/format.h>

#include "engine/core/statics.hpp"

namespace engine {
namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::int64_t kMicrosPerDay = kSecondsPerDay * kMicrosPerSecond;

// C++ division truncates toward zero, so one is taken off when there is a remainder and the signs
// differ: -1 / 86400 is 0, but this gives -1, the day before the epoch. The divisor must not be
// zero.
constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
// With a positive divisor the result is in 0..b-1 even when `a` is negative: floor_mod(-1, 12) is
// 11.
constexpr std::int64_t floor_mod(std::int64_t a, std::int64_t b) {
    return a - floor_div(a, b) * b;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12, any day count).
constexpr std::int64_t days_from_civil(std::int64_t y, int m, int d) {
    // Years start in March here, so the leap day comes last and shifts no later month. January and
    // February therefore belong to the year before.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = floor_div(y, 400);
    const std::int64_t yoe = y - era * 400;                                   // [0, 399]
    // March counts as month 0 and February as 11; (153 * month + 2) / 5 is the number of days
    // before that month, such as 31 for April and 61 for May.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;  // [0, 365]
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;           // [0, 146096]
    // 719468 is the number of days from 0000-03-01 to 1970-01-01. For 1970-01-01 itself the era is
    // 4 and doe is 135080, and 4 * 146097 + 135080 - 719468 is 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    std::int64_t year;
    int month;
    int day;
};

constexpr Civil civil_from_days(std::int64_t z) {
    z += 719468;
    const std::int64_t era = floor_div(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // Taking out the leap days passed so far lets a plain division by 365 give the year of the
    // era. The last term keeps day 146096, the leap day that ends the era, in year 399; without it
    // the result would be 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const auto d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const auto m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Undoes the March start: January and February go back to the following calendar year.
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// Days since the epoch of the value's date, with the month carried into the year first.
std::int64_t epoch_day(const DateTime& v) {
    // Counting months from zero makes the carry work both ways: month 14 of 2025 becomes February
    // 2026, and month 0 becomes December 2024.
    const std::int64_t months = static_cast<std::int64_t>(v.month) - 1;
    const std::int64_t year = v.year + floor_div(months, 12);
    const auto month = static_cast<int>(floor_mod(months, 12) + 1);
    // The day is added after the lookup, so it may run outside the month: 32 January is 1
    // February, and day 0 is the last day of the month before.
    return days_from_civil(year, month, 1) + (v.day - 1);
}

// The fields read as if they were UTC, in microseconds since the epoch.
std::int64_t field_micros(const DateTime& v) {
    // Hours and minutes are widened before multiplying, since an out-of-range field may be large:
    // 1,000,000 hours in seconds does not fit in a 32-bit int.
    const std::int64_t seconds = epoch_day(v) * kSecondsPerDay + std::int64_t{v.hour} * 3600 +
                                 std::int64_t{v.minute} * 60 + v.second;
    return seconds * kMicrosPerSecond + v.microsecond;
}

DateTime from_field_micros(std::int64_t micros, DateTimeKind kind) {
    // The floor keeps `rest` in 0..kMicrosPerDay-1, so no time field comes out negative: -1 gives
    // day -1 and 23:59:59.999999 on 1969-12-31.
    const std::int64_t day = floor_div(micros, kMicrosPerDay);
    std::int64_t rest = micros - day * kMicrosPerDay;
    const Civil civil = civil_from_days(day);
    DateTime v;
    v.year = static_cast<int>(civil.year);
    v.month = civil.month;
    v.day = civil.day;
    v.hour = static_cast<int>(rest / (3600 * kMicrosPerSecond));
    rest %= 3600 * kMicrosPerSecond;
    v.minute = static_cast<int>(rest / (60 * kMicrosPerSecond));
    rest %= 60 * kMicrosPerSecond;
    v.second = static_cast<int>(rest / kMicrosPerSecond);
    v.microsecond = static_cast<int>(rest % kMicrosPerSecond);
    v.kind = kind;
    return v;
}

std::int64_t tm_field_seconds(const std::tm& tm) {
    DateTime v;
    v.year = tm.tm_year + 1900;
    v.month = tm.tm_mon + 1;
    v.day = tm.tm_mday;
    v.hour = tm.tm_hour;
    v.minute = tm.tm_min;
    v.second = tm.tm_sec;
    // The microsecond field is still 0, so this division is exact and needs no floor before 1970.
    return field_micros(v) / kMicrosPerSecond;
}

// The local clock's offset from UTC, in seconds, at a UTC instant.
std::int64_t utc_offset_at(std::int64_t utc_seconds) {
    const auto t = static_cast<std::time_t>(utc_seconds);
    std::tm tm{};
    // An instant the C library cannot convert is treated as having no offset from UTC.
    if (localtime_r(&t, &tm) == nullptr) {
        return 0;
    }
    return tm_field_seconds(tm) - utc_seconds;
}

// The UTC second at which the local clock reads `wall_seconds` (the local fields read as if UTC).
// Zones change offset at most once within a day on either side, so the offsets a day before and
// a day after are the only candidates.
std::int64_t local_to_utc_seconds(std::int64_t wall_seconds) {
    // Take a zone going from -5 h to -4 h at 07:00 UTC. A wall time of 02:30 gives candidates
    // 07:30 and 06:30 UTC; neither has the offset it was built with, so this is a gap and 07:30
    // UTC, local 03:30, is returned. In the reverse change at 06:00 UTC, 01:30 gives 05:30 and
    // 06:30 UTC; both fit, and the earlier wins.
    const std::int64_t before = utc_offset_at(wall_seconds - kSecondsPerDay);
    const std::int64_t after = utc_offset_at(wall_seconds + kSecondsPerDay);
    const std::int64_t with_before = wall_seconds - before;
    const std::int64_t with_after = wall_seconds - after;
    const bool before_fits = utc_offset_at(with_before) == before;
    const bool after_fits = utc_offset_at(with_after) == after;
    if (before_fits && after_fits) {
        return std::min(with_before, with_after);  // overlap: the earlier occurrence
    }
    if (after_fits) {
        return with_after;
    }
    // Either the usual case, or a gap: read with the old offset, landing past the jump.
    return with_before;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Exactly `count` digits at `pos`.
std::optional<int> read_digits(std::string_view text, std::size_t& pos, int count) {
    const auto n = static_cast<std::size_t>(count);
    if (pos + n > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[pos + i];
        if (!is_digit(c)) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    // `pos` moves only on success, so a failed read leaves the caller's position alone. Callers
    // ask for at most 6 digits, which cannot overflow an int.
    pos += n;
    return value;
}

// One or two digits at `pos`, as many as there are.
std::optional<int> read_one_or_two(std::string_view text, std::size_t& pos) {
    // At the end of the text the count is 1, and read_digits then reports the failure.
    const int count = pos + 1 < text.size() && is_digit(text[pos + 1]) ? 2 : 1;
    return read_digits(text, pos, count);
}

// Scales a fraction of n digits to microseconds through kPow10[6 - n]: "125" is 125 * 1000.
constexpr int kPow10[] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000};

// One element of a date-time pattern: a field with its digit count, or literal text.
struct PatternToken {
    char field = 0;  // 0 for literal text
    int length = 0;  // length of the run of pattern letters
    std::string_view literal;
};

// A run of any other length is literal text as a whole, so "yy" or "MMM" is copied out and must be
// matched letter for letter.
bool is_field_run(char letter, std::size_t length) {
    switch (letter) {
        case 'y':
            return length == 4;
        case 'M':
        case 'd':
        case 'H':
        case 'm':
        case 's':
            return length == 1 || length == 2;
        case 'f':
            return length >= 1 && length <= 6;
        default:
            return false;
    }
}

// Repeated characters form one token, whether field or literal. Literal tokens are views into
// `pattern`, which must outlive the visit. A visitor cannot stop the walk and has to ignore later
// tokens itself.
template <class Visit>
void for_each_token(std::string_view pattern, Visit&& visit) {
    std::size_t i = 0;
    while (i < pattern.size()) {
        std::size_t end = i + 1;
        while (end < pattern.size() && pattern[end] == pattern[i]) {
            ++end;
        }
        const std::size_t length = end - i;
        if (is_field_run(pattern[i], length)) {
            visit(PatternToken{pattern[i], static_cast<int>(length), {}});
        } else {
            visit(PatternToken{0, 0, pattern.substr(i, length)});
        }
        i = end;
    }
}

int* field_of(DateTime& v, char letter) {
    switch (letter) {
        case 'y':
            return &v.year;
        case 'M':
            return &v.month;
        case 'd':
            return &v.day;
        case 'H':
            return &v.hour;
        case 'm':
            return &v.minute;
        case 's':
            return &v.second;
        // Reached for 'f': is_field_run lets no other letter through, and callers handle literal
        // tokens before coming here.
        default:
            return &v.microsecond;
    }
}

// "-0.00" becomes "0.00", while "-0.01" and "-inf" keep their sign. It knows only '.', so it has
// to run before the decimal mark is replaced.
void drop_negative_zero(std::string& text) {
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) {
        text.erase(0, 1);
    }
}

// The four-iterator std::equal makes texts of different length unequal. The casts matter because
// std::tolower is undefined for negative char values.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Built on first use, so it is ready even for code that runs during static initialisation. It
// holds a copy, leaving the invariant culture itself untouched by assignments.
Culture& current_culture() {
    static Culture culture = Culture::invariant();
    return culture;
}

// The variable exists only so that its initialiser registers the reset at program start-up.
[[maybe_unused]] const bool registered_reset = [] {
    StaticRegistry::add([] { Culture::reset(); });
    return true;
}();

}  // namespace

bool is_leap_year(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    // The range check above has to come first, because the month indexes the table.
    return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

bool DateTime::is_valid() const {
    return month >= 1 && month <= 12 && day >= 1 && day <= days_in_month(year, month) &&
           hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
           microsecond >= 0 && microsecond < kMicrosPerSecond;
}

// Works on the fields without consulting the zone and passes `kind` through unchanged.
DateTime DateTime::add_micros(std::int64_t micros) const {
    return from_field_micros(field_micros(*this) + micros, kind);
}

DateTime DateTime::add_seconds(std::int64_t seconds) const {
    return add_micros(seconds * kMicrosPerSecond);
}

DateTime DateTime::add_days(std::int64_t days) const {
    return add_micros(days * kMicrosPerDay);
}

// Weekday counts from Sunday as 0, so Thursday is the 4 added to day 0. The floored remainder
// keeps earlier dates in 0..6: day -1 gives 3, Wednesday.
Weekday DateTime::day_of_week() const {
    // 1970-01-01 was a Thursday.
    return static_cast<Weekday>(floor_mod(epoch_day(*this) + 4, 7));
}

// For 1 March 2024 the difference is 31 + 29 = 60, giving 61.
int DateTime::day_of_year() const {
    return static_cast<int>(epoch_day(*this) - days_from_civil(year, 1, 1)) + 1;
}

std::int64_t days_between(const DateTime& from, const DateTime& to) {
    return epoch_day(to) - epoch_day(from);
}

DateTime to_utc(Micros since_epoch) {
    return from_field_micros(since_epoch, DateTimeKind::Utc);
}

DateTime to_local(Micros since_epoch) {
    tzset();
    // Floored, so an instant a fraction before a second boundary uses the offset of the second it
    // lies in, also before 1970.
    const std::int64_t seconds = floor_div(since_epoch, kMicrosPerSecond);
    const std::int64_t offset = utc_offset_at(seconds);
    return from_field_micros(since_epoch + offset * kMicrosPerSecond, DateTimeKind::Local);
}

Micros from_date_time(const DateTime& value) {
    const std::int64_t micros = field_micros(value);
    if (value.kind == DateTimeKind::Utc) {
        return micros;
    }
    tzset();
    // Zone offsets are looked up in whole seconds. The fraction, 0..999999 thanks to the floor, is
    // set aside and added back unchanged.
    const std::int64_t wall_seconds = floor_div(micros, kMicrosPerSecond);
    const std::int64_t fraction = micros - wall_seconds * kMicrosPerSecond;
    return local_to_utc_seconds(wall_seconds) * kMicrosPerSecond + fraction;
}

Micros wall_clock_now() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// Only the "Z" records the kind. Local text carries no offset, so read back in another time zone
// it names another instant.
std::string to_iso8601(const DateTime& v) {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:06}{}", v.year, v.month, v.day,
                       v.hour, v.minute, v.second, v.microsecond,
                       v.kind == DateTimeKind::Utc ? "Z" : "");
}

std::optional<DateTime> parse_iso8601(std::string_view text) {
    DateTime v;
    std::size_t pos = 0;
    // Advances only on a match, which lets the optional '.' and 'Z' be tried without losing the
    // position.
    const auto expect = [&](char c) {
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    };
    const auto year = read_digits(text, pos, 4);
    if (!year || !expect('-')) {
        return std::nullopt;
    }
    const auto month = read_digits(text, pos, 2);
    if (!month || !expect('-')) {
        return std::nullopt;
    }
    const auto day = read_digits(text, pos, 2);
    if (!day || !expect('T')) {
        return std::nullopt;
    }
    const auto hour = read_digits(text, pos, 2);
    if (!hour || !expect(':')) {
        return std::nullopt;
    }
    const auto minute = read_digits(text, pos, 2);
    if (!minute || !expect(':')) {
        return std::nullopt;
    }
    const auto second = read_digits(text, pos, 2);
    if (!second) {
        return std::nullopt;
    }
    v.year = *year;
    v.month = *month;
    v.day = *day;
    v.hour = *hour;
    v.minute = *minute;
    v.second = *second;
    v.microsecond = 0;
    if (expect('.')) {
        const std::size_t start = pos;
        // Stops after six digits; a seventh is left over and fails the end-of-text check below.
        while (pos < text.size() && is_digit(text[pos]) && pos - start < 6) {
            ++pos;
        }
        const std::size_t digits = pos - start;
        if (digits == 0) {
            return std::nullopt;
        }
        // Rereads the digits just counted through a separate position, as `pos` is already past
        // them. They are known to be digits, so the optional holds a value. "5" gives 5 * 100,000
        // microseconds.
        std::size_t at = start;
        v.microsecond = *read_digits(text, at, static_cast<int>(digits)) * kPow10[6 - digits];
    }
    v.kind = expect('Z') ? DateTimeKind::Utc : DateTimeKind::Local;
    if (pos != text.size() || !v.is_valid()) {
        return std::nullopt;
    }
    return v;
}

Culture::Culture(std::string name, std::string date_time_pattern, char decimal_mark)
    : name_(std::move(name)), pattern_(std::move(date_time_pattern)), decimal_mark_(decimal_mark) {}

const Culture& Culture::invariant() {
    static const Culture culture("invariant", "MM/dd/yyyy HH:mm:ss", '.');
    return culture;
}

std::optional<Culture> Culture::named(std::string_view code) {
    if (code.empty() || equal_ignoring_case(code, "invariant")) {
        return invariant();
    }
    static const Culture known[] = {
        Culture("de-DE", "dd.MM.yyyy HH:mm:ss", ','),
        Culture("en-GB", "dd/MM/yyyy HH:mm:ss", '.'),
        Culture("fr-FR", "dd/MM/yyyy HH:mm:ss", ','),
    };
    for (const Culture& culture : known) {
        if (equal_ignoring_case(code, culture.name())) {
            return culture;
        }
    }
    return std::nullopt;
}

const Culture& Culture::current() {
    return current_culture();
}
// References returned earlier by current() refer to the same object and so show the new culture.
void Culture::set_current(const Culture& culture) {
    current_culture() = culture;
}
void Culture::reset() {
    current_culture() = invariant();
}

std::string Culture::format_date_time(const DateTime& value) const {
    // A copy, because field_of hands out pointers to non-const fields.
    DateTime v = value;
    std::string out;
    for_each_token(pattern_, [&](const PatternToken& token) {
        if (token.field == 0) {
            out += token.literal;
        } else if (token.field == 'f') {
            // Cuts rather than rounds, so 999999 with "fff" is 999 and never spills into a fourth
            // digit.
            out += fmt::format("{:0{}}", v.microsecond / kPow10[6 - token.length], token.length);
        } else {
            out += fmt::format("{:0{}}", *field_of(v, token.field), token.length);
        }
    });
    return out;
}

std::optional<DateTime> Culture::parse_date_time(std::string_view text, DateTimeKind kind) const {
    // Fields the pattern does not mention keep the defaults, 1970-01-01 00:00:00.
    DateTime v;
    v.kind = kind;
    std::size_t pos = 0;
    bool ok = true;
    for_each_token(pattern_, [&](const PatternToken& token) {
        if (!ok) {
            return;
        }
        if (token.field == 0) {
            // While `ok` holds, `pos` is never past the end, which substr would answer with an
            // exception. Text that is too short yields a shorter piece and fails the comparison.
            ok = text.substr(pos, token.literal.size()) == token.literal;
            pos += token.literal.size();
            return;
        }
        // A lone 'f' still means exactly one digit, since its scale depends on the digit count.
        const bool loose = token.length == 1 && token.field != 'f';
        const auto number =
            loose ? read_one_or_two(text, pos) : read_digits(text, pos, token.length);
        if (!number) {
            ok = false;
            return;
        }
        *field_of(v, token.field) =
            token.field == 'f' ? *number * kPow10[6 - token.length] : *number;
    });
    if (!ok || pos != text.size() || !v.is_valid()) {
        return std::nullopt;
    }
    return v;
}

std::string Culture::format_float(double value, int decimals) const {
    // Without a lower bound of 0 a negative precision would make fmt throw.
    std::string text = fmt::format("{:.{}f}", value, std::clamp(decimals, 0, 99));
    drop_negative_zero(text);
    if (decimal_mark_ != '.') {
        std::replace(text.begin(), text.end(), '.', decimal_mark_);
    }
    return text;
}

std::optional<double> Culture::parse_float(std::string_view text) const {
    std::string plain;
    plain.reserve(text.size());
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        plain += '-';
        ++i;
    }
    bool seen_mark = false;
    bool seen_digit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (is_digit(c)) {
            seen_digit = true;
            plain += c;
        } else if (c == decimal_mark_ && !seen_mark) {
            // The culture's mark becomes '.', the only one from_chars understands. With ',' as the
            // mark, a '.' in the text falls through to the rejection.
            seen_mark = true;
            plain += '.';
        } else {
            return std::nullopt;
        }
    }
    // Rejects an empty text, a lone "-" and a lone mark, while "5." and ".5" pass.
    if (!seen_digit) {
        return std::nullopt;
    }
    double value = 0;
    // from_chars reads the C locale's form whatever the process locale is.
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A number outside the range of double sets `ec` and is refused too.
    if (ec != std::errc{} || end != plain.data() + plain.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace engine
