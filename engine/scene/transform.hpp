#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.hpp"

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Euler angles in degrees, applied z first, then x, then y (about the parent's axes), so that
// y turns the heading, x the pitch and z the roll. Read back in [0, 360).
Quat quat_from_euler(const Vec3& degrees);
Vec3 euler_from_quat(const Quat& rotation);
// The angle in [0, 360).
float wrap_degrees(float degrees);
// The rotation whose forward (+z) is `forward` and whose up (+y) is as near `up` as it can be;
// with the two parallel, an up across world forward is taken.
Quat look_rotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));

// The node of a scene object: its pose relative to its parent, and its place among the
// parent's children. Every scene object has exactly one, its first component.
class Transform : public ComponentBase<Transform> {
  public:
    Transform() = default;
    // A copy has no parent and no children: instantiate builds the copied tree.
    Transform(const Transform& other);
    ~Transform() override = default;

    // Setting a pose equal (bit for bit) to the current one changes nothing: the cached world
    // matrices below stay valid.
    const Vec3& local_position() const { return local_position_; }
    void set_local_position(const Vec3& position) { change_pose(local_position_, position); }
    const Quat& local_rotation() const { return local_rotation_; }
    void set_local_rotation(const Quat& rotation) {
        change_pose(local_rotation_, glm::normalize(rotation));
    }
    const Vec3& local_scale() const { return local_scale_; }
    void set_local_scale(const Vec3& scale) { change_pose(local_scale_, scale); }
    Vec3 local_euler_angles() const { return euler_from_quat(local_rotation_); }
    void set_local_euler_angles(const Vec3& degrees) {
        change_pose(local_rotation_, quat_from_euler(degrees));
    }

    Vec3 position() const;
    void set_position(const Vec3& position);
    Quat rotation() const;
    void set_rotation(const Quat& rotation);
    Vec3 euler_angles() const { return euler_from_quat(rotation()); }
    void set_euler_angles(const Vec3& degrees) { set_rotation(quat_from_euler(degrees)); }
    // The world scale, taking each ancestor's scale along its own axes.
    Vec3 lossy_scale() const;

    Mat4 local_matrix() const;
    // Kept from the last call until this node or an ancestor changes its pose or parent.
    Mat4 local_to_world_matrix() const;
    Mat4 world_to_local_matrix() const;
    Vec3 transform_point(const Vec3& local_point) const;
    Vec3 inverse_transform_point(const Vec3& world_point) const;
    // Direction: rotation only. Vector: rotation and scale.
    Vec3 transform_direction(const Vec3& local_direction) const;
    Vec3 inverse_transform_direction(const Vec3& world_direction) const;
    Vec3 transform_vector(const Vec3& local_vector) const;
    Vec3 inverse_transform_vector(const Vec3& world_vector) const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    void look_at(const Vec3& target, const Vec3& world_up = Vec3(0, 1, 0));
    void translate(const Vec3& offset, bool world_space = false);
    void rotate(const Vec3& euler_degrees, bool world_space = false);

    Transform* parent() const { return parent_; }
    // Keeping the world pose (the default) recomputes the local pose under the new parent;
    // otherwise the local pose is kept and the world pose moves with the parent.
    void set_parent(Transform* parent, bool world_position_stays = true);
    Transform& root();
    bool is_child_of(const Transform& ancestor) const;

    int child_count() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int sibling_index() const;
    void set_sibling_index(int index);
    void set_as_first_sibling() { set_sibling_index(0); }
    void set_as_last_sibling();
    // A child by name, or a path of names separated by "/", below this node.
    Transform* find(std::string_view path) const;
    // The names from the root down to this node: "Canvas/Top/Button", as World::find_path takes.
    std::string path() const;

    // Grows whenever any transform changes its pose or parent: equal values mean that no
    // world pose has moved in between.
    static std::uint64_t pose_epoch() { return pose_epoch_; }
    // Changes whenever this node's world pose may have moved: its own pose or parent, or an
    // ancestor's, changed. Equal values mean that the world pose is the same.
    std::uint64_t pose_serial() const { return pose_serial_; }
    // The same for the poses of UI rect nodes only: it grows when a rect node or any node
    // above one moves, not when the rest of the scene does.
    static std::uint64_t rect_pose_epoch() { return rect_pose_epoch_; }

    // Whether a component of this node or of one below takes part in the view
    // (Component::part_of_view).
    bool holds_view_parts() const;

    // Whether this node is a UI rect node: asked of every node every frame, so a flag.
    bool is_rect_node() const { return is_rect_node_; }

  protected:
    void mark_rect_node() { is_rect_node_ = true; }

  private:
    friend class World;

    template <class T>
    void change_pose(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) != 0) {
            field = value;
            pose_changed();
        }
    }
    // Drops the cached world matrix of this node and of every node below it, and gives each a
    // new pose serial.
    void pose_changed();

    static inline std::uint64_t pose_epoch_ = 0;
    static inline std::uint64_t rect_pose_epoch_ = 0;

    std::uint64_t pose_serial_ = 0;
    Vec3 local_position_{0.0f};
    Quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 local_scale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Mat4 world_matrix_{1.0f};
    mutable bool world_matrix_valid_ = false;
    bool is_rect_node_ = false;
};

}  // namespace engine
