#pragma once

#include "engine/core/statics.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/tween/tween.hpp"
#include "puzzle/grid/box_grid_model.hpp"
#include "puzzle/level/item_size_data.hpp"

class BasketController;
class BasketObject;
class BaseBoxGrid;

// An item dropped into a drawer: an instance of its kind's placed template. It shows the model of
// the basket's item kind, drops in from above and, in erase mode, shakes.
class ItemController : public engine::ComponentBase<ItemController> {
  public:
    // Footprint in columns and rows, height in layers: what the placing rule uses.
    ItemSizeData ItemSize;
    // The pick box hit by the play controller's pointer ray.
    engine::Ref<engine::BoxCollider> BoxCollider;
    // Parent of the model shown.
    engine::Ref<engine::Transform> MeshParent;
    engine::Ref<engine::GameObject> ModelObject;
    // The basket the item came from and the grid holding it; set when it is placed.
    engine::Ref<::BasketController> BasketController;
    engine::Ref<::BaseBoxGrid> BoxGrid;
    // The item's name in its grid's cells.
    PlacedItemId GridId = kNoPlacedItem;

    // Takes on the model of item kind `bo` (once: a second call keeps the first model).
    void Init(const BasketObject& bo);
    // Starts the drop: from ObjectSpawnUpDist above its place, after the spawn interval.
    void OnSpawn();
    // The medium haptic and the sound "SpawnDespawn".
    void PlayFeedbackEffect();
    // The erase-mode shake; stopping it touches no other tween of the item (its drop goes on).
    void Shake();
    void StopShake();
    bool IsShaking() const { return m_isShake; }
    bool IsDropping() const { return m_drop.is_active(); }

    // Game time at which the last drop was scheduled, shared by all items; -100 s at start.
    static engine::Micros LastSpawnTime() { return s_lastSpawnTime.get(); }

    void visit_refs(engine::RefVisitor& v) override;

  private:
    bool m_init = false;
    bool m_isShake = false;
    engine::TweenHandle m_shake;
    engine::SequenceHandle m_drop;
    static inline engine::Static<engine::Micros> s_lastSpawnTime{-100 * engine::kMicrosPerSecond};
};

// The ghost of a placed template, flashed where an item does not fit.
class WrongObject : public engine::ComponentBase<WrongObject> {
  public:
    WrongObject();

    // The display time of the current showing, in seconds.
    float Dura = 0.0f;

    // Shows the ghost for `dura` seconds from now (a ghost shown again stays for the new time).
    void Show(float dura);
    void Hide();
};
