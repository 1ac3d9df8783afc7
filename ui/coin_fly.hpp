#pragma once

#include <deque>
#include <vector>

#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_types.hpp"
#include "ui/coin_widgets.hpp"

// Flies a handful of coin pictures from a reward panel into a coin counter and credits the
// reward to the purse piece by piece as each picture arrives. The pictures pop up first (the
// "CoinFly" appearance), then leave one after another; `onCoinFlyEnd` is raised 0.1 s after
// the last one has arrived. Every coin of a flight reaches the purse: a template without
// pictures credits the whole amount at once, and credits still in the air when the widget is
// destroyed are credited then.
class CoinFly : public engine::ComponentBase<CoinFly> {
  public:
    CoinFly();

    // The parent of the coin pictures (each with an image), in launch order.
    engine::Ref<engine::GameObject> FlyCoinsAnim;
    // The counter the coins fly to.
    engine::Ref<CoinUI> CoinUi;
    // How long the pictures take to pop up before they leave.
    float AppearDura = 0.5f;
    engine::ui::UiEvent<> onCoinFlyEnd;

    // Starts a flight that credits `coinNum` coins.
    void FlyCoin(int coinNum);
    // The end of the appearance: launches the coins.
    void OnCoinFlyAnimEnd();
    // One coin has arrived.
    void OnOneCoinFlyEnd();
    void OnCoinFlyEnd();
    // Back to idle: pictures hidden at their places, nothing in the air.
    void Reset();
    // Destroys the counter the coins fly to.
    void Dismiss();

    bool IsFlying() const { return m_inFlight; }

    void awake() override;
    void on_destroy() override;
    void visit_refs(engine::RefVisitor& v) override;

  private:
    std::vector<engine::GameObject*> Pictures() const;
    engine::Routine AppearTicks();
    static void Credit(int coins);
    // Pays at once whatever the current flight has not yet landed.
    void CreditOwed();

    int m_num = 0;
    // The flight's coins are not yet handed to the pictures.
    bool m_unlaunched = false;
    bool m_inFlight = false;
    bool m_isFlying = false;
    std::vector<engine::Ref<engine::Transform>> m_coins;
    std::deque<int> m_coinGets;
    std::vector<engine::Vec3> m_homes;
};
