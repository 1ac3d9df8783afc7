/*
 * Parses small JSON texts into local structs and compares either the values or the AssetError that
 * comes out. Level is the root type: its read() names the fields one by one, and nested values go
 * on to their own type's read() or to a lambda given in place. Once the values are in, validate()
 * checks rules between them and reports through the same kind of error. Most tests go through
 * parse(), which needs no file on disk, while the last one writes real files and uses load_asset.
 */
#include "engine/assets/json_reader.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/asset_error.hpp"

namespace fs = std::filesystem;
using engine::AssetError;
using engine::JsonReader;
using engine::ValidationContext;
using testing::HasSubstr;

namespace {

// The JSON holds the number, not the name, so "kind": 2 is read as Tall. Renumbering the values
// changes what existing text means.
enum class DrawerKind { Small = 0, Large = 1, Tall = 2 };

// Both sides default to 1, so a drawer without a size passes Drawer::validate, and {"x": 3} gives
// 3 by 1.
struct Size {
    int x = 1;
    int y = 1;
    void read(JsonReader& r) {
        r.field("x", x);
        r.field("y", y);
    }
};

// The name is the one field a drawer must have; leaving it out is an error even when the rest is
// valid. The other fields fall back to the initialisers here.
struct Drawer {
    std::string name;
    Size size;
    DrawerKind kind = DrawerKind::Small;
    // Stays empty both when the key is absent and when its value is null, so a reader of the
    // struct cannot tell the two apart.
    std::optional<float> weight;

    void read(JsonReader& r) {
        r.required("name", name);
        r.field("size", size);
        r.field("kind", kind);
        r.field("weight", weight);
    }
    // The path given to check() is relative to this drawer. The place of the drawer is put in
    // front of it, so a zero y in the second drawer is reported as "drawers[1].size".
    void validate(ValidationContext& ctx) const {
        ctx.check(size.x > 0 && size.y > 0, "size", "must be positive");
    }
};

// Read by a free function, found by argument-dependent lookup.
struct Colour {
    // A partly given colour keeps 1 for the rest: {"g": 0.5} reads as 1, 0.5, 1.
    float r = 1.0f, g = 1.0f, b = 1.0f;
};
void read(JsonReader& reader, Colour& c) {
    reader.field("r", c.r);
    reader.field("g", c.g);
    reader.field("b", c.b);
}

// Has no read() of its own; Level::read passes a lambda that fills each element.
struct Wave {
    int count = 0;
    double delay = 0.0;
};

// Many defaults are neither zero nor empty, so a missing field that was wrongly overwritten with a
// blank value would show up in the tests.
struct Level {
    int Number = 0;
    float Duration = 60.0f;
    double Scale = 1.0;
    bool Timed = false;
    std::string Title = "untitled";
    std::vector<int> StarsProgress{10, 20, 30};
    glm::vec3 Position{0.0f};
    glm::vec2 Offset{0.5f, 0.5f};
    // The glm constructor takes w first by default, so this is the identity rotation, while the
    // JSON array puts w last.
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::optional<int> Par;
    Colour Tint;
    std::vector<Drawer> drawers;
    int limit_min = 0;
    int limit_max = 100;
    std::vector<Wave> waves;

