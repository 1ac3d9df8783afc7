// The in-game screen's markers over the drawers while clip rewards are on offer.
#include <glm/vec3.hpp>

#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/scene/box_grid.hpp"
#include "puzzle/scene/level_manager.hpp"
#include "ui/game_screen.hpp"
#include "ui/ui_widgets.hpp"

namespace {

// A marker and the drawer it floats over.
class ClipRewardTip : public engine::ComponentBase<ClipRewardTip> {
  public:
    engine::Ref<BoxController> Drawer;
    void visit_refs(engine::RefVisitor& v) override { v(Drawer); }
};

// Over the drawer's front, on the HUD's reference layout (from its bottom-left corner).
void Place(engine::ui::RectTransform& marker, const BoxController& drawer) {
    // With no level manager or main camera there is nothing to project with, so the marker keeps
    // its present position.
    const LevelManager* levels = LevelManager::Instance();
    if (levels == nullptr || !levels->MainCamera) {
        return;
    }
    const engine::Vec3 point = levels->MainCamera->world_to_screen_point(
        drawer.transform().position() + engine::Vec3(0.0f, 0.45f, 0.0f));
    // Converts screen pixels to reference units by the width ratio, for both axes. On a screen
    // twice as wide as the reference, scale is 2 and the pixel (300, 800) becomes (150, 400).
    const float scale = static_cast<float>(engine::Screen::width()) / ui_widgets::kReference.x;
    marker.set_anchored_position({point.x / scale, point.y / scale});
}

}  // namespace

void GameScreen::ShowClipRewardTips() {
    ClearClipRewardTips();
    const LevelManager* levels = LevelManager::Instance();
    if (!ClipRewardTipParent || levels == nullptr) {
        return;
    }
    for (const auto& grid : levels->baseboxGrids) {
        BoxController* drawer = grid ? grid->BoxController.get() : nullptr;
        // Empty grid slots and grids without a drawer come out as null and are skipped like the
        // locked drawers.
        if (drawer == nullptr || drawer->IsLocked()) {
            continue;
        }
        // The marker is anchored at the parent's bottom-left corner because Place gives positions
        // measured from there.
        engine::GameObject& marker = ui_widgets::Node("ClipTip", &ClipRewardTipParent->transform(),
                                                      {84.0f, 56.0f}, {0.0f, 0.0f});
        ui_widgets::AddImage(marker, engine::ui::Color(1.0f, 0.82f, 0.25f, 0.95f));
        ui_widgets::AddText(ui_widgets::FullNode("Label", &marker.transform()), "+clips", 20,
                            engine::ui::Color(0.15f, 0.17f, 0.25f, 1.0f));
        marker.add_component<ClipRewardTip>().Drawer = drawer;
        Place(ui_widgets::RectOf(marker), *drawer);
    }
    // Set even when no drawer qualified, so the flag tells that the tips are on, not that a marker
    // exists.
    m_isShowClipRewardTips = true;
}

// Moves the existing markers after their drawers, and neither adds nor removes one. A drawer that
// becomes locked keeps its marker until the set is rebuilt.
void GameScreen::UpdateClipRewardTips() {
    if (!ClipRewardTipParent) {
        return;
    }
    for (engine::Transform* child : ClipRewardTipParent->children()) {
        const auto* tip = child->game_object().get_component<ClipRewardTip>();
        if (tip != nullptr && tip->Drawer) {
            Place(ui_widgets::RectOf(child->game_object()), *tip->Drawer);
        }
    }
}
