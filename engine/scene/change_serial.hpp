#pragma once

#include <cstdint>
#include <utility>

namespace engine {

// Counts the changes to what a frame shows that no transform's pose records: objects made,
// destroyed, activated, reordered or given another parent; components added, enabled or
// removed; the settings of what draws (UI graphics, rects, canvases, layouts, cameras). Work
// derived from the scene (the UI's layout and draw list) is kept while this count,
// Transform::pose_epoch() and the screen size stand still.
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
