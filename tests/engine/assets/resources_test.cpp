/*
 * Exercises Resources against a small content folder built on disk for each test. Paths are given
 * relative to that folder and are normalised before use, both for the check that they stay inside
 * it and as the cache key. load() reads the JSON into a Song, runs its validate(), and keeps the
 * shared result only if both succeed. The current instance is global state, which StaticRegistry
 * clears.
 */
#include "engine/assets/resources.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/asset_error.hpp"
#include "engine/core/statics.hpp"

namespace fs = std::filesystem;
using engine::AssetError;
using engine::JsonReader;
using engine::Resources;
using engine::ValidationContext;
using testing::HasSubstr;

namespace {

struct Song {
    std::string title;
    std::string file;
    // The tests write to this to tell a cached instance, which keeps the number, from a newly
    // loaded one, which starts at 0.
    int plays = 0;  // Run-time state, not read from JSON.

    void read(JsonReader& r) {
        r.field("title", title);
        r.field("file", file);
    }
    void validate(ValidationContext& ctx) const {
        // A song without a file is valid, so the check is skipped for an empty name. Otherwise the
        // file must exist and lie inside the content folder.
        if (!file.empty()) {
            ctx.require_file("file", file);
        }
    }
};

// A content/ folder in a fresh temporary folder.
class ResourcesTest : public testing::Test {
  protected:
    ResourcesTest()
        : base_(fs::temp_directory_path() /
                ("kelvadon-resources-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name())),
          resources_(base_ / "content") {
        // Process ids are reused, so a folder of the same name may be left from an earlier run; it
        // is emptied before the test files are written.
        fs::remove_all(base_);
        fs::create_directories(base_ / "content" / "audio");
        write("audio/theme.ogg", "not really audio");
        write("audio/theme.json", R"({"title": "Theme", "file": "audio/theme.ogg"})");
    }
    ~ResourcesTest() override {
        // The overload with an error code does not throw on a file system error, which matters
        // because an exception leaving a destructor ends the program.
        std::error_code ec;
        fs::remove_all(base_, ec);
    }

    void write(const std::string& relative, std::string_view text) {
        // The stream closes at the end of the statement, so the text is on disk when write()
        // returns.
        std::ofstream(base_ / "content" / relative, std::ios::trunc) << text;
    }

    // Must stay declared before resources_, since members are initialised in this order and the
    // root of resources_ is built from it.
    fs::path base_;
    Resources resources_;
};

// What counts is where the path ends up, not whether it contains "..": "audio/../.." climbs one
// level above the content folder and is refused, while "audio/../audio/./theme.ogg" comes back
// inside and resolves.
TEST_F(ResourcesTest, PathsOutsideTheContentFolderAreRefused) {
    for (const char* path :
         {"", "/etc/passwd", "../secret.json", "audio/../../secret.json", "audio/../.."}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(resources_.resolve(path), AssetError);
        EXPECT_THROW(resources_.read_text(path), AssetError);
    }
    EXPECT_EQ(resources_.resolve("audio/../audio/./theme.ogg"),
              base_ / "content" / "audio" / "theme.ogg");
    EXPECT_EQ(resources_.read_text("audio/../audio/theme.ogg"), "not really audio");
}

TEST_F(ResourcesTest, MissingAndBrokenFilesAreNamedFromTheContentFolder) {
    EXPECT_TRUE(resources_.exists("audio/theme.ogg"));
    EXPECT_FALSE(resources_.exists("audio/missing.ogg"));
    // A folder does not count as an existing resource.
    EXPECT_FALSE(resources_.exists("audio"));
    try {
        resources_.read_text("audio/missing.ogg");
        ADD_FAILURE() << "no error";
    } catch (const AssetError& error) {
        EXPECT_EQ(error.file(), "content/audio/missing.ogg");
        EXPECT_THAT(error.detail(), HasSubstr("not found"));
    }

    write("broken.json", "{\n  \"title\": \"x\",\n}");
    try {
        resources_.read_json("broken.json");
        ADD_FAILURE() << "no error";
    } catch (const AssetError& error) {
        EXPECT_EQ(error.file(), "content/broken.json");
        EXPECT_THAT(error.detail(), HasSubstr("line 3"));
    }
}

TEST_F(ResourcesTest, LoadGivesOneSharedInstancePerPathUntilTheCacheIsCleared) {
    auto song = resources_.load<Song>("audio/theme.json");
    EXPECT_EQ(song->title, "Theme");
    song->plays = 3;
    EXPECT_EQ(resources_.load<Song>("audio/theme.json"), song);
    // The extra "./" disappears when the path is normalised, so both spellings share one cache
    // entry.
    EXPECT_EQ(resources_.load<Song>("audio/./theme.json"), song);
    EXPECT_EQ(resources_.load<Song>("audio/theme.json")->plays, 3);

    resources_.clear_cache();
    auto reloaded = resources_.load<Song>("audio/theme.json");
    // The old instance is still held by song, so its address cannot be reused and the comparison
    // of pointers is reliable.
    EXPECT_NE(reloaded, song);
    EXPECT_EQ(reloaded->plays, 0);
}

// The JSON itself reads well here; it is validate() that fails, first on a file that does not
// exist and then on one outside the folder.
TEST_F(ResourcesTest, AFailedLoadNamesTheFieldAndIsNotCached) {
    write("audio/bad.json", R"({"title": "Bad", "file": "audio/gone.ogg"})");
    try {
        resources_.load<Song>("audio/bad.json");
        ADD_FAILURE() << "no error";
    } catch (const AssetError& error) {
        EXPECT_EQ(error.file(), "content/audio/bad.json");
        EXPECT_EQ(error.field(), "file");
        EXPECT_THAT(error.detail(), HasSubstr("audio/gone.ogg"));
    }
    write("audio/escape.json", R"({"file": "../outside.ogg"})");
    try {
        resources_.load<Song>("audio/escape.json");
        ADD_FAILURE() << "no error";
    } catch (const AssetError& error) {
        EXPECT_EQ(error.field(), "file");
        EXPECT_THAT(error.detail(), HasSubstr("leaves the content folder"));
    }
    EXPECT_EQ(resources_.cached_count(), 0u);

    // Once the named file exists, the same path loads, which shows that the earlier failure was
    // not remembered. An empty file is enough, as only its presence is checked.
    write("audio/gone.ogg", "");
    EXPECT_EQ(resources_.load<Song>("audio/bad.json")->title, "Bad");
}

TEST_F(ResourcesTest, CurrentIsUnsetUntilSetAndResettable) {
    EXPECT_EQ(Resources::current(), nullptr);
    Resources::set_current(&resources_);
    EXPECT_EQ(Resources::current(), &resources_);
    // Besides being the thing tested, the reset stops the global pointer from outliving the
    // fixture's own Resources.
    engine::StaticRegistry::reset_all();
    EXPECT_EQ(Resources::current(), nullptr);
}

}  // namespace
