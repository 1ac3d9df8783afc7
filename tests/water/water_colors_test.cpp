#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/resources.hpp"

namespace {

using Rgb = std::array<double, 3>;

double to_linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIELAB of a linear RGB colour (sRGB primaries, D65 white).
Rgb lab_of_linear(const Rgb& l) {
    const double x = (0.4124 * l[0] + 0.3576 * l[1] + 0.1805 * l[2]) / 0.95047;
    const double y = 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
    const double z = (0.0193 * l[0] + 0.1192 * l[1] + 0.9505 * l[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// How a colour looks to a person with full protanopia, deuteranopia or tritanopia (the
// simulation matrices of Machado, Oliveira and Fernandes, 2009), or with normal sight.
struct Vision {
    const char* name;
    double m[3][3];
};
constexpr Vision kVisions[] = {
    {"normal sight", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {"protanopia",
     {{0.152286, 1.052583, -0.204868},
      {0.114503, 0.786281, 0.099216},
      {-0.003882, -0.048116, 1.051998}}},
    {"deuteranopia",
     {{0.367322, 0.860646, -0.227968},
      {0.280085, 0.672501, 0.047413},
      {-0.011820, 0.042940, 0.968881}}},
    {"tritanopia",
     {{1.255528, -0.076749, -0.178779},
      {-0.078411, 0.930809, 0.147602},
      {0.004733, 0.691367, 0.303900}}},
};

Rgb seen(const Rgb& srgb, const Vision& vision) {
    const Rgb l{to_linear(srgb[0]), to_linear(srgb[1]), to_linear(srgb[2])};
    Rgb out{};
    for (int i = 0; i < 3; ++i) {
        const double v = vision.m[i][0] * l[0] + vision.m[i][1] * l[1] + vision.m[i][2] * l[2];
        out[i] = std::clamp(v, 0.0, 1.0);
    }
    return lab_of_linear(out);
}

// The twelve water colours stay apart from each other and from an empty bottle on the
// default background, for normal sight and for the three common kinds of colour blindness.
TEST(WaterColors, StayApartAlsoForColourBlindPlayers) {
    engine::Resources resources;
    resources.set_root(KELVADON_CONTENT_DIR);
    const auto document = resources.read_json("water/colors.json");
    std::vector<Rgb> colors;
    for (const auto& c : document.at("WaterColors")) {
        colors.push_back({c.at(0).get<double>(), c.at(1).get<double>(), c.at(2).get<double>()});
    }
    ASSERT_EQ(colors.size(), 12u);
    // The inside of an empty bottle: the glass (a quarter of pale blue) over the background.
    colors.push_back({0.12 * 0.75 + 0.85 * 0.25, 0.16 * 0.75 + 0.92 * 0.25, 0.25 * 0.75 + 0.25});

    // A colour difference (CIE 1976) that reads at a glance as "another colour".
    constexpr double kApart = 20.0;
    for (const Vision& vision : kVisions) {
        for (std::size_t i = 0; i < colors.size(); ++i) {
            for (std::size_t j = i + 1; j < colors.size(); ++j) {
                const Rgb a = seen(colors[i], vision);
                const Rgb b = seen(colors[j], vision);
                const double d = std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
                EXPECT_GE(d, kApart) << vision.name << ": colour " << i + 1 << " and "
                                     << (j == 12 ? std::string("the empty bottle")
                                                 : "colour " + std::to_string(j + 1));
            }
        }
    }
}

}  // namespace
