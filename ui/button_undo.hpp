#pragma once

#include <cstdint>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"

// What entering erase mode costs: a free chance while any is left, else the coin price while the
// purse holds it, else a rewarded video that grants more chances.
enum class UndoCost { Free, Coins, Video };
inline constexpr int kUndoCoinPrice = 100;
inline constexpr int kUndoVideoChances = 10;
UndoCost UndoCostOf(int chances, int coins);

// The in-game button that switches the level into erase mode, in which strokes take placed
// items out of the open drawer and back to their baskets. Entering is paid (see UndoCost);
// leaving is free. The in-game screen shows it while the open drawer holds items.
class ButtonUndo : public engine::ComponentBase<ButtonUndo> {
  public:
    float UndoButtonScale = 1.2f;
    float UndoButtonDura = 0.3f;
    engine::Ref<engine::ui::Button> Button;
    engine::Ref<engine::ui::Text> UndoChanceCount;
    engine::Ref<engine::GameObject> FreeText;
    engine::Ref<engine::GameObject> CashCost;
    engine::Ref<engine::GameObject> VideoCost;
    // The price labels, hidden while erase mode is on.
    engine::Ref<engine::GameObject> NumObject;

    bool IsPlayVideo() const { return m_isPlayVideo; }

    void start() override;
    void on_destroy() override;

    void Show();
    void Hide();
    // Scale 1, no tween running, and a pending video no longer blocks the button.
    void ResetButton();
    void Refresh();
    void OnClickUndo();
    // Switches erase mode.
    void Toggle(bool byProgram);
    // Leaves erase mode if it is on.
    static void CanceUndo();

    void visit_refs(engine::RefVisitor& v) override {
        v(Button);
        v(UndoChanceCount);
        v(FreeText);
        v(CashCost);
        v(VideoCost);
        v(NumObject);
    }

    // The button, hidden, at the bottom of the in-game screen `hud`.
    static ButtonUndo& Build(engine::Transform& hud);

  private:
    bool m_isPlayVideo = false;
    std::uint64_t m_chanceSubscription = 0;
    std::uint64_t m_coinSubscription = 0;
};
