/*
 * Switches a level point between its three objects; each setter hands its own member to `Show`.
 */
#include "ui/ui_level_point.hpp"

// Compares addresses, not targets: `shown` must be one of the three members, as a copy would match
// none and hide them all.
void UILevelPoint::Show(const engine::Ref<engine::GameObject>& shown) {
    for (const auto* object : {&NormalObject, &FinishObject, &NowObject}) {
        if (*object) {
            (*object)->set_active(object == &shown);
        }
    }
}

void UILevelPoint::SetNormal() {
    Show(NormalObject);
}

void UILevelPoint::SetFinish() {
    Show(FinishObject);
}

void UILevelPoint::SetNow() {
    Show(NowObject);
}
