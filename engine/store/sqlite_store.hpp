#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/key_value_store.hpp"
#include "engine/store/memory_store.hpp"

namespace engine {

namespace detail {
struct SqliteConnection;
}

// The store on disk: one SQLite database with one row per key, in WAL mode with
// synchronous=NORMAL. Every set or delete is its own transaction, committed before the call
// returns, so a process that is killed keeps every value it had set (a power cut may lose the
// last few). Reads come from an in-memory copy loaded at open and kept in step with writes.
// Use it from one thread.
class SqliteStore final : public KeyValueStore {
  public:
    // Opens the store at `file`, creating it and its parent folders as needed. A file that
    // cannot be opened or is not a sound store (not a database, fails its integrity check,
    // another schema) is moved aside to `<name>.corrupt-<n>` with its -wal and -shm files, a
    // warning names both paths, and a fresh empty store takes its place. Returns nullptr, with
    // an error logged, when no store can be opened there (including when another process
    // holds the database locked).
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool has_key(std::string_view key) const override;
    int get_int(std::string_view key, int fallback = 0) const override;
    float get_float(std::string_view key, float fallback = 0.0f) const override;
    std::string get_string(std::string_view key, std::string_view fallback = "") const override;

    // A write the database refuses (disk full, say) is logged as an error; the value is still
    // kept in memory for the rest of the run.
    void set_int(std::string_view key, int value) override;
    void set_float(std::string_view key, float value) override;
    void set_string(std::string_view key, std::string_view value) override;

    void delete_key(std::string_view key) override;
    void delete_all() override;

    std::vector<StoreEntry> entries() const override;

    const std::filesystem::path& path() const { return path_; }

  private:
    SqliteStore(std::filesystem::path path, std::unique_ptr<detail::SqliteConnection> connection,
                MemoryStore values);

    void write(std::string_view key, const StoreValue& value);

    std::filesystem::path path_;
    std::unique_ptr<detail::SqliteConnection> connection_;
    MemoryStore values_;
};

}  // namespace engine
