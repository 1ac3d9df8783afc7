// How the program ends when something it needs is wrong: a bad file or output, a store it
// cannot open, content its loaders refuse, a built-in player that cannot reach its levels.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "programs/kelvadon/options.hpp"
#include "programs/kelvadon/runner.hpp"

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace {

// Drives the program into runs that must fail and checks the exit status, the text on standard
// error and the state left on disk. A test makes a Folder, puts its inputs and save folder in it,
// then gets an Outcome by one of two routes: run_binary starts the built executable through a
// shell, while run_in_process calls the parser and runner directly so that the content folder can
// be swapped. BrokenContent and with_field prepare content with one damaged file for that second
// route. The tests expect 2 for a refused input, output, store or content, and 1 for a failed
// content check or an autoplay that falls short.
struct Outcome {
    // An exit status lies between 0 and 255, so -1 marks a run that did not exit normally and
    // matches none of the expected values.
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string read_file(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts newline characters, not pieces of text: an unfinished last line adds nothing, so a
// message without its newline counts 0.
int count_lines(const std::string& text) {
    int lines = 0;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

// A fresh folder per test, removed afterwards.
class Folder {
  public:
    // Needs a running test, because current_test_info() is null outside one. The process id
    // together with the suite and test names keeps tests that run at the same time in different
    // processes out of each other's folders.
    Folder() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() / ("kelvadon-failures-" + std::to_string(::getpid()) +
                                             "-" + info->test_suite_name() + "-" + info->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Folder() {
        // With an error code, a failed removal is dropped instead of thrown; an exception leaving
        // a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    fs::path write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is flushed before
        // the path is handed to a program that reads it.
        std::ofstream(path_ / name) << text;
        return path_ / name;
    }

  private:
    fs::path path_;
};

// Runs the built program with `args`, standard output and error kept apart.
Outcome run_binary(const std::string& args, const fs::path& scratch) {
    const fs::path err = scratch / "stderr.txt";
    // The shell splits this string, so `args` may hold several options, but a path inside it must
    // not contain spaces. popen gives one pipe, which carries standard output; standard error goes
    // to a file that the shell empties at each run, so a loop of runs reads only its own messages.
    const std::string command = std::string(KELVADON_BINARY) + " " + args + " 2>" + err.string();
    FILE* pipe = popen(command.c_str(), "r");
    Outcome outcome;
    std::array<char, 4096> buffer{};
    // Reads until end of file before pclose, so a program that prints more than the pipe holds is
    // not left blocked on its write.
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) {
        outcome.out.append(buffer.data(), n);
    }
    // pclose waits for the program to end, which is why the error file is read only after it. It
    // returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512, and
    // WEXITSTATUS turns it back into 2.
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.err = read_file(err);
    return outcome;
}

// Runs the program's code in this process, with its console output caught.
Outcome run_in_process(const std::vector<std::string>& args, const fs::path& content_dir) {
    // A parse error is recorded as a failure but does not stop the helper, so the run still takes
    // place with whatever was parsed.
    kelvadon::ParseResult parsed = kelvadon::parse_command_line(args);
    EXPECT_EQ(parsed.error, "");
    // Set after parsing, so the caller's folder replaces whatever content folder the parser chose.
    parsed.options.content_dir = content_dir.string();
    // GoogleTest allows one capture of each stream at a time, so both are collected again before
    // returning; a second call could not start otherwise.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Outcome outcome;
    outcome.status = kelvadon::run(parsed.options);
    outcome.out = testing::internal::GetCapturedStdout();
    outcome.err = testing::internal::GetCapturedStderr();
    return outcome;
}

// The cases share one save folder, so a case may start from what an earlier one left there. Each
// must still end with 2 and a single line.
TEST(ProgramRefuses, BadFilesAndOutputsWithOneLineAndStatusTwo) {
    Folder folder;
    const std::string dir = folder.path().string();
    const auto line = [](const char* json) { return std::string(json) + "\n"; };
    // 1e300 fits in a double, so the JSON itself parses and it is the range check on "t" that has
    // to refuse it.
    const fs::path huge_t =
        folder.write("huge_t.jsonl", line(R"({"t": 1e300, "type": "down", "x": 1, "y": 2})"));
    // 1e20 is beyond even a 64-bit integer, so "id" has to be checked before it is narrowed to a
    // whole number.
    const fs::path huge_id = folder.write(
        "huge_id.jsonl", line(R"({"t": 1, "type": "down", "x": 1, "y": 2, "id": 1e20})"));
    const fs::path huge_x =
        folder.write("huge_x.jsonl", line(R"({"t": 1, "type": "down", "x": 1e300, "y": 2})"));
    // 1e400 is above the largest double, about 1.8e308, so this one fails while the number is
    // being parsed and the message says overflow. The 1e300 of slow.json parses and is refused
    // later, as a number of seconds.
    const fs::path overflow =
        folder.write("overflow.json", R"({"remote_config": {"latency": 1e400}})");
    const fs::path slow = folder.write("slow.json", R"({"remote_config": {"latency": 1e300}})");
    fs::create_directories(folder.path() / "a_folder");
    struct Case {
        std::string args;
        std::string says;
    };
    // /dev/full can be opened but refuses every write for lack of space, so that case covers a
    // failure that shows only when data is written, unlike the missing folder of the screenshot
    // case.
    const Case cases[] = {
        {"--input " + dir, "is a folder"},
        {"--input " + huge_t.string(), "\"t\" must be from 0 to 10000000 seconds"},
        {"--input " + huge_id.string(), "\"id\" must be a whole number from 0 to 255"},
        {"--input " + huge_x.string(), "\"x\" must be from -1000000 to 1000000 pixels"},
        {"--ads latency=1e300", "latency takes a number of seconds from 0 to 10000000"},
        {"--remote " + overflow.string(),
         overflow.string() + ": field \"remote_config.latency\": number overflow"},
        {"--remote " + slow.string(), "remote_config.latency: expected seconds"},
        {"--events /dev/full", "cannot write the events file /dev/full"},
        {"--screenshot " + dir + "/no/such/folder/shot.png", "cannot write the screenshot"},
        {"--screenshot " + dir + "/a_folder", "it is a folder"},
        {"--language tlh", "--language: no strings for \"tlh\" (there are ar, en)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome run = run_binary(
            "--headless --frames 30 --save-dir " + dir + "/save " + c.args, folder.path());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(count_lines(run.err), 1) << run.err;
        EXPECT_THAT(run.err, HasSubstr(c.says));
    }
    EXPECT_FALSE(fs::exists(folder.path() / "a_folder" / "shot.png"));
}

TEST(ProgramStore, AStoreHeldByAnotherProcessIsLeftAsItWasWithOneLine) {
    Folder folder;
    const std::string save = (folder.path() / "save").string();
    // A good run first creates the store and its table, which the INSERT below needs.
    ASSERT_EQ(run_binary("--headless --frames 30 --save-dir " + save, folder.path()).status, 0);
    const fs::path db_file = folder.path() / "save" / "store.db";
    // Taken before the connection opens, and compared only after it closes. SQLite's locks on Unix
    // belong to the process, and closing any descriptor of the file drops them, so reading the
    // file here while the lock is held would release it.
    const std::string before = read_file(db_file);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(db_file.string().c_str(), &db), SQLITE_OK);
    // The exclusive transaction stays open during the next run, with an unfinished write in it.
    // The exclusive locking mode also keeps the lock after a transaction ends, until the
    // connection is closed.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "INSERT OR REPLACE INTO store VALUES ('held', 'int', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const Outcome run = run_binary("--headless --frames 30 --save-dir " + save, folder.path());
    // Undoes the 'held' row, so that any difference in the bytes below comes from the program and
    // not from this test.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(count_lines(run.err), 1) << run.err;
    EXPECT_THAT(run.err, HasSubstr(db_file.string()));
    EXPECT_THAT(run.err, HasSubstr("locked"));
    // Compared inside EXPECT_TRUE so that a failure does not print two binary files.
    EXPECT_TRUE(read_file(db_file) == before);
    // A store that is only busy must not be set aside as a damaged one.
    for (const auto& entry : fs::directory_iterator(folder.path() / "save")) {
        EXPECT_THAT(entry.path().filename().string(), testing::Not(HasSubstr("corrupt")));
    }
}

// A copy of the shipped content with one file replaced.
class BrokenContent {
  public:
    // The copy lies inside `folder` and is removed with it. Cases in one test reuse the same path,
    // so the old copy goes first: fs::copy without an overwrite option fails on files that already
    // exist.
    BrokenContent(const Folder& folder, const std::string& file, const std::string& text)
        : dir_(folder.path() / "content") {
        fs::remove_all(dir_);
        fs::copy(KELVADON_CONTENT_DIR, dir_, fs::copy_options::recursive);
        // The folder that holds `file` must exist in the shipped content; a stream that cannot
        // open writes nothing and raises no error here.
        std::ofstream(dir_ / file, std::ios::trunc) << text;
    }
    const fs::path& dir() const { return dir_; }

  private:
    fs::path dir_;
};

// The shipped JSON file with one field set to `value`.
std::string with_field(const std::string& file, const std::string& field, nlohmann::json value) {
    // Starts from the shipped file, so the other fields stay valid and the refusal can be traced
    // to the changed one. `field` is a top-level key and is added if absent.
    auto json = nlohmann::json::parse(read_file(fs::path(KELVADON_CONTENT_DIR) / file));
    json[field] = std::move(value);
    return json.dump();
}

TEST(ProgramContent, ContentTheLoadersRefuseFailsTheCheckAndEndsARunWithStatusTwo) {
    Folder folder;
    struct Case {
        std::string file;
        std::string text;
        std::string field;  // as the one line names it
        std::string mode;   // where the game loads the file
    };
    const std::string drawer = "fridge/drawers/drawer_3x3x2.json";
    // List errors name the entry: in [0, 12] the 0 is refused as "BonusLevelNums[0]". In the Lv_1
    // case the eight ids hold three 0s and five 1s, hence "colour 1 has 5 layers".
    const Case cases[] = {
        {"fridge/game_config.json",
         with_field("fridge/game_config.json", "StarsProgress", nlohmann::json::array()),
         "field \"StarsProgress\"", "fridge"},
        {"fridge/game_config.json", R"({"BrushPerDist": 1e400})", "field \"BrushPerDist\"",
         "fridge"},
        {"water/colors.json", R"({"WaterColors": []})", "field \"WaterColors\"", "water"},
        {"water/colors.json", R"({"WaterColors": [[0.1, 0.2]]})", "field \"WaterColors[0]\"",
         "water"},
        {"app/save_vessira.json", R"({"DataDomain": ""})", "field \"DataDomain\"", "water"},
        {"app/save_vessira.json", R"({"DataDomain": "App"})",
         "save_vessira.json: field \"DataDomain\": the same save domain as", "water"},
        {drawer, with_field(drawer, "travelDuration", -1), "field \"travelDuration\"", "fridge"},
        {"fridge/bonus_levels.json", R"({"BonusLevelNums": [0, 12]})",
         "field \"BonusLevelNums[0]\"", "fridge"},
        {"water/Levels/Lv_1.json", R"({"ids": [0, 0, 1, 1, 0, 1, 1, 1]})",
         "Lv_1.json: field \"ids\": colour 1 has 5 layers", "water"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + ": " + c.text.substr(0, 60));
        const BrokenContent content(folder, c.file, c.text);
        // The run's message gives the path from the content folder's own name, without the
        // temporary folder before it.
        const std::string named = "content/" + c.file;

        // The check reports on standard output and returns 1; the same fault met during play goes
        // to standard error and returns 2.
        const Outcome check = run_in_process({"--check-content"}, content.dir());
        EXPECT_EQ(check.status, 1);
        EXPECT_THAT(check.out, HasSubstr(named));
        EXPECT_THAT(check.out, HasSubstr(c.field));

        // Without this, a case would start from the store saved by the one before it.
        fs::remove_all(folder.path() / "save");
        const Outcome run = run_in_process({"--headless", "--frames", "120", "--mode", c.mode,
                                            "--save-dir", (folder.path() / "save").string()},
                                           content.dir());
        EXPECT_EQ(run.status, 2);
        EXPECT_THAT(run.err, HasSubstr("kelvadon: " + named));
        EXPECT_THAT(run.err, HasSubstr(c.field));
        EXPECT_EQ(count_lines(run.err), 1) << run.err;
    }
}

// The window ends the same way; SDL's offscreen driver draws nowhere.
TEST(ProgramContent, RefusedContentEndsAWindowRunWithStatusTwo) {
    Folder folder;
    const BrokenContent content(folder, "fridge/game_config.json",
                                R"({"StarsProgress": [], "BrushPerDist": 1})");
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_VIDEO_EGL_DRIVER", "none", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // No --headless, so this takes the window's path. The SDL variables are set just around the
    // call because the other tests share this process's environment.
    const Outcome run = run_in_process(
        {"--frames", "600", "--save-dir", (folder.path() / "save").string()}, content.dir());
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("SDL_VIDEO_EGL_DRIVER");
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(count_lines(run.err), 1) << run.err;
    EXPECT_THAT(run.err, HasSubstr("kelvadon: content/fridge/game_config.json: field "
                                   "\"StarsProgress\""));
}

TEST(ProgramAutoplay, APlayerShortOfItsLevelsNamesTheLevelAndWhyAndFails) {
    Folder folder;
    // Level 2 has no free space and no bottle to pour into: no pour is possible.
    const BrokenContent content(folder, "water/Levels/Lv_2.json",
                                R"({"ids": [1, 2, 1, 2, 2, 1, 2, 1]})");
    const std::string save = (folder.path() / "save").string();
    // Both colours of the level 2 replacement appear four times, so it loads and fails only when
    // the solver looks for a win. No frame limit is given: the stop has to come from the player
    // itself.
    const Outcome stuck = run_in_process({"--headless", "--mode", "water", "--autoplay", "--levels",
                                          "3", "--save-dir", save, "--dump-store"},
                                         content.dir());
    EXPECT_EQ(stuck.status, 1);
    EXPECT_EQ(count_lines(stuck.err), 1) << stuck.err;
    EXPECT_THAT(stuck.err, HasSubstr("--autoplay stopped at level 2 (1 of 3 levels won): the "
                                     "solver finds no win"));
    // The win of level 1 is kept although the run fails. Parsing throws on stray text, so standard
    // output must hold the dumped store and nothing else.
    EXPECT_EQ(nlohmann::json::parse(stuck.out)["Vessira_LevelNum"], 2);

    // Frames that run out before the levels do.
    fs::remove_all(save);
    // With the save folder gone, play starts again at level 1, and the shipped content leaves the
    // 60 frames as the only reason to stop.
    const Outcome short_run = run_in_process({"--headless", "--frames", "60", "--mode", "water",
                                              "--autoplay", "--levels", "3", "--save-dir", save},
                                             KELVADON_CONTENT_DIR);
    EXPECT_EQ(short_run.status, 1);
    EXPECT_THAT(short_run.err, HasSubstr("--autoplay stopped at level 1 (0 of 3 levels won): the "
                                         "run ended first"));
}

}  // namespace
