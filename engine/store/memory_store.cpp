/*
 * Keeps the values in one ordered map that every method works on directly. The typed getters go
 * through find, which yields null for a missing key and for a value of another kind, so both end
 * in the caller's fallback. The typed setters all pass through set_value, which may change a key's
 * kind.
 */
#include "engine/store/memory_store.hpp"

namespace engine {

template <class T>
const T* MemoryStore::find(std::string_view key) const {
    // The map's transparent comparator lets a string_view be looked up without building a
    // std::string.
    auto it = values_.find(key);
    // With "a" holding the float 2.0, find<int> gives null, so get_int("a", 7) returns 7.
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

bool MemoryStore::has_key(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int MemoryStore::get_int(std::string_view key, int fallback) const {
    const int* value = find<int>(key);
    return value ? *value : fallback;
}

float MemoryStore::get_float(std::string_view key, float fallback) const {
    const float* value = find<float>(key);
    return value ? *value : fallback;
}

std::string MemoryStore::get_string(std::string_view key, std::string_view fallback) const {
    const std::string* value = find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void MemoryStore::set_int(std::string_view key, int value) {
    set_value(key, value);
}

void MemoryStore::set_float(std::string_view key, float value) {
    set_value(key, value);
}

void MemoryStore::set_string(std::string_view key, std::string_view value) {
    set_value(key, std::string(value));
}

void MemoryStore::set_value(std::string_view key, StoreValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

void MemoryStore::delete_key(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
    }
}

void MemoryStore::delete_all() {
    values_.clear();
}

std::vector<StoreEntry> MemoryStore::entries() const {
    std::vector<StoreEntry> result;
    result.reserve(values_.size());
    // The map iterates in key order, which gives the byte-order sorting that entries() promises.
    for (const auto& [key, value] : values_) {
        result.push_back({key, value});
    }
    return result;
}

// The pointer refers into the map: a later set of the same key changes what it points to, and
// deleting the key leaves it dangling.
const StoreValue* MemoryStore::find_value(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace engine
