/*
 * Keeps one tab of a bar highlighted. `start` gives each button a listener carrying its index, and
 * `OnClickTab` filters the press, repaints the bar and then tells the listeners of
 * `onTabSelected`.
 */
#include "ui/tab_group.hpp"

#include "ui/shop_scene_controller.hpp"

// Leaves out `onTabSelected`, so a copy starts without the original's listeners. A new member has
// to be added to this list to be copied.
TabGroup::TabGroup(const TabGroup& other)
    : engine::ComponentBase<TabGroup>(other),
      TabBackgrounds(other.TabBackgrounds),
      TabIcon(other.TabIcon),
      TabIdle(other.TabIdle),
      TabActive(other.TabActive),
      TabIconIdle(other.TabIconIdle),
      TabIconActive(other.TabIconActive),
      TabButtons(other.TabButtons),
      TabGroupEnableOnScene(other.TabGroupEnableOnScene),
      m_lastIdx(other.m_lastIdx) {}

// Wired on the first frame: the scene builder sets the references after adding the component.
void TabGroup::Wire() {
    for (std::size_t i = 0; i < TabButtons.size(); ++i) {
        if (TabButtons[i]) {
            // Captured by value, so each listener keeps the index of its own button.
            const int idx = static_cast<int>(i);
            TabButtons[i]->on_click.add_listener(*this, [this, idx] { OnClickTab(idx); });
        }
    }
}

void TabGroup::OnClickTab(int idx) {
    // An empty reference and a component of another type both give null here, which lets the
    // change through. As `m_lastIdx` starts at 0, a first press on tab 0 does nothing.
    const auto* gate = dynamic_cast<const TabGroupEnable*>(TabGroupEnableOnScene.get());
    if (idx == m_lastIdx || (gate != nullptr && !gate->IsTabCanChange())) {
        return;
    }
    ResetTabs();
    m_lastIdx = idx;
    const auto at = static_cast<std::size_t>(idx);
    // The image lists may be shorter than the button list; a tab without an image is still
    // selected.
    if (at < TabBackgrounds.size() && TabBackgrounds[at]) {
        TabBackgrounds[at]->set_color(TabActive);
    }
    if (at < TabIcon.size() && TabIcon[at]) {
        TabIcon[at]->set_color(TabIconActive);
    }
    // Raised last, so listeners already find the new colours and the new `LastIndex()`.
    onTabSelected.emit(idx);
}

// Touches colours only; `m_lastIdx` keeps its value.
void TabGroup::ResetTabs() {
    for (auto& background : TabBackgrounds) {
        if (background) {
            background->set_color(TabIdle);
        }
    }
    for (auto& icon : TabIcon) {
        if (icon) {
            icon->set_color(TabIconIdle);
        }
    }
}
