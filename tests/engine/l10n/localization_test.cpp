/*
 * Checks the string table behind translated texts: loading JSON documents, switching language,
 * notifying subscribers and answering lookups. A lookup answers at once with an optional text,
 * while lookup_async hands the text to a callback, after a delay if one is set. That delay runs on
 * a clock which moves only when a test calls advance, so delivery times are exact. A log recorder
 * counts the warnings for missing keys and unknown languages.
 */
#include "engine/l10n/localization.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"

namespace engine {
namespace {

class LocalizationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The log keeps its sinks beyond a single test, so TearDown has to take this one out
        // again.
        log::add_sink(recorder);
        // The gaps are deliberate test data: "ar" and "de" have no "level", and "de" does not
        // state its direction.
        ASSERT_TRUE(strings.load_text(R"({"languages": {
            "en": {"rtl": false, "strings": {"title": "Clean up!", "level": "Level {0}"}},
            "ar": {"rtl": true, "strings": {"title": "نظّف!"}},
            "de": {"strings": {"title": "Aufräumen!"}}
        }})"));
        // Leaves only what the test itself logs, so warning counts start from zero.
        recorder->clear();
    }
    void TearDown() override { log::remove_sink(recorder); }

    // Asks for each key and records the answers as they arrive.
    void ask(std::initializer_list<const char*> keys) {
        for (const char* key : keys) {
            // The callback captures the fixture and may run much later, from advance; answers
            // therefore fills in delivery order.
            strings.lookup_async(key, [this](std::string text) { answers.push_back(text); });
        }
    }

    std::shared_ptr<log::Recorder> recorder = std::make_shared<log::Recorder>();
    Localization strings;
    std::vector<std::string> answers;
};

TEST_F(LocalizationTest, LanguageSwitchChangesTextsAndNotifies) {
    int calls = 0;
    strings.subscribe([&] { ++calls; });
    EXPECT_EQ(strings.language(), "en");
    EXPECT_EQ(strings.lookup("title"), "Clean up!");
    EXPECT_FALSE(strings.is_right_to_left());

    strings.set_language("ar");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(strings.lookup("title"), "نظّف!");
    EXPECT_TRUE(strings.is_right_to_left());

    strings.set_language("ar");  // no change, no notice
    EXPECT_EQ(calls, 1);
    strings.set_language("de");
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(strings.is_right_to_left());  // "rtl" left out means left-to-right

    // A load that touches the current language tells the subscribers too; others do not.
    strings.load(
        nlohmann::json::parse(R"({"languages": {"de": {"strings": {"level": "Stufe {0}"}}}})"));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(strings.lookup("title"), "Aufräumen!");  // merged, not replaced
    EXPECT_EQ(strings.lookup("level"), "Stufe {0}");
    // An empty "fr" is still registered as a language, but "de" is current, so nobody is notified.
    strings.load(nlohmann::json::parse(R"({"languages": {"fr": {"strings": {}}}})"));
    EXPECT_EQ(calls, 3);
    // The codes come back sorted, not in the order they were loaded.
    EXPECT_EQ(strings.languages(), (std::vector<std::string>{"ar", "de", "en", "fr"}));
}

TEST_F(LocalizationTest, SubscribersMayUnsubscribeWhileNotified) {
    std::vector<int> order;
    // Assigned by the second subscribe below; the first callback reads it by reference when it
    // runs.
    Localization::SubscriptionId second = 0;
    const auto first = strings.subscribe([&] {
        order.push_back(1);
        strings.unsubscribe(second);  // removed before its turn: not called
    });
    second = strings.subscribe([&] { order.push_back(2); });
    strings.subscribe([&] { order.push_back(3); });
    strings.set_language("ar");
    EXPECT_EQ(order, (std::vector<int>{1, 3}));

    strings.unsubscribe(first);
    order.clear();
    strings.set_language("en");
    // The removal made during the earlier notification lasts: with the first gone as well, only
    // the third hears this switch.
    EXPECT_EQ(order, (std::vector<int>{3}));
}

TEST_F(LocalizationTest, UndelayedAnswersArriveAtOnce) {
    ask({"title"});
    EXPECT_EQ(answers, (std::vector<std::string>{"Clean up!"}));
    EXPECT_EQ(strings.pending_answers(), 0u);
}

