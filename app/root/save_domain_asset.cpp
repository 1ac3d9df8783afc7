/*
 * Ties each save domain to the file it was loaded from. A domain is read from JSON, then its key
 * prefix is registered in a table that lasts across calls, so a second file claiming the same
 * prefix is caught as it loads.
 */
#include "app/root/save_domain_asset.hpp"

#include <map>
#include <string>

#include "engine/assets/json_reader.hpp"
#include "engine/assets/resources.hpp"
#include "engine/core/statics.hpp"

namespace {

struct DomainFile {
    std::string path;  // the file itself
    std::string name;  // as errors name it
};

// The key prefix of each save domain loaded so far, and the file it came from.
engine::Static<std::map<std::string, DomainFile>> g_domain_files;

}  // namespace

void read(engine::JsonReader& reader, SaveManager& domain) {
    reader.field("HasDataDomain", domain.HasDataDomain);
    reader.required("DataDomain", domain.DataDomain);
    if (domain.HasDataDomain && domain.DataDomain.empty()) {
        reader.location().child("DataDomain").fail("a save domain needs a name");
    }
}

std::shared_ptr<SaveManager> LoadSaveDomain(engine::Resources& resources,
                                            std::string_view relative) {
    auto domain = resources.load<SaveManager>(relative);
    const DomainFile file{resources.resolve(relative).string(), resources.display_name(relative)};
    // With the flag set, "App" gives "App_". Without it the prefix is empty, so two different
    // files that both leave the flag off also clash.
    const std::string prefix = domain->HasDataDomain ? domain->DataDomain + "_" : std::string();
    const auto [it, added] = g_domain_files->emplace(prefix, file);
    // Loading one file twice is fine: emplace keeps the first entry and the paths match.
    if (!added && it->second.path != file.path) {
        throw engine::AssetError(file.name, "DataDomain",
                                 "the same save domain as " + it->second.name +
                                     " (their values would overwrite each other)");
    }
    return domain;
}