    // The names asked for here also form the list of known fields: a key that no call names is
    // refused, and the message lists the known ones in sorted order. A new member therefore needs
    // its own call here before a file may contain it.
    void read(JsonReader& r) {
        r.field("Number", Number);
        r.field("Duration", Duration);
        r.field("Scale", Scale);
        r.field("Timed", Timed);
        r.field("Title", Title);
        r.field("StarsProgress", StarsProgress);
        r.field("Position", Position);
        r.field("Offset", Offset);
        r.field("Rotation", Rotation);
        r.field("Par", Par);
        r.field("Tint", Tint);
        r.field("drawers", drawers);
        // The limits have no struct, so the lambda writes straight into two members of Level. The
        // inner reader has its own known fields and its own path, which is why a bad key is
        // reported as "limits.mid".
        r.object("limits", [&](JsonReader& limits) {
            limits.field("min", limit_min);
            limits.field("max", limit_max);
        });
        // The lambda runs once for each array element and gets the element to fill, so it captures
        // nothing. An error inside it carries the index, as in "waves[1].count".
        r.array("waves", waves, [](JsonReader& w, Wave& wave) {
            w.required("count", wave.count);
            w.field("delay", wave.delay);
        });
    }
    // Starts at 1 because each entry is compared with the one before it, so an empty or one-entry
    // list passes, and so do equal neighbours. For 1, 3, 2 the check fails at i = 2, since 2 is
    // less than 3, and names "StarsProgress[2]".
    void validate(ValidationContext& ctx) const {
        for (std::size_t i = 1; i < StarsProgress.size(); ++i) {
            ctx.check(StarsProgress[i] >= StarsProgress[i - 1],
                      "StarsProgress[" + std::to_string(i) + "]", "must not fall");
        }
    }
};

// Only a label for the errors: parse_asset is handed the text itself, so no file of this name has
// to exist.
constexpr const char* kFile = "content/levels/level_003.json";

Level parse(std::string_view text) {
    return engine::parse_asset<Level>(text, kFile);
}

// One key is given at the top and one inside "limits", so defaults are checked at both depths.
TEST(AssetJsonReader, MissingFieldsKeepTheirDefaults) {
    const Level level = parse(R"({"Number": 4, "limits": {"max": 7}})");
    EXPECT_EQ(level.Number, 4);
    EXPECT_EQ(level.limit_max, 7);
    EXPECT_EQ(level.limit_min, 0);
    EXPECT_EQ(level.Duration, 60.0f);
    EXPECT_EQ(level.Title, "untitled");
    EXPECT_EQ(level.StarsProgress, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(level.Offset, glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(level.Rotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(level.Par.has_value());
    EXPECT_TRUE(level.drawers.empty());
}

TEST(AssetJsonReader, ReadsEveryKindOfField) {
    // Several values test a conversion rule: 2.0 is accepted as an integer because it has no
    // fraction, 12 is accepted for a float, and the empty array replaces the default 10, 20, 30
    // instead of leaving it.
    const Level level = parse(R"({
        "Number": 2.0, "Duration": 12, "Scale": 0.25, "Timed": true, "Title": "Attic ✓",
        "StarsProgress": [], "Position": [1, -2.5, 3], "Rotation": [0.1, 0.2, 0.3, 0.9],
        "Par": 5, "Tint": {"g": 0.5},
        "drawers": [{"name": "top", "size": {"x": 3}, "kind": 2, "weight": 1.5},
                    {"name": "bottom", "weight": null}],
        "waves": [{"count": 3}, {"count": 4, "delay": 0.5}]
    })");
    EXPECT_EQ(level.Number, 2);
    EXPECT_EQ(level.Duration, 12.0f);
    EXPECT_EQ(level.Scale, 0.25);
    EXPECT_TRUE(level.Timed);
    EXPECT_EQ(level.Title, "Attic ✓");
    EXPECT_TRUE(level.StarsProgress.empty());
    EXPECT_EQ(level.Position, glm::vec3(1.0f, -2.5f, 3.0f));
    // Written x, y, z, w.
    EXPECT_EQ(level.Rotation.x, 0.1f);
    EXPECT_EQ(level.Rotation.y, 0.2f);
    EXPECT_EQ(level.Rotation.z, 0.3f);
    EXPECT_EQ(level.Rotation.w, 0.9f);
    EXPECT_EQ(level.Par, 5);
    EXPECT_EQ(level.Tint.r, 1.0f);
    EXPECT_EQ(level.Tint.g, 0.5f);
    // The size is asserted, not merely expected, because the lines below index into the vector and
    // must not run if it is too short.
    ASSERT_EQ(level.drawers.size(), 2u);
    EXPECT_EQ(level.drawers[0].name, "top");
    EXPECT_EQ(level.drawers[0].size.x, 3);
    EXPECT_EQ(level.drawers[0].size.y, 1);
    EXPECT_EQ(level.drawers[0].kind, DrawerKind::Tall);
    EXPECT_EQ(level.drawers[0].weight, 1.5f);
    EXPECT_FALSE(level.drawers[1].weight.has_value());
    ASSERT_EQ(level.waves.size(), 2u);
    EXPECT_EQ(level.waves[0].count, 3);
    EXPECT_EQ(level.waves[1].delay, 0.5);
}

// The field path is compared in full, with an empty path standing for the root of the document,
// while the detail need only be contained in the message. The integer rows sit one past each end
// of the int range, such as 2147483648.
struct ErrorCase {
    const char* json;
    const char* field;
    const char* detail;
};

// Each bad file, the field path the error must name and a part of its message.
const ErrorCase kErrorCases[] = {
    {R"({"Nmber": 3})", "Nmber", "unknown field; known fields: Duration, Number,"},
    {R"({"Tint": {"a": 1}})", "Tint.a", "unknown field; known fields: b, g, r"},
    {R"({"limits": {"mid": 1}})", "limits.mid", "unknown field"},
    {R"({"Number": "3"})", "Number", R"(expected an integer, got "3")"},
    {R"({"Number": 1.5})", "Number", "expected an integer, got 1.5"},
    {R"({"Number": 2147483648})", "Number", "expected an integer in -2147483648..2147483647"},
    {R"({"Number": -2147483649})", "Number", "expected an integer in -2147483648..2147483647"},
    {R"({"Number": 1e12})", "Number", "expected an integer in"},
    {R"({"Duration": "long"})", "Duration", R"(expected a number, got "long")"},
    {R"({"Duration": 1e39})", "Duration", "expected a number in the range of a float"},
    {R"({"Timed": 1})", "Timed", "expected a boolean, got 1"},
    {R"({"Title": null})", "Title", "expected a string, got null"},
    {R"({"Par": "five"})", "Par", "expected an integer"},
    {R"({"StarsProgress": [1, "x"]})", "StarsProgress[1]", "expected an integer"},
    {R"({"StarsProgress": 3})", "StarsProgress", "expected an array, got 3"},
    {R"({"Position": [1, 2]})", "Position", "expected an array of 3 numbers, got 2 elements"},
    {R"({"Position": {"x": 1}})", "Position", "expected an array of 3 numbers, got an object"},
    {R"({"Rotation": [0, 0, 0, "w"]})", "Rotation[3]", "expected a number"},
    {R"({"drawers": [{"name": "a"}, {"name": "b"}, {"name": "c", "size": {"x": 1.5}}]})",
     "drawers[2].size.x", "expected an integer, got 1.5"},
    {R"({"drawers": [{"name": "a", "size": {"z": 1}}]})", "drawers[0].size.z", "unknown field"},
    {R"({"drawers": [{"size": {}}]})", "drawers[0].name", "missing required field"},
    {R"({"drawers": {"name": "a"}})", "drawers", "expected an array, got an object"},
    {R"({"drawers": [3]})", "drawers[0]", "expected an object, got 3"},
    {R"({"waves": [{"count": 1}, {"delay": 2}]})", "waves[1].count", "missing required field"},
    {R"({"waves": [{"count": 1, "cuont": 2}]})", "waves[0].cuont", "unknown field"},
    {R"([1, 2])", "", "expected an object, got an array"},
    // The validators, of the asset and of a nested struct.
    {R"({"StarsProgress": [1, 3, 2]})", "StarsProgress[2]", "must not fall"},
    {R"({"drawers": [{"name": "a"}, {"name": "b", "size": {"y": 0}}]})", "drawers[1].size",
     "must be positive"},
};

TEST(AssetJsonReader, ErrorsNameTheFileAndFieldPath) {
    for (const ErrorCase& c : kErrorCases) {
        SCOPED_TRACE(c.json);
        try {
            parse(c.json);
            // Records the failure without leaving the test, so the remaining cases still run; the
            // trace above says which text was being parsed.
            ADD_FAILURE() << "no error";
        } catch (const AssetError& error) {
            EXPECT_EQ(error.file(), kFile);
            EXPECT_EQ(error.field(), c.field);
            EXPECT_THAT(error.detail(), HasSubstr(c.detail));
            EXPECT_THAT(error.what(), HasSubstr(kFile));
        }
    }
}

// The table test looks for parts of the message; this one pins the whole layout, with the quoted
// field path between the file name and the detail.
TEST(AssetJsonReader, MessageReadsAsFileFieldAndProblem) {
    try {
        parse(R"({"drawers": [{"name": "a"}, {"name": "b"}, {"name": "c", "size": {"x": 1.5}}]})");
        FAIL() << "no error";
    } catch (const AssetError& error) {
        EXPECT_STREQ(error.what(),
                     "content/levels/level_003.json: field \"drawers[2].size.x\": "
                     "expected an integer, got 1.5");
    }
}

TEST(AssetJsonReader, SyntaxErrorsGiveTheLine) {
    try {
        // The stray word stands on the third line of the text. Text that cannot be parsed has no
        // field to blame, so the path is empty.
        parse("{\n  \"Number\": 3,\n  oops\n}");
        FAIL() << "no error";
    } catch (const AssetError& error) {
        EXPECT_EQ(error.file(), kFile);
        EXPECT_EQ(error.field(), "");
        EXPECT_THAT(error.detail(), HasSubstr("line 3"));
    }
}

// These numbers exceed even a double, whose largest value is about 1.8e308, so the text parser
// itself refuses them and must work out the path without any struct. This differs from 1e39 in the
// table above, which fits a double but not a float.
TEST(AssetJsonReader, ANumberTooLargeToKeepNamesItsField) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Number": 1e400})", "Number"},
        {R"({"Numbers": [1, 2, -1e400]})", "Numbers[2]"},
        {R"({"a": [{"b": 1}, {"c": [0, {"d": 1e999}]}]})", "a[1].c[1].d"},
        {"[1e400]", "[0]"},
    };
    for (const auto& [text, field] : cases) {
        try {
            engine::parse_json_text(text, kFile);
            ADD_FAILURE() << "no error for " << text;
        } catch (const AssetError& error) {
            EXPECT_EQ(error.file(), kFile);
            EXPECT_EQ(error.field(), field) << text;
            EXPECT_THAT(error.detail(), HasSubstr("number overflow")) << text;
        }
    }
}

