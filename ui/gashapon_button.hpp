#pragma once

#include <cstdint>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

// The in-game screen's capsule machine button: shown with the remote capsule switch from the
// remote level on in the game scene, with a dot while tokens are held and a new one has come
// since the machine was last opened. Its click is the in-game screen's.
class GashaponButton : public engine::ComponentBase<GashaponButton> {
  public:
    engine::Ref<engine::GameObject> RedPoint;

    void start() override;
    void on_destroy() override;

    // Visibility and dot; the first showing marks the machine as shown.
    void RefreshVisible();
    void SetVisible(bool b);

    void visit_refs(engine::RefVisitor& v) override { v(RedPoint); }

  private:
    std::uint64_t m_tokensId = 0;
    std::uint64_t m_newTokenId = 0;
};
