/*
 * Opens the rating prompt over a running game and taps its stars and buttons, then reads what
 * reached the platform: review requests and opened links. Below five stars the prompt becomes a
 * feedback form that sends a mail, while five stars ask for the in-app review; both ways end with
 * the prompt closed. The fixture opens the prompt and steps once before a test begins. A last test
 * starts its own games to check when a win opens the prompt by itself.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "engine/l10n/localization.hpp"
#include "puzzle/fridge_app.hpp"
#include "ui/rate_screen.hpp"

namespace {

// Searches anew on each call and gives null once the prompt is gone, so tests can use it both to
// reach the prompt and to wait for its end.
RateScreen* Prompt() {
    return engine::World::current().find_object_of_type<RateScreen>();
}

// The rating prompt opened over the fridge game as the success sequence opens it.
class RatePrompt : public ::testing::Test {
  protected:
    explicit RatePrompt(const engine::Localization* translations = nullptr) {
        RateScreen* prompt = app.ui().ShowRateScreen();
        EXPECT_NE(prompt, nullptr);
        // Set before the first step, so the table is in place when the prompt first runs. With no
        // table the texts keep their defaults.
        prompt->Translations = translations;
        app.host().step();
    }
    engine::TestHost& host() { return app.host(); }
    void TapStar(int stars) {
        // Stars count from 1 and buttons from 0. A number outside 1 to 5 makes at() throw.
        const auto result = host().click(Prompt()->StarButtons.at(stars - 1)->game_object());
        EXPECT_TRUE(result.on_target) << "star " << stars << " under " << result.reached;
    }
    int FilledStars() {
        int filled = 0;
        for (const auto& image : Prompt()->StarImages) {
            // A star is taken as filled when its image has the colour of the second star sprite.
            // This gives how many are filled, not which ones.
            filled += image->color() == Prompt()->StarSprites[1]->color() ? 1 : 0;
        }
        return filled;
    }
    std::string Titles() {
        return Prompt()->titleText->text() + " / " + Prompt()->subtitleText->text();
    }
    bool Gone() {
        // A bounded wait: the result is false if the prompt is still there when the limit runs
        // out.
        return host().step_until([] { return Prompt() == nullptr; }, 5);
    }
    int Reviews() { return host().platform().reviews->requests; }

    FridgeApp app;
};

TEST_F(RatePrompt, OpensWithEveryStarEmptyAndTheFeedbackPartHidden) {
    EXPECT_EQ(FilledStars(), 0);
    EXPECT_EQ(Prompt()->StarButtons.size(), 5u);
    EXPECT_FALSE(Prompt()->FeedbackPart->active_self());
    EXPECT_EQ(Prompt()->selectedStarIndex, -1);
}

// Star taps below five: the stars fill up to the one tapped, the feedback part opens once, and
// the titles follow the stars.
TEST_F(RatePrompt, StarsBelowFiveTurnThePromptIntoTheFeedbackForm) {
    struct Step {
        int stars;
        std::string titles;
    };
    const std::string sorry = "Sorry to hear that / Please tell us what's wrong";
    const std::string thanks = "thank you / Please leave your opinion";
    // The order goes up and down, so stars must empty again (4 to 1) as well as fill, and the
    // titles must change in both directions.
    const Step steps[] = {{3, sorry}, {4, thanks}, {1, sorry}, {2, sorry}, {4, thanks}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.stars);
        TapStar(step.stars);
        EXPECT_EQ(FilledStars(), step.stars);
        EXPECT_EQ(Titles(), step.titles);
        EXPECT_TRUE(Prompt()->FeedbackPart->active_self());
        EXPECT_TRUE(Prompt()->isshowSubmit);
        host().step_seconds(0.5);
        // The end of "RatePop-4" shows the titles of the star chosen last.
        EXPECT_EQ(Titles(), step.titles);
    }
    // "RatePop-4" played on the first tap only.
    EXPECT_EQ(host().log().count("onRatePop4Finished"), 1u);
    EXPECT_EQ(Reviews(), 0);
    EXPECT_NE(Prompt(), nullptr);
}

TEST_F(RatePrompt, FiveStarsRequestTheInAppReviewAndClose) {
    // Five stars are reached directly and by way of the feedback form. The first pass uses the
    // prompt the fixture opened; the second has to open a new one.
    for (const std::vector<int>& taps : {std::vector<int>{5}, std::vector<int>{4, 5}}) {
        if (Prompt() == nullptr) {
            app.ui().ShowRateScreen();
            host().step();
        }
        for (const int stars : taps) {
            TapStar(stars);
        }
        EXPECT_TRUE(Gone());
        EXPECT_TRUE(SGame::User().IsSpecialBackgound);
        // Cleared so that the second pass has to set the flag itself.
        SGame::User().IsSpecialBackgound = false;
    }
    // The counts run on over both passes, one request for each.
    EXPECT_EQ(Reviews(), 2);
    EXPECT_EQ(host().log().count("InAppReview: requestReview"), 2u);
    EXPECT_TRUE(host().platform().urls->urls.empty());
}

TEST_F(RatePrompt, SubmitSendsTheFeedbackMailWithTheStarsInItsSubject) {
    TapStar(4);
    host().step_seconds(0.5);
    EXPECT_TRUE(host().click(Prompt()->SubmitButton->game_object()).on_target);
    EXPECT_TRUE(Gone());
    const std::vector<std::string>& urls = host().platform().urls->urls;
    ASSERT_EQ(urls.size(), 1u);
    // "%3A%3A" is the URL form of "::", so the subject reads "RateStar::4" for four stars, and
    // each "%0A" is a line break. Only the start of the link is compared.
    EXPECT_TRUE(urls[0].starts_with(
        "mailto:support@kelvadon.example?subject=RateStar%3A%3A4&body=%0A%0A%0A%0A----Please%20"))
        << urls[0];
    EXPECT_TRUE(SGame::User().IsSpecialBackgound);
    EXPECT_EQ(Reviews(), 0);
}

// Cancel closes with its animation: the screen below takes touches at once, the prompt goes
// 3 s later.
TEST_F(RatePrompt, CancelPlaysTheCloseOfItsStateAndGoesThreeSecondsLater) {
    for (const bool afterStar : {false, true}) {
        SCOPED_TRACE(afterStar);
        if (afterStar) {
            app.ui().ShowRateScreen();
            host().step();
            TapStar(2);
        }
        // The reference is taken before the click and stays usable while the prompt closes; it
        // must not be used once the prompt is gone.
        RateScreen& prompt = *Prompt();
        EXPECT_TRUE(host().click(prompt.CancelButton->game_object()).on_target);
        EXPECT_EQ(prompt.rateAnimator->current_state().name,
                  afterStar ? "RatePop-Close-Rate" : "RatePop-Close");
        // A raycast at the button's centre must hit nothing or something outside the prompt,
        // although the prompt still exists.
        const auto below = engine::ui::EventSystem::current().raycast(
            engine::ui::screen_center(prompt.CancelButton->game_object()));
        EXPECT_TRUE(!below.is_valid() ||
                    !below.game_object->transform().is_child_of(prompt.game_object().transform()));
        // 2.9 s is just short of the three seconds, and 2.9 + 0.2 = 3.1 s is past them.
        host().step_seconds(2.9);
        EXPECT_NE(Prompt(), nullptr);
        host().step_seconds(0.2);
        EXPECT_EQ(Prompt(), nullptr);
    }
    EXPECT_EQ(Reviews(), 0);
    EXPECT_TRUE(host().platform().urls->urls.empty());
}

// Three of the prompt's keys translated.
const engine::Localization* Translated(engine::Localization& table) {
    // Fills the table it is given and returns its address, so that the call can stand as a base
    // constructor's argument.
    table.load(nlohmann::json::parse(R"({"languages": {"en": {"strings": {
        "email_subject": "Stars", "thanks": "Merci", "tell_us": "Dites-nous"}}}})"));
    table.set_language("en");
    return &table;
}

// Base classes are constructed in the order listed, so the table is ready before RatePrompt's
// constructor uses it. As a member it would be constructed after both bases, too late for that.
class TranslatedRatePrompt : private engine::Localization, public RatePrompt {
  protected:
    TranslatedRatePrompt() : RatePrompt(Translated(*this)) {}
};

TEST_F(TranslatedRatePrompt, TranslatedTextsReplaceTheirDefaultsAndTheRestStay) {
    EXPECT_EQ(Prompt()->subject, "Stars");
    EXPECT_EQ(Prompt()->title1, "Merci");
    EXPECT_EQ(Prompt()->subtitle2, "Dites-nous");
    EXPECT_EQ(Prompt()->title2, "Sorry to hear that");
    EXPECT_EQ(Prompt()->subtitle1, "Please leave your opinion");
    EXPECT_TRUE(Prompt()->bodyTemp.starts_with("\n----Please type your reply"));
    EXPECT_EQ(host().log().count("subjectString = Stars"), 1u);
    EXPECT_EQ(host().log().count("titleString = Merci"), 1u);
    EXPECT_EQ(host().log().count("subtitleString2 = Dites-nous"), 1u);
    EXPECT_EQ(host().log().count("localizedString = "), 0u);
}

}  // namespace

namespace {

// The prompt opens over the success screen of the level the remote values name, while the
// remote switch is on.
TEST(RatePromptTrigger, OpensOnTheWinOfTheRemoteLevelWhileTheSwitchIsOn) {
    struct Case {
        nlohmann::json values;
        int level;
        bool shown;
    };
    // With no remote values the prompt belongs to level 2. Setting "rate_lv" to 4 moves it, so 4
    // shows it and 2 no longer does, and "rate" false turns it off.
    const Case cases[] = {
        {nlohmann::json::object(), 2, true}, {nlohmann::json::object(), 3, false},
        {{{"rate", false}}, 2, false},       {{{"rate_lv", 4}}, 4, true},
        {{{"rate_lv", 4}}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.dump() + " level " + std::to_string(c.level));
        engine::MemoryStore store;
        store.set_int("Kelvadon_LevelNum", c.level);
        const nlohmann::json remote = {{"values", c.values},
                                       {"remote_config",
                                        {{"latency", 0},
                                         {"fetch", {{{"result", "success"}, {"latency", 0}}}},
                                         {"activate_latency", 0}}}};
        FridgeApp app(&store, &remote);
        // Fetch and activation have no latency; the second of stepping lets them finish before the
        // level is won.
        app.host().step_seconds(1.0);
        app.play().GameSuccess();
        ASSERT_TRUE(
            app.host().step_until([] { return SuccScreen::Instance() != nullptr; }, 60 * 20));
        EXPECT_EQ(Prompt() != nullptr, c.shown);
    }
}

}  // namespace
