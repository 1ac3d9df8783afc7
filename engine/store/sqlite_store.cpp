#include "engine/store/sqlite_store.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/log.hpp"

namespace fs = std::filesystem;

namespace engine {
namespace detail {

struct SqliteConnection {
    SqliteConnection() = default;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        sqlite3_finalize(remove_all);
        sqlite3_close_v2(db);
    }

    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* remove_all = nullptr;
};

}  // namespace detail

namespace {

using detail::SqliteConnection;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS store ("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO store (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM store WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM store";

// How long opening waits for another connection's lock before giving up: at start the player
// waits anyway. A write waits much less, so that a held lock never stalls a frame for long;
// while writes keep failing they do not wait at all.
constexpr int kOpenBusyTimeoutMs = 2000;
constexpr int kWriteBusyTimeoutMs = 100;

// SQLite reads a null data pointer as SQL NULL; an empty view may carry one.
const char* text_data(std::string_view text) {
    return text.data() ? text.data() : "";
}

// One prepared statement for the duration of a scope.
class Statement {
  public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    sqlite3_stmt** out() { return &stmt_; }
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

struct OpenError {
    std::string message;
    // The file was shown not to be a sound store. Otherwise (no permission, locked, an I/O
    // error) it may be sound, so it must be left alone.
    bool damaged = false;
};

struct Opened {
    std::unique_ptr<SqliteConnection> connection;
    MemoryStore values;
    // Rows whose value is not of their type (or out of its range): they read as the default.
    std::vector<std::string> unreadable_keys;
};

// Opens the database at `file` and checks that it is a sound store; on failure fills `error`
// and returns nothing (the connection is closed again).
class Opener {
  public:
    explicit Opener(OpenError& error) : error_(error) {}

    std::optional<Opened> open(const fs::path& file) {
        auto connection = std::make_unique<SqliteConnection>();
        const std::string name = file.string();
        int rc = sqlite3_open_v2(name.c_str(), &connection->db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db_ = connection->db;
        if (rc != SQLITE_OK) {
            return fail(rc);
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
        // Closing the last connection normally checkpoints the -wal file and deletes it; a
        // file that fails its checks must keep its -wal to be moved aside with it.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        // Every check reads only: a file that fails one is moved aside exactly as it was.
        Opened opened;
        bool has_table = false;
        if (!quick_check() || !check_schema(has_table) ||
            (has_table && !load(opened.values, opened.unreadable_keys))) {
            return std::nullopt;
        }
        std::string mode;
        if (!query_text("PRAGMA journal_mode=WAL", mode)) {
            return std::nullopt;
        }
        if (mode != "wal") {
            // Some file systems cannot hold a WAL; the rollback journal is just as safe
            // against a killed process, only slower.
            log::warning(
                fmt::format("key-value store {}: journal mode is {}, not wal", name, mode));
        }
        if (!exec("PRAGMA synchronous=NORMAL") || !exec(kCreateTable)) {
            return std::nullopt;
        }
        if (!prepare(kUpsert, &connection->upsert) || !prepare(kDelete, &connection->remove) ||
            !prepare(kDeleteAll, &connection->remove_all)) {
            return std::nullopt;
        }
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        sqlite3_busy_timeout(db_, kWriteBusyTimeoutMs);
        opened.connection = std::move(connection);
        return opened;
    }

  private:
    std::nullopt_t fail(int rc) {
        error_.message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        const int primary = rc & 0xff;
        error_.damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
        return std::nullopt;
    }

    // A check of the file's contents failed: it is not a sound store.
    std::nullopt_t fail_damaged(std::string message) {
        error_.message = std::move(message);
        error_.damaged = true;
        return std::nullopt;
    }

    bool prepare(const char* sql, sqlite3_stmt** stmt) {
        const int rc = sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr);
        if (rc != SQLITE_OK) {
            fail(rc);
            return false;
        }
        return true;
    }

    bool exec(const char* sql) {
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            fail(rc);
            return false;
        }
        return true;
    }

    // The first column of the first row of `sql`.
    bool query_text(const char* sql, std::string& out) {
        Statement stmt;
        if (!prepare(sql, stmt.out())) {
            return false;
        }
        const int rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_DONE) {
            fail_damaged(fmt::format("no result from {}", sql));
            return false;
        }
        if (rc != SQLITE_ROW) {
            fail(rc);
            return false;
        }
        const auto* text = sqlite3_column_text(stmt.get(), 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
        return true;
    }

    bool quick_check() {
        std::string result;
        if (!query_text("PRAGMA quick_check", result)) {
            return false;
        }
        if (result != "ok") {
            fail_damaged("integrity check failed: " + result);
            return false;
        }
        return true;
    }

    // Either a database without the store table (it is made), or one whose store table is as
    // this code makes it. Other tables are left alone: they do not hide the values.
    bool check_schema(bool& has_table) {
        Statement tables;
        if (!prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'store'",
                     tables.out())) {
            return false;
        }
        const int rc = sqlite3_step(tables.get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            fail(rc);
            return false;
        }
        has_table = rc == SQLITE_ROW;
        if (!has_table) {
            return true;
        }
        return check_columns();
    }

    bool check_columns() {
        int rc = SQLITE_OK;
        Statement columns;
        if (!prepare("PRAGMA table_info(store)", columns.out())) {
            return false;
        }
        std::vector<std::string> column_names;
        int key_pk = 0;
        while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
            const auto* column =
                reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 1));
            column_names.emplace_back(column ? column : "");
            if (column_names.back() == "key") {
                key_pk = sqlite3_column_int(columns.get(), 5);
            }
        }
        if (rc != SQLITE_DONE) {
            fail(rc);
            return false;
        }
        if (column_names != std::vector<std::string>{"key", "type", "value"} || key_pk != 1) {
            fail_damaged("the store table has unexpected columns");
            return false;
        }
        return true;
    }

    bool load(MemoryStore& values, std::vector<std::string>& unreadable) {
        Statement rows;
        if (!prepare("SELECT key, type, value FROM store", rows.out())) {
            return false;
        }
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            sqlite3_stmt* row = rows.get();
            const std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                                  static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
            const auto* type_text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
            const std::string_view type = type_text ? type_text : "";
            const int storage = sqlite3_column_type(row, 2);
            if (type == "int" && storage == SQLITE_INTEGER) {
                const sqlite3_int64 value = sqlite3_column_int64(row, 2);
                if (std::in_range<int>(value)) {
                    values.set_int(key, static_cast<int>(value));
                } else {
                    unreadable.push_back(key);
                }
            } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
                values.set_float(key, static_cast<float>(sqlite3_column_double(row, 2)));
            } else if (type == "float" && storage == SQLITE_NULL) {
                // SQLite keeps a NaN as NULL.
                values.set_float(key, std::numeric_limits<float>::quiet_NaN());
            } else if (type == "string" && storage == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
                values.set_string(
                    key,
                    std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
            } else {
                unreadable.push_back(key);
            }
        }
        if (rc != SQLITE_DONE) {
            fail(rc);
            return false;
        }
        return true;
    }

    OpenError& error_;
    sqlite3* db_ = nullptr;
};

