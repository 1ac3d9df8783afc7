#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_error.hpp"

namespace engine {

class Resources;

// Where a value sits: the file it came from and its field path from the top of that file
// ("drawers[2].size"), plus the resources it was loaded through, if any.
struct JsonLocation {
    std::string file;
    std::string path;
    Resources* resources = nullptr;

    // The path of a member ("size") or an element ("[2]") of this value.
    JsonLocation child(std::string_view name) const;
    JsonLocation element(std::size_t index) const;
    [[noreturn]] void fail(std::string_view message) const;
};

// Handed to an asset's `validate(ValidationContext&)` after it is read, for the checks that
// JSON types cannot express (ranges, cross-field rules, references to other files).
class ValidationContext {
  public:
    explicit ValidationContext(JsonLocation location) : location_(std::move(location)) {}

    // Throws an AssetError for `field`, a path below the struct being validated ("size.x",
    // "items[3]"); empty for the struct itself.
    [[noreturn]] void fail(std::string_view field, std::string_view message) const;
    void check(bool ok, std::string_view field, std::string_view message) const {
        if (!ok) {
            fail(field, message);
        }
    }
    // Fails unless `relative` names a file under the content folder of the resources the
    // asset is loaded through (or the current ones). Without any resources it checks nothing.
    void require_file(std::string_view field, std::string_view relative) const;

    // The context of a part of this struct, for validating nested values by hand.
    ValidationContext at(std::string_view field) const;

    const std::string& file() const { return location_.file; }
    const std::string& path() const { return location_.path; }
    Resources* resources() const { return location_.resources; }

  private:
    JsonLocation location_;
};

class JsonReader;

namespace detail {

// A poison pill, so that the lookup of `read(reader, value)` below finds only functions that
// take a JsonReader (by argument-dependent lookup), never an unrelated `read`.
void read() = delete;

template <class T>
concept HasReadMember = requires(T& value, JsonReader& reader) {
    value.read(reader);
};
template <class T>
concept HasReadFunction = requires(T& value, JsonReader& reader) {
    read(reader, value);
};
template <class T>
concept HasValidate = requires(T& value, ValidationContext& context) {
    value.validate(context);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsGlmVec : std::false_type {};
template <glm::length_t L, class T, glm::qualifier Q>
struct IsGlmVec<glm::vec<L, T, Q>> : std::true_type {};

template <class T>
struct IsGlmQuat : std::false_type {};
template <class T, glm::qualifier Q>
struct IsGlmQuat<glm::qua<T, Q>> : std::true_type {};

template <class>
inline constexpr bool kAlwaysFalse = false;

// The scalar readers; each throws an AssetError at `at` for a value of the wrong type.
bool read_bool(const nlohmann::json& value, const JsonLocation& at);
std::int64_t read_integer(const nlohmann::json& value, const JsonLocation& at, std::int64_t min,
                          std::int64_t max);
double read_number(const nlohmann::json& value, const JsonLocation& at);
float read_float(const nlohmann::json& value, const JsonLocation& at);
const std::string& read_string(const nlohmann::json& value, const JsonLocation& at);
// Throws unless `value` is an array (of exactly `size` elements, if given).
void expect_array(const nlohmann::json& value, const JsonLocation& at,
                  std::optional<std::size_t> size = std::nullopt,
                  std::string_view element_kind = "");

template <class T>
void read_value(const nlohmann::json& value, T& out, const JsonLocation& at);

}  // namespace detail

// Reads one JSON object into a struct, field by field. A missing field keeps the value it
// had (the struct's default); a field of the wrong type throws an AssetError naming the file
// and field path; finish() throws for any field the struct did not ask for.
//
//     struct GameConfig {
//         float Duration = 60.0f;
//         std::vector<int> StarsProgress;
//         void read(engine::JsonReader& r) {
//             r.field("Duration", Duration);
//             r.field("StarsProgress", StarsProgress);
//         }
//     };
//
// Supported field types: bool, integers (range-checked; 2.0 reads as 2, 1.5 is an error),
// float, double, std::string, enums (by their integer value), std::vector<T>,
// std::optional<T> (null or missing leaves it empty), glm vectors as [x, y, ...] arrays,
// glm::quat as [x, y, z, w], nlohmann::json as is, and any struct with a `read(JsonReader&)`
// member or a `read(JsonReader&, T&)` function found by argument-dependent lookup. A nested
// struct with a `validate(ValidationContext&)` member is validated once it is read.
class JsonReader {
  public:
    // Throws unless `value` is an object. `value` must outlive the reader.
    JsonReader(const nlohmann::json& value, std::string file, std::string path = "",
               Resources* resources = nullptr);
    JsonReader(const nlohmann::json& value, JsonLocation location);

    // An optional field: when present it is read into `out`, otherwise `out` keeps its value.
    template <class T>
    void field(std::string_view name, T& out) {
        if (const nlohmann::json* value = visit(name)) {
            detail::read_value(*value, out, location_.child(name));
        }
    }

    // A field that must be present.
    template <class T>
    void required(std::string_view name, T& out) {
        const nlohmann::json* value = visit(name);
        if (!value) {
            location_.child(name).fail("missing required field");
        }
        detail::read_value(*value, out, location_.child(name));
    }

