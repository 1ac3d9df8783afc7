#pragma once

#include "framework/save/save_manager.hpp"

namespace engine {
class JsonReader;
}

// A save domain as a content asset: {"HasDataDomain": true, "DataDomain": "App"}.
void read(engine::JsonReader& reader, SaveManager& domain);
