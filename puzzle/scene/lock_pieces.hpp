#pragma once

#include <memory>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/scene/game_object.hpp"

// The lock pieces of chained and iced drawers: an animator whose direct children are the pieces
// a player sees. Its state "Idle" is the release, played from its start once a video has paid
// out; the pieces drop away within the 1.6 s before they are hidden.
inline constexpr float kLockUnlockSeconds = 1.6f;

// An animator of one state, "Idle", on a new object `name` under `parent`.
engine::Animator& AddLockAnimator(engine::Transform& parent, const std::string& name);
// A box piece of `size` at `at` (local to the animator's object), in `color`.
void AddLockPiece(engine::Animator& animator, const engine::Vec3& at, const engine::Vec3& size,
                  const engine::Vec4& color);

// A padlock in the middle of a drawer front `faceHeight` high, `lift` in front of it: a brass
// body and a steel shackle.
engine::Animator& AddPadlock(engine::Transform& parent, const std::string& name, float faceHeight,
                             float lift);

// Shows or hides the animator's pieces; nothing for none.
void ShowLockPieces(engine::Animator* animator, bool shown);
// Sets a lock up on its drawer's first frame: on a drawer behind a video (`rewarded`) the
// animator is held on the first frame of "Idle" (played from 0, evaluated once, disabled);
// on any other drawer its object is deactivated.
void SetUpLock(engine::Animator& animator, bool rewarded);
// Enables the animator, plays "Idle" from its start and lets the pieces drop away.
void PlayRelease(engine::Animator& animator);
