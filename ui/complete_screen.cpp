/*
 * Assembles the level-complete pop-up from the shared pop-up template and gives its screen
 * component the close button.
 */
#include "ui/complete_screen.hpp"

#include "ui/ui_widgets.hpp"

engine::GameObject& CompleteScreen::BuildTemplate() {
    const ui_widgets::PopupParts parts = ui_widgets::PopupTemplate("CompleteScreen", "Complete!");
    CompleteScreen& screen = parts.Root->add_component<CompleteScreen>();
    screen.CloseButton = &ui_widgets::PanelButton(*parts.Panel, "Close", "Close", {0.0f, -140.0f});
    return *parts.Root;
}
