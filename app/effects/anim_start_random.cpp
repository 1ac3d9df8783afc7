/*
 * Plays animName once at start from a random time; without Anim nothing happens.
 */
#include "app/effects/anim_start_random.hpp"

#include "engine/core/random.hpp"

void AnimStartRandom::start() {
    if (engine::Animator* animator = Anim.get()) {
        animator->play(animName, 0, engine::Random::range(startTimeRangeMin, startTimeRangeMax));
    }
}
