#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/sqlite_store.hpp"

namespace fs = std::filesystem;

namespace {

// A store in a fresh temporary folder, removed when the benchmark ends.
class BenchStore {
  public:
    explicit BenchStore(const char* name)
        : folder_(fs::temp_directory_path() /
                  (std::string("kelvadon-bench-") + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        store_ = engine::SqliteStore::open(folder_ / "prefs.db");
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    engine::SqliteStore* get() { return store_.get(); }

  private:
    fs::path folder_;
    std::unique_ptr<engine::SqliteStore> store_;
};

// One set, committed to the database before it returns.
void BM_SqliteStoreSetInt(benchmark::State& state) {
    BenchStore store("set");
    if (!store.get()) {
        state.SkipWithError("cannot open the store");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        store.get()->set_int("progress.level_003.stars", ++value);
    }
}
BENCHMARK(BM_SqliteStoreSetInt);

// A read: the store answers from its in-memory copy of the database (every set writes through to
// the file, so a read never needs it).
void BM_SqliteStoreGetIntFromMemoryCopy(benchmark::State& state) {
    BenchStore store("get");
    if (!store.get()) {
        state.SkipWithError("cannot open the store");
        return;
    }
    for (int i = 0; i < 200; ++i) {
        store.get()->set_int("progress.level_" + std::to_string(i) + ".stars", i);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.get()->get_int("progress.level_100.stars"));
    }
}
BENCHMARK(BM_SqliteStoreGetIntFromMemoryCopy);

}  // namespace