TEST_F(LocalizationTest, DelayedAnswersArriveAfterTheDelayInRequestOrder) {
    // Traced from time 0: two requests fall due at 100. Advancing 60 and asking again makes a
    // third due at 160; 39 more reaches 99, where nothing is delivered, and 1 more reaches 100,
    // where the first two arrive in order.
    strings.set_answer_delay(100);
    ask({"title", "level"});
    EXPECT_TRUE(answers.empty());
    strings.advance(60);
    ask({"title"});  // due at 160
    strings.advance(39);
    EXPECT_TRUE(answers.empty());
    strings.advance(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"Clean up!", "Level {0}"}));

    // A shorter delay does not let a later request overtake an earlier one; the answer is in
    // the language current at delivery.
    strings.set_answer_delay(10);
    ask({"title"});  // due at 110, but behind the one due at 160
    strings.set_language("de");
    // The clock goes from 100 to 120, past the last request's own time of 110, but the one due at
    // 160 is ahead of it in the queue and holds it back.
    strings.advance(20);
    EXPECT_EQ(answers.size(), 2u);
    // At 160 both go out together. Both are in German, even the one asked for while English was
    // current.
    strings.advance(40);
    EXPECT_EQ(answers,
              (std::vector<std::string>{"Clean up!", "Level {0}", "Aufräumen!", "Aufräumen!"}));
    EXPECT_EQ(strings.pending_answers(), 0u);
}

TEST_F(LocalizationTest, AnswerCallbacksMayAskAgain) {
    strings.set_answer_delay(10);
    strings.lookup_async("title", [&](std::string text) {
        answers.push_back(text);
        ask({"level"});
    });
    // The callback asks for "level" during delivery at time 10, which makes it due at 20, so this
    // advance must not deliver it as well.
    strings.advance(10);
    EXPECT_EQ(answers, (std::vector<std::string>{"Clean up!"}));
    strings.advance(10);
    EXPECT_EQ(answers, (std::vector<std::string>{"Clean up!", "Level {0}"}));
}

TEST_F(LocalizationTest, MissingKeysAnswerWithTheKeyAndWarnOncePerKey) {
    // lookup reports a missing key as no value, whereas lookup_async below answers with the key
    // itself, so its callback has a text to show.
    EXPECT_EQ(strings.lookup("nope"), std::nullopt);
    ask({"nope", "nope", "other"});
    EXPECT_EQ(answers, (std::vector<std::string>{"nope", "nope", "other"}));
    // The key was asked for three times, lookup included, but is warned about once.
    EXPECT_EQ(recorder->count("\"nope\""), 1u);
    EXPECT_EQ(recorder->count("\"other\""), 1u);

    strings.set_language("xx");  // unknown language: chosen, with a warning
    EXPECT_TRUE(recorder->contains("\"xx\""));
    // An unknown language does not fall back to another one, although "en" has this key.
    EXPECT_EQ(strings.lookup("title"), std::nullopt);
    EXPECT_FALSE(strings.is_right_to_left());
}

TEST_F(LocalizationTest, MalformedDocumentsKeepWhatIsWellFormed) {
    // Three documents with nothing to load: text that does not parse, an object without
    // "languages", and an array.
    EXPECT_FALSE(strings.load_text("{not json"));
    EXPECT_FALSE(strings.load(nlohmann::json::parse(R"({"strings": {}})")));
    EXPECT_FALSE(strings.load(nlohmann::json::parse(R"([1, 2])")));
    // A false result does not mean nothing was loaded. Here "play" is taken in, the number given
    // for "title" is skipped so the earlier text stays, and "he", not being an object, is not
    // registered.
    EXPECT_FALSE(strings.load(nlohmann::json::parse(R"({"languages": {
        "en": {"rtl": "no", "strings": {"title": 5, "play": "Play"}},
        "he": 3
    }})")));
    EXPECT_EQ(strings.lookup("title"), "Clean up!");
    EXPECT_EQ(strings.lookup("play"), "Play");
    EXPECT_FALSE(strings.has_language("he"));
    EXPECT_EQ(strings.lookup("title"), "Clean up!");
}

}  // namespace
}  // namespace engine
