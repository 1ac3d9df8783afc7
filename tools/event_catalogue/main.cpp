// Writes the event catalogue's classes from its table.
//
//     event_catalogue TABLE OUT_DIR           writes OUT_DIR/event_catalogue.hpp and .cpp
//     event_catalogue --check TABLE OUT_DIR   exits 1 when those files differ from the table
//
// The table's form is described at its top (tools/event_catalogue/events.txt).

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Turns a table of analytics operations into a C++ header and source file, or checks that the two
// files on disk still match it. ReadTable parses the table line by line into Operation records and
// tries out their payloads, so mistakes are reported with the line they stand on. Generate then
// builds both files as text in memory, with Body choosing the statements for an operation by its
// route. Errors travel as exceptions from Fail up to main, which prints them. Files are written or
// compared only after the whole table has been read and generated, so a faulty table leaves the
// existing output untouched.
struct Param {
    std::string type;  // "int", "bool", "const std::string&"
    std::string name;
};

// One table line, such as Shop.Open(int level) ga "open_{}" $level. That gives class Shop, name
// Open, one int parameter, route ga and the payload tokens "open_{}" and $level.
struct Operation {
    // Kept so that errors found after parsing, while the body is built, can still name the table
    // line.
    int line = 0;
    std::string cls;
    std::string name;
    std::vector<Param> params;
    std::string route;
    std::vector<std::string> payload;   // tokens; quoted texts keep their quotes
    std::vector<std::string> comments;  // the comment lines just above it
};

// Being noreturn lets FindParam and Body end in a call to it without a return value. main catches
// the exception and puts the table's path in front.
[[noreturn]] void Fail(int line, const std::string& message) {
    throw std::runtime_error("line " + std::to_string(line) + ": " + message);
}

std::string Trim(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    // The cast matters here and in the helpers below: the character functions are undefined for
    // negative values, which a plain char can hold for non-ASCII bytes. Carriage returns count as
    // space, so they go too.
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) {
        ++begin;
    }
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// Names are pasted into the generated C++ as they stand, so anything that could not be a name
// there is refused early, including an empty text.
bool IsIdentifier(const std::string& text) {
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0]))) {
        return false;
    }
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
            return false;
        }
    }
    return true;
}

// Splits on white space, except that a quoted text is one token with its quotes kept. A quote
// counts as an opening one only at the start of a token; after the closing quote scanning resumes
// at once, so "a b"$x gives "a b" and $x.
std::vector<std::string> Tokens(const std::string& text, int line) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        } else if (text[i] == '"') {
            const std::size_t close = text.find('"', i + 1);
            if (close == std::string::npos) {
                Fail(line, "unclosed quote");
            }
            const std::string inner = text.substr(i + 1, close - i - 1);
            // The text goes into the source as a string literal and ends at the next quote. A
            // backslash would start an escape there and could give the literal another meaning or
            // another end than the table shows.
            if (inner.find('\\') != std::string::npos) {
                Fail(line, "a text may not hold a backslash");
            }
            tokens.push_back(text.substr(i, close - i + 1));
            i = close + 1;
        } else {
            std::size_t end = i;
            while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) {
                ++end;
            }
            tokens.push_back(text.substr(i, end - i));
            i = end;
        }
    }
    return tokens;
}

Param ReadParam(const std::string& text, int line) {
    const std::string trimmed = Trim(text);
    // Splits after the last space or ampersand, so that const std::string&name works without a
    // space. The ampersand stays with the type.
    const std::size_t space = trimmed.find_last_of(" &");
    if (space == std::string::npos) {
        Fail(line, "a parameter needs a type and a name: " + trimmed);
    }
    Param param{Trim(trimmed.substr(0, space + 1)), Trim(trimmed.substr(space + 1))};
    // The spelling must match exactly, since later steps compare the type as text; const
    // std::string &name is refused because its type ends in a space and an ampersand.
    if (param.type != "int" && param.type != "bool" && param.type != "const std::string&") {
        Fail(line, "parameters are int, bool or const std::string&: " + trimmed);
    }
    if (!IsIdentifier(param.name)) {
        Fail(line, "not a parameter name: " + param.name);
    }
    return param;
}

