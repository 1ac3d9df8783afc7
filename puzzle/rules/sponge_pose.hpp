#pragma once

#include "engine/scene/transform.hpp"

// The direction the sponge looks along on a surface with unit normal `normal`: world right when
// the normal lies within `angleCheck` degrees of world forward or back (a wall facing the
// camera, where forward would run into the surface), world forward otherwise.
engine::Vec3 SpongeLookDirection(const engine::Vec3& normal, float angleCheck);

// The sponge's rotation on that surface: looking along SpongeLookDirection, its up the normal.
engine::Quat SpongeRotation(const engine::Vec3& normal, float angleCheck);
