#pragma once

#include "engine/anim/animator.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/graphic.hpp"

// A floating tip of a change in a number: "+n" rising (state "Add") for a gain, "-n" (state
// "Sub") for no gain or a loss. Its animation's last event removes it ("DestorySelf").
class ArrowNumTip : public engine::ComponentBase<ArrowNumTip> {
  public:
    ArrowNumTip() { register_method("DestorySelf", &ArrowNumTip::DestorySelf); }

    engine::Ref<engine::ui::Text> AddText;
    engine::Ref<engine::ui::Text> SubText;
    engine::Ref<engine::Animator> Anim;

    void SetNum(int num);
    void DestorySelf();

    void visit_refs(engine::RefVisitor& visitor) override {
        visitor(AddText);
        visitor(SubText);
        visitor(Anim);
    }
};
