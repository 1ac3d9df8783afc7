/*
 * Builds the object tree of a pop-up whose one button closes it; the Build template does the work
 * and RateScreen supplies its type, name and title.
 */
#include "ui/closing_screens.hpp"

#include "ui/ui_widgets.hpp"

namespace {

template <class T>
engine::GameObject& Build(const std::string& name, const std::string& title) {
    const ui_widgets::PopupParts parts = ui_widgets::PopupTemplate(name, title);
    T& screen = parts.Root->add_component<T>();
    screen.CloseButton = &ui_widgets::PanelButton(*parts.Panel, "Close", "Close", {0.0f, -140.0f});
    return *parts.Root;
}

}  // namespace

engine::GameObject& RateScreen::BuildTemplate() {
    return Build<RateScreen>("RateScreen", "Enjoying the game?");
}
