#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/statics.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/tween/tween.hpp"
#include "puzzle/grid/box_grid_model.hpp"
#include "puzzle/scene/touch_listener.hpp"

class BoxController;
class DirtyBox;
class IceBox;
class ItemController;
class RewardedBoxRenderController;

// The cell grid of one drawer, on the drawer's root: the placing rule of BoxGridModel with the
// camera, the baskets and the placed item objects around it.
class BaseBoxGrid : public engine::ComponentBase<BaseBoxGrid> {
  public:
    BaseBoxGrid(const BoxTemplateData& shape, PlacementTuning tuning, float screenSize);
    // A copy is an empty grid of the same shape.
    BaseBoxGrid(const BaseBoxGrid& other);

    const BoxTemplateData& Shape() const { return m_shape; }
    const BoxGridModel& Model() const { return *m_model; }
    engine::Ref<::BoxController> BoxController;
    // Every item placed in this grid, in placing order.
    std::vector<engine::Ref<ItemController>> PlacedBasketObjects;

    int ItemCount() const { return static_cast<int>(PlacedBasketObjects.size()); }
    int Volume() const { return m_model->Volume(); }

    // A new stroke at the pointer: no column is used yet and the samples start at the press.
    void OnTouchDown(glm::vec2 pointer);
    // One stroke step towards the pointer (the press itself with pressDown).
    void PlaceObject(bool pressDown, glm::vec2 pointer);
    // Erases `ogc` or what lies stacked on it; true when an item was removed.
    bool EraseObject(ItemController* ogc);
    // Ends the stroke (the press is over or went elsewhere): the next step starts afresh.
    void EndStroke() { m_stroke.reset(); }

    // The point of the grid's plane under a screen point, in the grid's local space.
    std::optional<glm::vec3> ScreenToLocal(glm::vec2 screenPoint) const;
    // The screen point over the centre of a column's bottom cell.
    glm::vec2 ColumnScreenPoint(glm::ivec2 column) const;

    void visit_refs(engine::RefVisitor& v) override;

  private:
    void SpawnObject(const PlacedItem& placed);
    void ShowWrongObject(const StrokeSample& sample);

    BoxTemplateData m_shape;
    PlacementTuning m_tuning;
    float m_screenSize;
    std::unique_ptr<BoxGridModel> m_model;
    std::optional<PlacementStroke> m_stroke;
};

// The drawer: a touch receiver that opens on a tap and slides back when closed. Its object is a
// child of the grid; it moves the grid's root. A tap runs the locks in order (the chains' video,
// the ice's video, the ice's hits), then the in-level interstitial gate, then opens.
class BoxController : public engine::ComponentBase<BoxController>, public ITouchListener {
  public:
    // Locked behind a rewarded video: the chains', or the ice padlock's.
    bool isRewardedVideoBox = false;
    // Open pose in world space, and the slide.
    engine::Vec3 position{0.0f};
    engine::Vec3 angle{0.0f};
    float MoveOutDistance = 0.0f;
    float MoveOutDura = 0.3f;
    float travelDuration = 0.3f;
    engine::Ref<engine::Transform> parentTransform;
    engine::Ref<::BaseBoxGrid> BoxGrid;
    engine::Vec3 startPos{0.0f};
    engine::Vec3 startAngle{0.0f};
    bool IsBoxActive = false;
    bool IsReady = false;
    // The lock pieces beside the drawer: chains, or an ice cover (never both).
    engine::Ref<RewardedBoxRenderController> chainRenderController;
    engine::Ref<::IceBox> IceBox;
    // The dirt to wipe before the drawer takes items, or none.
    engine::Ref<::DirtyBox> DirtyBox;

    // Drawer openings in the current level, shared by all drawers.
    static int GlobalOpenCount() { return s_globalOpenCount.get(); }
    static void ResetGlobalOpenCount() { s_globalOpenCount = 0; }
    // A drawer interstitial is pending, shared by all drawers.
    static bool IsShowingAd() { return s_isShowingAd.get(); }

    void awake() override;
    void start() override;

    void OnTouchDown(const engine::RaycastHit& hit, bool& swallow) override;
    void OnTouchDrag(const engine::RaycastHit&, bool, bool&) override {}
    void OnTouchUp(const engine::RaycastHit&, bool, bool&) override {}

    void OpenBox();
    void InActive();
    // No dirt, or wiped clean: strokes place items; otherwise they wipe.
    bool IsCanPlay() const;
    // Behind a video not yet watched, or behind ice a watched video left to break.
    bool IsLocked() const;
    bool IsPlayedAd() const { return m_isPlayedAd; }
    void Initialize(bool rewardedVideoBox);
    // Arrived at the open pose; a dirty drawer not yet wiped shows the wiping hint.
    void OnActiveComplete();
    // Sliding out or back in.
    bool IsMoving() const { return m_move.is_active(); }

    void visit_refs(engine::RefVisitor& v) override;

  private:
    // The fixed points and speeds of the drawer's path: it slides straight out of its slot,
    // then travels to its open pose.
    struct Path {
        engine::Vec3 out;
        float slide_speed = 0.0f;
        float travel_speed = 0.0f;
    };
    // Stops the running move and starts an empty one in its place.
    Path BeginMove();
    // The tap: the locks in order, the interstitial gate, then the opening.
    void Tap(bool& swallow);
    // The locks of a tap; true when one of them stops it.
    bool TapLocks();
    void ShowGateInterstitial();

    bool m_isMovedOut = false;
    bool m_started = false;
    bool m_isPlayedAd = false;
    engine::SequenceHandle m_move;
    static inline engine::Static<int> s_globalOpenCount{0};
    static inline engine::Static<bool> s_isShowingAd{false};
};
