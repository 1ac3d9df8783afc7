#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/time/clock.hpp"

namespace engine {

// A sound as the game knows it: a name, its length and (for a frontend that plays real sound)
// the file it comes from. Shared and read-only once made.
struct AudioClip {
    std::string name;
    double length = 0.0;  // seconds
    std::string file;     // may be empty

    Micros length_micros() const { return seconds_to_micros(length); }
};

// A malformed clip list; the message names the entry and the field.
class AudioClipFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The clips of the game by name, in the order they were added.
class AudioClipLibrary {
  public:
    // Reads [{"name": "click", "length": 0.2, "file": "sfx/click.ogg"}, ...] ("file" may be
    // left out). Throws AudioClipFormatError naming the entry and field.
    static AudioClipLibrary from_json(const nlohmann::json& document);
    // Adds the clips of a list like the one from_json reads; a name already in the library is
    // an error. Nothing is added when the list has an error.
    void load_json(const nlohmann::json& document);

    // Adds a clip, or replaces the one of that name.
    std::shared_ptr<const AudioClip> add(std::string name, double length_seconds,
                                         std::string file = {});
    // The clip of that name, or nullptr.
    std::shared_ptr<const AudioClip> find(std::string_view name) const;
    const std::vector<std::shared_ptr<const AudioClip>>& clips() const { return clips_; }
    std::size_t size() const { return clips_.size(); }

  private:
    std::vector<std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace engine
