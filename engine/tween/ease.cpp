/*
 * Evaluates the easing curves in closed form and converts curves to and from their text names.
 * ease_value settles both ends first and then picks a formula by switch, so the formulas see t
 * strictly between 0 and 1. The power and bounce families share small helpers, while the other
 * curves are written inline. The two name functions scan one table in opposite directions, and
 * nothing here keeps state between calls.
 */
#include "engine/tween/ease.hpp"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;                  // overshoot of the back curves (about 10%)
constexpr double kBackInOut = kBack * 1.525;       // the same overshoot over each half
constexpr double kElastic = 2.0 * kPi / 3.0;       // one period is 0.3 of the tween
constexpr double kElasticInOut = 2.0 * kPi / 4.5;  // 0.45 over the two halves

double out_bounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) {
        return n * t * t;
    }
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// An "in" power curve and its mirrored forms.
double in_power(double t, int n) {
    return std::pow(t, n);
}
// Flips the "in" curve in both time and value: with n = 2, t = 0.25 gives 1 - 0.75^2 = 0.4375.
double out_power(double t, int n) {
    return 1.0 - std::pow(1.0 - t, n);
}
double in_out_power(double t, int n) {
    return t < 0.5 ? std::pow(2.0, n - 1) * std::pow(t, n)
                   : 1.0 - std::pow(-2.0 * t + 2.0, n) / 2.0;
}

}  // namespace

double ease_value(Ease ease, double t) {
    // Written as a negation so that NaN, for which t > 0 is false, also yields 0.
    if (!(t > 0.0)) {
        return 0.0;
    }
    // The exponential formulas miss their ends slightly, OutExpo giving 1 - 2^-10 (about 0.999) at
    // t = 1, so the ends have to be returned directly.
    if (t >= 1.0) {
        return 1.0;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0 - std::cos(t * kPi / 2.0);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0) / 2.0;
        case Ease::InQuad:
            return in_power(t, 2);
        case Ease::OutQuad:
            return out_power(t, 2);
        case Ease::InOutQuad:
            return in_out_power(t, 2);
        case Ease::InCubic:
            return in_power(t, 3);
        case Ease::OutCubic:
            return out_power(t, 3);
        case Ease::InOutCubic:
            return in_out_power(t, 3);
        case Ease::InQuart:
            return in_power(t, 4);
        case Ease::OutQuart:
            return out_power(t, 4);
        case Ease::InOutQuart:
            return in_out_power(t, 4);
        case Ease::InQuint:
            return in_power(t, 5);
        case Ease::OutQuint:
            return out_power(t, 5);
        case Ease::InOutQuint:
            return in_out_power(t, 5);
        case Ease::InExpo:
            return std::pow(2.0, 10.0 * t - 10.0);
        case Ease::OutExpo:
            return 1.0 - std::pow(2.0, -10.0 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0
                           : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
        case Ease::InCirc:
            return 1.0 - std::sqrt(1.0 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
        case Ease::InOutCirc:
            return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                           : (std::sqrt(1.0 - std::pow(-2.0 * t + 2.0, 2)) + 1.0) / 2.0;
        // A sine inside an exponential envelope. At t = 1 the phase is (10 - 10.75) * kElastic =
        // -pi / 2, which brings the curve to 1.
        case Ease::InElastic:
            return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * kElastic);
        case Ease::OutElastic:
            return std::pow(2.0, -10.0 * t) * std::sin((10.0 * t - 0.75) * kElastic) + 1.0;
        // The branches meet at 0.5, since at the middle the phase (10 - 11.125) * kElasticInOut is
        // -pi / 2 in both.
        case Ease::InOutElastic:
            return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) *
                               std::sin((20.0 * t - 11.125) * kElasticInOut)) /
                                 2.0
                           : std::pow(2.0, -20.0 * t + 10.0) *
                                     std::sin((20.0 * t - 11.125) * kElasticInOut) / 2.0 +
                                 1.0;
        case Ease::InBack:
            return (kBack + 1.0) * t * t * t - kBack * t * t;
        // u runs from -1 to 0. At t = 0.5 the value is 1 - 0.338 + 0.425, about 1.088, already
        // past the end value.
        case Ease::OutBack: {
            const double u = t - 1.0;
            return 1.0 + (kBack + 1.0) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const double u = 2.0 * t;
            return t < 0.5
                       ? u * u * ((kBackInOut + 1.0) * u - kBackInOut) / 2.0
                       : ((u - 2.0) * (u - 2.0) * ((kBackInOut + 1.0) * (u - 2.0) + kBackInOut) +
                          2.0) /
                             2.0;
        }
        case Ease::InBounce:
            return 1.0 - out_bounce(1.0 - t);
        case Ease::OutBounce:
            return out_bounce(t);
        case Ease::InOutBounce:
            return t < 0.5 ? (1.0 - out_bounce(1.0 - 2.0 * t)) / 2.0
                           : (1.0 + out_bounce(2.0 * t - 1.0)) / 2.0;
    }
    // Reached for a value that matches no enumerator, which then behaves as Linear.
    return t;
}

namespace {

struct EaseName {
    Ease ease;
    std::string_view name;
};

// Both lookups depend on this table: a curve without a row would be named "Linear" and could not
// be read back.
constexpr EaseName kEaseNames[] = {
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};

}  // namespace

std::string_view ease_name(Ease ease) {
    for (const auto& entry : kEaseNames) {
        if (entry.ease == ease) {
            return entry.name;
        }
    }
    return "Linear";
}

// The match is exact and case-sensitive: "OutQuad" is found, "outquad" gives nullopt, and the
// fallback is left to the caller.
std::optional<Ease> ease_from_name(std::string_view name) {
    for (const auto& entry : kEaseNames) {
        if (entry.name == name) {
            return entry.ease;
        }
    }
    return std::nullopt;
}

}  // namespace engine
