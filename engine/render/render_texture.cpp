/*
 * Keeps the project's colour space and the last blit as shared statics, and checks sizes and
 * bounds for a render texture's pixel buffer.
 */
#include "engine/render/render_texture.hpp"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
Static<ColorSpace> g_color_space{ColorSpace::Gamma};
Static<Blit> g_last_blit;
}  // namespace

ColorSpace active_color_space() {
    return g_color_space.get();
}

void set_active_color_space(ColorSpace space) {
    g_color_space = space;
}

bool RenderTexture::set_pixels(std::vector<Color32> pixels) {
    // Negative dimensions count as 0; cast directly they would become huge sizes.
    if (pixels.size() != static_cast<std::size_t>(std::max(width_, 0)) *
                             static_cast<std::size_t>(std::max(height_, 0))) {
        return false;
    }
    pixels_ = std::move(pixels);
    return true;
}

Color32 RenderTexture::get_pixel(int x, int y) const {
    if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {};
    }
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void blit(RenderTexture& source, RenderTexture* destination, const Material& material, int pass) {
    // No pixels move here. The old serial is read before the record is replaced, so the count
    // carries on.
    g_last_blit = Blit{&source, destination, &material, pass, g_last_blit.get().serial + 1};
}

const Blit& last_blit() {
    return g_last_blit.get();
}

}  // namespace engine
