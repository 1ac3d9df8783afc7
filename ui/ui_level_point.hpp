#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

// One point of the level strip: a level still to come, the level in play, or one finished.
// Each setter shows its object and hides the other two.
class UILevelPoint : public engine::ComponentBase<UILevelPoint> {
  public:
    engine::Ref<engine::GameObject> NormalObject;
    engine::Ref<engine::GameObject> FinishObject;
    engine::Ref<engine::GameObject> NowObject;

    void SetNormal();
    void SetFinish();
    void SetNow();

    void visit_refs(engine::RefVisitor& v) override {
        v(NormalObject);
        v(FinishObject);
        v(NowObject);
    }

  private:
    void Show(const engine::Ref<engine::GameObject>& shown);
};
