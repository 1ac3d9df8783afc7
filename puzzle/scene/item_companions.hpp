#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class ItemController;
struct LevelTheme;

// On an item template: when enabled it finds the item of its object and switches its input
// colliders, the new one off and the old one on.
class ColliderController : public engine::ComponentBase<ColliderController> {
  public:
    engine::Ref<ItemController> ObjectGridDataContainer;
    engine::Ref<engine::GameObject> newInputCollider;
    engine::Ref<engine::GameObject> oldInputCollider;

    void on_enable() override;
    void visit_refs(engine::RefVisitor& visitor) override;
};

// A collider-size helper whose one operation does nothing.
class ColliderSizeHelper : public engine::ComponentBase<ColliderSizeHelper> {
  public:
    void ResetColliderSize() {}
};

// The feedback words of the feedback pictures.
enum class SpriteType {
    Awesome = 0,
    Good = 1,
    Great = 2,
    Magnificent = 3,
    Nice = 4,
    Perfect = 5,
    Terrific = 6
};

// Feedback pictures tagged with their words; the lookups answer none.
struct CustomFeedbackSpriteData {
    struct Entry {
        std::string sprite;
        SpriteType type = SpriteType::Awesome;
    };
    std::vector<Entry> sprites;

    std::string GetSprite(SpriteType) const { return {}; }
    std::string GetRandomSprite() const { return {}; }
};

// Authoring of a placed template against a theme's cells. ResetBoxCollider (with a pick box):
// the box is one cell of the theme standing on its base, and its node is scaled to the item's
// footprint and height (x width, y height, z depth) with no offset or turn. EditModelSize: the
// child "Model" and its first child get back their rest pose, that first child at the theme's
// ModelScale.
void ResetBoxCollider(ItemController& item, const LevelTheme& theme);
void EditModelSize(ItemController& item, const LevelTheme& theme);
