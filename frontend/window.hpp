#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/time/clock.hpp"
#include "frontend/renderer.hpp"

namespace engine {
class World;
}

namespace frontend {

struct WindowOptions {
    std::string title = "Kelvadon";
    int hz = 60;
    // The screen (engine::Screen) is shown scaled down, keeping its shape, to fit this size
    // and the desktop; the frames are drawn at the size shown.
    int max_width = 540;
    int max_height = 960;
    // Runs before each frame with the frame's real time from the start of the run (frame n at
    // floor(n * 1e6 / hz) µs), for input that a script feeds.
    std::function<void(engine::World&, engine::Micros)> before_frame;
    // Ends the run after this many frames; none runs until the window is closed.
    std::optional<std::int64_t> max_frames;
    // Asked after each frame; true ends the run as max_frames does.
    std::function<bool()> stop;
    RenderOptions render;
    // The folder the clips' sound files are in; empty plays no sound.
    std::string sound_folder;
};

// Shows the world in a desktop window until it is closed, running its frames at a fixed rate
// that keeps up with real time (a few frames at most between two pictures; a longer stall is
// skipped, not caught up). Between frames it sleeps; a frame that would show the same picture
// as the last one is not drawn, so a still screen costs little. Sounds play on the default
// audio device while the window is open. The left mouse button is pointer 0: pressed, moved and
// released in the window, it presses, drags and releases at the screen point under it. The window
// losing the focus pauses the world (and ends the pointer's press); getting it back resumes it.
//
// Returns 0 when the window is closed (or max_frames have run), 1 with one line on standard
// error when no window can be opened (no display, say).
int run_window(engine::World& world, const WindowOptions& options);

}  // namespace frontend
