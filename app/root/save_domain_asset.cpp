#include "app/root/save_domain_asset.hpp"

#include "engine/assets/json_reader.hpp"

void read(engine::JsonReader& reader, SaveManager& domain) {
    reader.field("HasDataDomain", domain.HasDataDomain);
    reader.required("DataDomain", domain.DataDomain);
}
