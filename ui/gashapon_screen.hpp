/*
 * Declares the component that joins the capsule machine to the locker room. The public references
 * are filled in by the scene builder, while the private controllers are looked up in the world by
 * start, so the accessors for them depend on start having run.
 */
#pragma once

#include "engine/core/statics.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/ui.hpp"

class GashaponController;
class LockerController;
class LockerRoomController;

// The capsule machine scene's interface: the machine panel with its spin buttons, the claim
// button for a drawn trophy, the locker panel, and the mask that takes touches while the
// machine spins.
class GashaponScreen : public engine::ComponentBase<GashaponScreen> {
  public:
    // Null before the first awake and after the current screen is destroyed, so check it before
    // use.
    static GashaponScreen* Instance() { return s_instance.get().get(); }

    engine::Ref<engine::GameObject> GashaponUI;
    // Switched on by OnClickGashapon, which also runs as the first step of a claim.
    engine::Ref<engine::GameObject> SpinUI;
    engine::Ref<engine::GameObject> ClaimUI;
    engine::Ref<engine::GameObject> TrophyRoomUI;
    engine::Ref<engine::GameObject> TouchMask;

    engine::Ref<engine::ui::Button> SpinByTokenButton;
    engine::Ref<engine::ui::Button> SpinByVideoButton;
    engine::Ref<engine::ui::Button> TrophyRoomButton;
    engine::Ref<engine::ui::Button> CloseButton;
    engine::Ref<engine::ui::Button> ClaimButton;
    engine::Ref<engine::ui::Button> GashaponButton;

    void OnClickSpinByToken();
    void OnClickSpinByVideo();
    void OnClickClaim();
    void OnClickTrophyRoom();
    void OnClickGashapon();
    void OnClickClose();

    // The common path of both ways to pay; it takes no payment itself, so the caller must have
    // settled that first.
    void StartGacha();
    void OnShowReward();
    void OnShowTrophyEnd();

    // These three return null until start has run, or when the scene has no such controller.
    LockerRoomController* LockerRoom() const { return m_lockerRoom.get(); }
    GashaponController* Machine() const { return m_gashapon.get(); }
    LockerController* Locker() const { return m_locker.get(); }

    void awake() override;
    void start() override;
    void on_destroy() override;
    void visit_refs(engine::RefVisitor& v) override;

  private:
    void Wire();
    void PlayButtonSound();

    engine::Ref<LockerRoomController> m_lockerRoom;
    engine::Ref<GashaponController> m_gashapon;
    engine::Ref<LockerController> m_locker;

    static inline engine::Static<engine::Ref<GashaponScreen>> s_instance;
};
