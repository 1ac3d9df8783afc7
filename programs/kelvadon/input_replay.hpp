#pragma once

#include <string>
#include <vector>

#include "engine/time/clock.hpp"

namespace engine {
class World;
}

namespace kelvadon {

// Pointer events read from a file of JSON lines, one event a line:
//   {"t": 1.25, "type": "down", "x": 540, "y": 960, "id": 0}
// with "type" one of "down", "drag", "up"; points in screen pixels from the bottom-left.
struct PointerEvent {
    engine::Micros time = 0;
    enum class Type { Down, Drag, Up } type = Type::Down;
    float x = 0;
    float y = 0;
    int id = 0;
};

struct InputScript {
    std::vector<PointerEvent> events;  // in time order
    std::string error;                 // one line naming the file and line; empty when read
};

InputScript read_input_script(const std::string& path);

// Feeds the events of a script to the world's pointer as their times come.
class InputReplay {
  public:
    explicit InputReplay(std::vector<PointerEvent> events) : events_(std::move(events)) {}
    // Queues every event due by `time` (real time of the frame about to run).
    void feed(engine::World& world, engine::Micros time);

  private:
    std::vector<PointerEvent> events_;
    std::size_t next_ = 0;
};

}  // namespace kelvadon
