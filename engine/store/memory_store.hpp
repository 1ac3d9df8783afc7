#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/key_value_store.hpp"

namespace engine {

// A store that lives in memory only: for tests, and as the read cache of the stores that
// write elsewhere.
class MemoryStore final : public KeyValueStore {
  public:
    MemoryStore() = default;

    bool has_key(std::string_view key) const override;
    int get_int(std::string_view key, int fallback = 0) const override;
    float get_float(std::string_view key, float fallback = 0.0f) const override;
    std::string get_string(std::string_view key, std::string_view fallback = "") const override;

    void set_int(std::string_view key, int value) override;
    void set_float(std::string_view key, float value) override;
    void set_string(std::string_view key, std::string_view value) override;

    void delete_key(std::string_view key) override;
    void delete_all() override;

    std::vector<StoreEntry> entries() const override;

    // Sets the key to the value, whatever its kind.
    void set_value(std::string_view key, StoreValue value);
    // The key's value, whatever its kind; nullptr when the key is absent.
    const StoreValue* find_value(std::string_view key) const;
    std::size_t size() const { return values_.size(); }

  private:
    template <class T>
    const T* find(std::string_view key) const;

    std::map<std::string, StoreValue, std::less<>> values_;
};

}  // namespace engine
