#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

// The ice over a drawer's front: it breaks after four taps at least 0.3 s apart, its picture
// cracking with each. On a drawer behind a rewarded video the ice is also padlocked; one paid
// video opens the padlocks of every ice cover of the level. A guide hand on the top layer points
// at ice that waits for its taps.
class IceBox : public engine::ComponentBase<IceBox> {
  public:
    bool IsCleard = false;
    bool IsGuideFinished = false;
    // The padlock; its direct children are the pieces a player sees.
    engine::Ref<engine::Animator> lockAnimator;
    engine::Ref<engine::ParticleSystem> HitFx;
    engine::Ref<engine::SpriteRenderer> IceSpriteRenderer;
    // The ice by hit count: entry 0 intact, entries 1 to 3 after one to three hits.
    std::vector<std::string> Sprites;
    // The padlock's video was watched and the padlock has opened.
    bool isRewardedWatched = false;
    // The guide hand, copied under the top layer of the screens.
    engine::Ref<engine::GameObject> GuideTemplate;
    engine::Vec3 GuideOffset{0.0f};

    int HitCount() const { return m_hitCount; }
    const engine::GameObject* Guide() const { return m_guide.get(); }
    // An ice video is pending or its unlock runs, shared by all ice covers.
    static bool IsPlayingAd() { return s_isPlayingAd.get(); }

    void start() override;
    void update() override;
    void on_destroy() override;

    // Called by the drawer on its first frame.
    void Initialize(bool isRewardedVideoBox);
    void OnOpenDoor() { ShowLockPieces(true); }
    void OnCloseDoor() { ShowLockPieces(false); }
    // The door finished opening: the hand shows, unless the padlock's video was watched.
    void OnOpenDoorComplete();
    // One tap on the ice.
    void Hit();
    void ShowGuide();
    void CloseGuide();
    // Asks for the ice video; paid out, it unlocks every ice cover of the level.
    void ShowRewardedAd();
    // Opens the padlock.
    void Unlock();
    void SetMeshVisible(bool visible);

    void visit_refs(engine::RefVisitor& v) override {
        v(lockAnimator);
        v(HitFx);
        v(IceSpriteRenderer);
        v(GuideTemplate);
        v(m_guide);
    }

    // Ice over the front face of a drawer (`front` its centre, `size` its width and height,
    // local to `parent`), with its padlock and guide hand.
    static IceBox& Build(engine::Transform& parent, const engine::Vec3& front,
                         const engine::Vec2& size);

  private:
    static void OnVideoResult(engine::World& world, bool isShowSucc, bool isRewarded, int level);
    engine::Routine UnlockRoutine();
    void ShowLockPieces(bool shown);
    // A fresh hand under the top layer, left where the template puts it; none without a top.
    engine::GameObject* NewGuide();
    float Now() const;

    int m_hitCount = 0;
    float m_lastHitTime = 0.0f;
    float m_lastActiveBoxTime = -100.0f;
    bool m_unlocking = false;
    engine::Ref<engine::GameObject> m_guide;
    static inline engine::Static<bool> s_isPlayingAd{false};
};
