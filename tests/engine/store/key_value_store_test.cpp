/*
 * Runs one set of rules against both the in-memory and the SQLite store, then tries the SQLite one
 * alone on damaged, locked and unreachable files and after its process is killed. The shared rules
 * set values, read them back by kind and repeat the reads after reopen(). The recovery tests
 * prepare a file, open it, and compare the values, the files left in the folder and the captured
 * log records. A store has to be closed before its folder goes, so the folder is created first
 * throughout.
 */
#include "engine/store/key_value_store.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/store/memory_store.hpp"
#include "engine/store/sqlite_store.hpp"

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::MemoryStore;
using engine::SqliteStore;
using engine::StoreEntry;
using engine::StoreValue;

namespace {

// A fresh folder per test, removed afterwards.
class TempFolder {
  public:
    // Needs a running test, because current_test_info() gives null outside one. The process id
    // keeps two runs of the same test apart, and leftovers under the same path are removed before
    // the folder is made.
    TempFolder() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name) {
            // Parameterised tests carry a slash in their names, as in those ending in /Memory, and
            // it would split this one folder name into nested ones.
            if (c == '/') {
                c = '_';
            }
        }
        path_ = fs::temp_directory_path() /
                ("kelvadon-store-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overload does not throw on failure; an exception leaving a destructor
        // would end the process.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

void write_bytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Floats compare by bits, so that NaN equals itself and -0 differs from 0.
bool same_value(const StoreValue& a, const StoreValue& b) {
    // The kinds must match first: int 0 and float 0 count as different, and std::get<float>(b)
    // below would throw if b held another kind.
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return (std::isnan(*fa) && std::isnan(fb)) ||
               std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(fb);
    }
    return a == b;
}

void set_value(KeyValueStore& store, const std::string& key, const StoreValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        store.set_int(key, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        store.set_float(key, *f);
    } else {
        store.set_string(key, std::get<std::string>(value));
    }
}

struct Row {
    std::string key;
    StoreValue value;
};

// Keys that a store building SQL from text would break on, and values at the edges of each kind.
const std::vector<Row>& rows() {
    // Built on first use and kept, so the returned reference stays valid. The keys are distinct,
    // which lets a test compare rows().size() with the number of entries. The literal's type picks
    // the kind: 0 is an int, -0.0f a float. The count of 3 for the embedded nul keeps the b after
    // it, where a plain C string would end at a.
    static const std::vector<Row> table = {
        {"zero", 0},
        {"negative", -1},
        {"int.min", std::numeric_limits<int>::min()},
        {"int.max", std::numeric_limits<int>::max()},
        {"tenth", 0.1f},
        {"pi", 3.14159274f},
        {"negative zero", -0.0f},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"empty string", std::string()},
        {"unicode", std::string("日本語 ✓ ёжик 🎲")},
        {"embedded nul", std::string("a\0b", 3)},
        {"it's", std::string("single 'quote'")},
        {"say \"hi\"", std::string("double \"quote\"")},
        {"100%_done", std::string("%s %d %%")},
        {"a;DROP TABLE store;--", std::string("x'); DELETE FROM store; --")},
        {"", std::string("the empty key")},
        {"ключ", 7},
    };
    return table;
}

enum class Kind { Memory, Sqlite };

// Every behaviour of the store interface, run against each implementation. For SQLite,
// reopen() closes the database and opens it again, so each check also covers what is on disk.
class StoreSemantics : public testing::TestWithParam<Kind> {
  protected:
    void SetUp() override {
        if (GetParam() == Kind::Memory) {
            store_ = std::make_unique<MemoryStore>();
        } else {
            folder_ = std::make_unique<TempFolder>();
            reopen();
        }
    }

    // Does nothing for the memory store, whose values would be lost with the object.
    void reopen() {
        if (GetParam() == Kind::Sqlite) {
            // The old store goes before the new one opens, so the two never share the file and the
            // next reads come from disk.
            store_.reset();
            // Neither nested nor folder exists on the first call, so open() has to create the
            // missing parents.
            store_ = SqliteStore::open(folder_->path() / "nested" / "folder" / "prefs.db");
            ASSERT_NE(store_, nullptr);
        }
    }

    // Declared before store_ because members are destroyed in reverse order: the store closes its
    // database before the folder is deleted.
    std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<KeyValueStore> store_;
};

