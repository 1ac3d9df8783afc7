#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/json_reader.hpp"
#include "engine/assets/resources.hpp"

// When a referenced file is read: with the file that names it, or on the reference's first use
// (a catalogue of many levels then reads only the levels played).
enum class AssetLoad { WithReferrer, OnFirstUse };

// A reference from one content file to another asset. In JSON it is either a path relative to
// the content folder ("fridge/themes/classic.json"), loaded through the resources the
// referring file is loaded through (or the current ones) and shared with every other file that
// names it, or the asset written out in place as an object (Path then stays empty).
template <class T>
struct AssetRef {
    std::string Path;
    // Empty until first use for a reference loaded then.
    mutable std::shared_ptr<T> Asset;

    AssetRef() = default;
    explicit AssetRef(std::shared_ptr<T> asset, std::string path = "")
        : Path(std::move(path)), Asset(std::move(asset)) {}
    // Loads `path` through `resources` when first used; throws the load's AssetError then.
    AssetRef(const engine::Resources& resources, std::string path)
        : Path(std::move(path)), deferred_(resources.handle()), is_deferred_(true) {}

    T* get() const { return loaded().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return Asset != nullptr || is_deferred_; }

  private:
    const std::shared_ptr<T>& loaded() const {
        if (is_deferred_ && Asset == nullptr) {
            const std::shared_ptr<engine::Resources*> resources = deferred_.lock();
            engine::Resources* through = resources ? *resources : engine::Resources::current();
            if (through == nullptr) {
                throw engine::AssetError(Path, "",
                                         "the content resources it was named in are gone");
            }
            Asset = through->load<T>(Path);
        }
        return Asset;
    }

    std::weak_ptr<engine::Resources*> deferred_;
    bool is_deferred_ = false;
};

namespace asset_ref_detail {

template <class T>
AssetRef<T> Resolve(const nlohmann::json& value, const engine::JsonLocation& at,
                    AssetLoad when = AssetLoad::WithReferrer) {
    if (value.is_string()) {
        const std::string& path = value.get_ref<const std::string&>();
        engine::Resources* resources = at.resources ? at.resources : engine::Resources::current();
        if (!resources) {
            at.fail("a reference to another content file needs content resources to load it");
        }
        if (when == AssetLoad::OnFirstUse) {
            // A broken reference is still an error of the file that names it.
            if (!resources->exists(path)) {
                at.fail("no content file " + resources->display_name(path));
            }
            return AssetRef<T>(*resources, path);
        }
        return AssetRef<T>(resources->load<T>(path), path);
    }
    if (!value.is_object()) {
        at.fail("expected a content path or an object");
    }
    auto asset = std::make_shared<T>();
    engine::JsonReader reader(value, at);
    asset->read(reader);
    reader.finish();
    if constexpr (engine::detail::HasValidate<T>) {
        engine::ValidationContext context(at);
        asset->validate(context);
    }
    return AssetRef<T>(std::move(asset));
}

}  // namespace asset_ref_detail

// Reads a reference field (a missing optional field leaves `out` as it is).
template <class T>
void ReadAssetRef(engine::JsonReader& reader, std::string_view name, AssetRef<T>& out,
                  bool required = false) {
    nlohmann::json value;
    if (required) {
        reader.required(name, value);
    } else {
        reader.field(name, value);
        if (!reader.has(name)) {
            return;
        }
    }
    out = asset_ref_detail::Resolve<T>(value, reader.location().child(name));
}

// Reads an array of references; when present it replaces `out`.
template <class T>
void ReadAssetRefs(engine::JsonReader& reader, std::string_view name, std::vector<AssetRef<T>>& out,
                   AssetLoad when = AssetLoad::WithReferrer) {
    nlohmann::json value;
    reader.field(name, value);
    if (!reader.has(name)) {
        return;
    }
    const engine::JsonLocation at = reader.location().child(name);
    if (!value.is_array()) {
        at.fail("expected an array of content paths or objects");
    }
    std::vector<AssetRef<T>> refs;
    refs.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        refs.push_back(asset_ref_detail::Resolve<T>(value[i], at.element(i), when));
    }
    out = std::move(refs);
}
