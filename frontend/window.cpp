/*
 * Opens a desktop window with SDL and runs the world in it at a fixed frame rate. run_window
 * checks for a display, opens an SdlSession and hands over to run_loop. Each turn of the loop
 * takes the waiting input, steps the frames that are due, draws if the scene's signature or the
 * picture's size has changed, and sleeps until the next frame. Time is measured from a start
 * counter, which is moved when the backlog grows too long. The session must outlive the loop,
 * which draws through it.
 */
#include "frontend/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "engine/host/fixed_step.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/world.hpp"
#include "frontend/scene_signature.hpp"
#include "frontend/sdl_audio.hpp"
#include "frontend/view_mapping.hpp"

namespace frontend {
namespace {

// More frames than this between two pictures means the machine cannot keep up; the rest of
// the backlog is dropped so that the game slows down instead of stalling.
constexpr int kMaxFramesPerPicture = 4;

// A variable that is set but empty counts as not set.
bool has_env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Without a display SDL falls back to drivers that draw nowhere; those are only taken when
// asked for by name (SDL_VIDEODRIVER=offscreen runs the window loop with nothing shown).
std::string missing_display() {
    if (has_env("SDL_VIDEODRIVER")) {
        return {};
    }
    if (!has_env("DISPLAY") && !has_env("WAYLAND_DISPLAY")) {
        return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    return {};
}

bool draws_nowhere(const char* driver) {
    const std::string name = driver != nullptr ? driver : "";
    return !has_env("SDL_VIDEODRIVER") && (name == "offscreen" || name == "dummy");
}

// Owns SDL's video side: the window, its renderer and the one texture that holds the last picture.
// A failed open leaves whatever was made so far in the members, and the destructor releases it.
class SdlSession {
  public:
    SdlSession() : ok_(SDL_Init(SDL_INIT_VIDEO) == 0) {}
    // Released in the reverse order of creation, as the texture belongs to the renderer and the
    // renderer to the window. SDL_Quit comes last and only after a successful SDL_Init.
    ~SdlSession() {
        if (texture_ != nullptr) {
            SDL_DestroyTexture(texture_);
        }
        if (renderer_ != nullptr) {
            SDL_DestroyRenderer(renderer_);
        }
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
        if (ok_) {
            SDL_Quit();
        }
    }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    // False, with the reason in `error`, when there is no window.
    bool open(const WindowOptions& options, PictureSize size, std::string& error) {
        if (!ok_ || draws_nowhere(SDL_GetCurrentVideoDriver())) {
            // SDL_GetError has something to say only if SDL_Init failed; a driver that draws
            // nowhere is no error to SDL.
            error = ok_ ? "no display" : SDL_GetError();
            return false;
        }
        if (!create(options, size)) {
            error = SDL_GetError();
            return false;
        }
        return true;
    }

  private:
    bool create(const WindowOptions& options, PictureSize size) {
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_ == nullptr) {
            return false;
        }
        // Without a hardware renderer the window still works through SDL's software one.
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (renderer_ == nullptr) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (renderer_ == nullptr) {
            return false;
        }
        // SDL reads this hint when a texture is created, so it has to be set before the first
        // upload.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        return true;
    }

  public:
    // Shows the picture letterboxed in the window.
    void present(const Framebuffer& picture) {
        upload(picture);
        show();
    }

    // Shows the last picture again (the window was uncovered or resized).
    void show() {
        // There is nothing to show before the first picture, or when its texture could not be
        // made.
        if (texture_ == nullptr) {
            return;
        }
        int out_w = 0;
        int out_h = 0;
        // The output is measured in pixels, which on a high-DPI display are more than the window's
        // own units, so window_size() would not do here.
        SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
        const WindowBox box = letterbox(texture_size_, glm::vec2(out_w, out_h));
        const SDL_Rect dest{static_cast<int>(box.x), static_cast<int>(box.y),
                            static_cast<int>(box.width), static_cast<int>(box.height)};
        // The clear paints the letterbox bars black; the copy then covers the rest.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
        SDL_RenderPresent(renderer_);
    }

  private:
    void upload(const Framebuffer& picture) {
        // The texture is kept while the picture's size stays the same. After a failed creation
        // texture_ is null, so the next picture tries again.
        if (texture_ == nullptr || texture_size_.width != picture.width ||
            texture_size_.height != picture.height) {
            if (texture_ != nullptr) {
                SDL_DestroyTexture(texture_);
            }
            texture_ =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                  picture.width, picture.height);
            texture_size_ = {picture.width, picture.height};
            if (texture_ == nullptr) {
                return;
            }
        }
        SDL_UpdateTexture(texture_, nullptr, picture.pixels.data(), picture.stride());
    }

