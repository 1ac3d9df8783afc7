// A game killed with SIGKILL at any moment of a level keeps every value it had written.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/app_host.hpp"
#include "engine/store/sqlite_store.hpp"
#include "programs/kelvadon/water_mode.hpp"

namespace fs = std::filesystem;
using engine::StoreValue;

namespace {

nlohmann::json to_json(const std::optional<StoreValue>& value) {
    if (!value) {
        return nullptr;
    }
    return std::visit([](const auto& v) { return nlohmann::json(v); }, *value);
}

// The store on disk, telling a pipe of each write: a line {"k": key, "v": value} before the
// write ("pending") and the same line with "done" once the write has returned. Lines this
// short reach the pipe whole.
class ReportingStore final : public engine::KeyValueStore {
  public:
    ReportingStore(engine::SqliteStore& inner, int fd) : inner_(inner), fd_(fd) {}

    bool has_key(std::string_view key) const override { return inner_.has_key(key); }
    int get_int(std::string_view key, int fallback) const override {
        return inner_.get_int(key, fallback);
    }
    float get_float(std::string_view key, float fallback) const override {
        return inner_.get_float(key, fallback);
    }
    std::string get_string(std::string_view key, std::string_view fallback) const override {
        return inner_.get_string(key, fallback);
    }
    void set_int(std::string_view key, int value) override {
        report(key, value, [&] { inner_.set_int(key, value); });
    }
    void set_float(std::string_view key, float value) override {
        report(key, value, [&] { inner_.set_float(key, value); });
    }
    void set_string(std::string_view key, std::string_view value) override {
        report(key, std::string(value), [&] { inner_.set_string(key, value); });
    }
    void delete_key(std::string_view key) override {
        report(key, std::nullopt, [&] { inner_.delete_key(key); });
    }
    void delete_all() override { std::abort(); }  // the game never wipes the store
    std::vector<engine::StoreEntry> entries() const override { return inner_.entries(); }

  private:
    template <class F>
    void report(std::string_view key, std::optional<StoreValue> value, F&& write) {
        nlohmann::json line{{"k", std::string(key)}, {"v", to_json(value)}, {"done", false}};
        send(line);
        write();
        line["done"] = true;
        send(line);
    }
    void send(const nlohmann::json& line) {
        const std::string text = line.dump() + "\n";
        if (::write(fd_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            ::_exit(3);
        }
    }

    engine::SqliteStore& inner_;
    int fd_;
};

// The child: the water mode's built-in player on the store at `file`, for as long as it lives.
[[noreturn]] void play_until_killed(const fs::path& file, int fd) {
    auto store = engine::SqliteStore::open(file);
    if (store == nullptr) {
        ::_exit(1);
    }
    ReportingStore reporting(*store, fd);
    reporting.set_int("App_LastPlayedGameId", 1);
    AppHost app(&reporting);
    app.Start();
    kelvadon::WaterMode water(true, std::nullopt);
    for (;;) {
        water.before_frame(app.host->world());
        app.host->step();
    }
}

// What each key may hold on disk: the value of its last finished write, or of the write that
// was under way when the child died.
struct Expected {
    nlohmann::json done;
    std::optional<nlohmann::json> pending;
};

nlohmann::json stored(const engine::SqliteStore& store, const std::string& key) {
    for (const engine::StoreEntry& entry : store.entries()) {
        if (entry.key == key) {
            return to_json(entry.value);
        }
    }
    return nullptr;
}

TEST(StoreUnderSigkill, AGameKilledMidLevelKeepsEveryValueItWrote) {
    const fs::path dir =
        fs::temp_directory_path() / ("kelvadon-sigkill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "store.db";
    std::mt19937 random(20261230);
    std::map<std::string, Expected> expected;
    int level_before = 1;
    constexpr int kKills = 25;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            play_until_killed(file, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 400)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;

        FILE* reports = ::fdopen(fds[0], "r");
        char* line = nullptr;
        std::size_t size = 0;
        while (::getline(&line, &size, reports) > 0) {
            const auto report = nlohmann::json::parse(line, nullptr, false);
            if (report.is_discarded()) {
                continue;  // the last line, cut by the kill
            }
            Expected& e = expected[report["k"].get<std::string>()];
            if (report["done"].get<bool>()) {
                e = {report["v"], std::nullopt};
            } else {
                e.pending = report["v"];
            }
        }
        std::free(line);
        std::fclose(reports);

        std::string error;
        auto store = engine::SqliteStore::open(file, &error);
        ASSERT_NE(store, nullptr) << error;
        for (auto& [key, e] : expected) {
            const nlohmann::json value = stored(*store, key);
            EXPECT_TRUE(value == e.done || (e.pending && value == *e.pending))
                << key << " holds " << value << ", written " << e.done;
            // What is on disk is what the next run starts from.
            e = {value, std::nullopt};
        }
        const int level = store->get_int("Vessira_LevelNum", 1);
        EXPECT_GE(level, level_before) << "the level went back";
        level_before = level;
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().string().find("corrupt"), std::string::npos) << entry.path();
    }
    EXPECT_GT(level_before, 1) << "the kills never came after a win";
    fs::remove_all(dir);
}

}  // namespace
