#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "engine/ui/ui_types.hpp"

// Relays animation reports to handler lists wired on the object. The argument-free reports
// can also be called by name from an animator's timeline events ("OnAnimFinished",
// "OnCloseAnimEnd").
class AnimationEvent : public engine::ComponentBase<AnimationEvent> {
  public:
    using MsgId = engine::ui::UiEvent<int>;
    using Msg = engine::ui::UiEvent<std::string>;

    AnimationEvent();

    MsgId onAnimEvent;
    engine::ui::UiEvent<> onAnimFinished;
    MsgId onAnimFinishedMsgid;
    Msg onAnimFinishedMsg;
    engine::ui::UiEvent<> onCloseAnimEnd;

    void OnAnimEvent(int msg) { onAnimEvent.invoke(msg); }
    void OnAnimFinished() { onAnimFinished.invoke(); }
    void OnAnimFinishedMsgid(int msgid) { onAnimFinishedMsgid.invoke(msgid); }
    void OnAnimFinishedMsg(const std::string& msg) { onAnimFinishedMsg.invoke(msg); }
    void OnCloseAnimEnd() { onCloseAnimEnd.invoke(); }

    void visit_refs(engine::RefVisitor& visitor) override {
        onAnimEvent.visit_refs(visitor);
        onAnimFinished.visit_refs(visitor);
        onAnimFinishedMsgid.visit_refs(visitor);
        onAnimFinishedMsg.visit_refs(visitor);
        onCloseAnimEnd.visit_refs(visitor);
    }
};
