/*
 * Turns UTF-8 text in typed order into drawing order, one line at a time. visual_order cuts the
 * text at '\n' and hands each piece to reorder_line, which decodes it to code points, lets FriBidi
 * reorder and shape them, drops the spent controls and appends the rest as UTF-8 to the one output
 * string. Decoding cannot fail: malformed input turns into U+FFFD, so FriBidi is given valid code
 * points only. No state is kept between calls.
 */
#include "engine/l10n/bidi.hpp"

#include <vector>

#include <fribidi.h>

#include "engine/core/log.hpp"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes UTF-8, replacing each malformed sequence (overlong forms, surrogates, values past
// U+10FFFF, cut-off sequences) with U+FFFD.
std::vector<FriBidiChar> decode_utf8(std::string_view text) {
    std::vector<FriBidiChar> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t code = 0;
        // The smallest code point that needs a sequence of this length. A decoded value below it
        // is an overlong form: C0 80 decodes to 0, which is under 0x80, and so becomes U+FFFD.
        char32_t min = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1Fu;
            min = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0Fu;
            min = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07u;
            min = 0x10000;
        } else {
            // A continuation byte without a lead, or a byte from 0xF8 up, starts no sequence; it
            // costs one U+FFFD and one byte.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC. The loop also
        // stops at the end of the text or at a byte of another kind, leaving j short of the full
        // length. E2 82 41 thus gives one U+FFFD for the first two bytes, and 41 is then read as
        // 'A'.
        std::size_t j = i + 1;
        for (; j < text.size() && j <= i + static_cast<std::size_t>(extra); ++j) {
            const auto next = static_cast<unsigned char>(text[j]);
            if ((next & 0xC0) != 0x80) {
                break;
            }
            code = (code << 6) | (next & 0x3Fu);
        }
        if (j != i + 1 + static_cast<std::size_t>(extra) || code < min || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(kReplacement);
            i = j;  // resume at the first byte that did not continue the sequence
            continue;
        }
        out.push_back(code);
        i = j;
    }
    return out;
}

// Picks the shortest form by range and does not validate: U+05D0 becomes D7 90.
void encode_utf8(FriBidiChar code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Characters with no glyph that have done their work once the line is in visual order: the
// directional marks and embeddings, and the filler that Arabic ligature shaping leaves where the
// second letter of a ligature was. A renderer without bidi support would draw them as boxes.
bool is_spent_control(FriBidiChar code) {
    return code == 0xFEFF || code == 0x200E || code == 0x200F || code == 0x061C ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

void reorder_line(std::string_view line, bool base_rtl, std::string& out) {
    const std::vector<FriBidiChar> logical = decode_utf8(line);
    if (logical.empty()) {
        return;
    }
    // FriBidi writes as many characters as it reads, because a ligature leaves a filler behind
    // instead of shortening the line.
    std::vector<FriBidiChar> visual(logical.size());
    // Passed by pointer, since FriBidi may write the resolved direction back; being local, it
    // starts from base_rtl again for each line.
    FriBidiParType direction = base_rtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    const auto length = static_cast<FriBidiStrIndex>(logical.size());
    if (fribidi_log2vis(logical.data(), length, &direction, visual.data(), nullptr, nullptr,
                        nullptr) == 0) {
        log::error("visual_order: the bidirectional reordering failed; text left in logical order");
        // The buffer cannot be relied on after a failure, so it is overwritten; the controls are
        // still filtered out below.
        visual = logical;
    }
    for (const FriBidiChar code : visual) {
        if (!is_spent_control(code)) {
            encode_utf8(code, out);
        }
    }
}

}  // namespace

std::string visual_order(std::string_view utf8_logical, bool base_rtl) {
    std::string out;
    // Only a first guess: Arabic presentation forms take three bytes where the plain letters take
    // two, so the string may still grow.
    out.reserve(utf8_logical.size());
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = utf8_logical.find('\n', start);
        // On the last line end is npos, and substr clamps the length to what is left. start is at
        // most the text's size, so substr does not throw; after a trailing '\n' the last piece is
        // empty and adds nothing.
        reorder_line(utf8_logical.substr(start, end - start), base_rtl, out);
        if (end == std::string_view::npos) {
            break;
        }
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace engine
