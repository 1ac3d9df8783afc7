/*
 * Checks the bonus offer, the complete screen, the invitation and the screen manager, mostly in a
 * whole game. Remote values and the stored level decide what opens at the start, so both are
 * prepared before the game is built. The tests then press the screens' buttons and look in the
 * world for the screen, which is null once it has closed. The manager's own rules are tested with
 * a bare screen kind and hand-made templates, and its scaling on a UI root built without the game.
 */
#include <gtest/gtest.h>

#include "app/root/sgame.hpp"
#include "engine/render/screen.hpp"
#include "puzzle/fridge_app.hpp"
#include "sdk/ads/mediation_sdk.hpp"
#include "services/ads/ads.hpp"
#include "ui/bonus_level_screen.hpp"
#include "ui/complete_screen.hpp"
#include "ui/loading_screen.hpp"
#include "ui/succ_screen.hpp"
#include "ui/switch_game_screen.hpp"
#include "ui/ui_root.hpp"
#include "ui/ui_screen.hpp"
#include "ui/ui_widgets.hpp"

namespace {

// Wraps the values as remote analytics settings that are ready with no delay.
nlohmann::json Remote(nlohmann::json values) {
    return {{"game_analytics", {{"ready_after", 0}, {"values", std::move(values)}}}};
}

template <class T>
T* Open(FridgeApp& app) {
    return app.host().world().find_object_of_type<T>();
}

// The game opened at level 5, a bonus level number, with the bonus offers switched on.
class BonusOffer : public ::testing::Test {
  protected:
    BonusOffer() {
        store.set_int("Kelvadon_LevelNum", 5);
        game = std::make_unique<FridgeApp>(&store, &remote);
    }
    // The store and the remote values are declared before the game because it takes their
    // addresses: they are built first and destroyed last.
    engine::MemoryStore store;
    const nlohmann::json remote = Remote({{"reward_level", "1"}});
    std::unique_ptr<FridgeApp> game;
};

TEST_F(BonusOffer, ABonusLevelNumberOffersItsBonusLevelOnce) {
    FridgeApp& app = *game;
    BonusLevelScreen* offer = Open<BonusLevelScreen>(app);
    ASSERT_NE(offer, nullptr);
    // The level is recorded while the offer is still open, so declining or restarting does not
    // bring the offer back.
    EXPECT_EQ(Kelvadon::LastBonusLevel().Value(), 5);
    // Declined, and the level restarted: no second offer.
    app.Click(*offer->NoThankButton);
    EXPECT_EQ(Open<BonusLevelScreen>(app), nullptr);
    app.play().Restart();
    ASSERT_TRUE(app.WaitReady());
    EXPECT_EQ(Open<BonusLevelScreen>(app), nullptr);

    // A new offer hides its decline for 1.5 s.
    BonusLevelScreen* again = app.ui().ShowBonusLevelScreen();
    app.host().step();
    EXPECT_FALSE(again->BtnNoThank->active_self());
    // At 60 steps a second 1.5 s is 90 steps. After 1 + 88 = 89 the decline is still hidden, and
    // after 92 it shows.
    app.host().step(60 + 28);
    EXPECT_FALSE(again->BtnNoThank->active_self());
    app.host().step(3);
    EXPECT_TRUE(again->BtnNoThank->active_self());
}

TEST_F(BonusOffer, ItsDeclineAppearsAfterAMomentAndAWatchedVideoPlaysTheBonusLevel) {
    FridgeApp& app = *game;
    BonusLevelScreen* offer = Open<BonusLevelScreen>(app);
    ASSERT_NE(offer, nullptr);
    // The video has to be ready before its button is pressed, or there would be nothing to watch.
    ASSERT_TRUE(app.host().step_until(
        [] { return Ads::Instance()->IsRewardedVideoReady(AdPlacement::Reward_QLM); }, 60 * 20));

    // A video closed without its reward leaves the offer open and the level as it was.
    AdsStandInSettings settings = MediationSdk::Get().Settings();
    // The settings are a copy, so a change takes effect through Configure. 0 makes the video end
    // without its reward, and 1 further down makes it pay.
    settings.reward = 0.0;
    MediationSdk::Get().Configure(settings);
    app.Click(*offer->VideoButton);
    EXPECT_TRUE(offer->IsWaiting());
    // While the answer is pending the decline does nothing.
    app.Click(*offer->NoThankButton);
    ASSERT_NE(Open<BonusLevelScreen>(app), nullptr);
    ASSERT_TRUE(app.host().step_until([&] { return !offer->IsWaiting(); }, 60 * 20));
    EXPECT_FALSE(app.play().IsBonusLevel);
    // The same object as before: the offer stayed open and was not replaced by a new one.
    ASSERT_EQ(Open<BonusLevelScreen>(app), offer);

    settings.reward = 1.0;
    MediationSdk::Get().Configure(settings);
    app.Click(*offer->VideoButton);
    // The bonus flag is waited for first and the level after it, since the video's answer comes
    // some time after the click.
    ASSERT_TRUE(app.host().step_until([&] { return app.play().IsBonusLevel; }, 60 * 20));
    ASSERT_TRUE(app.WaitReady());
    EXPECT_EQ(Open<BonusLevelScreen>(app), nullptr);
    EXPECT_EQ(app.levels().LevelData->id, "bonus_005");
    EXPECT_TRUE(app.hud().BonusLevelTextObject->active_self());
    EXPECT_FALSE(app.hud().LevelTextObject->active_self());
}

TEST(CompleteScreen, OpensAsAPopUpAndItsCloseRemovesIt) {
    FridgeApp app;
    CompleteScreen* screen = app.ui().ShowCompleteScreen();
    ASSERT_NE(screen, nullptr);
    app.host().step();
    app.Click(*screen->CloseButton);
    EXPECT_EQ(Open<CompleteScreen>(app), nullptr);
}

TEST(WaterInvitation, OpensFromItsLevelAndCloses) {
    engine::MemoryStore store;
    store.set_int("Kelvadon_LevelNum", 6);
    const nlohmann::json remote = Remote({{"vz_pop", "1"}});
    FridgeApp app(&store, &remote);
    SwitchGameScreen* invitation = Open<SwitchGameScreen>(app);
    ASSERT_NE(invitation, nullptr);
    app.host().step();
    app.Click(*invitation->NoThankButton);
    // This screen is given some steps to close, unlike the complete screen, which is gone right
    // after its click.
    EXPECT_TRUE(app.host().step_until([&] { return Open<SwitchGameScreen>(app) == nullptr; }, 60));
}

// A screen kind for the manager's own rules.
class ProbeScreen : public engine::ComponentBase<ProbeScreen, UIScreen> {};

// Builds a template that holds a ProbeScreen and one button. The name tells two templates of the
// same kind apart.
engine::GameObject& ProbeTemplate(const std::string& name) {
    engine::GameObject& root = ui_widgets::TemplateNode(name, {200.0f, 200.0f});
    root.add_component<ProbeScreen>();
    engine::GameObject& button =
        ui_widgets::Node("NoLogicButton", &root.transform(), {80.0f, 80.0f});
    ui_widgets::AddButton(button, engine::ui::Color(1.0f), "");
    return root;
}

TEST(ScreenManager, ScreensComeFromTheFirstMatchingTemplate) {
    FridgeApp app;
    UIManager& ui = app.ui();
    // No template holds this screen kind yet, so the manager returns null.
    EXPECT_EQ(ui.ShowPopScreen<ProbeScreen>(true), nullptr);
    engine::GameObject& first = ProbeTemplate("First");
    engine::GameObject& second = ProbeTemplate("Second");
    ui.UIScreenTemplates.emplace_back(&first);
    ui.UIScreenTemplates.emplace_back(&second);
    // Asked by kind alone, the manager takes the template that was added first. Asked with a name
    // as well, it needs both to match, so "Third" gives null further down although the kind
    // exists.
    ProbeScreen* pop = ui.ShowPopScreen<ProbeScreen>(true);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->game_object().name(), "First");
    EXPECT_EQ(pop->transform().parent(), ui.Popup.get());
    ProbeScreen* canvas = ui.ShowCanvasScreen<ProbeScreen>("Second", false);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->game_object().name(), "Second");
    EXPECT_EQ(canvas->transform().parent(), nullptr);
    EXPECT_EQ(ui.ShowCanvasScreen<ProbeScreen>("Third", false), nullptr);

    // A button named "NoLogicButton" still sounds the manager's click on a screen made with it.
    app.host().step();
    // Earlier sounds are counted first, so the check sees just the one that this click adds.
    const std::size_t before = app.host().audio().plays.size();
    app.host().click(
        pop->game_object().get_component_in_children<engine::ui::Button>()->game_object());
    ASSERT_EQ(app.host().audio().plays.size(), before + 1);
    EXPECT_EQ(app.host().audio().plays.back().clip, "button_click");
    // A layout change clears the pop-ups.
    ui.ShowGameUI();
    app.host().step();
    EXPECT_EQ(ui.Popup->children().size(), 0u);
}

TEST(ScreenManager, AScreenWiderThanTenBySixteenDrawsItsUISmaller) {
    struct Case {
        int width;
        int height;
        float factor;
    };
    // 1000 / 1600 is exactly 10:16 and keeps the factor 1. One pixel less in height makes the
    // screen wider than that and gives 1.5; a larger reference resolution draws the UI smaller.
    for (const Case c : {Case{1000, 1600, 1.0f}, Case{1000, 1599, 1.5f}, Case{1080, 1920, 1.0f}}) {
        engine::TestHost host;
        // The size is set before the root is built, and each case has a host of its own, so no
        // case sees the scale of another.
        engine::Screen::set_size(c.width, c.height);
        UIManager& ui = BuildUIRoot(host.world());
        host.step();
        const auto* scaler = ui.get_component<engine::ui::CanvasScaler>();
        EXPECT_FLOAT_EQ(scaler->reference_resolution().x, ui_widgets::kReference.x * c.factor)
            << c.width << "x" << c.height;
    }
}

}  // namespace
