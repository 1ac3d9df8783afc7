/*
 * Computes poses in a tree of nodes, each storing position, rotation and scale relative to its
 * parent. World values come from walking up parent_; the world setters convert back to local
 * values and go through the local setters, which call pose_changed when the bits differ. That call
 * drops the cached world matrices of the whole subtree and hands out new serials. A node whose
 * matrix is already cached needs it after a direct write to parent_ or a local field too.
 */
#include "engine/scene/transform.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/change_serial.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

constexpr float kDegrees = 57.29577951308232f;

}  // namespace

float wrap_degrees(float degrees) {
    // For example, 750 gives 30, and -30 stays -30 after fmod and then becomes 330.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a value just below 0 can round to 360 after the addition.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

Quat quat_from_euler(const Vec3& degrees) {
    const Vec3 radians = degrees / kDegrees;
    const Quat qx = glm::angleAxis(radians.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(radians.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(radians.z, Vec3(0, 0, 1));
    // A product of quaternions applies its right factor first, so qz turns a vector before qx and
    // qy do.
    return glm::normalize(qy * qx * qz);
}

Vec3 euler_from_quat(const Quat& rotation) {
    // For R = Ry * Rx * Rz: m12 = -sin x, m02 = sin y cos x, m22 = cos y cos x,
    // m10 = cos x sin z, m11 = cos x cos z (row, column).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&](int row, int column) { return m[column][row]; };
    // Rounding can push the entry just past 1 in size, where asin would return NaN.
    const float sin_x = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sin_x);
    float y = 0.0f;
    float z = 0.0f;
    // Beyond about 89.2 degrees of pitch cos x is near 0, so the arguments of both atan2 calls
    // nearly vanish and heading and roll cannot be told apart. For x = 90, y = 50, z = 20 the
    // other branch gives y = 30 and z = 0, which is the same rotation.
    if (std::abs(sin_x) < 0.9999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down: the roll folds into the heading.
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return Vec3(wrap_degrees(x * kDegrees), wrap_degrees(y * kDegrees), wrap_degrees(z * kDegrees));
}

Transform::Transform(const Transform& other)
    : ComponentBase<Transform>(other),
      local_position_(other.local_position_),
      local_rotation_(other.local_rotation_),
      local_scale_(other.local_scale_),
      is_rect_node_(other.is_rect_node_) {}

Mat4 Transform::local_matrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), local_position_);
    m *= glm::mat4_cast(local_rotation_);
    return glm::scale(m, local_scale_);
}

Mat4 Transform::local_to_world_matrix() const {
    if (!world_matrix_valid_) {
        // Multiplied from this node up, each ancestor's matrix on the left, so that a cached
        // matrix is bit for bit the one worked out afresh.
        Mat4 m = local_matrix();
        for (const Transform* p = parent_; p != nullptr; p = p->parent_) {
            m = p->local_matrix() * m;
        }
        world_matrix_ = m;
        world_matrix_valid_ = true;
    }
    return world_matrix_;
}

// Walks the subtree until it finds one; set_sibling_index and World::place_root ask this so as to
// call ChangeSerial::note only when a view part moves with the node.
bool Transform::holds_view_parts() const {
    for (const auto& c : game_object().components()) {
        if (c->part_of_view()) {
            return true;
        }
    }
    return std::any_of(children_.begin(), children_.end(),
                       [](const Transform* child) { return child->holds_view_parts(); });
}

void Transform::pose_changed() {
    // Each node gets a number of its own: from epoch 10, a node with two leaf children uses 11, 12
    // and 13.
    pose_serial_ = ++pose_epoch_;
    // Tested at each node of the walk, so moving a plain ancestor of a rect node counts as well.
    if (is_rect_node_) {
        ++rect_pose_epoch_;
    }
    // Every node below, whatever its own state: a child may have cached its matrix while this
    // node had none.
    world_matrix_valid_ = false;
    for (Transform* child : children_) {
        child->pose_changed();
    }
}

Mat4 Transform::world_to_local_matrix() const {
    // Worked out anew on each call. The scales up the chain must be nonzero on each axis, or the
    // matrix has no inverse.
    return glm::inverse(local_to_world_matrix());
}

Vec3 Transform::position() const {
    if (parent_ == nullptr) {
        return local_position_;
    }
    return parent_->transform_point(local_position_);
}

void Transform::set_position(const Vec3& position) {
    set_local_position(parent_ == nullptr ? position : parent_->inverse_transform_point(position));
}

