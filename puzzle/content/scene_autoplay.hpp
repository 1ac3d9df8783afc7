#pragma once

#include <filesystem>
#include <ostream>

// Starts the game over the content below `content_dir` as the program does (the launch scene,
// the app root and services, the fridge scene with its screens), and has the built-in player
// complete every numbered level and every bonus level through the pointer. Prints one line per
// level group (and one for the bonus levels); on the first level that fails prints which and why
// and returns false.
bool CheckFridgeContentInScene(const std::filesystem::path& content_dir, std::ostream& out);
