/*
 * Turns a file of JSON lines into pointer events and plays them into a running world. The reader
 * stops at the first bad line and leaves one message in the script's error, so a caller has to
 * test that before using the events: after a failure the list may hold the lines read so far,
 * still unsorted. A good script comes back sorted by time, and the replay depends on that order as
 * it walks the list with one forward cursor.
 */
#include "programs/kelvadon/input_replay.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/input/pointer_input.hpp"
#include "engine/scene/world.hpp"

namespace kelvadon {
namespace {

// Points far off any screen, and pointer ids beyond any number of fingers, are mistakes.
constexpr double kMaxPixel = 1e6;
constexpr std::int64_t kMaxPointerId = 255;

}  // namespace

InputScript read_input_script(const std::string& path) {
    InputScript script;
    std::error_code ec;
    // Some platforms let a stream open a folder and then give no lines, which would pass for an
    // empty script. With the error code a missing path does not throw here and is reported by the
    // open below.
    if (std::filesystem::is_directory(path, ec)) {
        script.error = "the input file " + path + " is a folder";
        return script;
    }
    std::ifstream in(path);
    if (!in) {
        script.error = "cannot read the input file " + path;
        return script;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Blank lines are skipped but still counted, so the number in a message matches the file;
        // "\r" makes an empty CRLF line blank too.
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        const std::string where = path + ":" + std::to_string(number) + ": ";
        try {
            const auto json = nlohmann::json::parse(line);
            PointerEvent event;
            const double t = json.at("t").get<double>();
            // The negated test also refuses NaN, which a plain t < 0 would let through.
            if (!(t >= 0) || t > engine::kMaxSettingSeconds) {
                script.error = where + fmt::format("\"t\" must be from 0 to {:.0f} seconds",
                                                   engine::kMaxSettingSeconds);
                return script;
            }
            event.time = engine::seconds_to_micros(t);
            const std::string type = json.at("type").get<std::string>();
            if (type == "down") {
                event.type = PointerEvent::Type::Down;
            } else if (type == "drag") {
                event.type = PointerEvent::Type::Drag;
            } else if (type == "up") {
                event.type = PointerEvent::Type::Up;
            } else {
                script.error = where + "\"type\" must be down, drag or up";
                return script;
            }
            const auto read_pixel = [&](const char* axis, float& out) {
                const double v = json.at(axis).get<double>();
                if (!(std::abs(v) <= kMaxPixel)) {
                    script.error =
                        where + fmt::format("\"{}\" must be from {:.0f} to {:.0f} pixels", axis,
                                            -kMaxPixel, kMaxPixel);
                    return false;
                }
                out = static_cast<float>(v);
                return true;
            };
            if (!read_pixel("x", event.x) || !read_pixel("y", event.y)) {
                return script;
            }
            // A missing id means pointer 0. A value such as 1.0 is a float to the parser and is
            // refused, and the range is tested in 64 bits before the narrowing to int.
            const nlohmann::json id = json.value("id", nlohmann::json(0));
            if (!id.is_number_integer() || id.get<std::int64_t>() < 0 ||
                id.get<std::int64_t>() > kMaxPointerId) {
                script.error = where + fmt::format("\"id\" must be a whole number from 0 to {}",
                                                   kMaxPointerId);
                return script;
            }
            event.id = id.get<int>();
            script.events.push_back(event);
        } catch (const nlohmann::json::exception& e) {
            script.error = where + e.what();
            return script;
        }
    }
    // Stable, so a down and an up with the same time keep their file order.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const PointerEvent& a, const PointerEvent& b) { return a.time < b.time; });
    return script;
}

void InputReplay::feed(engine::World& world, engine::Micros time) {
    auto& pointer = world.system<engine::input::PointerInput>();
    // With events at 0.2, 0.5 and 0.7 s, a frame at 0.5 s sends the first two and leaves the third
    // for a later call.
    while (next_ < events_.size() && events_[next_].time <= time) {
        const PointerEvent& e = events_[next_++];
        const engine::Vec2 point(e.x, e.y);
        switch (e.type) {
            case PointerEvent::Type::Down:
                pointer.press(point, e.id);
                break;
            case PointerEvent::Type::Drag:
                pointer.drag(point, e.id);
                break;
            case PointerEvent::Type::Up:
                pointer.release(point, e.id);
                break;
        }
    }
}

}  // namespace kelvadon