Operation ReadOperation(const std::string& text, int line) {
    Operation op;
    op.line = line;
    const std::size_t open = text.find('(');
    // The first closing bracket after the opening one ends the parameters, so brackets inside a
    // quoted payload do no harm.
    const std::size_t close = text.find(')', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos) {
        Fail(line, "expected Class.Operation(parameters) route payload");
    }
    const std::string qualified = Trim(text.substr(0, open));
    const std::size_t dot = qualified.find('.');
    if (dot == std::string::npos) {
        Fail(line, "expected Class.Operation");
    }
    op.cls = qualified.substr(0, dot);
    // Takes what follows the first dot. With A.B.C the name would be B.C, which the identifier
    // check then turns down.
    op.name = qualified.substr(dot + 1);
    if (!IsIdentifier(op.cls) || !IsIdentifier(op.name)) {
        Fail(line, "not a class or operation name: " + qualified);
    }
    const std::string params = text.substr(open + 1, close - open - 1);
    std::stringstream list(params);
    std::string item;
    while (std::getline(list, item, ',')) {
        // Lets empty brackets stand for no parameters.
        if (!Trim(item).empty()) {
            op.params.push_back(ReadParam(item, line));
        }
    }
    std::vector<std::string> rest = Tokens(text.substr(close + 1), line);
    if (rest.empty()) {
        Fail(line, "missing route");
    }
    // The route is stored unchecked; Body decides whether it exists and whether the payload fits
    // it.
    op.route = rest.front();
    op.payload.assign(rest.begin() + 1, rest.end());
    return op;
}

// Resolves a token like $level to the parameter it names. The reference points into `op`, so it is
// good only while that operation lives.
const Param& FindParam(const Operation& op, const std::string& token) {
    // The length check turns away a lone dollar sign.
    if (token.size() < 2 || token[0] != '$') {
        Fail(op.line, "expected a $parameter: " + token);
    }
    const std::string name = token.substr(1);
    for (const Param& param : op.params) {
        if (param.name == name) {
            return param;
        }
    }
    Fail(op.line, "no parameter named " + name);
}

// Wants two characters at least, so that one quote is not taken for both the opening and the
// closing one.
bool IsQuoted(const std::string& token) {
    return token.size() >= 2 && token.front() == '"' && token.back() == '"';
}

// A text expression: the quoted template, formatted with the named values when it has any
// placeholder.
std::string TextExpression(const Operation& op) {
    if (op.payload.empty() || !IsQuoted(op.payload[0])) {
        Fail(op.line, "the route " + op.route + " takes a quoted text");
    }
    const std::string& text = op.payload[0];
    std::vector<std::string> args;
    for (std::size_t i = 1; i < op.payload.size(); ++i) {
        args.push_back(FindParam(op, op.payload[i]).name);
    }
    const bool has_placeholder = text.find('{') != std::string::npos;
    // Naming no values means passing the parameters in the order they are declared. With (int a,
    // int b), a payload of "x_{}_{}" alone gives engine::format_template("x_{}_{}", a, b).
    if (has_placeholder && args.empty()) {
        for (const Param& param : op.params) {
            args.push_back(param.name);
        }
    }
    if (!has_placeholder) {
        if (!args.empty()) {
            Fail(op.line, "values named for a text without placeholders");
        }
        // A text without a placeholder is returned as the literal itself, quotes included, and
        // needs no formatting call. Parameters may still exist; they are just not sent.
        return text;
    }
    std::string expression = "engine::format_template(" + text;
    for (const auto& arg : args) {
        expression += ", " + arg;
    }
    return expression + ")";
}

