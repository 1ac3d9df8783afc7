/*
 * Picks a look direction that isn't close to parallel with the surface normal, then builds a
 * rotation from the two.
 */
#include "puzzle/rules/sponge_pose.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace {

float DegreesBetween(const engine::Vec3& a, const engine::Vec3& b) {
    // Rounding can carry the dot product of two unit vectors slightly past 1, where acos would
    // return NaN; the clamp prevents that.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
}

}  // namespace

engine::Vec3 SpongeLookDirection(const engine::Vec3& normal, float angleCheck) {
    const engine::Vec3 forward(0.0f, 0.0f, 1.0f);
    const bool facesForwardOrBack = DegreesBetween(normal, forward) < angleCheck ||
                                    DegreesBetween(normal, -forward) < angleCheck;
    return facesForwardOrBack ? engine::Vec3(1.0f, 0.0f, 0.0f) : forward;
}

engine::Quat SpongeRotation(const engine::Vec3& normal, float angleCheck) {
    return engine::look_rotation(SpongeLookDirection(normal, angleCheck), normal);
}
