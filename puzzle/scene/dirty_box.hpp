#pragma once

#include <vector>

#include "engine/anim/particle_system.hpp"
#include "engine/paint/paint_counter.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class Sponge;

// The dirt on a drawer: while it is dirty a stroke in the open drawer wipes it with the sponge
// instead of placing items. Once the player has started wiping, it turns clean as soon as the
// paint counters report little enough dirt left and no loose dirt object remains: the dirty
// look gives way to the clean one and the drawer takes items.
class DirtyBox : public engine::ComponentBase<DirtyBox> {
  public:
    bool IsCleard = false;
    // The player has started wiping; the cleanliness test runs from then on.
    bool IsGuideFinished = false;
    engine::Ref<engine::ParticleSystem> CleardFx;
    engine::Ref<::Sponge> Sponge;
    // Loose dirt still to wipe off.
    std::vector<engine::Ref<engine::GameObject>> DirtyObjects;
    std::vector<engine::Ref<engine::PaintCounter>> MainCounters;
    std::vector<engine::Ref<engine::PaintCounter>> SecondCounters;
    float MainCompleteRatio = 0.45f;
    float SecondCompleteRatio = 0.2f;
    // The dirty look, and the clean one shown in its place.
    std::vector<engine::Ref<engine::GameObject>> PaintBoxes;
    engine::Ref<engine::GameObject> ResultBox;

    void ShowSponge();
    void HideSponge();
    // Wipes the dirt object `touched` belongs to; false when it is not one still to wipe.
    bool WipeDirtyObject(engine::Collider& touched);

    void start() override;
    void update() override;
    void visit_refs(engine::RefVisitor& v) override;

  private:
    void SetSpongeActive(bool active);
    void BecomeClean();
};
