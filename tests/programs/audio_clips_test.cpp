/*
 * Runs the sound synthesis tool into a temporary folder and compares each file it writes with the
 * shipped file at the same relative path.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sounds in content/audio are what the synthesis tool writes, byte for byte.
TEST(AudioClipsTool, WritesTheShippedSounds) {
    const fs::path out =
        fs::temp_directory_path() / ("kelvadon-audio-" + std::to_string(::getpid()));
    // The process ID keeps parallel runs apart. Clearing the folder first matters because IDs are
    // reused, and a leftover file would be compared as if the tool had just written it.
    fs::remove_all(out);
    const std::string command =
        std::string(KELVADON_AUDIO_CLIPS) + " --out " + out.string() + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const fs::path shipped = fs::path(KELVADON_CONTENT_DIR) / "audio";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const fs::path relative = fs::relative(entry.path(), out);
        EXPECT_EQ(read_file(entry.path()), read_file(shipped / relative)) << relative;
        ++files;
    }
    // Without this count, a tool that wrote nothing would pass, as the loop would compare no
    // files.
    EXPECT_GT(files, 20);
    fs::remove_all(out);
}

}  // namespace
