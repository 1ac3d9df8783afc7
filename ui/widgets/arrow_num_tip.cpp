/*
 * Puts a signed change on one of two labels, hides the other and plays the matching animation
 * state, whose event later calls DestorySelf by its registered name.
 */
#include "ui/widgets/arrow_num_tip.hpp"

#include <cstdlib>

#include "engine/core/text_format.hpp"
#include "engine/scene/world.hpp"

void ArrowNumTip::SetNum(int num) {
    // 5 gives "+5" on AddText; -3 gives "-3" on SubText, and 0 takes the same branch as a loss and
    // reads "-0".
    const bool gain = num > 0;
    engine::ui::Text* shown = gain ? AddText.get() : SubText.get();
    engine::ui::Text* hidden = gain ? SubText.get() : AddText.get();
    if (shown != nullptr) {
        // The magnitude as a 64-bit value: the lowest int has no positive int.
        const long long magnitude = std::llabs(static_cast<long long>(num));
        shown->set_text(engine::format_template(gain ? "+{0}" : "-{0}", magnitude));
        shown->game_object().set_active(true);
    }
    if (hidden != nullptr) {
        hidden->game_object().set_active(false);
    }
    if (engine::Animator* animator = Anim.get()) {
        animator->play(gain ? "Add" : "Sub");
    }
}

void ArrowNumTip::DestorySelf() {
    world().destroy(game_object());
}
