#include "ui/widgets/ui_camera.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "ui/ui_manager.hpp"

void UICamera::start() {
    const UIManager* manager = UIManager::Instance();
    if (manager == nullptr) {
        return;
    }
    // The screen manager's canvas: the first at or below its object.
    if (auto* canvas = manager->game_object().get_component_in_children<engine::ui::Canvas>(true)) {
        canvas->set_world_camera(get_component<engine::Camera>());
    }
}
