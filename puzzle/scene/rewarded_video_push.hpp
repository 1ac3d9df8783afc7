#pragma once

// What every drawer video answer does first, whatever the drawer: Ads.LastRewardVideoLevel
// becomes `level`, and a video that was shown moves Ads.LastInterstitialTime so that at least
// 15 s remain before the next in-level interstitial (PushedInterstitialAge).
void RecordDrawerVideoAnswer(bool isShowSucc, int level);
