#pragma once

#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"

// The result pop-up of a won level: the level's coins fly into the purse as it opens; Next
// goes on to the next level, the ad button offers a rewarded video for a bonus, after which
// the next level follows by itself.
class VZSuccessScreen : public engine::ComponentBase<VZSuccessScreen> {
  public:
    // From the reward to the bonus flight.
    static constexpr float kBonusDelay = 1.0f;

    engine::Ref<engine::ui::Button> Btn_RewardGold;
    engine::Ref<engine::ui::Button> Btn_Next;
    // The reward label and the ad button's label, handed to the purse when the pop-up opens.
    engine::Ref<engine::ui::Text> Goldreward;
    engine::Ref<engine::ui::Text> Goldreward_btn;

    VZSuccessScreen();
    void awake() override;
    void on_enable() override;
    void visit_refs(engine::RefVisitor& visitor) override;

    void GetRewardGoldClick();
    void OnClickNext();
    void GetGoldReward();

    // A rewarded video was asked for and has not answered yet.
    bool AdPending() const { return m_adPending; }

  private:
    engine::Routine StartCo();
    void OnRewardAnswer(bool rewarded);
    void SetButtons(bool interactable);

    bool m_adPending = false;
    bool m_done = false;  // Next was pressed or the bonus was granted
};
