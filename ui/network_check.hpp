#pragma once

#include <optional>

#include "engine/anim/animator.hpp"
#include "engine/platform/platform.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"

// Whether a reachability answer means online; none for an answer it does not know, which
// leaves the state as it was.
std::optional<bool> IsOnline(engine::platform::NetworkReachability reachability);

// Covers the game with a "no connection" overlay while the device stays offline for longer
// than `TimeToShow`, blocking every touch below it until the device is back online or the
// player tries again. A player without ads is never stopped: the check then turns itself off
// for the run.
class NetworkCheck : public engine::ComponentBase<NetworkCheck> {
  public:
    NetworkCheck();

    engine::Ref<engine::Animator> Ani;  // bool "open"
    engine::Ref<engine::ui::Image> TouckMask;
    // Shown while the overlay is open.
    engine::Ref<engine::GameObject> View;
    engine::Ref<engine::ui::Button> TryAgainButton;
    float TimeToShow = 0.5f;

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;
    void visit_refs(engine::RefVisitor& v) override;

    void OnClickTryAgain();
    // The end of the close animation: the touch mask goes 0.3 s later, unless it opened again.
    void OnAnimClose();
    void OnAnimOpen() {}

    bool IsShown() const { return m_show; }

    // The overlay on a canvas of its own, above every screen of the fridge mode.
    static NetworkCheck& Build();

  private:
    float Now() const { return world().time().seconds(); }
    void Show();
    void Hide();
    // Once the player has no ads: overlay closed and the check off for good.
    void CloseForGood();
    engine::Routine ReleaseMask();

    bool m_show = false;
    bool m_Reachability = true;
    float m_time = 0.0f;
    engine::Signal<const bool&>::Id m_noAdsSubscription = 0;
};
