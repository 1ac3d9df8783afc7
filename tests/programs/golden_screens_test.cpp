#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "frontend/font.hpp"
#include "frontend/golden_picture.hpp"

namespace {

namespace fs = std::filesystem;

// What a player sees at a few moments of the game, as `kelvadon --headless --screenshot`
// writes it, against the golden pictures in tests/programs/golden/.
class GoldenScreens : public ::testing::Test {
  protected:
    GoldenScreens() {
        dir = fs::temp_directory_path() /
              ("kelvadon-golden-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~GoldenScreens() override { fs::remove_all(dir); }

    struct Tap {
        double t;
        int x;
        int y;
    };
    // Taps (press, release 50 ms later) at screen points in pixels from the bottom-left.
    std::string tap_file(const std::string& name, std::initializer_list<Tap> taps) {
        const fs::path path = dir / name;
        std::ofstream out(path);
        for (const Tap& tap : taps) {
            for (const auto& [dt, type] : {std::pair{0.0, "down"}, std::pair{0.05, "up"}}) {
                out << R"({"t": )" << tap.t + dt << R"(, "type": ")" << type << R"(", "x": )"
                    << tap.x << R"(, "y": )" << tap.y << R"(, "id": 0})"
                    << "\n";
            }
        }
        return path.string();
    }
    // Runs the program on this test's save folder; 0 when it ran through.
    int run(const std::string& args) {
        const std::string command = std::string(KELVADON_BINARY) + " --headless --seed 1" +
                                    " --save-dir " + (dir / "save").string() + " " + args +
                                    " >/dev/null 2>&1";
        return std::system(command.c_str());
    }
    void expect_screen(const std::string& args, const std::string& golden) {
        if (!fs::exists(frontend::kDefaultFontPath)) {
            GTEST_SKIP() << "no font at " << frontend::kDefaultFontPath;
        }
        const fs::path shot = dir / (golden + ".png");
        ASSERT_EQ(run(args + " --screenshot " + shot.string()), 0) << args;
        frontend::Framebuffer picture;
        std::string error;
        ASSERT_TRUE(frontend::read_png(shot.string(), picture, &error)) << error;
        EXPECT_TRUE(frontend::matches_golden(picture, "programs/golden/" + golden + ".png"));
    }

    fs::path dir;
};

TEST_F(GoldenScreens, TheLaunchCoverShowsWhileTheGameOpens) {
    expect_screen("--seconds 1", "launch_cover");
}

TEST_F(GoldenScreens, TheFridgeBoardWithItsBanner) {
    expect_screen("--seconds 8", "fridge");
}

TEST_F(GoldenScreens, TheFridgeWithADrawerOpen) {
    // The door first, then the drawer behind it.
    expect_screen(
        "--seconds 9 --input " + tap_file("drawer.jsonl", {{6.5, 540, 975}, {7.5, 540, 1004}}),
        "fridge_drawer_open");
}

TEST_F(GoldenScreens, AnIcedDrawerCrackedByOneTap) {
    // Thirteen levels won by the built-in player open level 14, whose drawer is iced; the door
    // first, then one tap on the ice.
    ASSERT_EQ(run("--autoplay --levels 13"), 0);
    expect_screen(
        "--seconds 9 --input " + tap_file("ice.jsonl", {{6.5, 540, 975}, {8.0, 540, 1004}}),
        "fridge_iced_drawer");
}

TEST_F(GoldenScreens, TheWaterMode) {
    expect_screen("--mode water --seconds 8", "water");
}

TEST_F(GoldenScreens, WaterLevelTwoWithABottleRaised) {
    // The first level solved by the built-in player opens the second at the next start.
    ASSERT_EQ(run("--mode water --autoplay --levels 1"), 0);
    expect_screen(
        "--mode water --seconds 7.6 --input " + tap_file("raise.jsonl", {{7.0, 224, 900}}),
        "water_level_2_raised");
}

}  // namespace
