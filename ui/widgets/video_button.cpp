/*
 * Polls the ad service and switches the button's look between ready and waiting. `update` calls
 * `Refresh` at intervals, which picks `Enable` or `Disable`, and these reach `Show` only when the
 * state changes or the call is forced.
 */
#include "ui/widgets/video_button.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/text_format.hpp"
#include "engine/scene/world.hpp"
#include "services/ads/ads.hpp"

void VideoButton::SetNum(int num) {
    if (engine::ui::Text* text = NumText.get()) {
        text->set_text(engine::format_template("+{0}", num));
    }
}

void VideoButton::update() {
    const float now = world().time().seconds();
    if (now - m_lastCheckVideoTime > kCheckInterval) {
        Refresh(false);
        m_lastCheckVideoTime = now;
    }
}

// `start` forces the first pass: `m_enable` begins as false, so an unforced `Disable` would return
// early and leave the loading sign as the scene had it.
void VideoButton::Refresh(bool force) {
    Ads* ads = Ads::Instance();
    if (ads != nullptr && ads->IsRewardedVideoReady(Placement)) {
        Enable(force);
    } else {
        Disable(force);
    }
}

void VideoButton::Enable(bool force) {
    if (m_enable && !force) {
        return;
    }
    Show(true);
}

void VideoButton::Disable(bool force) {
    if (!m_enable && !force) {
        return;
    }
    Show(false);
}

void VideoButton::Show(bool enable) {
    m_enable = enable;
    if (Shine) {
        Shine->set_active(enable);
    }
    if (Loading) {
        Loading->set_active(!enable);
    }
    if (Button) {
        Button->set_interactable(enable);
    }
    if (auto* animator = get_component<engine::Animator>()) {
        animator->set_enabled(enable);
    }
}
