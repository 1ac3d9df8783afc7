/*
 * Loads JSON and checks it field by field, reporting faults as AssetError with the file and the
 * path of the field. Text goes from read_text_file() through parse_json_text() into a JSON value,
 * which a JsonReader wraps one object at a time. visit() looks fields up and records their names,
 * the detail functions convert the values, and finish() then rejects fields nobody asked for. A
 * JsonLocation travels along and grows by a name or index at each level.
 */
#include "engine/assets/json_reader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/assets/resources.hpp"

namespace engine {
namespace {

// Appends a field path below `base`: "a" + "b" -> "a.b", "a" + "[2].b" -> "a[2].b".
std::string join_path(std::string_view base, std::string_view field) {
    // An empty side adds no dot, so top-level fields stand alone and an empty field name means the
    // base itself.
    if (base.empty()) {
        return std::string(field);
    }
    if (field.empty()) {
        return std::string(base);
    }
    std::string result(base);
    if (field.front() != '[') {
        result += '.';
    }
    result += field;
    return result;
}

// A short account of a JSON value for error messages: `1.5`, `"abc"`, `an object`.
std::string describe(const nlohmann::json& value) {
    // Containers are only named, since their dump could be very long; scalars are printed.
    switch (value.type()) {
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::null:
            return "null";
        default:
            break;
    }
    constexpr std::size_t kMaxLength = 40;
    // By default dump() throws on invalid UTF-8, which would replace the error being reported; bad
    // bytes are substituted instead.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kMaxLength) {
        text = text.substr(0, kMaxLength) + "...";
    }
    return text;
}

// Callers rely on this never returning: read_integer() has no return statement after its last
// call.
[[noreturn]] void type_error(const JsonLocation& at, std::string_view expected,
                             const nlohmann::json& got) {
    at.fail(fmt::format("expected {}, got {}", expected, describe(got)));
}

}  // namespace

JsonLocation JsonLocation::child(std::string_view name) const {
    return {file, join_path(path, name), resources};
}

// Element 2 of "drawers" becomes "drawers[2]", and its child "size" becomes "drawers[2].size".
JsonLocation JsonLocation::element(std::size_t index) const {
    return {file, fmt::format("{}[{}]", path, index), resources};
}

void JsonLocation::fail(std::string_view message) const {
    throw AssetError(file, path, std::string(message));
}

void ValidationContext::fail(std::string_view field, std::string_view message) const {
    location_.child(field).fail(message);
}

ValidationContext ValidationContext::at(std::string_view field) const {
    return ValidationContext(location_.child(field));
}

// The location's own resources win over the current ones. With neither, the check is skipped, so
// returning does not prove that the file exists.
void ValidationContext::require_file(std::string_view field, std::string_view relative) const {
    const Resources* resources = location_.resources ? location_.resources : Resources::current();
    if (!resources) {
        return;
    }
    bool found = false;
    try {
        found = resources->exists(relative);
    } catch (const AssetError& error) {
        // Only the detail is passed on, because fail() puts the referring file and field in front
        // of it.
        fail(field, error.detail());
    }
    // Kept outside the try block, whose handler would otherwise catch this error and wrap it
    // again.
    if (!found) {
        fail(field,
             fmt::format("no file \"{}\" in {}", relative, resources->root().generic_string()));
    }
}

namespace detail {

bool read_bool(const nlohmann::json& value, const JsonLocation& at) {
    if (!value.is_boolean()) {
        type_error(at, "a boolean", value);
    }
    return value.get<bool>();
}

std::int64_t read_integer(const nlohmann::json& value, const JsonLocation& at, std::int64_t min,
                          std::int64_t max) {
    // Throws through type_error(), so the code after each call runs only for accepted values.
    const auto out_of_range = [&] {
        type_error(at, fmt::format("an integer in {}..{}", min, max), value);
    };
    // is_number_integer() is true for unsigned values as well, so this test must come first; a
    // value beyond the signed 64-bit range would turn negative if read as signed.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(max)) {
            out_of_range();
        }
        return static_cast<std::int64_t>(n);
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n < min || n > max) {
            out_of_range();
        }
        return n;
    }
    if (value.is_number_float()) {
        // A whole number written with a fraction (2.0) is still that integer.
        const double d = value.get<double>();
        // 2.0 passes and 1.5 does not. Infinity equals its own truncation, so it needs the
        // separate test.
        if (!std::isfinite(d) || std::trunc(d) != d) {
            type_error(at, "an integer", value);
        }
        if (d < static_cast<double>(min) || d > static_cast<double>(max)) {
            out_of_range();
        }
        return static_cast<std::int64_t>(d);
    }
    type_error(at, "an integer", value);
}

double read_number(const nlohmann::json& value, const JsonLocation& at) {
    if (!value.is_number()) {
        type_error(at, "a number", value);
    }
    return value.get<double>();
}

float read_float(const nlohmann::json& value, const JsonLocation& at) {
    const double d = read_number(value, at);
    // Compared as a double, before narrowing: 1e39 fits a double but not a float, and converting
    // it would be undefined.
    if (std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        type_error(at, "a number in the range of a float", value);
    }
    return static_cast<float>(d);
}

// The reference points into the JSON value, so it is valid only while that value lives unchanged.
const std::string& read_string(const nlohmann::json& value, const JsonLocation& at) {
    if (!value.is_string()) {
        type_error(at, "a string", value);
    }
    return value.get_ref<const std::string&>();
}

