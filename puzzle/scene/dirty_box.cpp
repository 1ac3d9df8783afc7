/*
 * Tracks how much dirt a drawer has left and switches it to its clean look once. WipeDirtyObject
 * takes loose objects out of DirtyObjects while the counters measure the paint films; update feeds
 * both into IsDirtCleared, and BecomeClean then swaps the looks. Nothing is tested until
 * IsGuideFinished is set from outside.
 */
#include "puzzle/scene/dirty_box.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/rules/dirt_clean.hpp"
#include "puzzle/scene/feedback.hpp"
#include "puzzle/scene/sponge.hpp"
#include "services/analytics/event_catalogue.hpp"

void DirtyBox::start() {
    if (CleardFx) {
        CleardFx->stop(true, true);
    }
    HideSponge();
}

void DirtyBox::SetSpongeActive(bool active) {
    if (Sponge) {
        Sponge->game_object().set_active(active);
    }
}

void DirtyBox::ShowSponge() {
    SetSpongeActive(true);
}

void DirtyBox::HideSponge() {
    SetSpongeActive(false);
}

void DirtyBox::update() {
    if (IsCleard || !IsGuideFinished) {
        return;
    }
    const DirtState state{engine::unpainted_ratio(MainCounters),
                          engine::unpainted_ratio(SecondCounters),
                          static_cast<int>(DirtyObjects.size())};
    if (IsDirtCleared(state, {MainCompleteRatio, SecondCompleteRatio})) {
        BecomeClean();
    }
}

void DirtyBox::BecomeClean() {
    // This flag makes update return early, which keeps the sound, the effect and the tracking
    // event from repeating on later frames.
    IsCleard = true;
    for (const auto& look : PaintBoxes) {
        if (look) {
            look->set_active(false);
        }
    }
    if (ResultBox) {
        ResultBox->set_active(true);
    }
    if (CleardFx) {
        CleardFx->play();
    }
    HideSponge();
    PlayFridgeSound("cleaned", 1.0f);
    GameTrack::Fridge_Star_DirtyFinish();
}

bool DirtyBox::WipeDirtyObject(engine::Collider& touched) {
    engine::GameObject& object = touched.game_object();
    const auto it = std::find_if(DirtyObjects.begin(), DirtyObjects.end(),
                                 [&](const auto& dirt) { return dirt.get() == &object; });
    if (it == DirtyObjects.end()) {
        return false;
    }
    // Leaving the list is what counts as wiped: update passes its size to IsDirtCleared, and a
    // second touch of the same object finds no match and returns false.
    DirtyObjects.erase(it);
    touched.set_enabled(false);
    if (auto* body = object.get_component<engine::Rigidbody>()) {
        world().destroy(*body);
    }
    if (auto* animator = object.get_component<engine::Animator>()) {
        animator->play("Disappear");
    }
    return true;
}

void DirtyBox::visit_refs(engine::RefVisitor& v) {
    v(CleardFx);
    v(Sponge);
    v.each(DirtyObjects);
    v.each(MainCounters);
    v.each(SecondCounters);
    v.each(PaintBoxes);
    v(ResultBox);
}
