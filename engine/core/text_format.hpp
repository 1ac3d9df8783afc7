#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// One argument of a text template: its plain text and, when it came from a number, the number,
// so that a placeholder's format ("{0:F2}") can be applied to it.
struct TemplateArg {
    enum class Kind { Text, Integer, Real };

    static TemplateArg text_of(std::string text);
    static TemplateArg integer_of(std::int64_t value);
    static TemplateArg real_of(float value);
    static TemplateArg real_of(double value);

    Kind kind = Kind::Text;
    std::string text;
    std::int64_t integer = 0;
    double real = 0.0;
};

// Fills a "{0}"-style template. A placeholder is {index[,width][:format]}:
//  - index: the position of the argument ("{1} of {0}");
//  - width: pads with spaces to that many characters, right-aligned, or left-aligned when negative;
//  - format, for numbers only (ignored for text): F<n> fixed decimals (F alone: 2), N<n> the same
//    with "," grouping, D<n> an integer zero-padded to n digits, X<n> hexadecimal, or a picture
//    such as "0.00", "#,##0.0#", "000" (0 a digit always written, # a digit written if needed).
// "{{" and "}}" write single braces. Numbers are written with "." as the decimal mark, the same on
// every machine. A malformed placeholder, or one whose index has no argument, is left in the
// text as written and a warning is logged (once per template), so a bad translation shows
// itself on screen rather than crashing.
std::string format_template_args(std::string_view pattern, std::span<const TemplateArg> args);

std::string format_template(std::string_view pattern, std::initializer_list<std::string> args);

template <class T>
TemplateArg to_template_arg(const T& value) {
    using U = std::decay_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        return TemplateArg::text_of(value ? "true" : "false");
    } else if constexpr (std::is_same_v<U, char>) {
        return TemplateArg::text_of(std::string(1, value));
    } else if constexpr (std::is_integral_v<U> && std::is_unsigned_v<U> &&
                         sizeof(U) >= sizeof(std::int64_t)) {
        // Above the int64 range only the real form can hold it.
        if (value > static_cast<U>(INT64_MAX)) {
            return TemplateArg::real_of(static_cast<double>(value));
        }
        return TemplateArg::integer_of(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<U>) {
        return TemplateArg::integer_of(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_floating_point_v<U>) {
        if constexpr (std::is_same_v<U, float>) {
            return TemplateArg::real_of(value);
        } else {
            return TemplateArg::real_of(static_cast<double>(value));
        }
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return TemplateArg::text_of(std::string(std::string_view(value)));
    } else {
        static_assert(sizeof(T) == 0, "format_template takes numbers and strings");
    }
}

template <class... Args>
std::string format_template(std::string_view pattern, const Args&... args) {
    const std::vector<TemplateArg> list{to_template_arg(args)...};
    return format_template_args(pattern, list);
}

}  // namespace engine
