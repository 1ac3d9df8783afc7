#pragma once

#include <optional>

#include "app/app_host.hpp"
#include "app/root/vessira.hpp"
#include "engine/scene/world.hpp"
#include "services/ads/ads.hpp"
#include "water/boards.hpp"
#include "water/bottle.hpp"
#include "water/game_pl.hpp"
#include "water/re_back.hpp"
#include "water/water_autoplay.hpp"

// The shipped game started as the program starts it, then the water scene opened at a level;
// bottles are tapped on screen through the pointer, as a player taps them.
class VessiraHost {
  public:
    explicit VessiraHost(int level) {
        app.Open();
        Vessira::SetLevelNum(level);
        host().world().scenes().load_scene("Vessira");
        host().step(3);
    }

    engine::TestHost& host() { return *app.host; }
    GamePl& game() { return *GamePl::Instance(); }
    ReBack& back() { return *ReBack::Instance(); }
    Bottle& bottle(int index) { return *game().BoardBottles().at(static_cast<std::size_t>(index)); }
    BoardArray Board() { return game().CurrentBoard(); }

    // Replaces the board in play, as an undo does.
    void Play(std::string_view board) {
        BottleManage::Instance()->DestroyBottle();
        game().LoadLevelBack(water_test::Board(board));
        host().step();
    }

    // A tap at the centre of the bottle on screen.
    void Tap(int index) {
        const std::optional<engine::Vec2> point = WaterAutoplay::BottlePoint(index);
        ASSERT_TRUE(point.has_value());
        host().press(*point);
        host().step();
        host().release(*point);
        host().step();
    }
    bool Settle() {
        host().step();
        return host().step_until([] { return WaterAutoplay::BoardAtRest(); }, 2000);
    }
    // A whole pour: raise, tap the target, wait for every bottle to rest.
    void Pour(int source, int target) {
        Tap(source);
        Tap(target);
        ASSERT_TRUE(Settle());
    }
    // Runs frames until an ad's answer has come back and `done` holds.
    bool StepUntil(const std::function<bool()>& done, int frames = 60 * 30) {
        return host().step_until(done, frames);
    }

    // Runs frames until the rewarded video of the water mode is loaded.
    bool RewardReady() {
        return StepUntil([] {
            return Ads::Instance() != nullptr &&
                   Ads::Instance()->IsRewardedVideoReady(AdPlacement::Reward_VZ);
        });
    }

    AppHost app;
};
