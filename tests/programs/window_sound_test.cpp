#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/sqlite_store.hpp"

namespace {

namespace fs = std::filesystem;

// The program in its window (SDL's offscreen video and its disk audio driver, which writes
// the sound card's samples to a file): a tap on the fridge is heard as its sound at its
// volume; after the player has turned the sound off, the same tap is silent.
class WindowSound : public ::testing::Test {
  protected:
    WindowSound() {
        dir = fs::temp_directory_path() / ("kelvadon-window-sound-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "tap.jsonl")
            << R"({"t": 1.6, "type": "down", "x": 540, "y": 975, "id": 0})"
            << "\n"
            << R"({"t": 1.65, "type": "up", "x": 540, "y": 975, "id": 0})"
            << "\n";
    }
    ~WindowSound() override { fs::remove_all(dir); }

    // The samples the sound card was given during a run of 2.5 s.
    std::vector<float> play() {
        const fs::path out = dir / "out.raw";
        fs::remove(out);
        const std::string command =
            "SDL_VIDEODRIVER=offscreen SDL_VIDEO_EGL_DRIVER=none SDL_AUDIODRIVER=disk "
            "SDL_DISKAUDIOFILE=" +
            out.string() + " " + KELVADON_BINARY + " --seed 1 --seconds 2.5 --ads splash=0" +
            " --save-dir " + (dir / "save").string() + " --input " + (dir / "tap.jsonl").string() +
            " >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(out, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>()};
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }

    fs::path dir;
};

TEST_F(WindowSound, ATapOnTheFridgeIsHeardUntilTheSoundIsTurnedOff) {
    const std::vector<float> heard = play();
    ASSERT_GT(heard.size(), 44100u) << "the disk audio driver wrote less than a second";
    float peak = 0.0f;
    std::size_t sounding = 0;
    for (float s : heard) {
        peak = std::max(peak, std::abs(s));
        sounding += std::abs(s) > 1e-4f ? 1 : 0;
    }
    // The fridge's sounds (a drawer's or the door's, 0.4 to 0.6 s) are made with their peak at
    // 0.8 and played at 0.75.
    EXPECT_GT(peak, 0.3f);
    EXPECT_LT(peak, 0.8f * 0.75f + 0.01f);
    const double seconds = static_cast<double>(sounding) / 44100.0;
    EXPECT_GT(seconds, 0.3);
    EXPECT_LT(seconds, 0.8);

    {
        auto store = engine::SqliteStore::open(dir / "save" / "store.db");
        ASSERT_NE(store, nullptr);
        store->set_int("App_SoundEnable", 0);
    }
    for (float s : play()) {
        ASSERT_EQ(s, 0.0f);
    }
}

}  // namespace
