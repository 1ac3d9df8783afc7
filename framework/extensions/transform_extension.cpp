/*
 * Poses scene nodes, and walks, copies, destroys and names their subtrees. The single-axis setters
 * go through four private templates that read the whole vector, replace one component and write it
 * back, so the other axes keep their values. The offset versions read the present value and pass
 * the sum to those same templates.
 */
#include "framework/extensions/transform_extension.hpp"

#include "engine/scene/world.hpp"

namespace TransformExtension {

// The children stay listed until the frame ends, so a child count taken right after this call
// still includes them.
void DestroyChildren(engine::Transform& node) {
    // Copied first: the list is the node's own, and destroying edits it at the end of the frame.
    const std::vector<engine::Transform*> children = node.children();
    for (engine::Transform* child : children) {
        node.world().destroy(child->game_object());
    }
}

ChildSequence GetChildren(const engine::Transform& node) {
    return ChildSequence(node);
}

// Uses an explicit stack instead of recursion, so a deep tree does not use up the call stack.
// Taking from the back brings out the last child first, with its whole subtree before its earlier
// siblings. For the tree in the header: push A, B; take B, push C; take C; take A.
std::vector<engine::Transform*> GetAllChildren(engine::Transform& root) {
    std::vector<engine::Transform*> result;
    std::vector<engine::Transform*> stack{&root};
    while (!stack.empty()) {
        engine::Transform* node = stack.back();
        stack.pop_back();
        result.push_back(node);
        for (engine::Transform* child : node->children()) {
            stack.push_back(child);
        }
    }
    return result;
}

// Local values are relative to the parent, so the two nodes coincide in the world only when their
// parents' world poses agree.
void MatchLocal(engine::Transform& node, const engine::Transform& other) {
    node.set_local_position(other.local_position());
    node.set_local_rotation(other.local_rotation());
    node.set_local_scale(other.local_scale());
}

void MatchWorld(engine::Transform& node, const engine::Transform& other, bool scale) {
    node.set_position(other.position());
    node.set_rotation(other.rotation());
    if (scale) {
        // The node's parent still applies on top: under a parent of world scale 2, the node ends
        // up twice as large as other.
        node.set_local_scale(other.lossy_scale());
    }
}

engine::Transform& AddChildFromTemplate(engine::Transform& node, const engine::Transform& original,
                                        std::string_view name) {
    engine::GameObject& copy =
        node.world().instantiate(original.game_object(), &node, /*world_position_stays=*/false);
    if (!name.empty()) {
        copy.set_name(std::string(name));
    }
    return copy.transform();
}

namespace {

// Axis is 0 for x, 1 for y and 2 for z, fixed at compile time.
template <int Axis>
void SetWorld(engine::Transform& node, float value) {
    engine::Vec3 p = node.position();
    p[Axis] = value;
    node.set_position(p);
}
template <int Axis>
void SetLocal(engine::Transform& node, float value) {
    engine::Vec3 p = node.local_position();
    p[Axis] = value;
    node.set_local_position(p);
}
template <int Axis>
void SetScale(engine::Transform& node, float value) {
    engine::Vec3 s = node.local_scale();
    s[Axis] = value;
    node.set_local_scale(s);
}
// Anchored positions have two components, so only axes 0 and 1 are valid here.
template <int Axis>
void SetAnchored(engine::ui::RectTransform& node, float value) {
    engine::Vec2 p = node.anchored_position();
    p[Axis] = value;
    node.set_anchored_position(p);
}

}  // namespace

void SetWorldX(engine::Transform& node, float x) {
    SetWorld<0>(node, x);
}
void SetWorldY(engine::Transform& node, float y) {
    SetWorld<1>(node, y);
}
void SetWorldZ(engine::Transform& node, float z) {
    SetWorld<2>(node, z);
}
void SetLocalX(engine::Transform& node, float x) {
    SetLocal<0>(node, x);
}
void SetLocalY(engine::Transform& node, float y) {
    SetLocal<1>(node, y);
}
void SetLocalZ(engine::Transform& node, float z) {
    SetLocal<2>(node, z);
}
void SetScaleX(engine::Transform& node, float x) {
    SetScale<0>(node, x);
}
void SetScaleY(engine::Transform& node, float y) {
    SetScale<1>(node, y);
}
void SetScaleZ(engine::Transform& node, float z) {
    SetScale<2>(node, z);
}

// Moves along the parent's axis, and repeated calls add up: from 2, two calls with 3 end at 8.
void SetLocalXOffset(engine::Transform& node, float offset) {
    SetLocal<0>(node, node.local_position().x + offset);
}
void SetLocalYOffset(engine::Transform& node, float offset) {
    SetLocal<1>(node, node.local_position().y + offset);
}
void SetLocalZOffset(engine::Transform& node, float offset) {
    SetLocal<2>(node, node.local_position().z + offset);
}
// Moves along the scene's axis, however the parent is turned.
void SetWorldXOffset(engine::Transform& node, float offset) {
    SetWorld<0>(node, node.position().x + offset);
}
void SetWorldYOffset(engine::Transform& node, float offset) {
    SetWorld<1>(node, node.position().y + offset);
}
void SetWorldZOffset(engine::Transform& node, float offset) {
    SetWorld<2>(node, node.position().z + offset);
}

void SetAnchoredPosX(engine::ui::RectTransform& node, float x) {
    SetAnchored<0>(node, x);
}
void SetAnchoredPosY(engine::ui::RectTransform& node, float y) {
    SetAnchored<1>(node, y);
}
void SetAnchoredPosXOffset(engine::ui::RectTransform& node, float offset) {
    SetAnchored<0>(node, node.anchored_position().x + offset);
}
void SetAnchoredPosYOffset(engine::ui::RectTransform& node, float offset) {
    SetAnchored<1>(node, node.anchored_position().y + offset);
}

// Recurses up to the node without a parent, then appends names on the way back: "/Root", then
// "/Root/Child". Siblings with equal names share a path, so it does not identify a node uniquely.
std::string GetPath(const engine::Transform& node) {
    const std::string own = "/" + node.game_object().name();
    return node.parent() == nullptr ? own : GetPath(*node.parent()) + own;
}

}  // namespace TransformExtension
