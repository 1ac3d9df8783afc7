/*
 * Fills a text template in one left-to-right scan that copies plain text and hands the inside of
 * each placeholder to a renderer. The renderer splits it into index, width and format, picks the
 * argument, and has numbers written by a letter format or a digit picture. A helper that can't do
 * its part returns nullopt; the renderer then names the problem and the scan copies the
 * placeholder unchanged. A pattern with a problem is logged after the scan, and the set of
 * patterns already logged is the one thing kept between calls.
 */
#include "engine/core/text_format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>
#include <optional>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/core/log.hpp"

namespace engine {
namespace {

constexpr int kMaxWidth = 1000;
constexpr int kMaxDigits = 99;

// The pattern alone is the key, so a second, different problem in the same pattern is not logged.
// The set stores its own copy, since the view need not outlive the call.
void warn_once(std::string_view pattern, std::string_view problem) {
    static std::mutex mutex;
    static std::unordered_set<std::string> warned;
    {
        std::lock_guard lock(mutex);
        if (!warned.emplace(pattern).second) {
            return;
        }
    }
    // Logged after the lock is released: a log sink that itself formats a bad template would
    // otherwise deadlock on the mutex.
    log::warning(fmt::format("format_template: {} in \"{}\"", problem, pattern));
}

std::optional<int> parse_small_int(std::string_view text, int max) {
    // from_chars accepts a leading '-', so the first character is checked here: "-5" and an empty
    // text both give nullopt.
    if (text.empty() || text[0] < '0' || text[0] > '9') {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12a" stops early and is refused. A number too big for int
    // sets ec, so it can't wrap round to a small value.
    if (ec != std::errc{} || end != text.data() + text.size() || value > max) {
        return std::nullopt;
    }
    return value;
}

// "-0.00" reads as a fault on a score board; a value that rounds to zero is written unsigned.
void drop_negative_zero(std::string& text) {
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) {
        text.erase(0, 1);
    }
}

// Inserts "," every three digits of the integer part of a plain decimal number.
std::string group_thousands(const std::string& number) {
    const std::size_t start = (!number.empty() && number[0] == '-') ? 1 : 0;
    std::size_t int_end = number.find('.');
    if (int_end == std::string::npos) {
        int_end = number.size();
    }
    std::string out = number.substr(0, start);
    const std::size_t digits = int_end - start;
    for (std::size_t i = 0; i < digits; ++i) {
        // A comma goes in wherever a multiple of three digits is still to come. For "-1234567.5",
        // start is 1 and digits is 7, so commas precede the digits at i = 1 and i = 4:
        // "-1,234,567.5".
        if (i > 0 && (digits - i) % 3 == 0) {
            out += ',';
        }
        out += number[start + i];
    }
    out.append(number, int_end, std::string::npos);
    return out;
}

// Integers pass through double here, so magnitudes above 2^53 may be rounded. The D and X formats
// read arg.integer directly and stay exact.
double as_real(const TemplateArg& arg) {
    return arg.kind == TemplateArg::Kind::Integer ? static_cast<double>(arg.integer) : arg.real;
}

// The sign is looked at after rounding, because only then is it known whether any digit is left:
// -0.001 with two decimals is first "-0.00", then "0.00".
std::string fixed(double value, int decimals) {
    std::string text = fmt::format("{:.{}f}", value, decimals);
    drop_negative_zero(text);
    return text;
}

// A picture such as "0.00", "#,##0.0#" or "000".
std::optional<std::string> format_picture(double value, std::string_view picture) {
    if (picture.find_first_not_of("0#.,") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t dot = picture.find('.');
    const std::string_view int_part = picture.substr(0, dot);
    const std::string_view frac_part =
        dot == std::string_view::npos ? std::string_view{} : picture.substr(dot + 1);
    if (frac_part.find_first_of(".,") != std::string_view::npos) {
        return std::nullopt;
    }
    // A comma anywhere before the point turns on grouping by threes. Its place doesn't matter:
    // "#,0" and "#,##0" give the same text.
    const bool grouped = int_part.find(',') != std::string_view::npos;
    const auto min_int_digits =
        static_cast<std::size_t>(std::count(int_part.begin(), int_part.end(), '0'));
    const auto min_decimals = static_cast<int>(std::count(frac_part.begin(), frac_part.end(), '0'));
    const auto max_decimals = static_cast<int>(frac_part.size());
    // After the point, every '0' (a digit always written) must come before every '#' (a digit
    // written only when not a trailing zero): "0.#0" has no meaning.
    const std::size_t first_optional = frac_part.find('#');
    if ((first_optional != std::string_view::npos &&
         frac_part.find('0', first_optional) != std::string_view::npos) ||
        max_decimals > kMaxDigits) {
        return std::nullopt;
    }

    std::string text = fmt::format("{:.{}f}", value, max_decimals);
    if (max_decimals > min_decimals) {
        // keep is the length with just the required decimals, and trailing zeros are cut no
        // further than that. With "0.0##", 1.5 is first written "1.500"; keep is 3, so "1.5"
        // remains.
        std::size_t keep = text.size() - static_cast<std::size_t>(max_decimals - min_decimals);
        std::size_t end = text.size();
        while (end > keep && text[end - 1] == '0') {
            --end;
        }
        text.resize(end);
        // With no required decimals the point can be left bare: 2 in "0.##" goes from "2.00" to
        // "2." to "2".
        if (!text.empty() && text.back() == '.') {
            text.pop_back();
        }
    }
    const bool negative = !text.empty() && text[0] == '-';
    // The sign is set aside so that padding zeros land after it: -7 in "000" becomes "-007".
    std::string digits = negative ? text.substr(1) : text;
    std::size_t int_len = digits.find('.');
    if (int_len == std::string::npos) {
        int_len = digits.size();
    }
    if (int_len < min_int_digits) {
        digits.insert(0, min_int_digits - int_len, '0');
    } else if (min_int_digits == 0 && int_len == 1 && digits[0] == '0' && digits.size() > 1) {
        digits.erase(0, 1);  // "#.##" writes 0.5 as ".5"
    }
    text = negative ? "-" + digits : digits;
    // This has to follow the padding and come before the grouping, since the test for zero accepts
    // only '0' and '.'. For -0.4 in "0,000" the text is "-0000", then "0000", then "0,000".
    drop_negative_zero(text);
    return grouped ? group_thousands(text) : text;
}

std::optional<std::string> format_number(const TemplateArg& arg, std::string_view number_format) {
    if (number_format.empty()) {
        return arg.text;
    }
    // Infinity and NaN have no digits to lay out, so their plain text is used whatever the format
    // says.
    if (!std::isfinite(as_real(arg)) && arg.kind == TemplateArg::Kind::Real) {
        return arg.text;
    }
    const char letter = number_format[0];
    // One of these first letters selects a letter format. Anything else is read as a picture,
    // which refuses characters other than '0', '#', '.' and ','.
    const bool standard = std::string_view("FfNnDdXx").find(letter) != std::string_view::npos;
    if (!standard) {
        return format_picture(as_real(arg), number_format);
    }
    std::optional<int> precision;
    if (number_format.size() > 1) {
        // What follows the letter must be a number up to kMaxDigits. "F2x" and "F100" are refused
        // as a whole instead of being cut short.
        precision = parse_small_int(number_format.substr(1), kMaxDigits);
        if (!precision) {
            return std::nullopt;
        }
    }
    switch (letter) {
        case 'F':
        case 'f':
            return fixed(as_real(arg), precision.value_or(2));
        case 'N':
        case 'n':
            return group_thousands(fixed(as_real(arg), precision.value_or(2)));
        case 'D':
        case 'd': {
            if (arg.kind != TemplateArg::Kind::Integer) {
                return std::nullopt;
            }
            const bool negative = arg.integer < 0;
            // Magnitude through unsigned arithmetic, so INT64_MIN is written correctly.
            const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(arg.integer)
                                                     : static_cast<std::uint64_t>(arg.integer);
            // The sign is written as a separate field, so the zero padding counts digits only: -5
            // with "D3" gives "-005".
            return fmt::format("{}{:0{}}", negative ? "-" : "", magnitude, precision.value_or(1));
        }
        default: {
            if (arg.kind != TemplateArg::Kind::Integer) {
                return std::nullopt;
            }
            // The cast keeps the 64-bit two's complement pattern, so -1 with "X" is written as
            // sixteen F digits.
            const auto bits = static_cast<std::uint64_t>(arg.integer);
            return letter == 'X' ? fmt::format("{:0{}X}", bits, precision.value_or(1))
                                 : fmt::format("{:0{}x}", bits, precision.value_or(1));
        }
    }
}

std::size_t code_points(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text) {
        // UTF-8 continuation bytes have the top bits 10 and are skipped, so "é" stored as two
        // bytes counts once. Padding measured in bytes would leave columns with accented text too
        // narrow.
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

// The text for the inside of one placeholder ("0", "1,-8", "0:F2"), or nullopt if malformed.
std::optional<std::string> render(std::string_view body, std::span<const TemplateArg> args,
                                  const char** problem) {
    // The format is split off at the first colon before a comma is looked for. Otherwise the comma
    // in "0:#,##0" would be taken for the start of a width.
    const std::size_t colon = body.find(':');
    const std::string_view head = body.substr(0, colon);
    const std::string_view number_format =
        colon == std::string_view::npos ? std::string_view{} : body.substr(colon + 1);
    const std::size_t comma = head.find(',');
    const auto index = parse_small_int(head.substr(0, comma), 999999);
    if (!index) {
        *problem = "malformed placeholder";
        return std::nullopt;
    }
    int width = 0;
    if (comma != std::string_view::npos) {
        std::string_view width_text = head.substr(comma + 1);
        const bool left = !width_text.empty() && width_text[0] == '-';
        const auto magnitude = parse_small_int(left ? width_text.substr(1) : width_text, kMaxWidth);
        if (!magnitude) {
            *problem = "malformed placeholder width";
            return std::nullopt;
        }
        width = left ? -*magnitude : *magnitude;
    }
    if (static_cast<std::size_t>(*index) >= args.size()) {
        *problem = "placeholder index out of range";
        return std::nullopt;
    }
    const TemplateArg& arg = args[static_cast<std::size_t>(*index)];
    std::optional<std::string> text =
        arg.kind == TemplateArg::Kind::Text ? arg.text : format_number(arg, number_format);
    if (!text) {
        *problem = "unsupported number format";
        return std::nullopt;
    }
    const std::size_t length = code_points(*text);
    const auto target = static_cast<std::size_t>(width < 0 ? -width : width);
    // The width only ever pads; longer text is kept whole. "1,-8" with "abc" puts five spaces
    // after it, "1,8" puts them before it.
    if (length < target) {
        const std::string pad(target - length, ' ');
        *text = width < 0 ? *text + pad : pad + *text;
    }
    return text;
}

}  // namespace

TemplateArg TemplateArg::text_of(std::string text) {
    TemplateArg arg;
    arg.text = std::move(text);
    return arg;
}

// text is filled in for numbers too, because a placeholder without a format writes it as it
// stands.
TemplateArg TemplateArg::integer_of(std::int64_t value) {
    TemplateArg arg;
    arg.kind = Kind::Integer;
    arg.integer = value;
    arg.text = fmt::format("{}", value);
    return arg;
}

TemplateArg TemplateArg::real_of(float value) {
    TemplateArg arg;
    arg.kind = Kind::Real;
    // Widening keeps the float's own error, which a format with many decimals shows: 0.1f with
    // "F9" gives "0.100000001", though its plain text is "0.1".
    arg.real = static_cast<double>(value);
    // Shortest text that reads back as the same float: 0.1f is "0.1", not "0.100000001".
    arg.text = fmt::format("{}", value);
    return arg;
}

TemplateArg TemplateArg::real_of(double value) {
    TemplateArg arg;
    arg.kind = Kind::Real;
    arg.real = value;
    arg.text = fmt::format("{}", value);
    return arg;
}

std::string format_template_args(std::string_view pattern, std::span<const TemplateArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    const char* problem = nullptr;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // A doubled brace is recognised before a placeholder is looked for, so "{{0}}" comes out
        // as "{0}" and no argument is read.
        const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
        if (c == '}') {
            if (!doubled) {
                problem = "unmatched '}'";
            }
            out += '}';
            i += doubled ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (doubled) {
            out += '{';
            i += 2;
            continue;
        }
        const std::size_t close = pattern.find_first_of("{}", i + 1);
        if (close == std::string_view::npos || pattern[close] == '{') {
            // No closing brace before the next opening one: this brace is plain text.
            problem = "unmatched '{'";
            out += '{';
            ++i;
            continue;
        }
        const std::string_view body = pattern.substr(i + 1, close - i - 1);
        // Rendered text goes straight to the output and is not scanned again, so braces inside an
        // argument stay as they are. render sets problem only when it fails, so a good placeholder
        // doesn't clear an earlier fault; after several faults the last one is logged.
        if (auto text = render(body, args, &problem)) {
            out += *text;
        } else {
            out.append(pattern, i, close - i + 1);
        }
        i = close + 1;
    }
    if (problem != nullptr) {
        warn_once(pattern, problem);
    }
    return out;
}

// Every argument becomes Text here, so a number format in the pattern has no effect with this
// overload.
std::string format_template(std::string_view pattern, std::initializer_list<std::string> args) {
    std::vector<TemplateArg> list;
    list.reserve(args.size());
    for (const auto& arg : args) {
        list.push_back(TemplateArg::text_of(arg));
    }
    return format_template_args(pattern, list);
}

}  // namespace engine
