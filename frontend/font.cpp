/*
 * Loads a TrueType file through stb_truetype, answers metric questions in font units and
 * rasterizes glyphs on demand. load() must succeed before any metric or bitmap call, since those
 * dereference info_. Bitmaps are kept by glyph and pixel height. decode_utf8 stands apart and
 * turns text into code points that glyph_index can look up.
 */
#include "frontend/font.hpp"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace frontend {

namespace {
// Enough for every size of every character a few screens show; dropped wholesale past it.
constexpr std::size_t kMaxCachedGlyphs = 4096;
}  // namespace

Font::Font() = default;
Font::~Font() = default;

bool Font::load(const std::string& path, std::string* error) {
    // Dropped before anything can fail, so a failed load leaves loaded() false and no glyphs of
    // the earlier font. It also has to go before data_ is replaced, because stbtt_fontinfo points
    // into those bytes.
    info_.reset();
    cache_.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error != nullptr) {
            *error = "no font file at " + path;
        }
        return false;
    }
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    auto info = std::make_unique<stbtt_fontinfo>();
    // An empty file has no bytes to inspect, so it takes the same failure path as a file that is
    // not a font.
    const int offset = data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (offset < 0 || stbtt_InitFont(info.get(), data_.data(), offset) == 0) {
        if (error != nullptr) {
            *error = path + " is not a TrueType font";
        }
        return false;
    }
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(info.get(), &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent);
    descent_ = static_cast<float>(descent);
    info_ = std::move(info);
    return true;
}

float Font::scale_for_height(float pixel_height) const {
    return stbtt_ScaleForPixelHeight(info_.get(), pixel_height);
}

int Font::glyph_index(char32_t code_point) const {
    return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(code_point));
}

float Font::advance(int glyph) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), glyph, &advance, &bearing);
    return static_cast<float>(advance);
}

float Font::kerning(int left_glyph, int right_glyph) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(info_.get(), left_glyph, right_glyph));
}

// The returned reference lives in cache_. Adding other glyphs leaves it valid, as std::map does
// not move its nodes, but a load() or a miss on a full cache destroys it, so use it before asking
// for many more.
const GlyphBitmap& Font::bitmap(int glyph, int pixel_height) {
    const auto key = std::make_pair(glyph, pixel_height);
    if (auto it = cache_.find(key); it != cache_.end()) {
        return it->second;
    }
    if (cache_.size() >= kMaxCachedGlyphs) {
        cache_.clear();
    }
    GlyphBitmap out;
    const float scale = scale_for_height(static_cast<float>(pixel_height));
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // The box is relative to the pen on the baseline with y growing downwards, so y0 is negative
    // for the part above the baseline.
    stbtt_GetGlyphBitmapBox(info_.get(), glyph, scale, scale, &x0, &y0, &x1, &y1);
    // A glyph without ink, such as a space, keeps size zero and is cached like the others.
    if (x1 > x0 && y1 > y0) {
        out.width = x1 - x0;
        out.height = y1 - y0;
        out.x_offset = x0;
        out.y_offset = y0;
        out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
        stbtt_MakeGlyphBitmap(info_.get(), out.coverage.data(), out.width, out.height, out.width,
                              scale, scale, glyph);
    }
    return cache_.emplace(key, std::move(out)).first->second;
}

std::u32string decode_utf8(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            // The mask keeps the payload bits of the lead byte, and the loop below adds six bits
            // for each following byte. For C3 A9, cp starts as 3 and becomes (3 << 6) | 0x29 =
            // 0xE9.
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            // A stray continuation byte, or a byte that cannot lead a sequence, costs one U+FFFD
            // and one byte.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        std::size_t j = i + 1;
        for (int k = 0; ok && k < extra; ++k, ++j) {
            if (j >= text.size() || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
        }
        if (!ok) {
            // Resume at the byte that broke the sequence.
            out.push_back(0xFFFD);
            // For E2 41, j stops at 41, so the result is U+FFFD followed by "A".
            i = j;
            continue;
        }
        out.push_back(cp);
        i = j;
    }
    return out;
}

}  // namespace frontend