TEST(LoadAsset, ReadsAFileAndNamesItInErrors) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const fs::path folder =
        fs::temp_directory_path() / ("kelvadon-assets-" + std::to_string(::getpid()) + "-load");
    fs::create_directories(folder);
    const fs::path file = folder / "level.json";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before load_asset opens it.
    std::ofstream(file) << R"({"Number": 9, "Title": "Cellar"})";
    const Level level = engine::load_asset<Level>(file);
    EXPECT_EQ(level.Number, 9);
    EXPECT_EQ(level.Title, "Cellar");

    // Rewrites the same path with a boolean where an integer belongs, so the next load must read
    // the file anew to fail.
    std::ofstream(file, std::ios::trunc) << R"({"Number": true})";
    try {
        engine::load_asset<Level>(file);
        ADD_FAILURE() << "no error";
    } catch (const AssetError& error) {
        // Errors carry the path with forward slashes, so the expected text is made with
        // generic_string().
        EXPECT_EQ(error.file(), file.generic_string());
        EXPECT_EQ(error.field(), "Number");
    }
    try {
        engine::load_asset<Level>(folder / "missing.json");
        ADD_FAILURE() << "no error";
    } catch (const AssetError& error) {
        EXPECT_EQ(error.file(), (folder / "missing.json").generic_string());
        EXPECT_THAT(error.detail(), HasSubstr("not found"));
    }
    fs::remove_all(folder);
}

}  // namespace
