#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/statics.hpp"
#include "engine/render/texture2d.hpp"

namespace engine {

class Material;

enum class RenderTextureFormat { ARGB32 };
// How colours are converted when written to and read from the texture.
enum class RenderTextureReadWrite { Default, Linear, sRGB };
// The colour space the project renders in (the software renderer writes colours as given).
enum class ColorSpace { Gamma, Linear };

// A picture a camera renders into instead of the screen. The renderer writes what the camera
// drew into its pixels (rows from the bottom up, x fastest), so they can be read back.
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

    // Empty until something renders into the texture.
    const std::vector<Color32>& pixels() const { return pixels_; }
    // A buffer of another size than width x height is refused (false).
    bool set_pixels(std::vector<Color32> pixels);
    // Transparent black outside the picture or before anything rendered into it.
    Color32 get_pixel(int x, int y) const;

  private:
    int width_;
    int height_;
    int depth_bits_;
    RenderTextureFormat format_;
    RenderTextureReadWrite read_write_;
    int anti_aliasing_ = 1;
    std::vector<Color32> pixels_;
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
// software renderer has no shaders: a blit is recorded as the last one made, and the renderer
// that asked a camera's image handler for it copies the source's pixels, tinted by the
// material's colour, to the destination (its pointers hold only while what they point at
// lives).
struct Blit {
    const RenderTexture* source = nullptr;
    const RenderTexture* destination = nullptr;
    const Material* material = nullptr;
    int pass = -1;
    // Grows with every blit, so a caller can tell whether one was made since it looked.
    std::uint64_t serial = 0;
};
void blit(RenderTexture& source, RenderTexture* destination, const Material& material, int pass);
const Blit& last_blit();

}  // namespace engine
