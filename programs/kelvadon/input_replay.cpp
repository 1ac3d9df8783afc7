#include "programs/kelvadon/input_replay.hpp"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/input/pointer_input.hpp"
#include "engine/scene/world.hpp"

namespace kelvadon {

InputScript read_input_script(const std::string& path) {
    InputScript script;
    std::ifstream in(path);
    if (!in) {
        script.error = "cannot read the input file " + path;
        return script;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        const std::string where = path + ":" + std::to_string(number) + ": ";
        try {
            const auto json = nlohmann::json::parse(line);
            PointerEvent event;
            const double t = json.at("t").get<double>();
            if (!(t >= 0)) {
                script.error = where + "\"t\" must be 0 or more seconds";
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
            event.x = json.at("x").get<float>();
            event.y = json.at("y").get<float>();
            event.id = json.value("id", 0);
            script.events.push_back(event);
        } catch (const nlohmann::json::exception& e) {
            script.error = where + e.what();
            return script;
        }
    }
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const PointerEvent& a, const PointerEvent& b) { return a.time < b.time; });
    return script;
}

void InputReplay::feed(engine::World& world, engine::Micros time) {
    auto& pointer = world.system<engine::input::PointerInput>();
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
