#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The easing curves of tweens: each maps the fraction of elapsed time t in [0, 1] to the
// fraction of change, 0 at t = 0 and 1 at t = 1. Back and elastic curves overshoot on the way.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The curve at t; t is clamped to [0, 1], and the ends are exactly 0 and 1.
double ease_value(Ease ease, double t);
inline float ease_value(Ease ease, float t) {
    return static_cast<float>(ease_value(ease, static_cast<double>(t)));
}

// The curve's name as written in content files ("Linear", "OutQuad" ...), and back.
std::string_view ease_name(Ease ease);
std::optional<Ease> ease_from_name(std::string_view name);

}  // namespace engine
