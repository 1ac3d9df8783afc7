#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct stbtt_fontinfo;

namespace frontend {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A glyph's coverage (0..255 a pixel, rows top to bottom) and where it sits: its top-left
// corner is x_offset right of the pen and y_offset below the baseline (negative: above).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int x_offset = 0;
    int y_offset = 0;
    std::vector<std::uint8_t> coverage;
};

// A TrueType font read from a file, with the glyph bitmaps it has drawn kept for reuse.
class Font {
  public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // False, with the reason in `error`, when the file is missing or is not a font.
    bool load(const std::string& path, std::string* error);
    bool loaded() const { return info_ != nullptr; }

    // Font units to pixels for text `pixel_height` high from descent to ascent.
    float scale_for_height(float pixel_height) const;
    // Above and below the baseline, in font units (descent is negative).
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }

    int glyph_index(char32_t code_point) const;
    // In font units.
    float advance(int glyph) const;
    float kerning(int left_glyph, int right_glyph) const;

    const GlyphBitmap& bitmap(int glyph, int pixel_height);

  private:
    std::vector<unsigned char> data_;
    std::unique_ptr<stbtt_fontinfo> info_;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    std::map<std::pair<int, int>, GlyphBitmap> cache_;
};

// The code points of UTF-8 text; a malformed sequence gives U+FFFD and decoding goes on.
std::u32string decode_utf8(std::string_view text);

}  // namespace frontend