    // An optional nested object read by a callback, `read_fields(JsonReader&)`; its unknown
    // fields are errors too.
    template <class F>
    void object(std::string_view name, F&& read_fields) {
        if (const nlohmann::json* value = visit(name)) {
            JsonReader nested(*value, location_.child(name));
            std::forward<F>(read_fields)(nested);
            nested.finish();
        }
    }

    // An optional array of objects, each read by `read_item(JsonReader&, T&)` into a
    // default-constructed T. When present it replaces the contents of `out`.
    template <class T, class F>
    void array(std::string_view name, std::vector<T>& out, F&& read_item) {
        const nlohmann::json* value = visit(name);
        if (!value) {
            return;
        }
        const JsonLocation at = location_.child(name);
        detail::expect_array(*value, at);
        std::vector<T> items;
        items.reserve(value->size());
        for (std::size_t i = 0; i < value->size(); ++i) {
            JsonReader item_reader((*value)[i], at.element(i));
            T item{};
            read_item(item_reader, item);
            item_reader.finish();
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }

    // Throws for the first field of the object that no call above asked for.
    void finish() const;

    bool has(std::string_view name) const;
    // Throws an AssetError for `name`, a field of this object (empty: the object itself).
    [[noreturn]] void fail(std::string_view name, std::string_view message) const;

    const nlohmann::json& json() const { return *value_; }
    const JsonLocation& location() const { return location_; }
    const std::string& file() const { return location_.file; }
    const std::string& path() const { return location_.path; }
    Resources* resources() const { return location_.resources; }

  private:
    // The field's value, or nullptr; either way the field counts as known.
    const nlohmann::json* visit(std::string_view name);

    const nlohmann::json* value_;
    JsonLocation location_;
    std::vector<std::string> known_;
};

namespace detail {

template <class T>
void read_struct(const nlohmann::json& value, T& out, const JsonLocation& at) {
    JsonReader reader(value, at);
    if constexpr (HasReadMember<T>) {
        out.read(reader);
    } else {
        read(reader, out);
    }
    reader.finish();
    if constexpr (HasValidate<T>) {
        ValidationContext context(at);
        out.validate(context);
    }
}

template <class T>
void read_value(const nlohmann::json& value, T& out, const JsonLocation& at) {
    if constexpr (std::is_same_v<T, bool>) {
        out = read_bool(value, at);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> underlying{};
        read_value(value, underlying, at);
        out = static_cast<T>(underlying);
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) < sizeof(std::uint64_t) || std::is_signed_v<T>,
                      "64-bit unsigned fields are not supported");
        out = static_cast<T>(
            read_integer(value, at, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_same_v<T, float>) {
        out = read_float(value, at);
    } else if constexpr (std::is_same_v<T, double>) {
        out = read_number(value, at);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = read_string(value, at);
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        out = value;
    } else if constexpr (IsOptional<T>::value) {
        if (value.is_null()) {
            out.reset();
        } else {
            typename T::value_type inner{};
            read_value(value, inner, at);
            out = std::move(inner);
        }
    } else if constexpr (IsVector<T>::value) {
        expect_array(value, at);
        T items;
        items.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            typename T::value_type item{};
            read_value(value[i], item, at.element(i));
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (IsGlmVec<T>::value) {
        expect_array(value, at, static_cast<std::size_t>(T::length()), "numbers");
        for (glm::length_t i = 0; i < T::length(); ++i) {
            read_value(value[static_cast<std::size_t>(i)], out[i],
                       at.element(static_cast<std::size_t>(i)));
        }
    } else if constexpr (IsGlmQuat<T>::value) {
        expect_array(value, at, 4, "numbers (x, y, z, w)");
        read_value(value[0], out.x, at.element(0));
        read_value(value[1], out.y, at.element(1));
        read_value(value[2], out.z, at.element(2));
        read_value(value[3], out.w, at.element(3));
    } else if constexpr (HasReadMember<T> || HasReadFunction<T>) {
        read_struct(value, out, at);
    } else {
        static_assert(kAlwaysFalse<T>,
                      "no JSON reader for this type: give it a read(engine::JsonReader&) member");
    }
}

}  // namespace detail

// Parses JSON text; a syntax error is an AssetError naming `file` with the line and column.
nlohmann::json parse_json_text(std::string_view text, const std::string& file);
// The whole of a file; throws an AssetError naming it `name` when it is missing or unreadable.
std::string read_text_file(const std::filesystem::path& file, const std::string& name);
// Reads and parses a JSON file; the file is named in errors by its path as given.
nlohmann::json read_json_file(const std::filesystem::path& file);

// Reads an asset from parsed JSON: its fields, the check for unknown fields, then its
// `validate(ValidationContext&)` member if it has one.
template <class T>
void read_asset(const nlohmann::json& json, T& out, const std::string& file,
                Resources* resources = nullptr) {
    detail::read_struct(json, out, JsonLocation{file, "", resources});
}

// An asset from JSON text, named `file` in errors.
template <class T>
T parse_asset(std::string_view text, const std::string& file) {
    T asset{};
    read_asset(parse_json_text(text, file), asset, file);
    return asset;
}

// An asset from a JSON file: `auto config = engine::load_asset<GameConfig>(path);`.
template <class T>
T load_asset(const std::filesystem::path& file) {
    T asset{};
    read_asset(read_json_file(file), asset, file.generic_string());
    return asset;
}

}  // namespace engine
