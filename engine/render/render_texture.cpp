#include "engine/render/render_texture.hpp"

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

void blit(RenderTexture& source, RenderTexture* destination, const Material& material, int pass) {
    g_last_blit = Blit{&source, destination, &material, pass};
}

const Blit& last_blit() {
    return g_last_blit.get();
}

}  // namespace engine
