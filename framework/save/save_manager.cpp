/*
 * Forwards typed reads and writes to the current key-value store, under a key that GetSaveKey
 * builds from the name. The store is looked up on every call and not kept, so a change of current
 * store takes effect at the next access.
 */
#include "framework/save/save_manager.hpp"

#include <stdexcept>

#include "engine/store/key_value_store.hpp"

std::string SaveManager::GetSaveKey(std::string_view name) const {
    // The flag decides, not the text: with DataDomain "slot1", "Coins" becomes "slot1_Coins";
    // without a domain it stays "Coins".
    if (!HasDataDomain) {
        return std::string(name);
    }
    std::string key;
    key.reserve(DataDomain.size() + 1 + name.size());
    key += DataDomain;
    key += '_';
    key += name;
    return key;
}

engine::KeyValueStore& SaveManager::Store() {
    engine::KeyValueStore* store = engine::KeyValueStore::current();
    // Reads throw here as well; their default value does not stand in for an absent store.
    if (store == nullptr) {
        throw std::logic_error("SaveManager: no key-value store is current");
    }
    return *store;
}

void SaveManager::SetInt(std::string_view key, int value) const {
    Store().set_int(GetSaveKey(key), value);
}

int SaveManager::GetInt(std::string_view key, int defaultValue) const {
    return Store().get_int(GetSaveKey(key), defaultValue);
}

void SaveManager::SetFloat(std::string_view key, float value) const {
    Store().set_float(GetSaveKey(key), value);
}

float SaveManager::GetFloat(std::string_view key, float defaultValue) const {
    return Store().get_float(GetSaveKey(key), defaultValue);
}

void SaveManager::SetString(std::string_view key, std::string_view value) const {
    Store().set_string(GetSaveKey(key), value);
}

std::string SaveManager::GetString(std::string_view key, std::string_view defaultValue) const {
    return Store().get_string(GetSaveKey(key), defaultValue);
}
