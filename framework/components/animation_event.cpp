/*
 * Registers the two argument-free reports, so that timeline events can call them by name.
 */
#include "framework/components/animation_event.hpp"

AnimationEvent::AnimationEvent() {
    register_method("OnAnimFinished", &AnimationEvent::OnAnimFinished);
    register_method("OnCloseAnimEnd", &AnimationEvent::OnCloseAnimEnd);
}