TEST_P(StoreSemantics, TypedValuesRoundTripAndOtherKindsReadAsFallback) {
    for (const Row& row : rows()) {
        set_value(*store_, row.key, row.value);
    }
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as set" : "after reopen");
        for (const Row& row : rows()) {
            SCOPED_TRACE("key \"" + row.key + "\"");
            EXPECT_TRUE(store_->has_key(row.key));
            StoreValue read;
            if (std::holds_alternative<int>(row.value)) {
                read = store_->get_int(row.key, 99);
            } else if (std::holds_alternative<float>(row.value)) {
                read = store_->get_float(row.key, 99.0f);
            } else {
                read = store_->get_string(row.key, "fallback");
            }
            // Plain == would fail for the NaN row and would accept 0 in place of negative zero.
            EXPECT_TRUE(same_value(read, row.value));
            // Reading as another kind gives the caller's fallback with no conversion: 7 read as a
            // float is 99, not 7. None of the three fallbacks occurs in the table, so a fallback
            // cannot pass for a stored value.
            if (!std::holds_alternative<int>(row.value)) {
                EXPECT_EQ(store_->get_int(row.key, 99), 99);
            }
            if (!std::holds_alternative<float>(row.value)) {
                EXPECT_EQ(store_->get_float(row.key, 99.0f), 99.0f);
            }
            if (!std::holds_alternative<std::string>(row.value)) {
                EXPECT_EQ(store_->get_string(row.key, "fallback"), "fallback");
            }
        }
        const auto entries = store_->entries();
        ASSERT_EQ(entries.size(), rows().size());
        // std::string compares bytes as unsigned, so the key in Cyrillic letters sorts after the
        // ASCII ones.
        EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(),
                                   [](const auto& a, const auto& b) { return a.key < b.key; }));
        reopen();
    }
}

TEST_P(StoreSemantics, SettingAnotherKindReplacesTheValue) {
    store_->set_int("score", 5);
    store_->set_string("score", "five");
    reopen();
    // A key holds one value of one kind: the string took the int's place, so this read falls back
    // although 5 was set before.
    EXPECT_EQ(store_->get_int("score", -1), -1);
    EXPECT_EQ(store_->get_string("score"), "five");
    store_->set_float("score", 5.5f);
    reopen();
    EXPECT_EQ(store_->get_string("score", "none"), "none");
    EXPECT_EQ(store_->get_float("score"), 5.5f);
    EXPECT_EQ(store_->entries(), (std::vector<StoreEntry>{{"score", 5.5f}}));
}

TEST_P(StoreSemantics, MissingAndDeletedKeysReadAsFallback) {
    EXPECT_FALSE(store_->has_key("level"));
    EXPECT_EQ(store_->get_int("level", 42), 42);
    EXPECT_EQ(store_->get_float("level", 1.5f), 1.5f);
    EXPECT_EQ(store_->get_string("level", "none"), "none");
    EXPECT_EQ(store_->get_int("level"), 0);
    EXPECT_EQ(store_->get_string("level"), "");

    store_->set_int("level", 3);
    store_->set_int("coins", 10);
    store_->set_string("name", "x");
    store_->delete_key("level");
    // Deleting a key that was never set changes nothing.
    store_->delete_key("never set");
    reopen();
    EXPECT_FALSE(store_->has_key("level"));
    EXPECT_EQ(store_->get_int("level", 42), 42);
    EXPECT_EQ(store_->get_int("coins"), 10);

    store_->delete_all();
    reopen();
    EXPECT_TRUE(store_->entries().empty());
    // delete_all() must leave a usable store, whose new values reach the disk as before.
    store_->set_int("coins", 11);
    reopen();
    EXPECT_EQ(store_->get_int("coins"), 11);
}

INSTANTIATE_TEST_SUITE_P(, StoreSemantics, testing::Values(Kind::Memory, Kind::Sqlite),
                         [](const testing::TestParamInfo<Kind>& param) {
                             return param.param == Kind::Memory ? "Memory" : "Sqlite";
                         });

TEST(KeyValueStoreCurrent, IsUnsetUntilSetAndClearedWhenTheStoreGoes) {
    EXPECT_EQ(KeyValueStore::current(), nullptr);
    {
        MemoryStore store;
        KeyValueStore::set_current(&store);
        EXPECT_EQ(KeyValueStore::current(), &store);
        engine::StaticRegistry::reset_all();
        EXPECT_EQ(KeyValueStore::current(), nullptr);
        // Set again because reset_all() has just cleared it; otherwise the check after the block
        // would pass without the end of the store having any effect.
        KeyValueStore::set_current(&store);
    }
    EXPECT_EQ(KeyValueStore::current(), nullptr);
}

