#pragma once

#include <cstdint>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

// The in-game screen's skin shop button: shown with the remote shop switch from level 3 in the
// game scene, with a dot while a newly unlocked skin waits in the shop. Its click is the
// in-game screen's.
class ShopButton : public engine::ComponentBase<ShopButton> {
  public:
    engine::Ref<engine::GameObject> RedPoint;

    void start() override;
    void on_destroy() override;

    void RefreshVisible();
    void SetVisible(bool b);

    void visit_refs(engine::RefVisitor& v) override { v(RedPoint); }

  private:
    void RefreshRedPoint();

    std::uint64_t m_skinId = 0;
};
