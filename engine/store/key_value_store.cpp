#include "engine/store/key_value_store.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/statics.hpp"

namespace engine {
namespace {

Static<KeyValueStore*> current_store{nullptr};

// The double whose shortest decimal form is the float's shortest decimal form, so that the
// JSON text shows the digits the game set rather than the float widened to double.
double shortest_double(float value) {
    if (!std::isfinite(value)) {
        return static_cast<double>(value);
    }
    const std::string text = fmt::format("{}", value);
    double result = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

}  // namespace

KeyValueStore::~KeyValueStore() {
    if (current_store.get() == this) {
        current_store = nullptr;
    }
}

KeyValueStore* KeyValueStore::current() {
    return current_store.get();
}

void KeyValueStore::set_current(KeyValueStore* store) {
    current_store = store;
}

std::string entries_to_json(const std::vector<StoreEntry>& entries) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& entry : entries) {
        auto& slot = object[entry.key];
        if (const int* i = std::get_if<int>(&entry.value)) {
            slot = *i;
        } else if (const float* f = std::get_if<float>(&entry.value)) {
            slot = shortest_double(*f);
        } else {
            slot = std::get<std::string>(entry.value);
        }
    }
    // Saved strings are whatever the game set; invalid UTF-8 prints as U+FFFD, not an exception.
    return object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
