#pragma once

#include <utility>
#include <vector>

#include "engine/core/statics.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "puzzle/level/basket_layout.hpp"
#include "puzzle/scene/touch_listener.hpp"

struct GameConfig;
struct LevelData;
class WrongObject;

// An item kind's template, and each copy of it lying in a basket.
class BasketObject : public engine::ComponentBase<BasketObject> {
  public:
    const BasketObjectData* Data = nullptr;
    ItemSizeData ItemSize;
    // The placed template: what a stroke drops into a drawer.
    engine::Ref<engine::GameObject> ItemController;
    // Working value of the ordering of a basket's copies: squared distance from its top point.
    float CustomData = 0.0f;

    engine::Rigidbody* Rigidbody() const { return get_component<engine::Rigidbody>(); }
    // The first direct child whose subtree holds an active mesh renderer, or none.
    engine::GameObject* GetModelObject() const;

    void visit_refs(engine::RefVisitor& v) override { v(ItemController); }
};

// One basket of the row: a pile of copies of one item kind.
class BasketController : public engine::ComponentBase<BasketController> {
  public:
    BasketController();

    // The kind's template (none for a basket whose layout got no kind).
    engine::Ref<::BasketObject> BasketObject;
    // The copies, topmost first once ordered; hidden copies form the front of the list.
    std::vector<engine::Ref<::BasketObject>> BasketObjects;
    bool isOn = false;
    int InLevelCount = 0;
    ::BasketLayout* BasketLayout = nullptr;
    engine::Ref<engine::GameObject> NewItemTip;
    bool IsNewItem = false;

    void awake() override;

    // Fills the basket from its layout: one copy per pose, then orders the copies.
    void SpawnOn(::BasketLayout& basketData);
    void RecordPosition();
    void ScaleUp();
    void ScaleDown();
    void OnPlaceObject();
    void OnEraseObject();
    int GetActiveObjectCount() const;
    int ActiveObjectCount() const { return GetActiveObjectCount(); }
    bool IsFull() const;
    // The shake of a stroke made with an empty basket.
    void NoObjectShake();
    void ShowNewItemTip();
    void HideNewItemTip();

    engine::Vec3 RestPosition() const { return m_localPos; }
    // The copies have been put in top-first order.
    bool IsOrdered() const { return m_ordered; }

    void visit_refs(engine::RefVisitor& v) override {
        v(BasketObject);
        v.each(BasketObjects);
        v(NewItemTip);
    }

  private:
    engine::Routine OrderObjects();
    void SortObjects();

    engine::Vec3 m_localPos{0.0f};
    engine::Vec3 m_localEuler{0.0f};
    engine::Vec3 m_scale{1.0f};
    bool m_ordered = false;
};

// The basket row: its baskets, the selection, scrolling and the wrong-position ghosts. A touch
// receiver that never takes a touch.
class BasketManager : public engine::ComponentBase<BasketManager>, public ITouchListener {
  public:
    static BasketManager* Instance() { return s_instance.get().get(); }

    std::vector<engine::Ref<BasketController>> BasketControllers;
    engine::Ref<BasketController> selectedBasket;
    // World position of the row at load: the centre of the scroll range.
    engine::Vec3 basePosition{0.0f};
    // The spacing of the baskets along the row (the theme's), set at load.
    float BasketMargin = 2.0f;

    void awake() override;
    void on_destroy() override;

    void OnTouchDown(const engine::RaycastHit& hit, bool& swallow) override;
    void OnTouchDrag(const engine::RaycastHit& hit, bool isHit, bool& swallow) override;
    void OnTouchUp(const engine::RaycastHit& hit, bool isHit, bool& swallow) override;

    // Per-level setup after the builder placed the row.
    void Load(const ::LevelData& levelData, std::vector<engine::Ref<BasketController>> baskets,
              float basketMargin);
    // The basket whose slot holds a local z of the row; the first or last beyond the ends.
    BasketController* GetBasketByZ(float lz) const;
    void BasketScaleUp(BasketController& basketController);
    void BasketScaleDown(BasketController& basketController);
    // The ghost of a placed template, moved under `parent` and shown; none when there is none.
    engine::Transform* SpawnWrongObject(const engine::GameObject& placedTemplate,
                                        engine::Transform& parent);
    int WrongObjectCount() const { return static_cast<int>(m_wrongObjs.size()); }
    // How far the row may scroll each way from basePosition along its own axis.
    float ScrollRange() const;

    void visit_refs(engine::RefVisitor& v) override {
        v.each(BasketControllers);
        v(selectedBasket);
    }

  private:
    const GameConfig& Config() const;

    std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Ref<WrongObject>>> m_wrongObjs;
    engine::Vec3 m_lastPos{0.0f};
    bool m_touch = false;
    bool m_lastHit = false;
    float m_touchMoved = 0.0f;

    static inline engine::Static<engine::Ref<BasketManager>> s_instance;
};