TEST(StoreEntriesToJson, PrintsSortedKeysWithFloatsInShortestForm) {
    MemoryStore store;
    store.set_string("name", "Ann \"A\"");
    store.set_float("volume", 0.1f);
    store.set_float("speed", 2.0f);
    store.set_int("best", -3);
    // The values go in unsorted and come out ordered by key. 0.1f prints as 0.1 rather than the
    // digits of its exact value, and 2.0f keeps its .0, which tells it apart from an int.
    EXPECT_EQ(engine::entries_to_json(store.entries()), R"({
  "best": -3,
  "name": "Ann \"A\"",
  "speed": 2.0,
  "volume": 0.1
})");
    EXPECT_EQ(engine::entries_to_json({}), "{}");
}

// Opening a file that is not a sound store, with the log captured.
class SqliteStoreRecovery : public testing::Test {
  protected:
    void SetUp() override { engine::log::add_sink(recorder_); }
    void TearDown() override { engine::log::remove_sink(recorder_); }

    // Returns a new path on every call, so appending a suffix to the result leaves the store's own
    // path alone. The saves folder is missing at the start: a test either creates it or leaves
    // that to open().
    fs::path file() const { return folder_.path() / "saves" / "prefs.db"; }

    TempFolder folder_;
    std::shared_ptr<engine::log::Recorder> recorder_ = std::make_shared<engine::log::Recorder>();
};

// Uses its own SQLite connection and closes it before the store opens the file. SQLite creates a
// missing file but not a missing folder, so callers create the parent first.
void make_foreign_database(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST_F(SqliteStoreRecovery, UnreadableFilesAreMovedAsideAndAnEmptyStoreStarts) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& file);
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& f) {
             write_bytes(f, std::string(4096, '\x5a') + "definitely not a database");
             // The += adds text without a separator, giving prefs.db-wal, the name SQLite uses for
             // the write-ahead log of prefs.db.
             write_bytes(fs::path(f) += "-wal", "stale journal");
         }},
        {"short garbage", [](const fs::path& f) { write_bytes(f, "{\"json\": true}"); }},
        {"wrong columns",
         [](const fs::path& f) {
             make_foreign_database(f, "CREATE TABLE store (key TEXT PRIMARY KEY, value)");
         }},
    };
    fs::create_directories(file().parent_path());
    // Numbers the files moved aside. They stay in the folder from case to case, so the store has
    // to pick .corrupt-1, then .corrupt-2, then .corrupt-3.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder_->clear();
        // Clears away the store of the case before, with its journal files, so that they are not
        // taken as part of the next one.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            fs::remove(fs::path(file()) += suffix);
        }
        c.make(file());
        // Read before open(), which is expected to move the file away.
        const std::string original = read_bytes(file());
        const fs::path aside = fs::path(file()) += ".corrupt-" + std::to_string(++n);

        auto store = SqliteStore::open(file());
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->entries().empty());
        EXPECT_TRUE(read_bytes(aside) == original) << "the moved file differs";
        ASSERT_EQ(recorder_->records.size(), 1u);
        EXPECT_EQ(recorder_->records[0].level, engine::log::Level::Warning);
        EXPECT_THAT(recorder_->records[0].message, testing::HasSubstr(file().string()));
        EXPECT_THAT(recorder_->records[0].message, testing::HasSubstr(aside.string()));

        // The fresh store works and is kept.
        store->set_int("k", n);
        store.reset();
        store = SqliteStore::open(file());
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->get_int("k"), n);
        // Still the one warning from the first open: reopening the fresh store logs nothing.
        EXPECT_EQ(recorder_->records.size(), 1u);
    }
    // The journal from the first case moved along with its database, under the same number.
    EXPECT_EQ(read_bytes(fs::path(file()) += ".corrupt-1-wal"), "stale journal");
}

// The value column has no declared type, so SQLite stores what it is given unconverted: 'abc'
// stays text in a row marked int. The test below needs open() to accept this layout, unlike the
// table of the "wrong columns" case.
constexpr const char* kStoreTable =
    "CREATE TABLE store (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT "
    "ROWID;";

