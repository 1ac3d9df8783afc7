/*
 * Turns content paths into files, text and parsed JSON below one root folder, and holds the
 * pointer to the current Resources. A path goes through normal_path() before it is opened or named
 * in an error, so a malformed one throws an AssetError before the disk is touched.
 */
#include "engine/assets/resources.hpp"

#include <system_error>

#include "engine/core/statics.hpp"

namespace fs = std::filesystem;

namespace engine {
namespace {

Static<Resources*> current_resources{nullptr};

}  // namespace

Resources::~Resources() {
    // Destroying one Resources must not unset another that has since been made current.
    if (current_resources.get() == this) {
        current_resources = nullptr;
    }
}

Resources* Resources::current() {
    return current_resources.get();
}

void Resources::set_current(Resources* resources) {
    current_resources = resources;
}

void Resources::set_root(fs::path root) {
    root_ = std::move(root);
    clear_cache();
}

std::string Resources::normal_path(std::string_view relative) {
    const std::string given(relative);
    if (relative.empty()) {
        throw AssetError(given, "", "empty content path");
    }
    const fs::path path(given);
    // Joining an absolute path with operator/ would discard root_, so it has to be refused here.
    if (path.has_root_path()) {
        throw AssetError(given, "", "content paths must be relative to the content folder");
    }
    const fs::path normal = path.lexically_normal();
    // Normalising first moves any escape to the front: "a/../../x" becomes "../x" and is refused,
    // while "a/../x" becomes "x" and shares its cache key.
    if (normal.empty() || *normal.begin() == "..") {
        throw AssetError(given, "", "content path leaves the content folder");
    }
    return normal.generic_string();
}

fs::path Resources::resolve(std::string_view relative) const {
    return root_ / normal_path(relative);
}

std::string Resources::display_name(std::string_view relative) const {
    // "content/" stays "content" whether or not the root was given with a trailing '/'.
    fs::path folder = root_.filename();
    // A root of "game/content/" has an empty filename(), so the name comes from its parent path,
    // "game/content".
    if (folder.empty()) {
        folder = root_.parent_path().filename();
    }
    return (folder / normal_path(relative)).generic_string();
}

bool Resources::exists(std::string_view relative) const {
    std::error_code ec;
    // The error_code overload turns a failed query into false; a malformed path still throws from
    // resolve().
    return fs::is_regular_file(resolve(relative), ec);
}

std::string Resources::read_text(std::string_view relative) const {
    return read_text_file(resolve(relative), display_name(relative));
}

nlohmann::json Resources::read_json(std::string_view relative) const {
    return parse_json_text(read_text(relative), display_name(relative));
}

}  // namespace engine
