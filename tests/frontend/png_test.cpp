/*
 * Checks the PNG writer by reading its output back: a rendered scene goes to disk, its header
 * bytes are read raw, and its pixels are decoded with stb_image and compared with a framebuffer
 * drawn in memory. Failing writes must return false, and the same scene is also compared with a
 * stored picture. Each test works in a scratch directory that lives as long as its fixture.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include "frontend/png.hpp"
#include "golden_picture.hpp"
#include "render_fixture.hpp"

namespace frontend {
namespace {

namespace fs = std::filesystem;

class PngTest : public RenderFixture {
  protected:
    // The process id and the test's name keep runs that go on side by side out of each other's
    // directory.
    PngTest()
        : dir_(fs::temp_directory_path() /
               ("kelvadon-png-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::create_directories(dir_);
    }
    ~PngTest() override { fs::remove_all(dir_); }

    // A camera over a box, with an overlay panel, a see-through veil and a label.
    void build_scene() {
        make_camera({0.1f, 0.1f, 0.3f, 1.0f});
        make_box("Box", {0, 0, 0}, {4, 4, 4}, {1.0f, 0.6f, 0.2f, 1.0f})
            .transform()
            .set_euler_angles({20, 30, 0});
        engine::ui::Canvas& canvas = make_canvas();
        make_image("Panel", *canvas.rect_transform(), {2, 2, 20, 10}, {0.2f, 0.8f, 0.3f, 1.0f});
        make_image("Veil", *canvas.rect_transform(), {12, 6, 20, 20}, {1, 1, 1, 0.5f});
        make_text("Label", *canvas.rect_transform(), {30, 30, 34, 18}, "Ab", 14)
            .set_color({1, 1, 0.6f, 1});
    }

    fs::path dir_;
};

std::vector<unsigned char> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Needs at + 3 to be inside the vector. Each byte is widened before its shift, so a top byte of
// 0x80 or more stays unsigned; bytes 0, 0, 0, 64 give 64.
std::uint32_t big_endian(const std::vector<unsigned char>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
}

TEST_F(PngTest, RenderPngWritesAPngOfTheScreenSize) {
    build_scene();
    // The only step in this test: the file and the later in-memory render both show the world as
    // it stands after it.
    world.step(clock.next_delta());
    const fs::path path = dir_ / "shot.png";
    std::string error;
    ASSERT_TRUE(render_png(world, path.string(), &error)) << error;

    const std::vector<unsigned char> bytes = read_file(path);
    // The 8-byte signature plus the whole IHDR chunk (4 length, 4 type, 13 data, 4 checksum) make
    // 33, so the reads below stay in range. An unreadable file gives an empty vector and stops
    // here.
    ASSERT_GE(bytes.size(), 33u);
    const std::vector<unsigned char> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 8), signature);
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    EXPECT_EQ(big_endian(bytes, 16), static_cast<std::uint32_t>(kWidth));
    EXPECT_EQ(big_endian(bytes, 20), static_cast<std::uint32_t>(kHeight));

    // The file holds the same pixels as the framebuffer, top row first.
    int w = 0;
    int h = 0;
    int channels = 0;
    // Asking for 4 channels gives RGBA whatever the file stores, hence w * h * 4 bytes.
    unsigned char* decoded = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(decoded, nullptr);
    const Framebuffer& frame = renderer.render(world, kWidth, kHeight);
    EXPECT_EQ(std::vector<std::uint8_t>(decoded, decoded + w * h * 4), frame.pixels);
    stbi_image_free(decoded);
}

TEST_F(PngTest, UnwritablePathIsAnError) {
    std::string error;
    EXPECT_FALSE(render_png(world, (dir_ / "missing" / "shot.png").string(), &error));
    EXPECT_NE(error.find("missing/shot.png"), std::string::npos) << error;
    // The directory exists here, so it is the empty framebuffer that must be refused.
    EXPECT_FALSE(write_png(Framebuffer{}, (dir_ / "empty.png").string(), &error));
}

// The scene against a picture of it kept with the tests.
TEST_F(PngTest, SceneMatchesTheGoldenPicture) {
    build_scene();
    const Framebuffer& frame = draw();
    if (!renderer.has_font()) {
        GTEST_SKIP() << "no font at " << kDefaultFontPath;
    }
    EXPECT_TRUE(matches_golden(frame, "frontend/golden/scene.png"));
}

}  // namespace
}  // namespace frontend