  public:
    // In window units, the same ones that mouse events use.
    glm::vec2 window_size() const {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

  private:
    bool ok_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    PictureSize texture_size_;
};

PictureSize screen_size() {
    return {engine::Screen::width(), engine::Screen::height()};
}

// The picture size for the screen: within the options' bounds and most of the desktop.
PictureSize picture_size(const WindowOptions& options) {
    PictureSize bounds{options.max_width, options.max_height};
    SDL_Rect usable;
    // If the desktop's size cannot be read, the options' bounds hold alone. With 1920x1040 usable
    // and bounds of 540x960, the height drops to 936, and a 1080x1920 screen is then drawn at
    // 526x936.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        bounds.width = std::min(bounds.width, usable.w * 9 / 10);
        bounds.height = std::min(bounds.height, usable.h * 9 / 10);
    }
    return fit_within(screen_size(), bounds);
}

// Whole seconds and the remainder are converted apart, so that a long run's ticks times 1,000,000
// cannot overflow. At 10,000,000 ticks a second, 25,000,000 ticks give 2,000,000 + 500,000 µs.
// `to` must not be before `from`, as the difference is unsigned.
engine::Micros micros_between(Uint64 from, Uint64 to, Uint64 frequency) {
    const Uint64 ticks = to - from;
    return static_cast<engine::Micros>((ticks / frequency) * 1'000'000 +
                                       (ticks % frequency) * 1'000'000 / frequency);
}

int run_loop(engine::World& world, const WindowOptions& options, SdlSession& sdl) {
    // A rate of zero or less would break the divisions by it, so it falls back to 60.
    const int hz = options.hz > 0 ? options.hz : 60;
    engine::FixedStep clock(hz);
    Renderer renderer(options.render);
    auto& pointer = world.system<engine::input::PointerInput>();
    // Being local to the loop, the audio is closed on every return, before the session's SDL_Quit.
    std::optional<SdlAudio> audio;
    if (!options.sound_folder.empty()) {
        audio.emplace(options.sound_folder);
    }
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 start = SDL_GetPerformanceCounter();
    bool left_down = false;
    // What the last picture showed: a frame that would draw the same is not drawn.
    std::optional<std::uint64_t> shown;
    PictureSize shown_size;

    // Half a unit is added to aim at the middle of the pixel under the mouse rather than at its
    // corner.
    auto to_screen = [&](int x, int y) {
        return window_to_screen(
            glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f),
            sdl.window_size(), screen_size());
    };

    while (true) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            switch (event.type) {
                case SDL_QUIT:
                    return 0;
                case SDL_MOUSEBUTTONDOWN:
                    if (event.button.button == SDL_BUTTON_LEFT) {
                        left_down = true;
                        pointer.press(to_screen(event.button.x, event.button.y));
                    }
                    break;
                case SDL_MOUSEMOTION:
                    pointer.drag(to_screen(event.motion.x, event.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    // Only a press seen here and not already ended by a loss of focus is released.
                    if (event.button.button == SDL_BUTTON_LEFT && left_down) {
                        left_down = false;
                        pointer.release(to_screen(event.button.x, event.button.y));
                    }
                    break;
                case SDL_WINDOWEVENT:
                    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        // Clearing the flag keeps a later button-up from releasing a second time
                        // what release_all has ended.
                        left_down = false;
                        pointer.release_all();
                        world.set_paused(true);
                    } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                        world.set_paused(false);
                    } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                        return 0;
                    } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                               event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        // The last picture is enough here; it is fitted to the new window size
                        // without drawing the world again.
                        sdl.show();
                    }
                    break;
                default:
                    break;
            }
        }

        const Uint64 now = SDL_GetPerformanceCounter();
        const engine::Micros elapsed = micros_between(start, now, frequency);
        // Frame n is due at fixed_step_time(n): frame 0 at once.
        const std::int64_t due = elapsed * hz / engine::kMicrosPerSecond + 1;
        int ran = 0;
        while (clock.frames() < due && ran < kMaxFramesPerPicture) {
            if (options.before_frame) {
                options.before_frame(world, engine::fixed_step_time(clock.frames(), hz));
            }
            world.step(clock.next_delta());
            if (audio) {
                audio->sync_listener();
            }
            ++ran;
            // Checked after each frame rather than each picture, so a run ends at exactly
            // max_frames even in the middle of catching up. The last frames are then not drawn.
            if ((options.max_frames && clock.frames() >= *options.max_frames) ||
                (options.stop && options.stop())) {
                return 0;
            }
        }
        if (clock.frames() < due) {
            // Behind by more than a picture's worth: carry on from now.
            const engine::Micros caught = engine::fixed_step_time(clock.frames() - 1, hz);
            // Moves the start so that the present moment reads as the due time of the frame just
            // run. The next frame is then due one period from now, and the skipped time is never
            // made up.
            start = now - static_cast<Uint64>(static_cast<double>(caught) *
                                              static_cast<double>(frequency) / 1e6);
        }
        // Input can wake the loop before a frame is due; nothing has been stepped then, so nothing
        // is drawn.
        if (ran > 0) {
            const PictureSize picture = picture_size(options);
            const std::uint64_t signature = scene_signature(world);
            // `shown` is empty at first and differs from any signature, so the first picture is
            // always drawn. The size is compared too, because the desktop's usable area can change
            // while the scene does not.
            if (signature != shown || picture.width != shown_size.width ||
                picture.height != shown_size.height) {
                sdl.present(renderer.render(world, picture.width, picture.height));
                shown = signature;
                shown_size = picture;
            }
        }
        // Sleep until the next frame is due, or until input comes.
        const engine::Micros next = engine::fixed_step_time(clock.frames(), hz);
        const engine::Micros wait =
            next - micros_between(start, SDL_GetPerformanceCounter(), frequency);
        // The null event leaves the input in the queue for the next turn's poll. Rounding down to
        // whole milliseconds (16,666 µs waits 16 ms) avoids oversleeping, and the last millisecond
        // or less is spent turning the loop.
        if (wait > 1000) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(wait / 1000));
        }
    }
}

}  // namespace

// Both ways to fail, no display and a window that does not open, leave their reason in `error` and
// end in the one message below.
int run_window(engine::World& world, const WindowOptions& options) {
    std::string error = missing_display();
    if (error.empty()) {
        SdlSession sdl;
        // picture_size asks SDL for the desktop's bounds, so it can only be called once the
        // session has started SDL.
        if (sdl.open(options, picture_size(options), error)) {
            return run_loop(world, options, sdl);
        }
    }
    std::cerr << "kelvadon: cannot open a window (" << error
              << "); run with --headless to play without one\n";
    return 1;
}

}  // namespace frontend
