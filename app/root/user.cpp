/*
 * Makes installation ids and binds the user record to the domain from SGame::SaveManager(). The
 * constructor runs Init itself, so the app root's instance must be set before a User is built.
 * Defaults that depend on the run, the id and the local time, are filled in just before their
 * value is bound.
 */
#include "app/root/user.hpp"

#include <cstdio>

#include "app/root/sgame.hpp"
#include "engine/core/entropy.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/date_time.hpp"

namespace {

engine::DateTime LocalNow() {
    return engine::to_local(engine::World::current().wall_clock_utc());
}

}  // namespace

std::string NewUserId() {
    std::string id;
    for (std::uint8_t byte : engine::random_bytes_16()) {
        // Two digits and the terminating null. The zero padding turns byte 10 into "0a".
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        id += digits;
    }
    return id;
}

User::User() {
    Init();
}

void User::Init() {
    SaveManager& domain = SGame::SaveManager();
    UserId.Default = NewUserId();
    UserId.Init(domain);
    PlayCount.Init(domain);
    IsNoAds.Init(domain);
    IsNeedTutorials.Init(domain);
    VibratorEnable.Init(domain);
    SoundEnable.Init(domain);
    IsFirstOpen.Init(domain);
    IsFirstSpashOpen.Init(domain);
    FirstOpenDate.Default = LocalNow();
    FirstOpenDate.Init(domain);
    LastOpenDay.Init(domain);
    OpenDayCount.Init(domain);
    ShowInterstitialSuccCount.Init(domain);
    ShowRewardAdSuccCount.Init(domain);
    ShowResultSuccCount.Init(domain);
    LastPlayedGameId.Init(domain);
    InterWatchCount.Init(domain);
    // A copy, so it needs IsFirstOpen bound first.
    IsFirstOpenApp = IsFirstOpen.Value();
    LastRegressionDay.Default = LocalNow();
    LastRegressionDay.Init(domain);
}