// Builds one call from a status, one to three parts and an optional score. With int parameters
// level and points, Start "main" $level score=$points becomes Track::F(GAProgressionStatus::Start,
// "main", std::to_string(level), points); where F is the function passed in.
std::string ProgressionCall(const Operation& op, const std::string& function) {
    if (op.payload.empty()) {
        Fail(op.line, "a progression needs a status");
    }
    const std::string& status = op.payload[0];
    if (status != "Start" && status != "Complete" && status != "Fail") {
        Fail(op.line, "the status is Start, Complete or Fail: " + status);
    }
    std::vector<std::string> args{"GAProgressionStatus::" + status};
    std::optional<std::string> score;
    int parts = 0;
    for (std::size_t i = 1; i < op.payload.size(); ++i) {
        const std::string& token = op.payload[i];
        if (token.rfind("score=", 0) == 0) {
            // Skips the six characters of score= and leaves the $name for FindParam.
            const Param& param = FindParam(op, token.substr(6));
            if (param.type != "int") {
                Fail(op.line, "the score is an int");
            }
            // Held back until the parts are counted, as it is the last argument and not a part.
            score = param.name;
            continue;
        }
        if (score) {
            Fail(op.line, "the score comes last");
        }
        ++parts;
        if (IsQuoted(token)) {
            args.push_back(token);
        } else {
            const Param& param = FindParam(op, token);
            if (param.type == "int") {
                // Parts are handed over as text, so an int is converted in the generated code,
                // whereas the score stays an int.
                args.push_back("std::to_string(" + param.name + ")");
            } else if (param.type == "const std::string&") {
                args.push_back(param.name);
            } else {
                Fail(op.line, "a bool is no progression part");
            }
        }
    }
    if (parts < 1 || parts > 3) {
        Fail(op.line, "a progression has one to three parts");
    }
    if (score) {
        args.push_back(*score);
    }
    std::string call = "Track::" + function + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        call += (i == 0 ? "" : ", ") + args[i];
    }
    return call + ");";
}

// The body's statements, or nullopt for an operation written by hand.
std::optional<std::vector<std::string>> Body(const Operation& op) {
    const std::string& r = op.route;
    // A lambda, so that the text is built only once a route has matched; doing it up front would
    // fail the routes that take no quoted text.
    auto game_route = [&](const char* entry, const char* flags) {
        return std::vector<std::string>{std::string("Track::") + entry + "(" + TextExpression(op) +
                                        ", " + flags + ");"};
    };
    if (r == "app")
        return game_route("LogEvent_App", "true, true");
    if (r == "kx")
        return game_route("LogEvent_Kelvadon", "true, true");
    if (r == "vz")
        return game_route("LogEvent_Vessira", "true, true");
    // The _design and _funnel routes call the same functions as the plain ones and differ in the
    // two flags alone.
    if (r == "kx_design")
        return game_route("LogEvent_Kelvadon", "true, false");
    if (r == "vz_design")
        return game_route("LogEvent_Vessira", "true, false");
    if (r == "kx_funnel")
        return game_route("LogEvent_Kelvadon", "false, true");
    if (r == "vz_funnel")
        return game_route("LogEvent_Vessira", "false, true");
    if (r == "plus")
        return std::vector<std::string>{"Track::LogEventPlus(" + TextExpression(op) + ");"};
    if (r == "ga")
        return std::vector<std::string>{"Track::DesignEvent(" + TextExpression(op) + ");"};
    if (r == "first") {
        // Both calls get the same expression, so the two services receive an identical text.
        const std::string text = TextExpression(op);
        return std::vector<std::string>{"FirebaseWrapper::LogEvent(" + text + ");",
                                        "Track::SolarTrackEvent(" + text + ");"};
    }
    if (r == "kvd")
        return std::vector<std::string>{ProgressionCall(op, "NewProgressionEvent_Kelvadon")};
    if (r == "vzp")
        return std::vector<std::string>{ProgressionCall(op, "NewProgressionEvent_Vessira")};
    if (r == "empty" || r == "custom") {
        if (!op.payload.empty()) {
            Fail(op.line, "the route " + r + " takes no payload");
        }
        if (r == "empty") {
            return std::vector<std::string>{};
        }
        return std::nullopt;
    }
    Fail(op.line, "unknown route " + r);
}

