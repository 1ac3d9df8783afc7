/*
 * Checks where each tracking call ends up: which services receive it, under what name and in what
 * order. The fixture starts the game, sets level 7 and clears the recorder; Sent() then runs one
 * call and returns what was recorded as a single line. Lines are compared whole, so an extra,
 * missing or reordered event fails. The last two tests build their own host because they need
 * another level or other settings.
 */
#include <gtest/gtest.h>

#include "app/root/kelvadon.hpp"
#include "app/root/user.hpp"
#include "services/analytics/event_catalogue.hpp"
#include "services/analytics/ga_wrapper.hpp"
#include "services/analytics/track.hpp"
#include "services/remote/firebase_wrapper.hpp"
#include "wire.hpp"

namespace {

// One row of the table: a label shown on failure, the call to make, and the exact line expected
// from it, in the order the events were received.
struct Routed {
    const char* what;
    std::function<void()> send;
    const char* wire;
};

class RoutedEvents : public SettledGame {};

// The routes' own examples, at current level 7.
TEST_F(RoutedEvents, GoldenTable) {
    // A closing ":7" on a design event is the fixture's level. Click_FridgeICON(12) gives "12:7",
    // value then level, while PE_ResetClickCount(12, 3) goes out as "3:12", with the level first.
    const std::vector<Routed> table = {
        {"game route, both services and a row", [] { GAWrapper::DE_ClickDirty(); },
         "app kx_click_dirty; adj click_dirty; ga kx:click_dirty:7"},
        {"design only; the ':' inside the name stays",
         [] { GameTrack::Water_Star_Click_FridgeICON(12); }, "ga vz:Click_FridgeICON:12:7"},
        {"app event without a row", [] { GAWrapper::DE_Enter(); },
         "app App_homepage_enter; ga App:homepage:enter:7"},
        {"a formatted name with a row", [] { GAWrapper::DE_ShowResultScreen(3); },
         "app kx_show_result3; adj show_result3; ga kx:show_result3:7"},
        {"a formatted name past the rows", [] { GAWrapper::DE_ShowResultScreen(11); },
         "app kx_show_result11; ga kx:show_result11:7"},
        {"the count before the level", [] { GAWrapper::PE_ResetClickCount(12, 3); },
         "prog Complete:kvd_continuePage2:3:12"},
        {"seconds formatted into a design-only name", [] { GameTrack::Water_Playtime(95); },
         "ga vz:Playtime:95:7"},
        {"two revenue events in order", [] { TrackAdEvents::TrackLevelResult(7); },
         "rev achieve_level; app achieve_level; rev achieve_level7; app achieve_level7"},
        {"the revenue route never reaches attribution, row or not",
         [] { Track::LogEventPlus("show_ad_int"); }, "rev show_ad_int; app show_ad_int"},
        {"plain route: ':' made '_' before the lookup", [] { Track::LogEvent("open:day"); },
         "app open_day"},
        {"open days up to 5 have rows", [] { Track::LogEvent("open_day5"); },
         "app open_day5; adj open_day5"},
        {"from day 6 app analytics only", [] { Track::LogEvent("open_day6"); }, "app open_day6"},
        {"ad funnel: app analytics and lookup only", [] { GameTrack::Click_Drawer_FridgeIntAd(); },
         "app kx_Click_Drawer"},
        {"the game word Ad with a placement", [] { Track::LogEvent_Ad("req", "Inter_QLM", true); },
         "app Ad_req_Inter_QLM; ga Ad:req:Inter_QLM:7"},
        {"first interstitial: app analytics, then the custom event",
         [] { GAWrapper::ShowInter1st(); }, "app show_inter_1st; rev show_inter_1st"},
        {"a progression with a score", [] { GAWrapper::PE_GoldClick(9); },
         "prog Complete:kvd_mcoin_get:rewardVideo:people s=9"},
        {"water progression prefix", [] { GameTrack::Water_Complete_Impressions(); },
         "prog Complete:vz_game:Impressions"},
    };
    for (const auto& row : table) {
        // Sent() clears the recorder before each call, so rows do not see each other's events,
        // though they all share one running game.
        EXPECT_EQ(Sent(row.send), row.wire) << row.what;
    }
}

TEST_F(RoutedEvents, CountingEventsAddOneAndSendTheNewCount) {
    User& user = SGame::User();
    // The count starts at 0 in the fixture's new game; the call raises it to 1 and sends the bare
    // name followed by the name with the new count.
    EXPECT_EQ(Sent([] { TrackAdEvents::inter_watch(); }),
              "rev ad_inter_watch; app ad_inter_watch; rev ad_inter_watch1; app ad_inter_watch1");
    EXPECT_EQ(Sent([] { GAWrapper::DE_ShowResultScreen(); }),
              "app kx_show_result; ga kx:show_result:7");
    EXPECT_EQ(user.ShowResultSuccCount.Value(), 1);
    // The coin balance becomes the score, so 250 shows up as "s=250" after the level.
    Kelvadon::Coins().SetValue(250);
    EXPECT_EQ(Sent([] { GAWrapper::DE_UserGold(); }), "prog Start:kvd_UserGold:7 s=250");
}

TEST_F(RoutedEvents, TheRevenueRouteLogsEachCustomEvent) {
    Track::LogEventPlus("Show_Rate");
    EXPECT_TRUE(app.host().log().contains("solar_track:Show_Rate"));
}

TEST_F(RoutedEvents, PeoplePerDayIsSentOnceADay) {
    // The day of sending is kept in the store, so the second call on the same day sends nothing.
    EXPECT_EQ(Sent([] { GAWrapper::DE_EnterPeoplePerDay(); }), "ga enter_people_per_day");
    EXPECT_EQ(Sent([] { GAWrapper::DE_EnterPeoplePerDay(); }), "");
    EXPECT_EQ(app.host().store().get_string("LastEnterAppDate"), "2026-01-01");
}

TEST(DesignLevel, IsTheCurrentLevelOfTheActiveGame) {
    ServicesHost app(ServicesHost::Immediate());
    app.Start();
    app.Step();
    // 4 differs from both expected results, so reading this number in place of the current level
    // would show.
    Kelvadon::SetLevelNum(4);
    EXPECT_EQ(Track::DesignLevel(), 0) << "no level has started";
    SGame::SetCurrentLevel(2);
    EXPECT_EQ(Track::DesignLevel(), 2);
}

TEST(Attribution, RowsWithoutATokenAreNotSent) {
    ServicesHost app(ServicesHost::Immediate());
    auto settings = std::make_shared<AnalyticsSettings>();
    settings->AttributionTokens = {{"click_ice", "abc123"}};
    // Replaced before the first LogEvent, since the route is not yet initialised and becomes so
    // during the calls below.
    AnalyticsSettings::SetCurrent(settings);
    EXPECT_FALSE(AdjustTrack::isInit());
    AdjustTrack::LogEvent("click_ice");
    // A known row, but without a token in these settings; the next name is no row at all. Neither
    // sends anything or throws.
    AdjustTrack::LogEvent("click_dirty");
    AdjustTrack::LogEvent("no_such_row");
    EXPECT_TRUE(AdjustTrack::isInit());
    EXPECT_EQ(app.events->Names(kAttributionService), std::vector<std::string>{"abc123"});
    // The rows are a fixed catalogue and do not shrink with the single token set here.
    EXPECT_EQ(AdjustTrack::RowNames().size(), 46u);
}

}  // namespace
