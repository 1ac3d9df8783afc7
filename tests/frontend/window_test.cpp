#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/pointer_input.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/world.hpp"
#include "frontend/window.hpp"

namespace frontend {
namespace {

using engine::input::PointerEvent;
using engine::input::PointerEventKind;

// Sets environment variables for one test and puts the old values back after it.
class Environment {
  public:
    void set(const char* name, const char* value) {
        remember(name);
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

  private:
    void remember(const char* name) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

void push_button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}
void push_motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}
void push_window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&e);
}
void push_quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

class WindowTest : public ::testing::Test {
  protected:
    WindowTest() { engine::Screen::set_size(64, 48); }
    ~WindowTest() override { engine::Screen::reset(); }
    Environment env;
};

// The window loop with SDL's offscreen driver: nothing is shown, but events flow as from a
// real window.
TEST_F(WindowTest, MouseDrivesThePointerFocusPausesAndQuitEnds) {
    env.set("SDL_VIDEODRIVER", "offscreen");
    // No EGL: the offscreen window is drawn in software, and the GL driver libraries that EGL
    // loads keep allocations past exit, which the leak checker reports.
    env.set("SDL_VIDEO_EGL_DRIVER", "none");
    engine::World world;
    std::vector<PointerEvent> seen;
    // Each stage pushes its events once and waits to see them take effect (a loop may run a
    // few frames before it polls again), so the run does not depend on timing.
    enum class Stage { Click, Blur, Refocus, Quit, Done } stage = Stage::Click;
    bool pushed = false;
    int frames = 0;
    WindowOptions options;
    options.max_width = 64;  // a window the size of the screen: window points are pixels
    options.max_height = 48;
    options.max_frames = 100;
    options.before_frame = [&](engine::World& w, engine::Micros) {
        ++frames;
        const auto& events = w.system<engine::input::PointerInput>().frame_events();
        seen.insert(seen.end(), events.begin(), events.end());
        const bool took_effect = (stage == Stage::Click && !seen.empty()) ||
                                 (stage == Stage::Blur && w.paused()) ||
                                 (stage == Stage::Refocus && !w.paused());
        if (took_effect) {
            stage = static_cast<Stage>(static_cast<int>(stage) + 1);
            pushed = false;
        }
        if (pushed) {
            return;
        }
        pushed = true;
        switch (stage) {
            case Stage::Click:
                push_button(SDL_MOUSEBUTTONDOWN, 16, 12);
                push_motion(20, 12);
                push_button(SDL_MOUSEBUTTONUP, 20, 12);
                break;
            case Stage::Blur:
                push_window(SDL_WINDOWEVENT_FOCUS_LOST);
                break;
            case Stage::Refocus:
                push_window(SDL_WINDOWEVENT_FOCUS_GAINED);
                break;
            case Stage::Quit:
                push_quit();
                break;
            case Stage::Done:
                break;
        }
    };
    ASSERT_EQ(run_window(world, options), 0);

    // Window (16, 12) from the top-left is the pixel whose centre is (16.5, 35.5) from the
    // bottom-left of the 48-high screen.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].kind, PointerEventKind::Press);
    EXPECT_EQ(seen[0].position, glm::vec2(16.5f, 35.5f));
    EXPECT_EQ(seen[1].kind, PointerEventKind::Drag);
    EXPECT_EQ(seen[1].position, glm::vec2(20.5f, 35.5f));
    EXPECT_EQ(seen[2].kind, PointerEventKind::Release);
    // Closing ended the run, not the frame limit.
    EXPECT_EQ(stage, Stage::Quit);
    EXPECT_LT(frames, 100);
}

TEST_F(WindowTest, WithoutADisplayItSaysSoAndFails) {
    env.set("SDL_VIDEODRIVER", nullptr);
    env.set("DISPLAY", nullptr);
    env.set("WAYLAND_DISPLAY", nullptr);
    engine::World world;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run_window(world, WindowOptions{}), 1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot open a window"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(world.time().frame, -1);
}

}  // namespace
}  // namespace frontend
