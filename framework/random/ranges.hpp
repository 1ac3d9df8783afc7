#pragma once

#include <cstddef>
#include <string_view>

#include <glm/vec2.hpp>

// Both ends included.
struct IntRange {
    int Min = 0;
    int Max = 0;

    bool In(int v) const { return Min <= v && v <= Max; }
    bool operator==(const IntRange&) const = default;
};

struct FloatRange {
    float Min = 0.0f;
    float Max = 0.0f;

    float Midlle() const { return (Min + Max) * 0.5f; }
    float Distance() const { return Max - Min; }
    // Where x lies from Min (0) to Max (1), not clamped.
    float Percent(float x) const { return (x - Min) / (Max - Min); }

    // "1.5-3": the pieces before and after the first "-", each a number in the current
    // culture (blanks around it allowed); later pieces are ignored. A negative bound cannot be
    // written, as its sign splits the text. Throws std::invalid_argument when there are fewer
    // than two pieces or either is not a number.
    static FloatRange Parse(std::string_view text);

    bool operator==(const FloatRange&) const = default;
};

// Calls two ranges equal when their Min values differ by less than 0.0001; Max is not
// compared. The relation is not transitive, so the only hash that agrees with it for every
// pair of equal ranges is a constant one: GetHashCode gives the same value for every range,
// which keeps hash containers correct (if slow) under this equality.
struct FloatRangeCompare {
    static constexpr float kTolerance = 0.0001f;

    bool Equals(const FloatRange& x, const FloatRange& y) const;
    std::size_t GetHashCode(const FloatRange& r) const;

    bool operator()(const FloatRange& x, const FloatRange& y) const { return Equals(x, y); }
    std::size_t operator()(const FloatRange& r) const { return GetHashCode(r); }
};

// A point given by its distance and angle (degrees, counter-clockwise from +x) around a centre.
struct Polar {
    static constexpr float rad = 0.017453292f;  // degrees to radians
    static constexpr float ang = 57.295776f;    // radians to degrees

    Polar() = default;
    // The polar form of `pt` around `center`.
    Polar(glm::vec2 centre, glm::vec2 pt);
    Polar(glm::vec2 centre, float radiusValue, float angleDegrees)
        : center(centre), radius(radiusValue), angle(angleDegrees) {}

    // The point, angles counted counter-clockwise from the +x axis.
    glm::vec2 ToVector2() const;
    // The point, angles counted clockwise from the +y axis.
    glm::vec2 ToVector2Start() const;

    glm::vec2 center{0.0f};
    float radius = 0.0f;
    float angle = 0.0f;
};
