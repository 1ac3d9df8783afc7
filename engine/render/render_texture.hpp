#pragma once

#include <memory>

#include "engine/core/statics.hpp"

namespace engine {

class Material;

enum class RenderTextureFormat { ARGB32 };
// How colours are converted when written to and read from the texture.
enum class RenderTextureReadWrite { Default, Linear, sRGB };
// The colour space the project renders in (the software renderer writes colours as given).
enum class ColorSpace { Gamma, Linear };

// A picture a camera renders into instead of the screen. The software renderer does not draw
// into render textures yet: this holds what was asked for.
class RenderTexture {
  public:
    RenderTexture(int width, int height, int depth_bits,
                  RenderTextureFormat format = RenderTextureFormat::ARGB32,
                  RenderTextureReadWrite read_write = RenderTextureReadWrite::Default)
        : width_(width),
          height_(height),
          depth_bits_(depth_bits),
          format_(format),
          read_write_(read_write) {}

    int width() const { return width_; }
    int height() const { return height_; }
    int depth_bits() const { return depth_bits_; }
    RenderTextureFormat format() const { return format_; }
    RenderTextureReadWrite read_write() const { return read_write_; }
    int anti_aliasing() const { return anti_aliasing_; }
    void set_anti_aliasing(int samples) { anti_aliasing_ = samples < 1 ? 1 : samples; }

  private:
    int width_;
    int height_;
    int depth_bits_;
    RenderTextureFormat format_;
    RenderTextureReadWrite read_write_;
    int anti_aliasing_ = 1;
};

// Implemented by a component on a camera's object that post-processes what the camera
// rendered: it writes `source` to `destination` (none: the screen), usually through blit.
class IRenderImageHandler {
  public:
    virtual ~IRenderImageHandler() = default;
    virtual void on_render_image(RenderTexture& source, RenderTexture* destination) = 0;
};

// The project's colour space; Gamma unless set.
ColorSpace active_color_space();
void set_active_color_space(ColorSpace space);

// Copies `source` to `destination` (none: the screen) through a pass of `material`. The
// software renderer has no shaders: a blit is recorded as the last one made, for whoever
// draws the frame (its pointers hold only while what they point at lives).
struct Blit {
    const RenderTexture* source = nullptr;
    const RenderTexture* destination = nullptr;
    const Material* material = nullptr;
    int pass = -1;
};
void blit(RenderTexture& source, RenderTexture* destination, const Material& material, int pass);
const Blit& last_blit();

}  // namespace engine
