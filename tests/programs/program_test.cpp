/*
 * Starts the built program through the shell and judges it from outside, by its exit status, its
 * standard output and the files it leaves. Many tests let the built-in player win some levels and
 * then read the saved values from the JSON that --dump-store prints. Status 0 means the run went
 * through, and 2 that an argument or an input script was refused. Progress lives in the save
 * folder, so each test uses its own and shares it between runs only on purpose.
 */
#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

struct ProgramRun {
    int status;
    std::string out;
};

// Runs the built program with `args`; standard error is dropped.
ProgramRun run_program(const std::string& args) {
    // The arguments reach the shell as plain text, so a path or value containing spaces would have
    // to be quoted by the caller.
    const std::string command = std::string(KELVADON_BINARY) + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer{};
    // Reads until fread returns 0. All output is taken before pclose, because closing the pipe
    // early would break the child's later writes.
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) {
        out.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    // A program ended by a signal has no exit code. It is reported as -1, which matches neither of
    // the statuses the tests expect.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Gives each test a folder named after the process and the test, so tests running side by side do
// not meet. The folder is cleared but not created, so a test that puts its own files there has to
// create it first.
class ProgramTest : public ::testing::Test {
  protected:
    ProgramTest() {
        dir = std::filesystem::temp_directory_path() /
              ("kelvadon-program-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    ~ProgramTest() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(ProgramTest, HeadlessRunDumpsTheStoreAsJson) {
    const ProgramRun run =
        run_program("--headless --frames 60 --save-dir " + dir.string() + " --dump-store");
    ASSERT_EQ(run.status, 0);
    // Parsing takes the complete standard output, so any other text printed there would make it
    // throw and fail the test.
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_TRUE(json.is_object());
    EXPECT_TRUE(std::filesystem::exists(dir / "store.db"));
}

TEST_F(ProgramTest, BadArgumentsExitWithStatusTwo) {
    EXPECT_EQ(run_program("--no-such-flag").status, 2);
    EXPECT_EQ(run_program("--headless --hz 0 --frames 1").status, 2);
}

}  // namespace

namespace {

TEST(ProgramContent, CheckContentVerifiesTheShippedLevels) {
    const ProgramRun run = run_program("--check-content");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("water levels: 100 levels"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("group 1: levels 1-10 (10 levels), all complete"), std::string::npos)
        << run.out;
    // The line break is part of the search, so a longer number that merely begins with 200 does
    // not match.
    EXPECT_NE(run.out.find("fridge level 1: stuck 0 of 200\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("difficulty curve: 30 levels"), std::string::npos) << run.out;
}

}  // namespace

namespace {

TEST(ProgramInput, ReplaysAScriptAndRefusesABrokenOne) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("kelvadon-input-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // The inner block closes both scripts, which flushes them to disk before the program is
        // started to read them.
        std::ofstream good(dir / "good.jsonl");
        // The first and last lines leave out the id and the drag gives it as 0, so both forms have
        // to be accepted in one script.
        good << R"({"t": 0.1, "type": "down", "x": 540, "y": 960})"
             << "\n"
             << R"({"t": 0.2, "type": "drag", "x": 600, "y": 960, "id": 0})"
             << "\n"
             << R"({"t": 0.3, "type": "up", "x": 600, "y": 960})"
             << "\n";
        std::ofstream bad(dir / "bad.jsonl");
        // The line is valid JSON with every field in place. Only the unknown type "hover" makes
        // the script unacceptable.
        bad << R"({"t": 0.1, "type": "hover", "x": 1, "y": 2})"
            << "\n";
    }
    const std::string common = " --headless --frames 30 --save-dir " + (dir / "save").string();
    EXPECT_EQ(run_program("--input " + (dir / "good.jsonl").string() + common).status, 0);
    EXPECT_EQ(run_program("--input " + (dir / "bad.jsonl").string() + common).status, 2);
    // A script that cannot be found ends with the same status as one that cannot be understood.
    EXPECT_EQ(run_program("--input " + (dir / "missing.jsonl").string() + common).status, 2);
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST(ProgramEvents, AHeadlessRunWritesTheStartUpEvents) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("kelvadon-events-" + std::to_string(::getpid()));
    const auto events = dir / "events.jsonl";
    const ProgramRun run = run_program("--headless --seconds 10 --save-dir " +
                                       (dir / "save").string() + " --events " + events.string());
    ASSERT_EQ(run.status, 0);
    std::ifstream in(events);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The same moment is expected under two spellings, one joined by underscores and one by colons
    // with a value at the end, so both have to reach the events file.
    EXPECT_NE(all.find("\"App_homepage_enter\""), std::string::npos);
    EXPECT_NE(all.find("\"App:homepage:enter:0\""), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// Each level goes on through its result pop-up, which pays 20 coins.
TEST(ProgramWater, AutoplayWinsFiveWaterLevelsThroughTheirPopUps) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("kelvadon-water-" + std::to_string(::getpid()));
    const ProgramRun run = run_program("--headless --mode water --autoplay --levels 5 --save-dir " +
                                       dir.string() + " --dump-store");
    ASSERT_EQ(run.status, 0);
    const auto store = nlohmann::json::parse(run.out);
    // The stored number is the next level to play: starting from 1, five wins give 6.
    EXPECT_EQ(store["Vessira_LevelNum"], 6);
    EXPECT_EQ(store["Vessira_Coins"], 5 * 20);
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST_F(ProgramTest, FridgeAutoplayWinsALevelARunOnOneSaveFolder) {
    const std::string args =
        "--headless --autoplay --levels 1 --save-dir " + dir.string() + " --dump-store";
    // The folder is deliberately kept between the runs. Each process continues from the level the
    // previous one saved, so the stored number goes 2, 3, 4.
    for (int run = 1; run <= 3; ++run) {
        const ProgramRun played = run_program(args);
        ASSERT_EQ(played.status, 0) << "run " << run;
        EXPECT_EQ(nlohmann::json::parse(played.out)["Kelvadon_LevelNum"], run + 1);
    }
}

// The player places every item, so each success screen shows all three stars and their 30
// coins; the last one too is clicked through before the run ends.
TEST_F(ProgramTest, FridgeAutoplayWinsFiveLevelsAndTheirCoinsReachThePurse) {
    const ProgramRun run = run_program("--headless --autoplay --levels 5 --save-dir " +
                                       dir.string() + " --dump-store");
    ASSERT_EQ(run.status, 0);
    const auto store = nlohmann::json::parse(run.out);
    EXPECT_EQ(store["Kelvadon_LevelNum"], 6);
    EXPECT_EQ(store["Kelvadon_Coins"], 5 * 30);
}

// After level 7 the purse holds 210 coins and the offer is a tomato for 200: the player buys it
// and level 8 is played with it.
TEST_F(ProgramTest, FridgeAutoplayBuysTheGroceryOfferItCanPay) {
    std::filesystem::create_directories(dir);
    const std::filesystem::path events = dir / "events.jsonl";
    const ProgramRun run =
        run_program("--headless --autoplay --levels 8 --save-dir " + dir.string() + " --events " +
                    events.string() + " --dump-store");
    ASSERT_EQ(run.status, 0);
    const auto store = nlohmann::json::parse(run.out);
    EXPECT_EQ(store["Kelvadon_LevelNum"], 9);
    // Eight levels at 30 coins make 240, and the one purchase takes 200, leaving 40. A second
    // purchase, or none, would change this sum.
    EXPECT_EQ(store["Kelvadon_Coins"], 8 * 30 - 200);
    // Purchases last one level: nothing is kept as owned.
    EXPECT_EQ(store["Kelvadon_OwnedGroceryShops"], "");
    std::ifstream lines(events);
    std::string line;
    int bought = 0;
    while (std::getline(lines, line)) {
        // The quotes on both sides are part of the search, so the name must match in full.
        // Counting the lines, and not just finding one, shows that the offer was bought exactly
        // once.
        bought += line.find("\"kx:Click_Grocery_Gold200:7\"") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(bought, 1);
}

TEST_F(ProgramTest, FridgeAutoplayTakesTheClipRewardsItIsOffered) {
    std::filesystem::create_directories(dir);
    const std::filesystem::path remote = dir / "remote.json";
    // The stream is a temporary that is destroyed at the end of the statement, so the file is
    // complete and closed before the program reads it.
    std::ofstream(remote)
        << R"({"game_analytics": {"ready_after": 0, "values": {"Shard_Level": "1"}}})";
    const ProgramRun played =
        run_program("--headless --autoplay --levels 3 --remote " + remote.string() +
                    " --save-dir " + dir.string() + " --dump-store");
    ASSERT_EQ(played.status, 0);
    const nlohmann::json store = nlohmann::json::parse(played.out);
    EXPECT_EQ(store["Kelvadon_LevelNum"], 4);
    // From level 2 on, each level's second drawer brings a clips-collected pop-up.
    EXPECT_GE(store["Kelvadon_ClipScreenShowCount"].get<int>(), 2);
    // Items without clips or reward times are left out of this text, so a text that is not empty
    // means that at least one item gained something.
    EXPECT_NE(store["CLIP_SAVE_KEY"].get<std::string>(), "");
}

TEST_F(ProgramTest, AScreenshotOfALevelInPlayShowsTheInGameScreen) {
    const std::filesystem::path shot = dir / "shot.png";
    std::filesystem::create_directories(dir);
    const ProgramRun run = run_program("--headless --autoplay --seconds 3 --save-dir " +
                                       dir.string() + " --screenshot " + shot.string());
    ASSERT_EQ(run.status, 0);
    // Only the size of the picture is checked here, so small changes to the screen do not break
    // the test.
    EXPECT_GT(std::filesystem::file_size(shot), 10'000u);
}

}  // namespace

namespace {

// The coin reward opened over the first level, then a tap on one of its buttons and a second
// tap on "No, thanks" a moment later: one amount is paid, whichever was chosen.
TEST_F(ProgramTest, TheCoinRewardPaysOnceForTheChoiceTappedFirst) {
    // The button text is used only to label a failure; the tap is aimed by the height alone.
    struct Case {
        const char* button;
        int y;  // screen pixels from the bottom
        int coins;
    };
    for (const Case c : {Case{"Get x3", 720, 150}, Case{"No, thanks", 541, 50}}) {
        SCOPED_TRACE(c.button);
        // Both cases run within one test and share its folder. Without clearing it, the second
        // case would start with the coins paid in the first.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        {
            std::ofstream taps(dir / "taps.jsonl");
            // The chosen button is pressed at 4.0 s and "No, thanks" at 4.2 s. If both taps paid,
            // the first case would end with 150 + 50 = 200 coins and the second with 100, so the
            // expected 150 and 50 show that the later tap is ignored.
            taps << R"({"t": 4.0, "type": "down", "x": 540, "y": )" << c.y << "}\n"
                 << R"({"t": 4.05, "type": "up", "x": 540, "y": )" << c.y << "}\n"
                 << R"({"t": 4.2, "type": "down", "x": 540, "y": 541})"
                 << "\n"
                 << R"({"t": 4.25, "type": "up", "x": 540, "y": 541})"
                 << "\n";
        }
        const ProgramRun run =
            run_program("--headless --seconds 12 --ads splash=0 --open-scene CoinReward --input " +
                        (dir / "taps.jsonl").string() + " --save-dir " + (dir / "save").string() +
                        " --dump-store");
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(nlohmann::json::parse(run.out)["Kelvadon_Coins"], c.coins);
    }
}

}  // namespace
