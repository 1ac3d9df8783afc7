#pragma once

#include "engine/core/statics.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/graphic.hpp"

// The water mode's purse on screen and the coin that flies into it: each won level pays
// `gold`, and the result pop-up's rewarded ad pays a bonus that grows with every level passed
// without it.
class MyCoin : public engine::ComponentBase<MyCoin> {
  public:
    static MyCoin* Instance() { return s_instance.get().get(); }

    // How long the coin flies, and the wait after a bonus credit before the next level.
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kNextLevelDelay = 1.5f;

    int gold = 20;
    int BaseRewardGold = 60;
    engine::Ref<engine::ui::Text> GoldSumText;     // the purse
    engine::Ref<engine::ui::Text> Goldreward;      // the pop-up's reward label
    engine::Ref<engine::ui::Text> Goldreward_An;   // the label on the flying coin
    engine::Ref<engine::ui::Text> Goldreward_btn;  // the label of the pop-up's ad button
    engine::Ref<engine::Transform> LevelGold_An;   // the flying coin
    int Goldre = 0;
    engine::Vec3 pos{0.0f};  // where the flying coin rests, taken before its first flight

    MyCoin();
    void awake() override;
    void start() override;
    void on_destroy() override;
    void visit_refs(engine::RefVisitor& visitor) override;

    // The bonus on offer into Goldre: the base plus `gold` for each level passed without it.
    void GetRewardGold();
    void ShowTexGold(int num);
    // Flies the coin into the purse, then credits `num`; with `next`, the next level follows.
    void AnimaGold(int num, bool next);
    void AddGold(int num, bool next);
    // The next level after a bonus: no interstitial, and the bonus starts again from its base.
    void NextLevel();
    void AddnextCount();
    // A coin is on its way to the purse.
    bool InFlight() const { return LevelGold_An && LevelGold_An->game_object().active_self(); }

  private:
    void ShowPurse(int coins);

    bool m_posTaken = false;
    static inline engine::Static<engine::Ref<MyCoin>> s_instance;
};