// With names it serves declarations and definitions; without them, as in (int, bool), it serves
// the duplicate check and the catalogue's list.
std::string Signature(const Operation& op, bool named) {
    std::string out = "(";
    for (std::size_t i = 0; i < op.params.size(); ++i) {
        const Param& p = op.params[i];
        out += (i == 0 ? "" : ", ") + p.type;
        if (named) {
            out += " " + p.name;
        }
    }
    return out + ")";
}

// The name callers use: GAWrapper and TrackAd carry these classes' operations.
std::string CallerClass(const std::string& cls) {
    if (cls == "GAWrapperEvents") {
        return "GAWrapper";
    }
    return cls == "TrackAdEvents" ? "TrackAd" : cls;
}

// Text put above a class in the header, one string per line and without the comment signs. A class
// that is absent here is still generated, just without a comment.
const std::map<std::string, std::vector<std::string>>& ClassComments() {
    static const std::map<std::string, std::vector<std::string>> kComments = {
        {"GAWrapperEvents",
         {"The event operations of the game-analytics front. GAWrapper derives from this class,",
          "so callers write GAWrapper::DE_Enter()."}},
        {"GameTrack", {"Fridge and water progression, design-only and ad-funnel events."}},
        {"Tracks", {"Events of the revenue route, and the texture-support check."}},
        {"TrackAdEvents",
         {"Level results and interstitial views on the revenue route. TrackAd (the ad layer's",
          "revenue records) derives from this class, so callers write "
          "TrackAd::TrackLevelResult()."}},
        {"DesignTrack", {"The first-interstitial events."}},
        {"Track_Vessira", {"The water mode's hooks: they send nothing."}},
    };
    return kComments;
}

// Both files as complete texts, so that main can either write them or compare them with what is on
// disk.
struct Output {
    std::string header;
    std::string source;
};

Output Generate(const std::vector<Operation>& ops) {
    // Classes in the order they first appear. A class's operations may be scattered over the table
    // and are still gathered into one declaration.
    std::vector<std::string> classes;
    for (const auto& op : ops) {
        if (std::find(classes.begin(), classes.end(), op.cls) == classes.end()) {
            classes.push_back(op.cls);
        }
    }
    // Part of both outputs, so any change to this text makes --check report a difference until the
    // files are generated again.
    const char* banner =
        "// Generated by tools/event_catalogue from tools/event_catalogue/events.txt: change the\n"
        "// table and run the tool again instead of editing this file.\n"
        "// clang-format off\n";

    std::ostringstream h;
    h << banner << "#pragma once\n\n#include <string>\n#include <string_view>\n#include <vector>\n";
    for (const auto& cls : classes) {
        h << "\n";
        auto comment = ClassComments().find(cls);
        if (comment != ClassComments().end()) {
            for (const auto& line : comment->second) {
                h << "// " << line << "\n";
            }
        }
        h << "class " << cls << " {\n  public:\n";
        for (const auto& op : ops) {
            if (op.cls != cls) {
                continue;
            }
            for (const auto& line : op.comments) {
                h << "    // " << line << "\n";
            }
            h << "    static void " << op.name << Signature(op, true) << ";\n";
        }
        h << "};\n";
    }
    h << "\n// Every operation of the catalogue as \"Class.Operation(parameter types)\", in table "
         "order.\nconst std::vector<std::string_view>& EventCatalogueOperations();\n";

    std::ostringstream c;
    c << banner << "#include \"services/analytics/event_catalogue.hpp\"\n\n"
      << "#include \"engine/core/text_format.hpp\"\n"
      << "#include \"services/analytics/track.hpp\"\n"
      << "#include \"services/remote/firebase_wrapper.hpp\"\n";
    for (const auto& op : ops) {
        auto body = Body(op);
        // Operations with the custom route are declared in the header and listed below, but get no
        // definition here; the program that uses them has to supply one.
        if (!body) {
            continue;
        }
        c << "\n";
        if (body->empty()) {
            std::string sig = "(";
            for (std::size_t i = 0; i < op.params.size(); ++i) {
                sig += (i == 0 ? "" : ", ") + op.params[i].type + " /*" + op.params[i].name + "*/";
            }
            c << "void " << op.cls << "::" << op.name << sig << ") {}\n";
            continue;
        }
        c << "void " << op.cls << "::" << op.name << Signature(op, true) << " {\n";
        for (const auto& statement : *body) {
            c << "    " << statement << "\n";
        }
        c << "}\n";
    }
    // Writes a function that returns the operations under the names callers use. The views refer
    // to string literals, which last for the whole run.
    c << "\nconst std::vector<std::string_view>& EventCatalogueOperations() {\n"
      << "    static const std::vector<std::string_view> kOperations = {\n";
    for (const auto& op : ops) {
        c << "        \"" << CallerClass(op.cls) << "." << op.name << Signature(op, false)
          << "\",\n";
    }
    c << "    };\n    return kOperations;\n}\n";
    return {h.str(), c.str()};
}

