#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/animator.hpp"
#include "engine/scene/component.hpp"

class GashaponRewardAsset;
class LockerTrophyPoint;
struct GashaponTrophyRewardData;

// A slot's glass and star effect, and the events of their timelines while a claimed trophy is
// shown: the glass closes, the star plays, and at its end the slot returns to its place.
class TrophyPointTrigger : public engine::ComponentBase<TrophyPointTrigger> {
  public:
    TrophyPointTrigger();

    engine::Ref<LockerTrophyPoint> m_MyLockerTrophyPointScript;
    engine::Ref<engine::Animator> m_MyAnimator;
    engine::Ref<engine::Animator> m_StarAnimator;
    // What the two animators show.
    engine::Ref<engine::GameObject> m_Glass;
    engine::Ref<engine::GameObject> m_Star;

    // The glass closed over the trophy, the star at rest beside it.
    void SetIdle();
    // The glass open, ready for "show_reward".
    void SetHidden();
    void PlayGlassAnimation(const char* trigger);

    // Animation events.
    void CloseGlass();
    void TriggerReward();
    void OnPlayStarAnimEnd();

    bool IsShowRewarding() const { return m_isShowRewarding; }

    void late_update() override;
    void visit_refs(engine::RefVisitor& v) override;

  private:
    bool m_isShowRewarding = false;
};

// One slot of a locker part: the trophy model on its item node behind the glass. A claimed
// trophy's slot travels to the claim point and back.
class LockerTrophyPoint : public engine::ComponentBase<LockerTrophyPoint> {
  public:
    engine::Ref<TrophyPointTrigger> m_TrophyPointTriggerScript;
    engine::Ref<engine::GameObject> m_ItemReferencePoint;
    float ResetTrophyPlaceDelay = 0.3f;
    float ResetTrophyPlaceDura = 0.6f;

    // Shows the slot with the trophy behind closed glass.
    void Show(const GashaponTrophyRewardData& data);
    // Empties and hides the slot.
    void Clear();
    // Moves the slot under `parent` and plays the claim show there.
    void ShowRewardTrophy(const GashaponTrophyRewardData& data, engine::Transform& parent);
    // Back under its part and, after a pause, into its place; the locker then hears of it.
    void ResetTrophyPlace();

    const GashaponTrophyRewardData* Trophy() const { return m_trophy; }

    void visit_refs(engine::RefVisitor& v) override {
        v(m_TrophyPointTriggerScript);
        v(m_ItemReferencePoint);
        v(m_parent);
    }

  private:
    void CreateModel(const GashaponTrophyRewardData& data);

    const GashaponTrophyRewardData* m_trophy = nullptr;
    bool m_remembered = false;
    engine::Ref<engine::GameObject> m_parent;
    glm::vec3 m_localPosition{0.0f};
    glm::vec3 m_localEuler{0.0f};
    glm::vec3 m_localScale{1.0f};
};

// One part of the turning shelf: a theme's trophies, one slot per position in its list.
class LockerTrophyPart : public engine::ComponentBase<LockerTrophyPart> {
  public:
    std::vector<engine::Ref<LockerTrophyPoint>> m_TrophyPoints;
    std::vector<const GashaponTrophyRewardData*> lastRewardList;

    // Shows `trophies` of theme `themeIdx`, each in the slot of its position in the theme's list;
    // a trophy without a slot is left out.
    void SetTrophyPlace(const GashaponRewardAsset& rewards,
                        const std::vector<const GashaponTrophyRewardData*>& trophies, int themeIdx);
    // The slot at `index`; none out of range.
    LockerTrophyPoint* GetPointScript(int index) const;
    void ClearTrophies();

    void visit_refs(engine::RefVisitor& v) override {
        for (auto& point : m_TrophyPoints) {
            v(point);
        }
    }
};
