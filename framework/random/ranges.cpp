/*
 * Turns text into a FloatRange, compares ranges by their lower bound, and converts points between
 * Cartesian and polar form.
 */
#include "framework/random/ranges.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "engine/time/date_time.hpp"
#include "framework/save/stored_text.hpp"

namespace {

float ParseBound(std::string_view piece, std::string_view whole) {
    // `piece` is the part converted; `whole` serves only the error message, so a failure shows the
    // full input.
    const auto value = engine::Culture::current().parse_float(stored_text::Trim(piece));
    if (!value) {
        throw std::invalid_argument("FloatRange::Parse: not a range: \"" + std::string(whole) +
                                    "\"");
    }
    return static_cast<float>(*value);
}

}  // namespace

FloatRange FloatRange::Parse(std::string_view text) {
    const auto pieces = stored_text::Split(text, '-');
    if (pieces.size() < 2) {
        throw std::invalid_argument("FloatRange::Parse: not a range: \"" + std::string(text) +
                                    "\"");
    }
    // The bounds keep their written order: "3-1" gives Min 3 and Max 1, so Distance() is -2.
    return FloatRange{ParseBound(pieces[0], text), ParseBound(pieces[1], text)};
}

bool FloatRangeCompare::Equals(const FloatRange& x, const FloatRange& y) const {
    return std::abs(x.Min - y.Min) < kTolerance;
}

std::size_t FloatRangeCompare::GetHashCode(const FloatRange& /*r*/) const {
    return 0;
}

// With centre (0, 0) and pt (0, 2), radius is 2 and angle about 90. ToVector2 then returns about
// (0, 2), while ToVector2Start swaps sine and cosine and returns about (2, 0).
Polar::Polar(glm::vec2 centre, glm::vec2 pt)
    : center(centre),
      radius(glm::distance(centre, pt)),
      angle(std::atan2(pt.y - centre.y, pt.x - centre.x) * ang) {}

glm::vec2 Polar::ToVector2() const {
    const float a = angle * rad;
    return {center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
}

glm::vec2 Polar::ToVector2Start() const {
    const float a = angle * rad;
    return {center.x + radius * std::sin(a), center.y + radius * std::cos(a)};
}
