#pragma once

class Ads;

// After a drawer's rewarded video was shown: moves Ads.LastInterstitialTime so that at least
// 15 s remain before the next in-level interstitial (PushedInterstitialAge).
void PushInterstitialAfterRewardedVideo(Ads& ads);
