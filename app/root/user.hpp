#pragma once

#include "framework/save/attr_values.hpp"

// The persistent user record shared by both modes, in the app's save domain. Made on first
// access through SGame::User(); constructing it declares and binds every value.
class User {
  public:
    User();
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    // Binds every value to the app's save domain, in the order the stored data expects.
    void Init();

    StringAttrValue UserId{"UserId", ""};
    BoolAttrValue IsFirstOpen{"IsFirstOpen", true};
    BoolAttrValue IsFirstSpashOpen{"IsFirstSpashOpen", true};
    DateTimeAttrValue FirstOpenDate{"FirstOpenDate", DateTimeAttrValue::MinValue()};
    DateTimeAttrValue LastOpenDay{"LastOpenDay", DateTimeAttrValue::MinValue()};
    IntAttrValue OpenDayCount{"OpenDayCount", 0};
    IntAttrValue PlayCount{"PlayCount", 0};
    BoolAttrValue IsNoAds{"IsNoAds", false};
    BoolAttrValue IsNeedTutorials{"IsNeedTutorials", true};
    BoolAttrValue VibratorEnable{"VibratorEnable", true};
    BoolAttrValue SoundEnable{"SoundEnable", true};
    IntAttrValue ShowInterstitialSuccCount{"ShowInterstitialSuccCount", 0};
    IntAttrValue ShowRewardAdSuccCount{"ShowRewardAdSuccCount", 0};
    IntAttrValue ShowResultSuccCount{"ShowResultSuccCount", 0};
    IntAttrValue LastPlayedGameId{"LastPlayedGameId", 0};
    IntAttrValue InterWatchCount{"InterWatchCount", 0};
    DateTimeAttrValue LastRegressionDay{"LastRegressionDay", DateTimeAttrValue::MinValue()};

    // "IsFirstOpen" as it was when the record was bound: true for the whole first run.
    bool IsFirstOpenApp = false;
    // Set when the rating prompt sends the player out of the app, so that the next return
    // skips the resume splash once.
    bool IsSpecialBackgound = false;
};

// A new installation id: 128 random bits from the system's entropy source, as 32 lowercase
// hexadecimal digits.
std::string NewUserId();
