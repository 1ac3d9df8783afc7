#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"

// A level cell of the hall: the level's number and whether it was played, is the next one or
// is still locked. A tap on a played or the next level starts it.
class LevelItem : public engine::ComponentBase<LevelItem> {
  public:
    engine::ui::Color LevelTextColorUnlock{0.12f, 0.15f, 0.25f, 1.0f};
    engine::ui::Color LevelTextColorLock{0.55f, 0.56f, 0.6f, 1.0f};
    engine::Ref<engine::ui::Text> LevelText;
    engine::Ref<engine::GameObject> UnlockStatus;
    engine::Ref<engine::GameObject> NewStatus;
    engine::Ref<engine::GameObject> LockStatus;

    void awake() override;
    void visit_refs(engine::RefVisitor& v) override {
        v(LevelText);
        v(UnlockStatus);
        v(NewStatus);
        v(LockStatus);
    }

    // Shows level `lv` as it stands against the fridge mode's level counter.
    void Reset(int lv);
    void OnClick();
    int Level() const { return m_level; }

    // A cell 150 units square under `parent`, at `position` from its centre.
    static LevelItem& Build(engine::Transform& parent, int index, engine::ui::Vec2 position);

  private:
    int m_level = 0;
};