Quat Transform::rotation() const {
    Quat q = local_rotation_;
    for (const Transform* p = parent_; p != nullptr; p = p->parent_) {
        q = p->local_rotation_ * q;
    }
    return q;
}

void Transform::set_rotation(const Quat& rotation) {
    const Quat parent_rotation = parent_ == nullptr ? Quat(1, 0, 0, 0) : parent_->rotation();
    // World rotation is parent * local, so the inverse of the parent's goes on the left.
    set_local_rotation(glm::inverse(parent_rotation) * rotation);
}

Vec3 Transform::lossy_scale() const {
    Vec3 s = local_scale_;
    for (const Transform* p = parent_; p != nullptr; p = p->parent_) {
        // Taken component by component, whatever the rotations: a child of scale (1, 1, 3) under a
        // root of (2, 1, 1) gives (2, 1, 3) however it is turned.
        s *= p->local_scale_;
    }
    return s;
}

Vec3 Transform::transform_point(const Vec3& local_point) const {
    return Vec3(local_to_world_matrix() * Vec4(local_point, 1.0f));
}
Vec3 Transform::inverse_transform_point(const Vec3& world_point) const {
    return Vec3(world_to_local_matrix() * Vec4(world_point, 1.0f));
}
Vec3 Transform::transform_direction(const Vec3& local_direction) const {
    return rotation() * local_direction;
}
Vec3 Transform::inverse_transform_direction(const Vec3& world_direction) const {
    return glm::inverse(rotation()) * world_direction;
}
Vec3 Transform::transform_vector(const Vec3& local_vector) const {
    return Vec3(local_to_world_matrix() * Vec4(local_vector, 0.0f));
}
Vec3 Transform::inverse_transform_vector(const Vec3& world_vector) const {
    return Vec3(world_to_local_matrix() * Vec4(world_vector, 0.0f));
}

Quat look_rotation(const Vec3& forward, const Vec3& up) {
    if (glm::length(forward) < 1e-6f) {
        return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    // A forward along up gives no sideways axis. Looking straight up with the default up, the
    // cross with +z gives r = (-1, 0, 0) and then u = (0, 0, 1).
    if (glm::length(r) < 1e-6f) {
        r = glm::cross(Vec3(0, 0, 1), f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

void Transform::look_at(const Vec3& target, const Vec3& world_up) {
    const Vec3 direction = target - position();
    // With the target at its own position the node keeps its rotation, where look_rotation would
    // return the identity.
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    set_rotation(look_rotation(direction, world_up));
}

void Transform::translate(const Vec3& offset, bool world_space) {
    // A local offset is turned but not scaled: one unit stays one unit in the world, even under a
    // scaled parent.
    set_position(position() + (world_space ? offset : transform_direction(offset)));
}

void Transform::rotate(const Vec3& euler_degrees, bool world_space) {
    const Quat delta = quat_from_euler(euler_degrees);
    // A delta on the left turns about the world axes, one on the right about the node's own.
    if (world_space) {
        set_rotation(delta * rotation());
    } else {
        set_local_rotation(local_rotation_ * delta);
    }
}

void Transform::set_parent(Transform* parent, bool world_position_stays) {
    world().reparent(*this, parent, world_position_stays);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

bool Transform::is_child_of(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= child_count()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

int Transform::sibling_index() const {
    const auto& siblings = world().siblings_of(*this);
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::set_sibling_index(int index) {
    auto& siblings = world().siblings_of(*this);
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) {
        return;
    }
    // Clamping lets set_as_last_sibling pass a huge index to mean the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (index == static_cast<int>(it - siblings.begin())) {
        return;  // already there: the order stands
    }
    siblings.erase(it);
    if (holds_view_parts()) {
        ChangeSerial::note();
    }
    // index is the final place, counted after the erase: moving A to 2 in A B C D gives B C A D.
    siblings.insert(siblings.begin() + index, this);
}

void Transform::set_as_last_sibling() {
    set_sibling_index(1 << 30);
}

// Takes the first child of each name and does not go back: with two children named Top of which
// only the second holds Button, "Top/Button" gives null. An empty path gives this node.
Transform* Transform::find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* c : node->children_) {
            if (c->game_object().name() == name) {
                next = c;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        node = next;
    }
    return const_cast<Transform*>(node);
}

std::string Transform::path() const {
    const std::string& own = game_object().name();
    return parent_ == nullptr ? own : parent_->path() + "/" + own;
}

}  // namespace engine
