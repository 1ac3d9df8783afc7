#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "frontend/framebuffer.hpp"
#include "frontend/png.hpp"

// Golden pictures: what a test draws against a picture of it kept with the tests, below
// tests/. After a deliberate change to how things look, rewrite them with
//
//     KELVADON_UPDATE_GOLDEN=1 ctest --preset default -R Golden
//
// and look at the new pictures before committing them. A picture that differs is written with
// a picture of the differences (magenta where pixels differ) to golden-diff/ in the test's
// working folder.
namespace frontend {

struct GoldenTolerance {
    int channel = 6;      // a pixel differs when a channel is further off than this
    double share = 0.01;  // of the pixels that may differ (edges of shapes flip by rounding)
};

inline ::testing::AssertionResult matches_golden(const Framebuffer& picture,
                                                 const std::string& relative,
                                                 GoldenTolerance tolerance = {}) {
    namespace fs = std::filesystem;
    const fs::path golden = fs::path(KELVADON_TESTS_DIR) / relative;
    std::string error;
    if (std::getenv("KELVADON_UPDATE_GOLDEN") != nullptr) {
        fs::create_directories(golden.parent_path());
        if (!write_png(picture, golden.string(), &error)) {
            return ::testing::AssertionFailure() << error;
        }
        return ::testing::AssertionSuccess() << "rewrote " << golden;
    }
    Framebuffer expected;
    if (!read_png(golden.string(), expected, &error)) {
        return ::testing::AssertionFailure() << error;
    }
    if (expected.width != picture.width || expected.height != picture.height) {
        return ::testing::AssertionFailure()
               << "the picture is " << picture.width << " x " << picture.height << ", " << golden
               << " is " << expected.width << " x " << expected.height;
    }
    Framebuffer diff = expected;
    std::size_t off = 0;
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
        bool differs = false;
        for (std::size_t c = 0; c < 4; ++c) {
            differs = differs || std::abs(int{picture.pixels[i + c]} -
                                          int{expected.pixels[i + c]}) > tolerance.channel;
        }
        off += differs ? 1 : 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const std::uint8_t dim = static_cast<std::uint8_t>(expected.pixels[i + c] / 3);
            diff.pixels[i + c] = differs ? (c == 1 ? 0 : 255) : dim;
        }
    }
    const auto allowed =
        static_cast<std::size_t>(tolerance.share * static_cast<double>(picture.pixels.size() / 4));
    if (off <= allowed) {
        return ::testing::AssertionSuccess();
    }
    const fs::path out = fs::current_path() / "golden-diff";
    fs::create_directories(out);
    const std::string stem = golden.stem().string();
    write_png(picture, (out / (stem + ".actual.png")).string(), nullptr);
    write_png(diff, (out / (stem + ".diff.png")).string(), nullptr);
    return ::testing::AssertionFailure()
           << off << " pixels differ from " << golden << " (at most " << allowed << " may); see "
           << out / (stem + ".actual.png") << " and its .diff.png";
}

}  // namespace frontend
