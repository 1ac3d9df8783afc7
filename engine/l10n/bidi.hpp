#pragma once

#include <string>
#include <string_view>

namespace engine {

// Reorders UTF-8 text from logical (typed) order into the left-to-right order in which its
// characters are drawn, by the Unicode bidirectional algorithm. `base_rtl` is the paragraph
// direction: true for a right-to-left language, where neutral characters (spaces, punctuation)
// at the ends of a run belong to the right-to-left flow. Each line ('\n') is reordered on its
// own. Mirrored characters are swapped ("(" in right-to-left text is drawn as ")"), and Arabic
// letters are replaced by their joined presentation forms, so a renderer without a shaping
// engine still joins them. Directional marks and embeddings (U+200E, U+202B, ...) and U+FEFF are
// left out of the result, having no glyph. Invalid UTF-8 bytes come out as U+FFFD.
std::string visual_order(std::string_view utf8_logical, bool base_rtl);

}  // namespace engine
