#pragma once

#include <string>
#include <string_view>

namespace engine {
class KeyValueStore;
}

// A save domain: the prefix that keeps the persistent values of one part of the game apart
// from those of another in the key-value store. It holds no values and no cache; every read
// and write goes straight to engine::KeyValueStore::current().
//
// A value named "Coins" is stored under "<DataDomain>_Coins", or under "Coins" when
// HasDataDomain is off. Nothing is escaped, trimmed or checked, so each domain in use needs
// its own non-empty DataDomain.
class SaveManager {
  public:
    SaveManager() = default;
    explicit SaveManager(std::string dataDomain, bool hasDataDomain = true)
        : HasDataDomain(hasDataDomain), DataDomain(std::move(dataDomain)) {}

    bool HasDataDomain = true;
    std::string DataDomain;

    std::string GetSaveKey(std::string_view name) const;

    // One store operation each, under GetSaveKey(key). A key that holds another kind of value
    // reads as the default.
    void SetInt(std::string_view key, int value) const;
    int GetInt(std::string_view key, int defaultValue) const;
    void SetFloat(std::string_view key, float value) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    void SetString(std::string_view key, std::string_view value) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

  private:
    // The current store; throws std::logic_error when the host has set none.
    static engine::KeyValueStore& Store();
};
