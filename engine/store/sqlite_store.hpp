#pragma once

#include <filesystem>
#include <memory>
#include <set>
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
    // Opens the store at `file`, creating it and its parent folders as needed. A file shown
    // not to be a sound store (not a database, fails its integrity check, a store table of
    // other columns) is moved aside to `<name>.corrupt-<n>` with its -wal and -shm files, a
    // warning names both paths, and a fresh empty store takes its place. A row whose value is
    // not of its type reads as the default, with one warning naming the keys; other tables are
    // left alone. Returns nullptr, touching nothing, when no store can be opened there (no
    // permission, another process holding the database locked, a folder that cannot be made):
    // the reason goes to `error` when given ("cannot be opened: database is locked"), else to
    // the log as an error.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file,
                                             std::string* error = nullptr);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool has_key(std::string_view key) const override;
    int get_int(std::string_view key, int fallback = 0) const override;
    float get_float(std::string_view key, float fallback = 0.0f) const override;
    std::string get_string(std::string_view key, std::string_view fallback = "") const override;

    // A write the database refuses (a full disk, a read-only file, a lock another process
    // holds) is logged once as an error, not at every write, and waits at most a moment; the
    // value is kept in memory, and every unsaved change is written with the next write that
    // goes through.
    void set_int(std::string_view key, int value) override;
    void set_float(std::string_view key, float value) override;
    void set_string(std::string_view key, std::string_view value) override;

    void delete_key(std::string_view key) override;
    void delete_all() override;

    std::vector<StoreEntry> entries() const override;

    const std::filesystem::path& path() const { return path_; }
    // Every change is on disk.
    bool all_saved() const { return unsaved_.empty() && !delete_all_unsaved_; }

  private:
    SqliteStore(std::filesystem::path path, std::unique_ptr<detail::SqliteConnection> connection,
                MemoryStore values);

    // Writes `key` as it is in memory (deleting it when absent), after any change not yet
    // saved.
    void save(std::string_view key);
    void flush();
    int write_row(const std::string& key);
    // Logs the first failure of a run of failing writes and the recovery after it.
    void report(int rc);

    std::filesystem::path path_;
    std::unique_ptr<detail::SqliteConnection> connection_;
    MemoryStore values_;
    std::set<std::string, std::less<>> unsaved_;
    bool delete_all_unsaved_ = false;
    bool failing_ = false;
};

}  // namespace engine
