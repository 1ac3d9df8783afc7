#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/signal.hpp"
#include "engine/time/clock.hpp"

namespace engine {

// String tables per language, and the player's chosen language.
//
// Tables come from documents of the form
//   {"languages": {"en": {"rtl": false, "strings": {"key": "text", ...}}, "ar": {...}}}
// Several documents may be loaded: a language seen again keeps its strings and gains or replaces
// the ones the new document has.
//
// Answers can be asked for at once (lookup) or through a callback (lookup_async) that, with an
// answer delay set, arrives only once advance() has moved the clock past the delay, as a table
// loaded in the background would answer. Delayed answers never overtake one another: they
// arrive in request order.
class Localization {
  public:
    using SubscriptionId = Signal<>::Id;

    // The game's string tables: one service for the whole game, emptied with its statics.
    static Localization& shared();

    // Adds the languages of a document. Entries of the wrong shape are skipped with a warning
    // and the rest is still taken; returns false if anything was skipped.
    bool load(const nlohmann::json& document);
    // The same from JSON text; false (nothing loaded) if the text is not JSON.
    bool load_text(std::string_view json_text);

    bool has_language(std::string_view code) const;
    std::vector<std::string> languages() const;

    // Switches language and notifies the subscribers if it changed. A language with no table
    // yet is still chosen (with a warning): a later load may bring its strings.
    void set_language(std::string_view code);
    const std::string& language() const { return language_; }
    bool is_right_to_left() const;

    // The current language's text for a key, or nullopt.
    std::optional<std::string> lookup(std::string_view key) const;
    // Calls `done` with the text for `key`, or with the key itself if it has none (a warning is
    // logged once per key and language). The text is the one of the language current when the
    // answer is delivered. With no delay and nothing waiting, `done` is called before this
    // returns; otherwise from advance().
    void lookup_async(std::string key, std::function<void(std::string)> done);

    void set_answer_delay(Micros delay) { delay_ = delay < 0 ? 0 : delay; }
    Micros answer_delay() const { return delay_; }
    // Moves the localization clock on and delivers, in request order, the waiting answers whose
    // time has come.
    void advance(Micros elapsed);
    std::size_t pending_answers() const { return pending_.size(); }

    // `on_change` is called when the language changes, and when a load changes the current
    // language's table. Subscribing or unsubscribing from inside a callback is safe.
    SubscriptionId subscribe(std::function<void()> on_change) {
        return changed_.connect(std::move(on_change));
    }
    void unsubscribe(SubscriptionId id) { changed_.disconnect(id); }

  private:
    struct Language {
        bool right_to_left = false;
        std::map<std::string, std::string, std::less<>> strings;
    };
    struct Request {
        Micros due;
        std::string key;
        std::function<void(std::string)> done;
    };

    const Language* current() const;
    std::string answer(const std::string& key);

    std::map<std::string, Language, std::less<>> languages_;
    std::string language_ = "en";
    Micros delay_ = 0;
    Micros now_ = 0;
    std::deque<Request> pending_;
    std::set<std::string> warned_missing_;
    Signal<> changed_;
};

}  // namespace engine
