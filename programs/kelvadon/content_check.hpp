#pragma once

#include <iosfwd>
#include <string>

namespace kelvadon {

// Starts the game on the content below `content_dir` as a player's first start would (a new
// store, the launch scene, the mode it opens), then opens each mode's scene, all through the
// game's own loaders. Prints one line: that every asset loaded, or the first file and field a
// loader refused. True when all loaded.
bool CheckGameStart(const std::string& content_dir, std::ostream& out);

// --check-content: the game's start, then (when it starts) every shipped level verified as
// playable. Prints a line per part; 0 when all pass, 1 otherwise.
int CheckContent(const std::string& content_dir, std::ostream& out);

}  // namespace kelvadon
