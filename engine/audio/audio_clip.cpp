/*
 * Keeps the game's audio clips in a list searched by name, filled from a JSON array or one clip at
 * a time. The two ways treat a known name differently: load_json() rejects it, while add()
 * replaces the clip. Clips are handed out as shared pointers to const, so a caller's clip stays
 * valid after it is replaced.
 */
#include "engine/audio/audio_clip.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

[[noreturn]] void fail(std::size_t index, std::string_view field, const std::string& what) {
    std::string where = "audio clips: [" + std::to_string(index) + "]";
    if (!field.empty()) {
        where += "." + std::string(field);
    }
    throw AudioClipFormatError(where + ": " + what);
}

}  // namespace

AudioClipLibrary AudioClipLibrary::from_json(const nlohmann::json& document) {
    AudioClipLibrary library;
    library.load_json(document);
    return library;
}

void AudioClipLibrary::load_json(const nlohmann::json& document) {
    if (!document.is_array()) {
        throw AudioClipFormatError("audio clips: the document must be an array");
    }
    // New clips are gathered here and reach clips_ only after the last entry passes, so a throw
    // midway leaves the library as it was.
    std::vector<std::shared_ptr<const AudioClip>> read;
    for (std::size_t i = 0; i < document.size(); ++i) {
        const nlohmann::json& entry = document[i];
        if (!entry.is_object()) {
            fail(i, "", "must be an object");
        }
        for (const auto& [key, unused] : entry.items()) {
            (void)unused;
            if (key != "name" && key != "length" && key != "file") {
                fail(i, key, "unknown field");
            }
        }
        AudioClip clip;
        // The order matters: contains() must come before operator[], which on a const object
        // requires the key to exist, and the type check before get_ref().
        if (!entry.contains("name") || !entry["name"].is_string() ||
            entry["name"].get_ref<const std::string&>().empty()) {
            fail(i, "name", "must be a non-empty string");
        }
        clip.name = entry["name"].get<std::string>();
        const auto same_name = [&](const auto& c) { return c->name == clip.name; };
        // find() sees only clips already in the library, so a name repeated within this document
        // has to be looked for in `read` as well.
        if (find(clip.name) != nullptr || std::any_of(read.begin(), read.end(), same_name)) {
            fail(i, "name", "duplicate clip \"" + clip.name + "\"");
        }
        if (!entry.contains("length") || !entry["length"].is_number() ||
            entry["length"].get<double>() < 0.0) {
            fail(i, "length", "must be a number of seconds >= 0");
        }
        clip.length = entry["length"].get<double>();
        if (entry.contains("file")) {
            if (!entry["file"].is_string()) {
                fail(i, "file", "must be a string");
            }
            clip.file = entry["file"].get<std::string>();
        }
        read.push_back(std::make_shared<const AudioClip>(std::move(clip)));
    }
    clips_.insert(clips_.end(), read.begin(), read.end());
}

std::shared_ptr<const AudioClip> AudioClipLibrary::add(std::string name, double length_seconds,
                                                       std::string file) {
    // A negative length becomes 0 here, whereas load_json() treats it as an error.
    auto clip = std::make_shared<const AudioClip>(
        AudioClip{std::move(name), std::max(length_seconds, 0.0), std::move(file)});
    for (auto& existing : clips_) {
        if (existing->name == clip->name) {
            // Replacing in place keeps the clip's position in the order and its name unique.
            existing = clip;
            return clip;
        }
    }
    clips_.push_back(clip);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::find(std::string_view name) const {
    for (const auto& clip : clips_) {
        if (clip->name == name) {
            return clip;
        }
    }
    return nullptr;
}

}  // namespace engine
