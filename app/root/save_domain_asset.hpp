#pragma once

#include <memory>
#include <string_view>

#include "framework/save/save_manager.hpp"

namespace engine {
class JsonReader;
class Resources;
}  // namespace engine

// A save domain as a content asset: {"HasDataDomain": true, "DataDomain": "App"}. A domain
// in use needs a name: an empty DataDomain is an error.
void read(engine::JsonReader& reader, SaveManager& domain);

// The save domain asset at `relative`, loaded through `resources`. Two domain files that store
// under the same name would overwrite each other's values, so a file whose domain another
// file loaded in this run already has is an AssetError naming both.
std::shared_ptr<SaveManager> LoadSaveDomain(engine::Resources& resources,
                                            std::string_view relative);