std::vector<Operation> ReadTable(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    std::vector<Operation> ops;
    std::vector<std::string> comments;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        const std::string trimmed = Trim(text);
        if (trimmed.empty()) {
            // A blank line cuts the tie between comments and the next operation, so a comment must
            // stand directly above the line it belongs to.
            comments.clear();
            continue;
        }
        if (trimmed[0] == '#') {
            const std::string comment = Trim(trimmed.substr(1));
            // Section rules and the table's own notes are not operation comments.
            if (comment.rfind("---", 0) == 0) {
                comments.clear();
            } else {
                comments.push_back(comment);
            }
            continue;
        }
        Operation op = ReadOperation(trimmed, line);
        op.comments = std::move(comments);
        // A vector that has been moved from is valid but its contents are unspecified; clearing it
        // gives the next operation an empty start.
        comments.clear();
        // The result is thrown away. Calling it here puts errors in route or payload at the table
        // line being read, before any output is built.
        Body(op);  // checks the payload
        // Overloads are allowed as long as their types differ. Names do not count, as in C++:
        // Open(int a) and Open(int b) clash, Open(int a) and Open(bool a) do not.
        for (const auto& other : ops) {
            if (other.cls == op.cls && other.name == op.name &&
                Signature(other, false) == Signature(op, false)) {
                Fail(line, "a second " + op.cls + "." + op.name + Signature(op, false));
            }
        }
        ops.push_back(std::move(op));
    }
    return ops;
}

// A file that cannot be opened reads as empty text. Generated text is not empty, as it begins with
// the banner, so --check reports a missing file as a difference.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool check = false;
    // Recognised only as the first argument; after its removal both modes see the table and the
    // folder at the same places.
    if (!args.empty() && args[0] == "--check") {
        check = true;
        args.erase(args.begin());
    }
    if (args.size() != 2) {
        std::cerr << "usage: event_catalogue [--check] TABLE OUT_DIR\n";
        return 2;
    }
    try {
        // Comes before either output file is opened, so an error in the table cannot leave a
        // half-written or emptied file behind.
        const Output out = Generate(ReadTable(args[0]));
        const std::filesystem::path dir = args[1];
        const std::filesystem::path header = dir / "event_catalogue.hpp";
        const std::filesystem::path source = dir / "event_catalogue.cpp";
        if (check) {
            const bool same = ReadFile(header) == out.header && ReadFile(source) == out.source;
            if (!same) {
                std::cerr << "event_catalogue: " << dir.string()
                          << " is not what the table gives; run the tool again\n";
            }
            // Exit code 1 is kept for files that differ, while wrong usage and table errors give
            // 2, so a build script can tell them apart.
            return same ? 0 : 1;
        }
        std::ofstream(header) << out.header;
        std::ofstream(source) << out.source;
    } catch (const std::exception& e) {
        std::cerr << "event_catalogue: " << args[0] << ": " << e.what() << "\n";
        return 2;
    }
    return 0;
}
