#pragma once

#include <array>
#include <string_view>

namespace engine {

// The steps of one frame, in the order the world runs them. This list is the one place the
// order is written down.
enum class FramePhase {
    Clocks,           // advance game time, real time and the wall clock
    MainThreadQueue,  // answers posted from other threads and the service stand-ins
    SceneLoads,       // pending scene loads and unloads complete
    PointerInput,     // pointer events reach the UI event system and the pollable state
    Start,            // first-frame hook of components created since the last start step;
                      // then the physics steps that fell due (engine/physics/physics_steps.hpp)
    Update,           // per-frame hook
    Routines,         // routines waiting on the next frame or on time
    DelayedCalls,     // calls by method name that fell due
    Tweens,           // tweens and sequences
    LateUpdate,       // late per-frame hook
    Animation,        // animators and particles; their timeline events fire here
    UserInterface,    // layout and drawing
    EndOfFrame,       // routines waiting for the end of the frame
    Destroy,          // deferred destroys
};

inline constexpr std::array kFrameOrder = {
    FramePhase::Clocks,       FramePhase::MainThreadQueue, FramePhase::SceneLoads,
    FramePhase::PointerInput, FramePhase::Start,           FramePhase::Update,
    FramePhase::Routines,     FramePhase::DelayedCalls,    FramePhase::Tweens,
    FramePhase::LateUpdate,   FramePhase::Animation,       FramePhase::UserInterface,
    FramePhase::EndOfFrame,   FramePhase::Destroy,
};

std::string_view phase_name(FramePhase phase);

class Object;
class Component;

// A part of the engine that runs in one or more phases of each frame (tweens, routines, the UI
// event system ...). Made by World::system<S>() on first use; lives as long as the world.
class System {
  public:
    virtual ~System() = default;
    virtual void run(FramePhase phase) = 0;
    // Called when a component stops being active and enabled, and before an object is freed.
    virtual void on_component_disabled(Component& /*component*/) {}
    virtual void on_object_destroyed(Object& /*object*/) {}
};

}  // namespace engine
