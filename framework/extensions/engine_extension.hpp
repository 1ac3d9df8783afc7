#pragma once

#include <cstdint>
#include <span>
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/animator.hpp"
#include "engine/physics/layer_mask.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_types.hpp"

// Helpers over vectors, colours, rectangles, layers, animations and particle effects.
namespace EngineExtension {

// Lengths at or below this count as zero when a direction is taken.
inline constexpr float kMinLength = 0.00001f;

// Sets the width the sprite is drawn at, keeping its height.
void SetWidth(engine::SpriteRenderer& sprite, float w);

glm::vec3 Multiply(const glm::vec3& a, const glm::vec3& b);
glm::vec3 Divide(const glm::vec3& a, const glm::vec3& b);
// Turned counter-clockwise by `degrees`.
glm::vec2 Rotate(const glm::vec2& v, float degrees);
glm::vec2 XZ(const glm::vec3& v);
glm::vec3 UpdateX(glm::vec3 v, float x);
glm::vec3 UpdateY(glm::vec3 v, float y);
glm::vec3 UpdateZ(glm::vec3 v, float z);
glm::vec3 AddZ(glm::vec3 v, float z);
glm::vec3 UpdateXZ(glm::vec3 v, float x, float z);

// A push of `explosionForce` away from a centre, full at the centre and falling off linearly
// to nothing at `explosionRadius`. With an upwards modifier the direction is taken from
// (d.x, d.y + upwardsModifier), d the offset from the centre. A radius of 0 or less reaches
// nothing.
void AddExplosionForce1(engine::Rigidbody2D& body, float explosionForce,
                        const glm::vec2& explosionPosition, float explosionRadius,
                        float upwardsModifier, engine::ForceMode2D mode);
// A plain force of explosionForce × (1 - dist / explosionRadius) away from a centre in space,
// measured in the plane; not clamped, so a body beyond the radius is pulled in. A non-zero
// uplift modifier adds (1 - upliftModifier / explosionRadius) × explosionForce upwards. A
// radius of 0 or less gives no force.
void AddExplosionForce(engine::Rigidbody2D& body, float explosionForce,
                       const glm::vec3& explosionPosition, float explosionRadius,
                       float upliftModifier);

struct ExplosionForce {
    float explosionForce = 0.0f;
    float explosionRadius = 0.0f;
    float upwardsModifier = 0.0f;
};
// The engine's own explosion force from `pos` with the record's values, as a plain force.
void AddExplosionForce(engine::Rigidbody& body, const glm::vec3& pos,
                       const ExplosionForce& explosion);

// A colour (RGBA) with its alpha replaced.
glm::vec4 SetAlpha(glm::vec4 colour, float alpha);

// Whether two rectangles (x, y the lower-left corner) overlap; rectangles that only touch do
// not. `area` becomes the overlap, or the all-zero rectangle when there is none.
bool Intersects(const engine::ui::Rect& r1, const engine::ui::Rect& r2, engine::ui::Rect& area);

// The point of the line through `origin` along `direction` nearest to `point`; `origin` for a
// zero direction.
glm::vec2 FindNearestPointOnLine(const glm::vec2& point, const glm::vec2& origin,
                                 const glm::vec2& direction);

// `v` taken from fromMin..fromMax to toMin..toMax, clamped to the target range; toMin when the
// source range is empty.
float Remap(float v, float fromMin, float fromMax, float toMin, float toMax);
glm::vec3 Remap(float v, float fromMin, float fromMax, const glm::vec3& toMin,
                const glm::vec3& toMax);
// The ranges as fromMin, fromMax, toMin, toMax in x, y, z, w.
float Remap(float v, const glm::vec4& ranges);

// Whether the object's layer is in the mask. All 32 layers count, layer 31 included.
bool IsInLayerMask(const engine::GameObject& object, engine::LayerMask mask);
bool IsInLayerMask(const engine::GameObject& object, std::uint32_t mask);

// The node whose world position is nearest to `pos`, the earlier one on a tie; none for an
// empty list.
engine::Transform* FindNearestPoint(const glm::vec3& pos,
                                    std::span<engine::Transform* const> nodes);

// `dist` from `pos` towards `other` along the ground plane, keeping pos's height.
glm::vec3 MoveTowardsDirOnXZ(const glm::vec3& pos, const glm::vec3& other, float dist);

// The sibling indices from the scene root down to the object: "/0/3/1".
std::string GetObjectHierarchyOrderId(const engine::GameObject& object);

// x, y and z drawn in that order from the engine generator, each within plus or minus the
// range's component.
glm::vec3 Random(const glm::vec3& range);

// Plays the default state of the animator's first layer at `t` (0 start, 1 end) and stops it
// there: its time stands and no event fires until the next play or parameter change.
void MoveToNormalizedTime(engine::Animator& animation, float t);
// Restarts the animator: it is switched off and on (back to its default states and parameter
// values) and its default state plays from the start.
void PlayFromStart(engine::Animator& animation);

// Plays (stops) the particle effect of every direct child that has one; one on the node itself
// is not touched.
void PlayParticle(engine::Transform& node);
void StopParticle(engine::Transform& node);
// Multiplies the local scale of the node and of every descendant that has a particle effect.
void ScaleParticle(engine::Transform& node, float scale);

// Spreads the alpha of the button's own image over its subtree: every image takes it, and
// every text on an object without an image. A button without an image is left alone.
void SetInteractableColor(engine::ui::Button& button);

}  // namespace EngineExtension
