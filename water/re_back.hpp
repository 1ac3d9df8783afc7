#pragma once

#include "engine/core/statics.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "water/undo_steps.hpp"

// The undo button: the undo stack of the level being played, its five free undos, and the
// rewarded ad that gives five more once they are used up.
class ReBack : public engine::ComponentBase<ReBack> {
  public:
    static ReBack* Instance() { return s_instance.get().get(); }

    engine::Ref<engine::ui::Button> Btn_Back;
    engine::Ref<engine::ui::Text> StepCountText;
    engine::Ref<engine::Transform> Reward;  // shown instead of the count when none are left
    UndoSteps steps;

    int BackCount() const { return steps.BackCount; }

    void awake() override;
    void start() override;
    void on_destroy() override;
    void visit_refs(engine::RefVisitor& visitor) override;

    // Pushes a snapshot of the board now in play.
    void SaveStep();
    void ClickBack();
    void ResumeCount();
    void Clear() { steps.Clear(); }
    // The extra tube: pops the snapshot just pushed and rebuilds that board with one more empty
    // bottle. False (and nothing changes but the pop) when the board already has twelve.
    bool AddTubeMo();

  private:
    void ShowCount();
    void PlayClick();
    static inline engine::Static<engine::Ref<ReBack>> s_instance;
};

// The add-tube button: a rewarded ad adds one empty bottle to the board, and the level keeps
// it whenever it is built again.
class AddTube : public engine::ComponentBase<AddTube> {
  public:
    static AddTube* Instance() { return s_instance.get().get(); }

    engine::Ref<engine::ui::Button> Btn_AddTube;

    void awake() override;
    void start() override;
    void on_destroy() override;
    void visit_refs(engine::RefVisitor& visitor) override { visitor(Btn_AddTube); }

    void OnClickAdd();
    void SetButtenOff();
    void SetButtenOn();
    bool IsOn() const;

  private:
    void OnReward();
    static inline engine::Static<engine::Ref<AddTube>> s_instance;
};
