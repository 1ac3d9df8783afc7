/*
 * Keeps string tables per language, merges JSON documents into them and answers key lookups in the
 * current language. lookup_async either answers at once or queues a request stamped with a due
 * time on an internal clock; advance moves that clock and delivers from the front of the queue.
 * Both paths go through answer, which falls back to the key itself. load and set_language emit the
 * change signal only after their new state is in place, so subscribers can read it directly.
 */
#include "engine/l10n/localization.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"

namespace engine {

namespace {

StaticObject<Localization> s_shared;

}  // namespace

Localization& Localization::shared() {
    return s_shared.get();
}

bool Localization::load(const nlohmann::json& document) {
    const auto languages = document.find("languages");
    // For a value that is not an object, find returns end(), so calling it ahead of this test does
    // no harm.
    if (!document.is_object() || languages == document.end() || !languages->is_object()) {
        log::warning("localization: the document has no \"languages\" object");
        return false;
    }
    bool clean = true;
    bool current_changed = false;
    for (const auto& [code, entry] : languages->items()) {
        if (!entry.is_object()) {
            log::warning("localization: language \"" + code + "\" is not an object");
            clean = false;
            continue;
        }
        // Creates the language if it is new, even when the entry turns out to hold no strings, so
        // has_language is true for it afterwards. A language already known keeps its direction
        // unless the entry has a valid "rtl".
        Language& language = languages_[code];
        if (const auto rtl = entry.find("rtl"); rtl != entry.end()) {
            if (rtl->is_boolean()) {
                language.right_to_left = rtl->get<bool>();
            } else {
                log::warning("localization: \"rtl\" of language \"" + code + "\" is not a boolean");
                clean = false;
            }
        }
        if (const auto strings = entry.find("strings"); strings != entry.end()) {
            if (!strings->is_object()) {
                log::warning("localization: \"strings\" of language \"" + code +
                             "\" is not an object");
                clean = false;
            } else {
                for (const auto& [key, text] : strings->items()) {
                    if (!text.is_string()) {
                        log::warning("localization: \"" + key + "\" in language \"" + code +
                                     "\" is not a string");
                        clean = false;
                        continue;
                    }
                    language.strings[key] = text.get<std::string>();
                }
            }
        }
        // Set for any object entry of the current language, without comparing old and new text.
        // The signal waits until after the loop, so subscribers are called once and find the whole
        // document merged.
        current_changed = current_changed || code == language_;
    }
    if (current_changed) {
        changed_.emit();
    }
    return clean;
}

bool Localization::load_text(std::string_view json_text) {
    // With exceptions off, a syntax error yields a discarded value instead of throwing.
    const auto document = nlohmann::json::parse(json_text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        log::warning("localization: the text is not JSON");
        return false;
    }
    return load(document);
}

bool Localization::has_language(std::string_view code) const {
    return languages_.find(code) != languages_.end();
}

// Codes come out sorted, following the map's key order.
std::vector<std::string> Localization::languages() const {
    std::vector<std::string> codes;
    codes.reserve(languages_.size());
    for (const auto& [code, language] : languages_) {
        codes.push_back(code);
    }
    return codes;
}

void Localization::set_language(std::string_view code) {
    if (code == language_) {
        return;
    }
    if (!has_language(code)) {
        log::warning("localization: no strings loaded for language \"" + std::string(code) + "\"");
    }
    // Must precede the signal, as subscribers that look up text need the new language.
    language_ = std::string(code);
    changed_.emit();
}

// Null while the chosen language has no table, which set_language permits; callers must test for
// it. The pointer leads into the map, whose nodes stay put when other languages are added.
const Localization::Language* Localization::current() const {
    const auto it = languages_.find(language_);
    return it == languages_.end() ? nullptr : &it->second;
}

bool Localization::is_right_to_left() const {
    const Language* language = current();
    return language != nullptr && language->right_to_left;
}

std::optional<std::string> Localization::lookup(std::string_view key) const {
    const Language* language = current();
    if (language == nullptr) {
        return std::nullopt;
    }
    const auto it = language->strings.find(key);
    if (it == language->strings.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::string Localization::answer(const std::string& key) {
    if (auto text = lookup(key)) {
        return std::move(*text);
    }
    // insert reports true only for a pair not yet in the set, so a text polled every frame does
    // not flood the log. The language is part of the entry ("en\nkey"), so the same key warns
    // again in another language.
    if (warned_missing_.insert(language_ + '\n' + key).second) {
        log::warning("localization: no text for \"" + key + "\" in language \"" + language_ + "\"");
    }
    return key;
}

void Localization::lookup_async(std::string key, std::function<void(std::string)> done) {
    // Both conditions matter: a zero delay alone would let this answer overtake those still
    // queued.
    if (delay_ == 0 && pending_.empty()) {
        done(answer(key));
        return;
    }
    // Behind an earlier answer that still waits, even an undelayed one queues up, so that the
    // answers keep their request order.
    pending_.push_back(Request{now_ + delay_, std::move(key), std::move(done)});
}

void Localization::advance(Micros elapsed) {
    // The clock never runs backwards; a zero or negative step still delivers whatever is already
    // due.
    if (elapsed > 0) {
        now_ += elapsed;
    }
    // Only the front is tested, so a later request with an earlier due time waits its turn: with
    // due times 500 and 100, both arrive at 500, in that order. The front is read afresh each
    // round because a callback can change the queue.
    while (!pending_.empty() && pending_.front().due <= now_) {
        // Taken off the queue before the call: the callback may ask again or advance.
        Request request = std::move(pending_.front());
        pending_.pop_front();
        request.done(answer(request.key));
    }
}

}  // namespace engine
