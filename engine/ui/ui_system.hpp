#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::ui {

// An active graphic under an enabled canvas, with what its ancestors add to it.
struct GraphicEntry {
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;  // the canvas it is sorted with
    GroupState groups;
    std::optional<Rect> clip;  // screen pixels
    int depth = 0;             // place in draw order
};

// Lays out and records the UI each frame, in the user-interface step:
//  - layout: under every canvas, top down, each rect's content size fitter, then its local
//    position from its anchors, then its layout group, then its children;
//  - drawing: every active and enabled graphic under an enabled canvas, canvases ordered by
//    render mode (camera and world ones first, overlay ones last) and sort order, each
//    canvas's graphics in hierarchy order (a parent before its children, siblings in sibling
//    order). Graphics whose colour comes to alpha 0 (a canvas group at 0 included) are left
//    out of the list; they still take pointer hits.
class UiSystem final : public System {
  public:
    explicit UiSystem(World& world) : world_(world) {}
    static std::vector<FramePhase> phases() { return {FramePhase::UserInterface}; }

    void run(FramePhase phase) override;

    // Runs the layout now (the event system does, before hit-testing).
    void update_layout();
    // Lays out and records the draw list now. While nothing has changed since a refresh that
    // itself changed nothing, the layout and the list stand as they are: only the graphics'
    // own rebuild checks run.
    void refresh();
    // The list recorded at the last user-interface step.
    const std::vector<DrawItem>& draw_list() const { return draw_list_; }

    // The graphics in draw order, as they stand.
    std::vector<GraphicEntry> collect_graphics() const;

  private:
    // What the layout and the draw list are worked out from, as far as it is counted.
    struct SceneStamp {
        std::uint64_t poses = 0;
        std::uint64_t changes = 0;
        Vec2 screen{0.0f};
        bool operator==(const SceneStamp&) const = default;
    };
    static SceneStamp stamp_now();
    // True while the scene is as the last refresh that changed nothing left it.
    bool settled() const;

    // Lays out every canvas's tree, noting each rect node's rect on the node.
    void layout_pass();
    // Lays out and records the draw list, noting every graphic it was recorded from.
    void record();

    World& world_;
    std::vector<DrawItem> draw_list_;
    // Every graphic of the last recording, those left out for alpha 0 included.
    std::vector<Graphic*> recorded_graphics_;
    std::optional<SceneStamp> settled_;
    // The nodes of the cameras that place or see the canvases, with their pose serials at the
    // last recording: they move without moving a rect node.
    std::vector<std::pair<const Transform*, std::uint64_t>> watched_cameras_;
    // The rects the last recording's layout noted.
    std::uint64_t laid_out_epoch_ = 0;
};

// The screen-pixel points of world corners on a canvas.
std::array<Vec2, 4> to_screen(const Canvas& canvas, const std::array<Vec3, 4>& corners);
// The camera that places (and sees) a canvas: its own for camera and world canvases (the main
// camera for a world canvas without one); none for overlay canvases.
Camera* canvas_camera(const Canvas& canvas);

}  // namespace engine::ui
