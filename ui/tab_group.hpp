#pragma once

#include <vector>

#include "engine/core/signal.hpp"
#include "engine/ui/ui.hpp"

class TabGroupEnable;

// A bar of tabs, one of them active. A press on another tab, while the scene allows it, marks it
// and raises onTabSelected with its index.
class TabGroup : public engine::ComponentBase<TabGroup> {
  public:
    std::vector<engine::Ref<engine::ui::Image>> TabBackgrounds;
    std::vector<engine::Ref<engine::ui::Image>> TabIcon;
    engine::ui::Color TabIdle{0.75f, 0.78f, 0.85f, 1.0f};
    engine::ui::Color TabActive{1.0f, 0.85f, 0.3f, 1.0f};
    engine::ui::Color TabIconIdle{0.35f, 0.38f, 0.48f, 1.0f};
    engine::ui::Color TabIconActive{0.15f, 0.17f, 0.25f, 1.0f};
    // The buttons of the tabs, in tab order; each presses its own tab.
    std::vector<engine::Ref<engine::ui::Button>> TabButtons;
    engine::Signal<int> onTabSelected;
    // A component that is a TabGroupEnable; none lets every change through.
    engine::Ref<engine::Component> TabGroupEnableOnScene;

    TabGroup() = default;
    TabGroup(const TabGroup& other);

    void OnClickTab(int idx);
    void ResetTabs();
    int LastIndex() const { return m_lastIdx; }

    void start() override { Wire(); }
    void visit_refs(engine::RefVisitor& v) override {
        v.each(TabBackgrounds);
        v.each(TabIcon);
        v.each(TabButtons);
        v(TabGroupEnableOnScene);
    }

  private:
    void Wire();

    int m_lastIdx = 0;
};
