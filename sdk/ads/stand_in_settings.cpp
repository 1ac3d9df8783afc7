#include "sdk/ads/stand_in_settings.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/assets/json_reader.hpp"
#include "engine/time/clock.hpp"

namespace {

// The kind selects only the range check and its message; how the number is stored follows from the
// member's type in Setter.
enum class Kind { Flag, Share, Seconds, Integer };

struct Key {
    const char* name;
    Kind kind;
    std::function<void(AdsStandInSettings&, double)> set;
};

// Wraps a pointer to a member so that bool, int and double settings fit one table. The target
// object is passed at the call, so the table holds no reference to any particular settings.
template <class T>
std::function<void(AdsStandInSettings&, double)> Setter(T AdsStandInSettings::*member) {
    return [member](AdsStandInSettings& s, double v) {
        if constexpr (std::is_same_v<T, bool>) {
            s.*member = v != 0.0;
        } else {
            s.*member = static_cast<T>(v);
        }
    };
}

// Built on the first call and kept for the rest of the run, so a pointer to an entry stays valid.
// The setters take a double, which is why the text setting currency can be set only through read.
const std::vector<Key>& Keys() {
    static const std::vector<Key> keys = {
        {"init", Kind::Flag, Setter(&AdsStandInSettings::init_success)},
        {"init_latency", Kind::Seconds, Setter(&AdsStandInSettings::init_latency)},
        {"eu", Kind::Flag, Setter(&AdsStandInSettings::in_eu)},
        {"fill", Kind::Share, Setter(&AdsStandInSettings::fill)},
        {"latency", Kind::Seconds, Setter(&AdsStandInSettings::latency)},
        {"reload", Kind::Seconds, Setter(&AdsStandInSettings::reload)},
        {"show_fail", Kind::Share, Setter(&AdsStandInSettings::show_fail)},
        {"silence", Kind::Share, Setter(&AdsStandInSettings::silence)},
        {"close", Kind::Seconds, Setter(&AdsStandInSettings::close)},
        {"reward", Kind::Share, Setter(&AdsStandInSettings::reward)},
        {"banner_refresh", Kind::Seconds, Setter(&AdsStandInSettings::banner_refresh)},
        {"splash", Kind::Share, Setter(&AdsStandInSettings::splash_fill)},
        {"splash_latency", Kind::Seconds, Setter(&AdsStandInSettings::splash_latency)},
        {"splash_close", Kind::Seconds, Setter(&AdsStandInSettings::splash_close)},
        {"firm", Kind::Integer, Setter(&AdsStandInSettings::firm_id)},
        {"price", Kind::Seconds, Setter(&AdsStandInSettings::price)},
        {"consent", Kind::Flag, Setter(&AdsStandInSettings::consent_required)},
        {"consent_latency", Kind::Seconds, Setter(&AdsStandInSettings::consent_latency)},
        {"consent_form", Kind::Seconds, Setter(&AdsStandInSettings::consent_form)},
        {"consent_error", Kind::Flag, Setter(&AdsStandInSettings::consent_error)},
    };
    return keys;
}

// Returns a view into the caller's text, not a copy, so the text must outlive the result. Only
// spaces and tabs are removed.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// The error for a value out of its kind's range; empty when it fits.
std::string CheckValue(const Key& key, double value) {
    const std::string name = key.name;
    switch (key.kind) {
        case Kind::Flag:
            return value == 0.0 || value == 1.0 ? "" : name + " takes 0 or 1";
        case Kind::Share:
            return value >= 0.0 && value <= 1.0 ? "" : name + " takes a share from 0 to 1";
        case Kind::Seconds:
            return value >= 0.0 && value <= engine::kMaxSettingSeconds
                       ? ""
                       : fmt::format("{} takes a number of seconds from 0 to {:.0f}", name,
                                     engine::kMaxSettingSeconds);
        case Kind::Integer:
            // The upper bound keeps the later cast from double to int within the range of a 32-bit
            // int. For example, 50 passes, while 2.5 fails the floor comparison.
            return value >= 0.0 && value == std::floor(value) && value < 1e9
                       ? ""
                       : name + " takes a whole number of 0 or more";
    }
    return {};
}

}  // namespace

