/*
 * Checks two small widgets that write numbers. The first shows a signed change in one of two
 * texts, plays the matching animation and is destroyed by an event at its end. The second writes a
 * rank and an amount of money and passes a flag to its animator. Both run on one small controller
 * built from JSON, whose state, parameter and event names have to match what the widgets ask for.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ui/widgets/arrow_num_tip.hpp"
#include "ui/widgets/ui_rank_you.hpp"
#include "ui_fixture.hpp"

namespace {

// An event's time is a fraction of its state's length: 1.0 in a state of 0.5 s fires after 0.5 s.
// The method name is matched as text, so its spelling has to stay the same as in the widget.
std::shared_ptr<engine::AnimatorController> TipAnimation() {
    return std::make_shared<engine::AnimatorController>(
        engine::AnimatorController::from_json(nlohmann::json::parse(R"({"name": "Tip",
            "parameters": [{"name": "Big", "type": "bool"}],
            "layers": [{"name": "Base", "default_state": "Idle", "states": [
                {"name": "Idle", "length": 1.0, "loop": true},
                {"name": "Add", "length": 0.5, "events": [{"time": 1.0, "method": "DestorySelf"}]},
                {"name": "Sub", "length": 0.5, "events": [{"time": 1.0, "method": "DestorySelf"}]}
            ]}]})")));
}

TEST(ArrowNumTip, ShowsTheChangeAndGoesAtTheEndOfItsAnimation) {
    struct Case {
        int num;
        const char* text;
        const char* state;
    };
    // Zero is not a gain: it takes the "Sub" side and reads "-0". A negative number brings its own
    // sign, so -3 must not become "--3".
    for (const Case& c : {Case{5, "+5", "Add"}, Case{0, "-0", "Sub"}, Case{-3, "-3", "Sub"}}) {
        UiFixture ui;
        engine::GameObject& tip = ui.Place("Tip", {100, 50});
        auto& arrow = tip.add_component<ArrowNumTip>();
        arrow.AddText = &ui.Place("Add", {100, 50}, {0, 0}, &tip).add_component<engine::ui::Text>();
        arrow.SubText = &ui.Place("Sub", {100, 50}, {0, 0}, &tip).add_component<engine::ui::Text>();
        arrow.Anim = &tip.add_component<engine::Animator>(TipAnimation());
        // Turns false when the object is destroyed, while the plain references `tip` and `arrow`
        // would dangle.
        engine::Ref<engine::GameObject> alive(tip);
        ui.host().step();

        arrow.SetNum(c.num);
        const bool gain = c.num > 0;
        const engine::ui::Text& shown = gain ? *arrow.AddText : *arrow.SubText;
        EXPECT_EQ(shown.text(), c.text);
        EXPECT_TRUE(shown.game_object().active_self());
        EXPECT_FALSE((gain ? *arrow.SubText : *arrow.AddText).game_object().active_self());
        ui.host().step();
        EXPECT_TRUE(arrow.Anim->current_state().is(c.state)) << c.num;
        // 40 frames are about 0.67 s, longer than the 0.5 s state, so its closing event has fired.
        // `arrow` and `shown` are gone after this.
        ui.host().step(40);
        EXPECT_FALSE(alive) << c.num;
    }
}

TEST(UIRankYou, WritesTheRankAndTheMoneyInHundredths) {
    UiFixture ui;
    engine::GameObject& row = ui.Place("You", {600, 80});
    auto& rank = row.add_component<UIRankYou>();
    rank.RankText = &ui.Place("Rank", {100, 80}, {0, 0}, &row).add_component<engine::ui::Text>();
    rank.MoneyText = &ui.Place("Money", {100, 80}, {0, 0}, &row).add_component<engine::ui::Text>();
    rank.Anim = &row.add_component<engine::Animator>(TipAnimation());
    ui.host().step();
    // The amount is a whole number of hundredths: 1234 gives 12 and 34. The 5 below checks the
    // padding, "$0.05" and not "$0.5".
    rank.SetData(3, 1234, true);
    EXPECT_EQ(rank.RankText->text(), "#3");
    EXPECT_EQ(rank.MoneyText->text(), "$12.34");
    EXPECT_TRUE(rank.Anim->get_bool("Big"));
    rank.SetData(12, 5, false);
    EXPECT_EQ(rank.MoneyText->text(), "$0.05");
    EXPECT_FALSE(rank.Anim->get_bool("Big"));
}

}  // namespace
