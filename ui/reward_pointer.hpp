#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_types.hpp"

// The multiplier pointer of a reward panel: it swings to and fro along its track and reports
// each zone it enters. Disabling it stops it where it is.
class RewardPointer : public engine::ComponentBase<RewardPointer> {
  public:
    engine::Ref<engine::ui::RectTransform> Pointer;
    // The zone index of each equal slice of the track, left to right.
    std::vector<int> Zones{0, 1, 2, 1, 0};
    float TrackWidth = 440.0f;
    // Seconds for one pass from end to end.
    float PassDura = 0.9f;
    engine::ui::UiEvent<int> onZone;

    // Where along the track the pointer is: 0 at the left end, 1 at the right.
    float Position() const { return m_t; }

    void update() override;
    void visit_refs(engine::RefVisitor& v) override {
        v(Pointer);
        onZone.visit_refs(v);
    }

  private:
    float m_t = 0.5f;
    float m_direction = 1.0f;
    int m_zone = -1;
};