void AdsStandInSettings::read(engine::JsonReader& reader) {
    reader.field("init", init_success);
    reader.field("init_latency", init_latency);
    reader.field("eu", in_eu);
    reader.field("fill", fill);
    reader.field("latency", latency);
    reader.field("reload", reload);
    reader.field("show_fail", show_fail);
    reader.field("silence", silence);
    reader.field("close", close);
    reader.field("reward", reward);
    reader.field("banner_refresh", banner_refresh);
    reader.field("splash", splash_fill);
    reader.field("splash_latency", splash_latency);
    reader.field("splash_close", splash_close);
    reader.field("firm", firm_id);
    reader.field("price", price);
    reader.field("currency", currency);
    reader.field("consent", consent_required);
    reader.field("consent_latency", consent_latency);
    reader.field("consent_form", consent_form);
    reader.field("consent_error", consent_error);
}

// Both ends of each range are allowed, and a NaN fails since its comparisons are false. The bounds
// repeat those in CheckValue, so change them together.
void AdsStandInSettings::validate(engine::ValidationContext& context) const {
    const std::pair<const char*, double> shares[] = {{"fill", fill},
                                                     {"show_fail", show_fail},
                                                     {"silence", silence},
                                                     {"reward", reward},
                                                     {"splash", splash_fill}};
    for (const auto& [name, share] : shares) {
        context.check(share >= 0.0 && share <= 1.0, name, "a share from 0 to 1");
    }
    const std::pair<const char*, double> times[] = {{"init_latency", init_latency},
                                                    {"latency", latency},
                                                    {"reload", reload},
                                                    {"close", close},
                                                    {"banner_refresh", banner_refresh},
                                                    {"splash_latency", splash_latency},
                                                    {"splash_close", splash_close},
                                                    {"consent_latency", consent_latency},
                                                    {"consent_form", consent_form},
                                                    {"price", price}};
    for (const auto& [name, seconds] : times) {
        context.check(
            seconds >= 0.0 && seconds <= engine::kMaxSettingSeconds, name,
            fmt::format("a number of seconds from 0 to {:.0f}", engine::kMaxSettingSeconds));
    }
}

// Pairs are applied from left to right, so "fill=1,fill=0" ends with fill at 0. Parsing stops at
// the first error but keeps the pairs before it: "fill=0.5,latency=x" returns fill 0.5 together
// with an error. Callers must look at error before using settings.
ParsedAdsOption ParseAdsOption(const std::string& text, AdsStandInSettings base) {
    ParsedAdsOption result{std::move(base), {}};
    std::string_view rest = text;
    if (Trim(rest).empty()) {
        result.error = "--ads needs key=value pairs, as in fill=1,latency=0.5";
        return result;
    }
    while (true) {
        const std::size_t comma = rest.find(',');
        // Without a comma the count is npos, and substr then takes all the remaining text.
        const std::string_view pair = Trim(rest.substr(0, comma));
        const std::size_t eq = pair.find('=');
        // An empty pair ends here too, so a trailing comma as in "fill=1," is an error.
        if (eq == std::string_view::npos) {
            result.error = "--ads: \"" + std::string(pair) + "\" is not key=value";
            return result;
        }
        const std::string name(Trim(pair.substr(0, eq)));
        const std::string_view value_text = Trim(pair.substr(eq + 1));
        const Key* key = nullptr;
        for (const Key& k : Keys()) {
            if (name == k.name) {
                key = &k;
            }
        }
        if (key == nullptr) {
            result.error = "--ads: unknown key \"" + name + "\"";
            return result;
        }
        double value = 0.0;
        const char* first = value_text.data();
        const char* last = first + value_text.size();
        // The view has no terminating zero, so the end is passed explicitly. Parsing may stop
        // early: "1=2" reads 1 and leaves end before last, which the next test rejects. from_chars
        // also accepts "inf" and "nan", hence the isfinite test.
        const auto [end, ec] = std::from_chars(first, last, value);
        if (value_text.empty() || ec != std::errc() || end != last || !std::isfinite(value)) {
            result.error =
                "--ads: " + name + " needs a number, not \"" + std::string(value_text) + "\"";
            return result;
        }
        // The check comes before the setter, so a value out of range never reaches the settings.
        if (std::string problem = CheckValue(*key, value); !problem.empty()) {
            result.error = "--ads: " + problem;
            return result;
        }
        key->set(result.settings, value);
        if (comma == std::string_view::npos) {
            break;
        }
        // Skips the pair and its comma; the break above ensures that a comma was found.
        rest.remove_prefix(comma + 1);
    }
    return result;
}