TEST_F(SqliteStoreRecovery, BadRowsReadAsTheirDefaultsAndEveryGoodRowIsKept) {
    fs::create_directories(file().parent_path());
    // Four rows do not fit their type column: text under int, 4000000000 above the int maximum of
    // 2147483647, a type that is no store kind, and a number under string. The c_str() pointer
    // stays valid during the call, because the temporary string lives until the full expression
    // ends.
    make_foreign_database(file(), (std::string(kStoreTable) +
                                   "INSERT INTO store VALUES ('Vessira_Coins', 'int', 'abc');"
                                   "INSERT INTO store VALUES ('Big', 'int', 4000000000);"
                                   "INSERT INTO store VALUES ('Blob', 'blob', x'00');"
                                   "INSERT INTO store VALUES ('Word', 'string', 12);"
                                   "INSERT INTO store VALUES ('Level', 'int', 7);"
                                   "INSERT INTO store VALUES ('Name', 'string', 'Ann');"
                                   "CREATE TABLE extra (n INTEGER);")
                                      .c_str());
    auto store = SqliteStore::open(file());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get_int("Level"), 7);
    EXPECT_EQ(store->get_string("Name"), "Ann");
    // Bad rows alone do not get the file moved aside, which would take Level and Name with it.
    EXPECT_FALSE(fs::exists(fs::path(file()) += ".corrupt-1"));
    ASSERT_EQ(recorder_->records.size(), 1u);
    EXPECT_EQ(recorder_->records[0].level, engine::log::Level::Warning);
    for (const char* bad : {"Vessira_Coins", "Big", "Blob", "Word"}) {
        EXPECT_FALSE(store->has_key(bad)) << bad;
        EXPECT_EQ(store->get_int(bad, -5), -5) << bad;
        EXPECT_THAT(recorder_->records[0].message, testing::HasSubstr(bad));
    }

    // A new value replaces the bad row; the other table is left as it was.
    store->set_int("Vessira_Coins", 20);
    store.reset();
    store = SqliteStore::open(file());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get_int("Vessira_Coins"), 20);
    // A direct connection reaches the table that the store's own calls do not show; the SELECT
    // fails if extra is gone. The store is still open, so this also shows that it lets others
    // read.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "SELECT n FROM extra", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Another connection to the store's file that holds a lock for as long as it lives.
class HeldLock {
  public:
    // The SQL begins a transaction and leaves it open, which is what holds the lock after the
    // constructor returns. EXPECT is used because gtest's ASSERT macros cannot be used in a
    // constructor.
    HeldLock(const fs::path& file, const char* sql) {
        EXPECT_EQ(sqlite3_open(file.string().c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_);
    }
    ~HeldLock() {
        // Rolling back drops the inserted 'other' row, so it never becomes part of the store.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    // A copy would close the same connection a second time.
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

  private:
    sqlite3* db_ = nullptr;
};

// The lock a process takes to keep the file to itself: nobody else may read it.
constexpr const char* kExclusiveLock =
    "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
    "INSERT OR REPLACE INTO store VALUES ('other', 'int', 1);";
// The lock of a writer in the middle of its transaction: others may read, not write.
constexpr const char* kWriteLock =
    "BEGIN IMMEDIATE; INSERT OR REPLACE INTO store VALUES ('other', 'int', 1);";

TEST_F(SqliteStoreRecovery, ASoundStoreThatCannotBeOpenedIsLeftUntouched) {
    {
        auto store = SqliteStore::open(file());
        ASSERT_NE(store, nullptr);
        store->set_int("Level", 40);
    }
    const std::string before = read_bytes(file());
    recorder_->clear();
    {
        HeldLock lock(file(), kExclusiveLock);
        std::string error;
        // A locked file is not a damaged one: open() gives null, puts the reason in error and
        // moves nothing. With this pointer passed nothing is logged, while
        // GivesNullWhenNoStoreCanBeMade passes none and expects an Error record.
        EXPECT_EQ(SqliteStore::open(file(), &error), nullptr);
        EXPECT_THAT(error, testing::HasSubstr("locked"));
        EXPECT_TRUE(recorder_->records.empty()) << "the caller reports the reason";
    }
    EXPECT_TRUE(read_bytes(file()) == before);
    EXPECT_FALSE(fs::exists(fs::path(file()) += ".corrupt-1"));
    auto store = SqliteStore::open(file());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get_int("Level"), 40);
}

TEST_F(SqliteStoreRecovery, FailingWritesAreReportedOnceAndSavedWhenWritingWorksAgain) {
    auto store = SqliteStore::open(file());
    ASSERT_NE(store, nullptr);
    // Set before the lock is taken, so the delete below has a saved row to remove.
    store->set_int("Gone", 1);
    {
        HeldLock lock(file(), kWriteLock);
        // These fifty writes, the string and the delete all fail to reach the file, yet must yield
        // a single log record.
        for (int i = 0; i < 50; ++i) {
            store->set_int("Coins", i);
        }
        store->set_string("Name", "Ann");
        store->delete_key("Gone");
        EXPECT_EQ(store->get_int("Coins"), 49) << "the game plays on with its values in memory";
        EXPECT_FALSE(store->all_saved());
        ASSERT_EQ(recorder_->records.size(), 1u);
        EXPECT_EQ(recorder_->records[0].level, engine::log::Level::Error);
        EXPECT_THAT(recorder_->records[0].message, testing::HasSubstr("cannot save"));
    }
    // The lock is gone here. This one write also has to bring the earlier changes to disk: Coins,
    // Name and the delete of Gone.
    store->set_int("Level", 3);
    EXPECT_TRUE(store->all_saved());
    store.reset();
    store = SqliteStore::open(file());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get_int("Coins"), 49);
    EXPECT_EQ(store->get_string("Name"), "Ann");
    EXPECT_EQ(store->get_int("Level"), 3);
    EXPECT_FALSE(store->has_key("Gone"));
    EXPECT_FALSE(store->has_key("other")) << "the other writer rolled back";
}

