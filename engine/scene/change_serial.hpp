#pragma once

#include <cstdint>
#include <utility>

namespace engine {

// Counts the changes to what the UI lays out and draws that no transform's pose records: the
// components that make it up (Component::part_of_view) added, enabled, disabled or removed;
// objects holding them reordered, given another parent or destroyed; the settings of what
// draws (UI graphics, rects, canvases, layouts, cameras). The UI's layout and draw list are
// kept while this count, the poses of rect nodes and of the canvases' cameras, and the screen
// size stand still.
class ChangeSerial {
  public:
    static std::uint64_t value() { return value_; }
    static void note() { ++value_; }

    // Sets `field` to `value`, noting a change only if the value differs.
    template <class T, class U>
    static void assign(T& field, U&& value) {
        if (!(field == value)) {
            field = std::forward<U>(value);
            note();
        }
    }

  private:
    static inline std::uint64_t value_ = 0;
};

}  // namespace engine
