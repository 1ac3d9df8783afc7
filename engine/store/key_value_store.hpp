#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One saved value. The alternatives are the three kinds of value a store keeps.
using StoreValue = std::variant<int, float, std::string>;

struct StoreEntry {
    std::string key;
    StoreValue value;

    bool operator==(const StoreEntry&) const = default;
};

// The platform's persistent key-value store of integers, floats and strings. Every key holds
// one value of one kind; reading a key as another kind than it holds gives the fallback, as
// does reading a missing key. Setting a key replaces its value whatever kind it had.
class KeyValueStore {
  public:
    // A store that is current stops being current when it goes away.
    virtual ~KeyValueStore();

    virtual bool has_key(std::string_view key) const = 0;
    virtual int get_int(std::string_view key, int fallback = 0) const = 0;
    virtual float get_float(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string get_string(std::string_view key, std::string_view fallback = "") const = 0;

    virtual void set_int(std::string_view key, int value) = 0;
    virtual void set_float(std::string_view key, float value) = 0;
    virtual void set_string(std::string_view key, std::string_view value) = 0;

    virtual void delete_key(std::string_view key) = 0;
    virtual void delete_all() = 0;

    // Every key with its value, sorted by key (byte order).
    virtual std::vector<StoreEntry> entries() const = 0;

    // The store the game reads and writes; the program or the test host sets it. It is not
    // owned here, and is nullptr until set (and again after StaticRegistry::reset_all).
    static KeyValueStore* current();
    static void set_current(KeyValueStore* store);

  protected:
    // Copies only through a concrete type, never by slicing.
    KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = default;
    KeyValueStore(KeyValueStore&&) = default;
    KeyValueStore& operator=(const KeyValueStore&) = default;
    KeyValueStore& operator=(KeyValueStore&&) = default;
};

// The entries as a pretty-printed JSON object, key -> number or string, keys sorted. Floats
// print in their shortest form that reads back as the same float ("0.1", not
// "0.10000000149011612"), and always with a fraction ("2.0") so they stay apart from ints.
std::string entries_to_json(const std::vector<StoreEntry>& entries);

}  // namespace engine
