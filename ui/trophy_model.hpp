#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/transform.hpp"

struct GashaponTrophyRewardData;

// The render layer of trophy models: the capsule machine's camera shows them over the scene.
inline constexpr int kTrophyLayer = 10;

// Replaces every child of `parent` with the trophy's item model at local position `position`,
// Euler angles `euler` and uniform scale `scale`, on the trophy layer. The model stands on its
// origin, as items do in the fridge.
engine::GameObject& CreateTrophyModel(engine::Transform& parent,
                                      const GashaponTrophyRewardData& data,
                                      const glm::vec3& position, const glm::vec3& euler,
                                      float scale);

// Destroys every child of `parent`.
void ClearChildren(engine::Transform& parent);