// Without a size an array of any length passes, an empty one included; the elements themselves are
// not looked at.
void expect_array(const nlohmann::json& value, const JsonLocation& at,
                  std::optional<std::size_t> size, std::string_view element_kind) {
    if (!size) {
        if (!value.is_array()) {
            type_error(at, "an array", value);
        }
        return;
    }
    if (!value.is_array() || value.size() != *size) {
        const std::string expected = fmt::format("an array of {} {}", *size, element_kind);
        // describe() would say just "an array", so a wrong length is reported by count: "expected
        // an array of 3 numbers, got 2 elements".
        if (value.is_array()) {
            at.fail(fmt::format("expected {}, got {} elements", expected, value.size()));
        }
        type_error(at, expected, value);
    }
}

}  // namespace detail

JsonReader::JsonReader(const nlohmann::json& value, std::string file, std::string path,
                       Resources* resources)
    : JsonReader(value, JsonLocation{std::move(file), std::move(path), resources}) {}

// Only a pointer to the value is kept, so the value must outlive the reader. The object check lets
// visit() and finish() look up fields without testing the type again.
JsonReader::JsonReader(const nlohmann::json& value, JsonLocation location)
    : value_(&value), location_(std::move(location)) {
    if (!value.is_object()) {
        type_error(location_, "an object", value);
    }
}

// The name is recorded even when the field is absent, so finish() can list optional fields too.
// Null means absent; a field holding JSON null gives a valid pointer.
const nlohmann::json* JsonReader::visit(std::string_view name) {
    if (std::find(known_.begin(), known_.end(), name) == known_.end()) {
        known_.emplace_back(name);
    }
    auto it = value_->find(name);
    return it == value_->end() ? nullptr : &*it;
}

// Does not record the name: a field tested only here still counts as unknown in finish().
bool JsonReader::has(std::string_view name) const {
    return value_->contains(name);
}

void JsonReader::fail(std::string_view name, std::string_view message) const {
    location_.child(name).fail(message);
}

// Call it after every field has been visited, since any not yet asked for is taken as unknown. It
// throws at the first such field.
void JsonReader::finish() const {
    for (const auto& [key, value] : value_->items()) {
        if (std::find(known_.begin(), known_.end(), key) != known_.end()) {
            continue;
        }
        if (known_.empty()) {
            fail(key, "unknown field (this object has no fields)");
        }
        // Sorted in a copy, so the message does not depend on the order in which fields were read.
        std::vector<std::string> names = known_;
        std::sort(names.begin(), names.end());
        fail(key, fmt::format("unknown field; known fields: {}", fmt::join(names, ", ")));
    }
}

namespace {

// The library's messages read "[json.exception.parse_error.101] parse error at line 3, column
// 5: ..."; keep what follows the bracket.
std::string json_message(const nlohmann::json::exception& error) {
    std::string message = error.what();
    const auto start = message.find("] ");
    if (start != std::string::npos) {
        message.erase(0, start + 2);
    }
    return message;
}

// Follows the field path while the parser reads, to name the field where parsing stops
// (a number too large for a double, say, which the parser reports without a position).
class FieldTracker final : public nlohmann::json_sax<nlohmann::json> {
  public:
    // Filled by parse_error(); stays empty when parsing stops outside any object or array.
    std::string failed_field;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(false); }
    bool start_array(std::size_t) override { return open(true); }
    bool key(string_t& name) override {
        frames_.back().key = name;
        return true;
    }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    // Joins the open frames from the outermost in. For {"a": [1, {"b": 1e400}]} they are key a,
    // index 1 and key b, giving "a[1].b". Returning false ends the parse.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        for (const Frame& frame : frames_) {
            failed_field =
                join_path(failed_field, frame.array ? fmt::format("[{}]", frame.index) : frame.key);
        }
        return false;
    }

  private:
    struct Frame {
        bool array = false;
        std::size_t index = 0;
        std::string key;
    };

    // The index moves on only after an element is complete, so during reading it names the current
    // element.
    bool value() {
        if (!frames_.empty() && frames_.back().array) {
            ++frames_.back().index;
        }
        return true;
    }
    bool open(bool array) {
        frames_.push_back({array, 0, {}});
        return true;
    }
    bool close() {
        // The container's frame goes first, so that value() then counts the finished container as
        // one element of its parent.
        frames_.pop_back();
        return value();
    }

    std::vector<Frame> frames_;
};

}  // namespace

nlohmann::json parse_json_text(std::string_view text, const std::string& file) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        throw AssetError(file, "", json_message(error));
    } catch (const nlohmann::json::exception& error) {
        // Text that is valid JSON but holds a value the parser cannot keep (1e400).
        FieldTracker tracker;
        // A second pass over the same text, run only to fill failed_field; its result is not
        // needed.
        nlohmann::json::sax_parse(text.begin(), text.end(), &tracker);
        throw AssetError(file, tracker.failed_field, json_message(error));
    }
}

// The file is opened by `file`, while `name` is used only in error messages.
std::string read_text_file(const std::filesystem::path& file, const std::string& name) {
    std::error_code ec;
    // The error_code overload does not throw; a directory or a path whose status cannot be read
    // also ends up as "file not found".
    if (!std::filesystem::is_regular_file(file, ec)) {
        throw AssetError(name, "", "file not found");
    }
    // Binary mode keeps the bytes as they are, without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw AssetError(name, "", "cannot read the file");
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Copying an empty file sets failbit on `text`, not on `in`, so it passes here and returns an
    // empty string, which the JSON parser then rejects.
    if (in.bad()) {
        throw AssetError(name, "", "cannot read the file");
    }
    return text.str();
}

nlohmann::json read_json_file(const std::filesystem::path& file) {
    // The generic form uses forward slashes, so messages read the same on each platform.
    const std::string name = file.generic_string();
    return parse_json_text(read_text_file(file, name), name);
}

}  // namespace engine
