/*
 * Checks that texts follow the reading direction of the language. The language table carries the
 * flag as a string, "1" or "0"; on a switch each enabled component sets its text's direction and,
 * if its parent lays out children, keeps rebuilding that layout for a second. A language without
 * the flag leaves the direction as it was. The localization is shared by the whole process, so
 * tables, language and answer delay outlast a test unless they are set again. The last test does
 * the same with the game's own screens.
 */
#include "ui/widgets/rtl_language_localization.hpp"

#include <gtest/gtest.h>

#include "engine/ui/layout.hpp"
#include "puzzle/fridge_app.hpp"
#include "ui/main_screen.hpp"
#include "ui/setting_screen.hpp"
#include "ui/widgets/localized_text.hpp"
#include "ui_fixture.hpp"

namespace {

// "xx" has a string but no `is_rtl_language`, which makes it the case where the words change and
// the direction does not.
constexpr const char* kTables = R"({"languages": {
    "en": {"strings": {"is_rtl_language": "0", "hello": "Hello"}},
    "ar": {"rtl": true, "strings": {"is_rtl_language": "1", "hello": "مرحبا"}},
    "xx": {"strings": {"hello": "Hi"}}}})";

// Two texts with the component in a row that lays them out, and one on its own.
class RightToLeft : public ::testing::Test {
  protected:
    RightToLeft() {
        // Loaded before the texts are made, so that their components find the keys from the start.
        engine::Localization::shared().load_text(kTables);
        row = &ui.Place("Row", {600, 100});
        row->add_component<engine::ui::HorizontalLayoutGroup>();
        first = &AddText("First", row);
        second = &AddText("Second", row);
        alone = &AddText("Alone", nullptr);
        ui.host().step();
    }
    // Without a parent the text goes straight onto the canvas, which has no layout group. The
    // words come from `LocalizedText` and the direction from the other component, so each can be
    // checked apart.
    engine::ui::Text& AddText(const char* name, engine::GameObject* parent) {
        engine::GameObject& object = ui.Place(name, {200, 80}, {0, 0}, parent);
        auto& text = object.add_component<engine::ui::Text>();
        text.set_text("Hello");
        object.add_component<LocalizedText>("hello");
        object.add_component<RTLLanguageLocalization>(config);
        return text;
    }
    // Dereferences without a check, so it is only for texts made by `AddText`.
    static RTLLanguageLocalization& Of(engine::ui::Text& text) {
        return *text.get_component<RTLLanguageLocalization>();
    }

    UiFixture ui;
    std::shared_ptr<const LanguageConfig> config = std::make_shared<LanguageConfig>();
    engine::GameObject* row = nullptr;
    engine::ui::Text* first = nullptr;
    engine::ui::Text* second = nullptr;
    engine::ui::Text* alone = nullptr;
};

TEST_F(RightToLeft, ASwitchFlagsEveryEnabledTextAndRebuildsItsRowForOneSecond) {
    // Switched off before the language changes, so it misses the change and has to catch up when
    // enabled.
    second->game_object().set_active(false);
    engine::Localization::shared().set_language("ar");
    EXPECT_TRUE(first->right_to_left());
    EXPECT_TRUE(alone->right_to_left());
    EXPECT_EQ(first->text(), "مرحبا");
    // A disabled text does not follow; it takes the language when it is enabled again.
    EXPECT_FALSE(second->right_to_left());
    // The row has a layout group and is therefore the one to rebuild; the parent of `alone` has
    // none, so there is nothing to rebuild.
    EXPECT_EQ(Of(*first).RebuildingLayout(), row->get_component<engine::ui::RectTransform>());
    EXPECT_EQ(Of(*alone).RebuildingLayout(), nullptr);

    // 58 frames are 0.97 s, still within the second; two more make 60 frames, the full 1.0 s, and
    // the rebuilding has ended.
    ui.host().step(58);
    EXPECT_NE(Of(*first).RebuildingLayout(), nullptr);
    ui.host().step(2);
    EXPECT_EQ(Of(*first).RebuildingLayout(), nullptr);

    second->game_object().set_active(true);
    // No step has run since enabling, so the direction is set in the enabling itself.
    EXPECT_TRUE(second->right_to_left());

    engine::Localization::shared().set_language("en");
    EXPECT_FALSE(first->right_to_left());
    EXPECT_EQ(first->text(), "Hello");
}

TEST_F(RightToLeft, ALanguageWithoutTheFlagOrAComponentWithoutItsConfigLeavesTheTexts) {
    // Arabic comes first so that there is a direction to keep: starting from left to right, a
    // wrongly cleared flag would go unseen.
    engine::Localization::shared().set_language("ar");
    engine::Localization::shared().set_language("xx");
    EXPECT_TRUE(first->right_to_left());
    EXPECT_EQ(first->text(), "Hi");

    Of(*alone).LanguageConfig = nullptr;
    // Going off and on again makes the component run its enabling without a config. It then no
    // longer answers the switch to English and stays right to left, while `first` turns back.
    alone->game_object().set_active(false);
    alone->game_object().set_active(true);
    engine::Localization::shared().set_language("en");
    EXPECT_TRUE(alone->right_to_left());
    EXPECT_FALSE(first->right_to_left());
}

TEST_F(RightToLeft, ADelayedAnswerTurnsTheTextWhenItArrives) {
    engine::Localization& strings = engine::Localization::shared();
    strings.set_answer_delay(100'000);
    strings.set_language("ar");
    EXPECT_FALSE(first->right_to_left());
    // Advances by exactly the delay set above, so the answer is due now and not before; until then
    // the old direction stays.
    strings.advance(100'000);
    EXPECT_TRUE(first->right_to_left());
    // The shared object would carry the delay into later tests.
    strings.set_answer_delay(0);
}

TEST(RightToLeftInTheGame, TheArabicTablesTurnTheHallAndTheSettingsRightToLeft) {
    FridgeApp app;
    engine::Localization::shared().set_language("ar");
    app.Click(*app.hud().BtnBack);
    app.host().step();
    MainScreen& hall = *app.ui().MainScreen;
    EXPECT_EQ(hall.LevelText->text(), "المستوى 1");
    EXPECT_TRUE(hall.LevelText->right_to_left());
    const auto& texts = hall.game_object().get_components_in_children<RTLLanguageLocalization>();
    // Guards the loop below, which would pass without checking anything if the list were empty.
    ASSERT_GT(texts.size(), 10u);
    for (const RTLLanguageLocalization* text : texts) {
        EXPECT_TRUE(text->get_component<engine::ui::Text>()->right_to_left())
            << text->game_object().name();
    }
    // The settings window is opened after the switch, so its texts must pick up the current
    // language as they are created.
    app.Click(*hall.SettingButton);
    auto* settings = app.host().world().find_object_of_type<FridgeSettingScreen>();
    ASSERT_NE(settings, nullptr);
    const auto* close =
        settings->CloseButton->game_object().get_component_in_children<engine::ui::Text>();
    EXPECT_EQ(close->text(), "إغلاق");
    EXPECT_TRUE(close->right_to_left());
}

}  // namespace
