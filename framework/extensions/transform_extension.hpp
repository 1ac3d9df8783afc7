#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/rect_transform.hpp"

// Helpers over scene nodes.
namespace TransformExtension {

// The direct children by index, read live: the child count is read again before every step,
// so children added or removed meanwhile are seen; each loop starts again at index 0.
class ChildSequence {
  public:
    struct End {};
    class Iterator {
      public:
        Iterator(const engine::Transform& node, int index) : node_(&node), index_(index) {}
        engine::Transform& operator*() const { return *node_->child(index_); }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(End) const { return index_ >= node_->child_count(); }

      private:
        const engine::Transform* node_;
        int index_;
    };

    explicit ChildSequence(const engine::Transform& node) : node_(&node) {}
    Iterator begin() const { return Iterator(*node_, 0); }
    End end() const { return {}; }

  private:
    const engine::Transform* node_;
};

// Destroys (deferred, as World::destroy does) the object of every direct child.
void DestroyChildren(engine::Transform& node);
ChildSequence GetChildren(const engine::Transform& node);
// The root and all its descendants, depth first from the root, taking each node's children
// from the last to the first: for R with children A, B and B's child C, R, B, C, A.
std::vector<engine::Transform*> GetAllChildren(engine::Transform& root);

// Copies other's local position, rotation and scale.
void MatchLocal(engine::Transform& node, const engine::Transform& other);
// Copies other's world position and rotation and, with `scale`, takes other's world scale as
// the node's local scale.
void MatchWorld(engine::Transform& node, const engine::Transform& other, bool scale);
// A copy of `original` made a child of `node` with the original's local pose (not its world
// pose), its object named `name` unless that is empty.
engine::Transform& AddChildFromTemplate(engine::Transform& node, const engine::Transform& original,
                                        std::string_view name = {});

void SetWorldX(engine::Transform& node, float x);
void SetWorldY(engine::Transform& node, float y);
void SetWorldZ(engine::Transform& node, float z);
void SetLocalX(engine::Transform& node, float x);
void SetLocalY(engine::Transform& node, float y);
void SetLocalZ(engine::Transform& node, float z);
void SetScaleX(engine::Transform& node, float x);
void SetScaleY(engine::Transform& node, float y);
void SetScaleZ(engine::Transform& node, float z);
void SetLocalXOffset(engine::Transform& node, float offset);
void SetLocalYOffset(engine::Transform& node, float offset);
void SetLocalZOffset(engine::Transform& node, float offset);
void SetWorldXOffset(engine::Transform& node, float offset);
void SetWorldYOffset(engine::Transform& node, float offset);
void SetWorldZOffset(engine::Transform& node, float offset);

void SetAnchoredPosX(engine::ui::RectTransform& node, float x);
void SetAnchoredPosY(engine::ui::RectTransform& node, float y);
void SetAnchoredPosXOffset(engine::ui::RectTransform& node, float offset);
void SetAnchoredPosYOffset(engine::ui::RectTransform& node, float offset);

// "/Root/Child/Grandchild": the names from the root down.
std::string GetPath(const engine::Transform& node);

}  // namespace TransformExtension