// The files SQLite keeps next to a database, by suffix.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path with_suffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

bool path_exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Renames `file` and its companions to the first free `<name>.corrupt-<n>`. Nothing is
// deleted; on failure returns nothing with `error` set.
std::optional<fs::path> move_aside(const fs::path& file, std::string& error) {
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = with_suffix(file, fmt::format(".corrupt-{}", n));
        bool taken = path_exists(aside);
        for (const char* companion : kCompanions) {
            taken = taken || path_exists(with_suffix(aside, companion));
        }
        if (!taken) {
            break;
        }
    }
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        error =
            fmt::format("cannot move {} to {}: {}", file.string(), aside.string(), ec.message());
        return std::nullopt;
    }
    // A stale -wal left beside a fresh database would be replayed into it, so the companions
    // must move too.
    for (const char* companion : kCompanions) {
        const fs::path from = with_suffix(file, companion);
        if (!path_exists(from)) {
            continue;
        }
        const fs::path to = with_suffix(aside, companion);
        fs::rename(from, to, ec);
        if (ec) {
            error =
                fmt::format("cannot move {} to {}: {}", from.string(), to.string(), ec.message());
            return std::nullopt;
        }
    }
    return aside;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& file, std::string* error_out) {
    const std::string name = file.string();
    const auto refuse = [&](std::string message) {
        if (error_out != nullptr) {
            *error_out = std::move(message);
        } else {
            log::error(fmt::format("key-value store {} {}", name, message));
        }
        return nullptr;
    };
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            return refuse("cannot create its folder: " + ec.message());
        }
    }

    OpenError error;
    std::optional<Opened> opened = Opener(error).open(file);
    if (!opened) {
        if (!path_exists(file)) {
            return refuse("cannot be created: " + error.message);
        }
        if (!error.damaged) {
            // Not shown to be damaged (no permission, held by another process): the file may
            // hold every value the player has, so it stays where it is, untouched.
            return refuse("cannot be opened: " + error.message);
        }
        std::string move_error;
        const std::optional<fs::path> aside = move_aside(file, move_error);
        if (!aside) {
            return refuse(fmt::format("is unreadable ({}) and {}", error.message, move_error));
        }
        log::warning(fmt::format(
            "key-value store {} is unreadable ({}); moved it to {} and started an empty store",
            name, error.message, aside->string()));
        opened = Opener(error).open(file);
        if (!opened) {
            return refuse("cannot be created: " + error.message);
        }
    }
    if (!opened->unreadable_keys.empty()) {
        log::warning(fmt::format(
            "key-value store {}: {} read as their defaults, their stored values being of the "
            "wrong type or out of range",
            name, fmt::join(opened->unreadable_keys, ", ")));
    }
    return std::unique_ptr<SqliteStore>(
        new SqliteStore(file, std::move(opened->connection), std::move(opened->values)));
}

