#pragma once

#include "engine/core/statics.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "services/ads/ad_types.hpp"

// Asks for the bottom banner once the remote values, the level and the launch cover allow it,
// and asks again every second while the answer is a failure. Hides the banner when the user
// buys the no-ads option.
class BannerAd : public engine::ComponentBase<BannerAd> {
  public:
    BannerAd();
    BannerAd(const BannerAd& other);

    static BannerAd* Instance() { return s_instance.get().get(); }

    void Require();
    void Callback(bool succ, bool reward, Advertiser ad);
    void RefreshEngineVendorBanner();
    void Show();
    void Hide();
    void SetCanShow(bool can) { m_canShow = can; }
    bool IsRequiring() const { return m_isRequiring; }

    void awake() override;
    void start() override;
    void on_destroy() override;

  private:
    engine::Routine StartCo();
    void RegisterMethods();

    bool m_canShow = true;
    bool m_isRequiring = false;

    static inline engine::Static<engine::Ref<BannerAd>> s_instance;
};
