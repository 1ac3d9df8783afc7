#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/ui.hpp"

class GashaponRewardAsset;
class LockerTrophyPart;
struct GashaponTrophyRewardData;

// The trophy lockers: a shelf of parts turned by swipes, one theme's owned trophies on the part
// facing the camera and its neighbours, the theme's name over it, and the show of a newly
// claimed trophy, which records it as owned.
class LockerController : public engine::ComponentBase<LockerController> {
  public:
    std::vector<engine::Ref<LockerTrophyPart>> m_LockerTrophyPartScripts;
    engine::Ref<engine::GameObject> m_RotateableShelf;
    float m_RotateAmount = 120.0f;
    float m_ShelfRotateTime = 0.5f;
    engine::Ease m_ShelfRotateEase = engine::Ease::OutQuad;
    engine::Ref<engine::GameObject> m_LockerClaimPoint;
    float m_SwipeSensivity = 80.0f;
    engine::Ref<engine::ui::Text> m_CurrentConceptText;
    // The trophies; the fridge context's asset when none is set.
    const ::GashaponRewardAsset* GashaponRewardAsset = nullptr;
    engine::Ref<engine::MeshRenderer> BlackMask;
    float BlackMaskAlpha = 0.5f;

    // The claim show has ended: the claimed trophy stands in its slot.
    std::function<void()> onShowTrophyEnd;

    // The first theme on the front part, the shelf unturned.
    void ResetTrophies();
    // Turns the shelf to the claimed trophy's theme, records the trophy and shows it at the
    // claim point before it goes into its slot.
    void ShowRewardTrophy(const GashaponTrophyRewardData& data);
    // One shelf step: +1 to the next theme and part, -1 to the previous ones.
    void TurnLocker(int lockerPartDirection, int conceptDirection);
    void HideMask();
    void OnHide();
    void OnShowRewardTrophyEnd();

    int CurrentLockerPartIndex() const { return currentLockerPartIndex; }
    int CurrentThemeIndex() const { return currentThemeIndex; }
    float ShelfAngle() const { return shelfAngle; }
    bool IsTurning() const { return isTurning; }
    bool CanSwipe() const { return m_canSwipe; }

    void update() override;
    void visit_refs(engine::RefVisitor& v) override;

  private:
    const ::GashaponRewardAsset& Rewards() const;
    void LoadTrophies();
    void FillPart(int partIndex, int themeIndex);
    void RefreshTitle();
    void ResetShelf();
    void SetMaskAlpha(float alpha);
    int PartCount() const { return static_cast<int>(m_LockerTrophyPartScripts.size()); }

    int currentLockerPartIndex = 0;
    int currentThemeIndex = 0;
    float shelfAngle = 0.0f;
    bool isTurning = false;
    bool m_canSwipe = false;
    bool m_isSwiping = false;
    glm::vec2 startTouchPosition{0.0f};
    engine::TweenHandle m_shelfTween;
    engine::TweenHandle m_maskTween;
};

// The camera's two places in the capsule machine's scene: before the machine, and before the
// lockers (which are hidden while the camera is at the machine).
class LockerRoomController : public engine::ComponentBase<LockerRoomController> {
  public:
    engine::Ref<engine::GameObject> m_GashaponCamera;
    glm::vec3 m_GashaponCameraPos{0.0f};
    glm::vec3 m_GashaponCameraAngle{0.0f};
    glm::vec3 m_TrophyCameraPos{0.0f};
    glm::vec3 m_TrophyCameraAngle{0.0f};
    engine::Ref<engine::GameObject> m_LockerObject;
    engine::Ref<LockerController> m_LockerControllerScript;

    void SetGashapon();
    void SetTrophyRoom();

    void visit_refs(engine::RefVisitor& v) override {
        v(m_GashaponCamera);
        v(m_LockerObject);
        v(m_LockerControllerScript);
    }
};