TEST_F(SqliteStoreRecovery, GivesNullWhenNoStoreCanBeMade) {
    // The folder the store would live in is a regular file.
    write_bytes(folder_.path() / "saves", "a file");
    // With a file where the folder should be, the parent cannot be created. No error string is
    // passed, so the reason goes to the log.
    EXPECT_EQ(SqliteStore::open(file()), nullptr);
    ASSERT_EQ(recorder_->records.size(), 1u);
    EXPECT_EQ(recorder_->records[0].level, engine::log::Level::Error);
    EXPECT_THAT(recorder_->records[0].message, testing::HasSubstr(file().string()));
}

// The value the child sets for key i.
StoreValue killed_value(int i) {
    // Depends on i alone, so the parent can work out what the child stored. The kinds alternate: 3
    // gives 3000009, 4 gives 4/7 as a float, 5 gives "value 5". The int product fits for the 300
    // keys used, its largest being 297 * 1000003 = 297000891; at i = 2148 it would overflow.
    switch (i % 3) {
        case 0:
            return i * 1000003;
        case 1:
            return static_cast<float>(i) / 7.0f;
        default:
            return "value " + std::to_string(i);
    }
}

TEST(SqliteStoreDurability, ValuesSetBeforeSigkillAreKept) {
    TempFolder folder;
    const fs::path file = folder.path() / "prefs.db";
    constexpr int kCount = 300;
    // The child sends one byte through the pipe after its last change has returned, so the parent
    // does not kill it too early.
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not run past this block: it would carry on with the test program and delete
    // the folder under the parent. It leaves by _exit(), which runs no destructors, or by being
    // killed.
    if (child == 0) {
        ::close(pipe_fds[0]);
        auto store = SqliteStore::open(file);
        if (!store) {
            ::_exit(1);
        }
        for (int i = 0; i < kCount; ++i) {
            set_value(*store, "key " + std::to_string(i), killed_value(i));
        }
        // Overwrites and deletes must hold too.
        store->set_string("key 0", "overwritten");
        store->delete_key("key 1");
        const char done = 'x';
        if (::write(pipe_fds[1], &done, 1) != 1) {
            ::_exit(2);
        }
        // Waits with the store still open, so no destructor closes it before the kill. pause()
        // returns after a handled signal, hence the loop.
        for (;;) {
            ::pause();
        }
    }

    ::close(pipe_fds[1]);
    char byte = 0;
    // With the parent's write end closed, a child that dies early makes read() return 0 instead of
    // blocking for good.
    const ssize_t got = ::read(pipe_fds[0], &byte, 1);
    ::close(pipe_fds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    // The child is killed and reaped before got and status are checked, so a failed check leaves
    // no process behind.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1) << "the child failed before setting every value";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto store = SqliteStore::open(file);
    ASSERT_NE(store, nullptr);
    // 300 keys less the deleted key 1 is 299; overwriting key 0 adds none.
    EXPECT_EQ(store->entries().size(), static_cast<std::size_t>(kCount - 1));
    EXPECT_EQ(store->get_string("key 0"), "overwritten");
    EXPECT_FALSE(store->has_key("key 1"));
    for (int i = 2; i < kCount; ++i) {
        const std::string key = "key " + std::to_string(i);
        const StoreValue expected = killed_value(i);
        StoreValue read;
        // The getter follows the expected kind, so a value saved under another kind would come
        // back as the fallback and fail the comparison.
        if (std::holds_alternative<int>(expected)) {
            read = store->get_int(key, -1);
        } else if (std::holds_alternative<float>(expected)) {
            read = store->get_float(key, -1.0f);
        } else {
            read = store->get_string(key);
        }
        EXPECT_TRUE(same_value(read, expected)) << key;
    }
}

}  // namespace
