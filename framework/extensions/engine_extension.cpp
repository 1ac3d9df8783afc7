/*
 * Small helpers for physics pushes, vector and range arithmetic, animators, particle effects and
 * button colours. They keep no state of their own: each works on its arguments, and those that
 * return nothing change the body, sprite, animator or nodes they are given. Three private helpers
 * hold the shared rules: one makes a unit direction or zero, one places a value in a range as a
 * clamped fraction, and one finds the state an animator starts in. An animator without such a
 * state is left untouched.
 */
#include "framework/extensions/engine_extension.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/particle_system.hpp"
#include "engine/core/random.hpp"
#include "engine/ui/graphic.hpp"
#include "framework/extensions/transform_extension.hpp"

namespace EngineExtension {
namespace {

// Dividing by a length near zero would give NaN or a meaningless direction, so such a vector gives
// zero and the caller's push or step vanishes. (3, 4) has length 5 and gives (0.6, 0.8).
template <class V>
V NormalizedOrZero(const V& v) {
    const float length = glm::length(v);
    return length > kMinLength ? v / length : V(0.0f);
}

// Where v lies in the source range, as 0..1. Equal ends are caught first because they would divide
// by zero. A reversed range works too: 2 in 10..0 gives (2 - 10) / (0 - 10) = 0.8.
float RemapFactor(float v, float fromMin, float fromMax) {
    if (fromMin == fromMax) {
        return 0.0f;
    }
    return std::clamp((v - fromMin) / (fromMax - fromMin), 0.0f, 1.0f);
}

// The name of the default state of the animator's first layer, or empty.
std::string DefaultState(const engine::Animator& animation) {
    const auto& controller = animation.controller();
    if (!controller || controller->layers.empty()) {
        return {};
    }
    const engine::AnimatorLayer& layer = controller->layers.front();
    // Checked at both ends, since a negative index would turn into a huge one in the cast to
    // size_t below.
    if (layer.default_state < 0 || layer.default_state >= static_cast<int>(layer.states.size())) {
        return {};
    }
    return layer.states[static_cast<std::size_t>(layer.default_state)].name;
}

}  // namespace

void AddExplosionForce1(engine::Rigidbody2D& body, float explosionForce,
                        const glm::vec2& explosionPosition, float explosionRadius,
                        float upwardsModifier, engine::ForceMode2D mode) {
    // Also keeps the division by the radius below away from zero.
    if (explosionRadius <= 0.0f) {
        return;
    }
    const glm::vec2 d = body.position() - explosionPosition;
    const float dist = glm::length(d);
    // The modifier bends only the direction; the strength still comes from the true distance. A
    // body exactly at the centre has no direction, so it is pushed only when the modifier supplies
    // one.
    const glm::vec2 direction = upwardsModifier == 0.0f
                                    ? NormalizedOrZero(d)
                                    : NormalizedOrZero(glm::vec2(d.x, d.y + upwardsModifier));
    // With force 100 and radius 4, a body 1 away gets 100 * (1 - 1 / 4) = 75, and one at 4 or more
    // gets 0.
    const float strength = explosionForce * std::clamp(1.0f - dist / explosionRadius, 0.0f, 1.0f);
    body.add_force(strength * direction, mode);
}

void AddExplosionForce(engine::Rigidbody2D& body, float explosionForce,
                       const glm::vec3& explosionPosition, float explosionRadius,
                       float upliftModifier) {
    if (explosionRadius <= 0.0f) {
        return;
    }
    // The distance counts z as well, while the direction keeps only x and y: an offset of (3, 0,
    // 4) has length 5 and gives the direction (0.6, 0).
    const glm::vec3 d = body.transform().position() - explosionPosition;
    const float dist = glm::length(d);
    // Turns negative past the radius, which reverses the push: at distance 15 with radius 10 it is
    // -0.5.
    const float factor = 1.0f - dist / explosionRadius;
    const glm::vec2 direction = dist > kMinLength ? glm::vec2(d.x, d.y) / dist : glm::vec2(0.0f);
    body.add_force(factor * direction * explosionForce);
    // A second force that does not depend on the distance, so it also acts beyond the radius. With
    // modifier 1 and radius 4 it is 0.75 of the explosion force.
    if (upliftModifier != 0.0f) {
        body.add_force(glm::vec2(0.0f, (1.0f - upliftModifier / explosionRadius) * explosionForce));
    }
}

void AddExplosionForce(engine::Rigidbody& body, const glm::vec3& pos,
                       const ExplosionForce& explosion) {
    body.add_explosion_force(explosion.explosionForce, pos, explosion.explosionRadius,
                             explosion.upwardsModifier, engine::ForceMode::Force);
}

void SetWidth(engine::SpriteRenderer& sprite, float w) {
    sprite.set_size({w, sprite.size().y});
}

glm::vec3 Multiply(const glm::vec3& a, const glm::vec3& b) {
    return a * b;
}
// Divides component by component, so b needs non-zero components for a finite result.
glm::vec3 Divide(const glm::vec3& a, const glm::vec3& b) {
    return a / b;
}

// Turning (1, 0) by 90 degrees gives (0, 1), within float rounding.
glm::vec2 Rotate(const glm::vec2& v, float degrees) {
    const float d = glm::radians(degrees);
    const float c = std::cos(d);
    const float s = std::sin(d);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The vector's z becomes the result's y.
glm::vec2 XZ(const glm::vec3& v) {
    return {v.x, v.z};
}
glm::vec3 UpdateX(glm::vec3 v, float x) {
    return {x, v.y, v.z};
}
glm::vec3 UpdateY(glm::vec3 v, float y) {
    return {v.x, y, v.z};
}
glm::vec3 UpdateZ(glm::vec3 v, float z) {
    return {v.x, v.y, z};
}
glm::vec3 AddZ(glm::vec3 v, float z) {
    return {v.x, v.y, v.z + z};
}
glm::vec3 UpdateXZ(glm::vec3 v, float x, float z) {
    return {x, v.y, z};
}

glm::vec4 SetAlpha(glm::vec4 colour, float alpha) {
    colour.a = alpha;
    return colour;
}

bool Intersects(const engine::ui::Rect& r1, const engine::ui::Rect& r2, engine::ui::Rect& area) {
    // Cleared before the inputs are read, so area must not be the same object as r1 or r2.
    area = engine::ui::Rect{};
    const bool overlap = r1.x < r2.x + r2.width && r2.x < r1.x + r1.width &&
                         r2.y < r1.y + r1.height && r1.y < r2.y + r2.height;
    if (!overlap) {
        return false;
    }
    const float left = std::max(r1.x, r2.x);
    const float bottom = std::max(r1.y, r2.y);
    const float right = std::min(r1.x + r1.width, r2.x + r2.width);
    const float top = std::min(r1.y + r1.height, r2.y + r2.height);
    // A rectangle of negative size can pass the overlap test, and the max keeps the result's sizes
    // from going below zero. Spans 0..4 and 3..8 give left 3 and width 1.
    area =
        engine::ui::Rect{left, bottom, std::max(right - left, 0.0f), std::max(top - bottom, 0.0f)};
    return true;
}

// Projects the point onto the unit direction. The line runs both ways from the origin, as the dot
// product may be negative. For origin (0, 0), direction (2, 0) and point (3, 4) the product is 3
// and the result (3, 0).
glm::vec2 FindNearestPointOnLine(const glm::vec2& point, const glm::vec2& origin,
                                 const glm::vec2& direction) {
    const glm::vec2 u = NormalizedOrZero(direction);
    return origin + u * glm::dot(point - origin, u);
}

// 5 from 0..10 to 20..40 gives 20 + 20 * 0.5 = 30, and 15 stops at 40. The target range may also
// run downwards.
float Remap(float v, float fromMin, float fromMax, float toMin, float toMax) {
    return toMin + (toMax - toMin) * RemapFactor(v, fromMin, fromMax);
}

glm::vec3 Remap(float v, float fromMin, float fromMax, const glm::vec3& toMin,
                const glm::vec3& toMax) {
    return toMin + (toMax - toMin) * RemapFactor(v, fromMin, fromMax);
}

float Remap(float v, const glm::vec4& ranges) {
    return Remap(v, ranges.x, ranges.y, ranges.z, ranges.w);
}

bool IsInLayerMask(const engine::GameObject& object, engine::LayerMask mask) {
    return mask.contains(object.layer());
}

bool IsInLayerMask(const engine::GameObject& object, std::uint32_t mask) {
    return IsInLayerMask(object, engine::LayerMask(mask));
}

engine::Transform* FindNearestPoint(const glm::vec3& pos,
                                    std::span<engine::Transform* const> nodes) {
    engine::Transform* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (engine::Transform* node : nodes) {
        if (node == nullptr) {
            continue;
        }
        const glm::vec3 d = node->position() - pos;
        // Squared distances sort in the same order as distances, so no root is needed.
        const float squared = glm::dot(d, d);
        // The first node that is not null is taken at whatever distance, so the result is null
        // only when the list holds no node at all.
        if (nearest == nullptr || squared < best) {
            nearest = node;
            best = squared;
        }
    }
    return nearest;
}

// Height is dropped before the direction is taken, so it does not shorten the step. The step is
// not capped at other: from (0, 0, 0) towards (3, 9, 4) with dist 10 the result is (6, 0, 8).
glm::vec3 MoveTowardsDirOnXZ(const glm::vec3& pos, const glm::vec3& other, float dist) {
    const glm::vec3 u = NormalizedOrZero(glm::vec3(other.x - pos.x, 0.0f, other.z - pos.z));
    return pos + u * dist;
}

std::string GetObjectHierarchyOrderId(const engine::GameObject& object) {
    std::string id;
    for (const engine::Transform* node = &object.transform(); node != nullptr;
         node = node->parent()) {
        // The walk climbs from the object to the root, so each index goes in front of those
        // already collected.
        id.insert(0, "/" + std::to_string(node->sibling_index()));
    }
    return id;
}

glm::vec3 Random(const glm::vec3& range) {
    // Separate statements fix the order of the draws, so a given generator state yields the same
    // vector.
    const float x = engine::Random::range(-range.x, range.x);
    const float y = engine::Random::range(-range.y, range.y);
    const float z = engine::Random::range(-range.z, range.z);
    return {x, y, z};
}

void MoveToNormalizedTime(engine::Animator& animation, float t) {
    const std::string state = DefaultState(animation);
    if (state.empty()) {
        return;
    }
    // The state was looked up in the first layer, hence layer 0. Play must come before stop, which
    // then holds the pose at t.
    animation.play(state, 0, t);
    animation.stop();
}

void PlayFromStart(engine::Animator& animation) {
    const std::string state = DefaultState(animation);
    if (state.empty()) {
        return;
    }
    // The off and on switch does the reset. Stop comes before play, because after it the stop
    // would halt the new run.
    animation.set_enabled(false);
    animation.set_enabled(true);
    animation.stop();
    animation.play(state, 0, 0.0);
}

void PlayParticle(engine::Transform& node) {
    for (engine::Transform* child : node.children()) {
        if (auto* particles = child->game_object().get_component<engine::ParticleSystem>()) {
            particles->play();
        }
    }
}

void StopParticle(engine::Transform& node) {
    for (engine::Transform* child : node.children()) {
        if (auto* particles = child->game_object().get_component<engine::ParticleSystem>()) {
            particles->stop();
        }
    }
}

// Unlike PlayParticle, this includes the node itself and goes down through nodes without an
// effect. Local scales compound: with scale 2, an effect nested under another effect ends up 4
// times as large in the world.
void ScaleParticle(engine::Transform& node, float scale) {
    if (node.game_object().get_component<engine::ParticleSystem>() != nullptr) {
        node.set_local_scale(node.local_scale() * scale);
    }
    for (engine::Transform* child : node.children()) {
        ScaleParticle(*child, scale);
    }
}

void SetInteractableColor(engine::ui::Button& button) {
    const auto* own = button.game_object().get_component<engine::ui::Image>();
    if (own == nullptr) {
        return;
    }
    const float alpha = own->alpha();
    // The list includes the button's own node, whose image merely gets its own alpha back.
    for (engine::Transform* node : TransformExtension::GetAllChildren(button.transform())) {
        engine::GameObject& object = node->game_object();
        if (auto* image = object.get_component<engine::ui::Image>()) {
            image->set_alpha(alpha);
        } else if (auto* text = object.get_component<engine::ui::Text>()) {
            text->set_alpha(alpha);
        }
    }
}

}  // namespace EngineExtension
