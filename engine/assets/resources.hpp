#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_error.hpp"
#include "engine/assets/json_reader.hpp"

namespace engine {

// The game's content files, by paths relative to one root folder (the content/ directory),
// and a cache of the typed assets loaded from them. Paths use '/' and may not leave the
// root. Use it from the main thread.
class Resources {
  public:
    Resources() = default;
    explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}
    // Resources that are current stop being current when they go away.
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // Also empties the cache: cached assets came from the old root.
    void set_root(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    // The file a relative path names. Throws an AssetError for an empty or absolute path, or
    // one that leaves the root ("../x", "a/../../x").
    std::filesystem::path resolve(std::string_view relative) const;
    // How errors name the file: the root folder's own name and the relative path, so
    // "content/levels/level_003.json".
    std::string display_name(std::string_view relative) const;

    bool exists(std::string_view relative) const;
    // Throws an AssetError when the file is missing or cannot be read.
    std::string read_text(std::string_view relative) const;
    // Throws an AssetError when the file is missing or not valid JSON (with line and column).
    nlohmann::json read_json(std::string_view relative) const;

    // The asset of type T at `relative`: loaded, checked and validated on first use, then the
    // same instance on every call until clear_cache(), so an asset may hold run-time state.
    // A failed load throws its AssetError and caches nothing.
    template <class T>
    std::shared_ptr<T> load(std::string_view relative) {
        const CacheKey key{std::type_index(typeid(T)), normal_path(relative)};
        if (auto it = cache_.find(key); it != cache_.end()) {
            return std::static_pointer_cast<T>(it->second);
        }
        auto asset = std::make_shared<T>();
        read_asset(read_json(relative), *asset, display_name(relative), this);
        cache_.emplace(key, asset);
        return asset;
    }

    void clear_cache() { cache_.clear(); }
    std::size_t cached_count() const { return cache_.size(); }

    // The resources the game loads through; the program or the test host sets them. Not
    // owned here; nullptr until set (and again after StaticRegistry::reset_all).
    static Resources* current();
    static void set_current(Resources* resources);

    // Reads as expired once these resources are gone: for a reference that loads through them
    // later.
    std::weak_ptr<Resources*> handle() const { return alive_; }

  private:
    using CacheKey = std::pair<std::type_index, std::string>;

    // The relative path in normal form ("a/./b" -> "a/b"); throws as resolve() does.
    static std::string normal_path(std::string_view relative);

    std::filesystem::path root_;
    std::map<CacheKey, std::shared_ptr<void>> cache_;
    std::shared_ptr<Resources*> alive_ = std::make_shared<Resources*>(this);
};

}  // namespace engine