SqliteStore::SqliteStore(fs::path path, std::unique_ptr<detail::SqliteConnection> connection,
                         MemoryStore values)
    : path_(std::move(path)), connection_(std::move(connection)), values_(std::move(values)) {}

SqliteStore::~SqliteStore() = default;

bool SqliteStore::has_key(std::string_view key) const {
    return values_.has_key(key);
}

int SqliteStore::get_int(std::string_view key, int fallback) const {
    return values_.get_int(key, fallback);
}

float SqliteStore::get_float(std::string_view key, float fallback) const {
    return values_.get_float(key, fallback);
}

std::string SqliteStore::get_string(std::string_view key, std::string_view fallback) const {
    return values_.get_string(key, fallback);
}

void SqliteStore::set_int(std::string_view key, int value) {
    values_.set_int(key, value);
    save(key);
}

void SqliteStore::set_float(std::string_view key, float value) {
    values_.set_float(key, value);
    save(key);
}

void SqliteStore::set_string(std::string_view key, std::string_view value) {
    values_.set_string(key, value);
    save(key);
}

void SqliteStore::delete_key(std::string_view key) {
    values_.delete_key(key);
    save(key);
}

void SqliteStore::delete_all() {
    values_.delete_all();
    unsaved_.clear();
    delete_all_unsaved_ = true;
    flush();
}

void SqliteStore::save(std::string_view key) {
    unsaved_.emplace(key);
    flush();
}

void SqliteStore::flush() {
    if (delete_all_unsaved_) {
        const int rc = sqlite3_step(connection_->remove_all);
        sqlite3_reset(connection_->remove_all);
        if (rc != SQLITE_DONE) {
            report(rc);
            return;
        }
        delete_all_unsaved_ = false;
    }
    while (!unsaved_.empty()) {
        if (const int rc = write_row(*unsaved_.begin()); rc != SQLITE_DONE) {
            report(rc);
            return;
        }
        unsaved_.erase(unsaved_.begin());
    }
    report(SQLITE_DONE);
}

int SqliteStore::write_row(const std::string& key) {
    const StoreValue* value = values_.find_value(key);
    sqlite3_stmt* stmt = value != nullptr ? connection_->upsert : connection_->remove;
    sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (value == nullptr) {
        // The key was deleted.
    } else if (const int* i = std::get_if<int>(value)) {
        sqlite3_bind_text(stmt, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(stmt, 3, *i);
    } else if (const float* f = std::get_if<float>(value)) {
        sqlite3_bind_text(stmt, 2, "float", -1, SQLITE_STATIC);
        sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
    } else {
        const std::string& text = std::get<std::string>(*value);
        sqlite3_bind_text(stmt, 2, "string", -1, SQLITE_STATIC);
        sqlite3_bind_text64(stmt, 3, text_data(text), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

void SqliteStore::report(int rc) {
    if (rc == SQLITE_DONE) {
        if (failing_) {
            failing_ = false;
            sqlite3_busy_timeout(connection_->db, kWriteBusyTimeoutMs);
            log::info(fmt::format("key-value store {}: saving again", path_.string()));
        }
        return;
    }
    if (!failing_) {
        // Said once: every later write would fail the same way. Waiting for a lock that
        // another process holds would only stall the game.
        failing_ = true;
        sqlite3_busy_timeout(connection_->db, 0);
        log::error(fmt::format(
            "key-value store {}: cannot save: {}; the game goes on with its values in memory "
            "and saves them once it can",
            path_.string(), sqlite3_errmsg(connection_->db)));
    }
}

std::vector<StoreEntry> SqliteStore::entries() const {
    return values_.entries();
}

}  // namespace engine
