/*
 * Keeps a banner request going for the whole run. StartCo waits until a banner may be asked for,
 * Require passes the request to Ads, and Callback decides from the answer whether to ask again.
 * Timed calls go by method name, so the names registered in the constructor must match those given
 * to invoke.
 */
#include "services/ads/banner_ad.hpp"

#include "app/launch/launch.hpp"
#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "services/ads/ads.hpp"
#include "services/ads/ads_links.hpp"
#include "services/ads/third_part_asset.hpp"

BannerAd::BannerAd() {
    RegisterMethods();
}

// A pending request belongs to the original, so m_isRequiring is not copied.
BannerAd::BannerAd(const BannerAd& other)
    : ComponentBase<BannerAd>(other), m_canShow(other.m_canShow) {}

void BannerAd::RegisterMethods() {
    register_method("Require", &BannerAd::Require);
    register_method("RefreshEngineVendorBanner", &BannerAd::RefreshEngineVendorBanner);
}

void BannerAd::awake() {
    // A second component removes its own object. It never becomes the instance, so its on_destroy
    // leaves the first one registered.
    if (Instance() != nullptr && Instance() != this) {
        world().destroy(game_object());
        return;
    }
    world().dont_destroy_on_load(game_object());
    s_instance = engine::Ref<BannerAd>(this);
    // Bound to this component, so the listening ends when it is destroyed.
    SGame::User().IsNoAds.onChanged.connect(*this, [](const bool& noAds) {
        if (noAds && Ads::Instance() != nullptr) {
            Ads::Instance()->HideBanner();
        }
    });
}

void BannerAd::on_destroy() {
    if (Instance() == this) {
        s_instance = engine::Ref<BannerAd>();
    }
}

void BannerAd::start() {
    if (Instance() == this) {
        engine::start_routine(*this, StartCo());
    }
}

engine::Routine BannerAd::StartCo() {
    const ThirdPartAsset* asset = ThirdPartAsset::Instance();
    // Without settings the careful path is taken: wait for the analytics values, and start at
    // level 1.
    const bool safe = asset == nullptr || asset->SafeBannerAdRemoteControl;
    const int startLevel = asset != nullptr ? asset->BannerStartLevel : 1;
    if (safe) {
        auto ready = [] { return AdsRemote().IsGameAnalyticsReady(); };
        co_await engine::wait_until(ready);
    } else {
        co_await engine::next_frame();
    }
    auto belowStart = [startLevel] { return SGame::CurrentLevel() < startLevel; };
    // With a start level of 3, level 2 keeps waiting and level 3 goes on. The launch cover is
    // checked afterwards, so the request comes only once it is gone.
    co_await engine::wait_while(belowStart);
    auto coverUp = [] { return Launch::Instance() != nullptr; };
    co_await engine::wait_while(coverUp);
    // Asked only once: if ads are off at this moment the routine ends, and a later Show has to
    // make the request.
    if (AdsRemote().ShowAd()) {
        engine::log::info("[BannerAd] Require");
        Require();
    }
}

void BannerAd::Require() {
    // Also ends the retry loop, since no answer follows and nothing schedules another try.
    if (SGame::User().IsNoAds.Value()) {
        return;
    }
    Ads* ads = Ads::Instance();
    if (ads == nullptr) {
        return;
    }
    m_isRequiring = true;
    // The answer comes later, when this component may be gone; the reference then gives null and
    // the answer is dropped.
    engine::Ref<BannerAd> self(this);
    ads->ShowBanner([self](bool succ, bool reward, Advertiser ad) {
        if (BannerAd* banner = self.get()) {
            banner->Callback(succ, reward, ad);
        }
    });
}

void BannerAd::Callback(bool succ, bool reward, Advertiser ad) {
    (void)reward;
    m_isRequiring = false;
    if (!succ) {
        // Clears a retry that is still waiting, so failures do not pile up several timed requests.
        cancel_invoke("Require");
        invoke("Require", 1.0f);
    } else if (ad == Advertiser::EngineVendorAd) {
        // A banner from this advertiser is replaced by hand: hidden after 40 s and asked for again
        // 0.5 s later. Others stay as they are.
        invoke("RefreshEngineVendorBanner", 40.0f);
    }
}

void BannerAd::RefreshEngineVendorBanner() {
    // While showing is switched off the banner is left alone and the check repeats each second.
    if (!m_canShow) {
        invoke("RefreshEngineVendorBanner", 1.0f);
        return;
    }
    if (Ads* ads = Ads::Instance()) {
        ads->HideBanner();
    }
    invoke("Require", 0.5f);
}

void BannerAd::Show() {
    if (AdsRemote().ShowAd()) {
        Require();
    }
}

void BannerAd::Hide() {
    if (Ads* ads = Ads::Instance()) {
        ads->HideBanner();
    }
}
