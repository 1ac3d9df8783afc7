#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/frame_phase.hpp"

namespace engine {

class World;

// A colour of four bytes, 0..255 each.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    bool operator==(const Color32&) const = default;
};

// A picture whose pixels the game can read and write: rows from the bottom up, x fastest.
// Writes take effect on screen at apply(), which counts the uploads.
class Texture2D {
  public:
    Texture2D(std::string name, int width, int height);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }

    const std::vector<Color32>& get_pixels32() const { return pixels_; }
    // A buffer of another size than width x height is refused (false).
    bool set_pixels32(const std::vector<Color32>& pixels);
    Color32 get_pixel(int x, int y) const;
    void apply() { ++uploads_; }
    int uploads() const { return uploads_; }

  private:
    std::string name_;
    int width_;
    int height_;
    std::vector<Color32> pixels_;
    int uploads_ = 0;
};

// The readable textures by name, for the raw images that show them.
class Textures final : public System {
  public:
    explicit Textures(World& /*world*/) {}
    static std::vector<FramePhase> phases() { return {}; }
    void run(FramePhase /*phase*/) override {}

    // Adds or replaces the texture of that name.
    void add(std::shared_ptr<Texture2D> texture);
    std::shared_ptr<Texture2D> find(std::string_view name) const;

  private:
    std::vector<std::shared_ptr<Texture2D>> textures_;
};

}  // namespace engine
