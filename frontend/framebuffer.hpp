#pragma once

#include <cstdint>
#include <vector>

namespace frontend {

struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
    bool operator==(const Rgba8&) const = default;
};

// An RGBA8 picture, rows stored top to bottom (the order of an image file and of a window
// texture). The accessors take x from the left and y from the bottom, as screen points are.
struct Framebuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    void resize(int w, int h) {
        width = w < 0 ? 0 : w;
        height = h < 0 ? 0 : h;
        pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::size_t offset(int x, int y) const {
        return (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)) *
               4;
    }
    Rgba8 pixel(int x, int y) const {
        const std::uint8_t* p = &pixels[offset(x, y)];
        return {p[0], p[1], p[2], p[3]};
    }
    void set_pixel(int x, int y, Rgba8 c) {
        std::uint8_t* p = &pixels[offset(x, y)];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
    int stride() const { return width * 4; }
};

}  // namespace frontend
