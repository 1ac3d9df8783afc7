/*
 * Fills the slots of a locker part and carries a claimed trophy's slot to the claim point and
 * back. In the claim show, LockerTrophyPoint moves itself under the claim point and starts the
 * glass animation through its TrophyPointTrigger. Events named in the animation then close the
 * glass and start the star, and the star's end fades the locker's mask and sends the slot home.
 * When the slot has arrived, the locker's onShowTrophyEnd callback is called.
 */
#include "ui/locker_trophy_part.hpp"

#include <algorithm>
#include <cmath>

#include "app/audio/audio_manager.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "meta/gashapon/gashapon_reward_asset.hpp"
#include "ui/locker_controller.hpp"
#include "ui/trophy_model.hpp"

namespace {

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound(name, 1.0f);
    }
}

// The star's size at the top of its burst, and the share of it that it keeps at rest beside a
// trophy in its slot.
constexpr float kStarBurstSize = 0.5f;
constexpr float kStarRestShare = 0.3f;

}  // namespace

// --- TrophyPointTrigger -------------------------------------------------------------------------

TrophyPointTrigger::TrophyPointTrigger() {
    // The animations reach these methods by name, so the strings must match the event names in the
    // clips.
    register_method("CloseGlass", &TrophyPointTrigger::CloseGlass);
    register_method("TriggerReward", &TrophyPointTrigger::TriggerReward);
    register_method("OnPlayStarAnimEnd", &TrophyPointTrigger::OnPlayStarAnimEnd);
}

void TrophyPointTrigger::visit_refs(engine::RefVisitor& v) {
    v(m_MyLockerTrophyPointScript);
    v(m_MyAnimator);
    v(m_StarAnimator);
    v(m_Glass);
    v(m_Star);
}

void TrophyPointTrigger::SetIdle() {
    if (m_MyAnimator) {
        m_MyAnimator->play("Trophy_Glass_Idle");
    }
    if (m_Glass) {
        m_Glass->set_active(true);
    }
    if (m_Star) {
        m_Star->set_active(true);
    }
    if (m_StarAnimator) {
        // Starts the star's clip at its end, applies that pose with a zero advance and then stops,
        // so that the star appears at rest without a burst.
        m_StarAnimator->play("Star", 0, 1.0);
        m_StarAnimator->advance(0);
        m_StarAnimator->stop();
    }
}

// The glass and star objects stay off until CloseGlass and TriggerReward switch them on during the
// show.
void TrophyPointTrigger::SetHidden() {
    if (m_MyAnimator) {
        m_MyAnimator->play("Trophy_Hide");
        m_MyAnimator->set_trigger("show_reward");
    }
    if (m_Glass) {
        m_Glass->set_active(false);
    }
    if (m_Star) {
        m_Star->set_active(false);
    }
}

void TrophyPointTrigger::PlayGlassAnimation(const char* trigger) {
    if (m_MyAnimator) {
        m_MyAnimator->set_trigger(trigger);
    }
}

void TrophyPointTrigger::CloseGlass() {
    PlaySound("TrophyCloseGlass");
    if (m_Glass) {
        m_Glass->set_active(true);
    }
}

// Marks the show as running, which is what lets OnPlayStarAnimEnd act.
void TrophyPointTrigger::TriggerReward() {
    m_isShowRewarding = true;
    if (m_Star) {
        m_Star->set_active(true);
    }
    if (m_StarAnimator) {
        m_StarAnimator->play("Star", 0, 0.0);
    }
    PlaySound("TrophyShowStar");
}

void TrophyPointTrigger::OnPlayStarAnimEnd() {
    // Clearing the flag makes each TriggerReward count for one end event; an end event outside a
    // claim show does nothing.
    if (!m_isShowRewarding) {
        return;
    }
    m_isShowRewarding = false;
    if (LockerController* locker = game_object().get_component_in_parent<LockerController>()) {
        locker->HideMask();
    }
    if (m_MyLockerTrophyPointScript) {
        m_MyLockerTrophyPointScript->ResetTrophyPlace();
    }
}

void TrophyPointTrigger::late_update() {
    if (!m_Star || !m_StarAnimator || !m_Star->active_self()) {
        return;
    }
    // The star bursts out to full size and settles at its resting size.
    const double t = std::clamp(m_StarAnimator->current_state().normalized_time, 0.0, 1.0);
    // Half a sine wave over the clip: at t = 0 and t = 1 the scale is 0.5 * 0.3 = 0.15, and at t =
    // 0.5 it peaks at 0.5.
    const float burst = static_cast<float>(std::sin(t * 3.14159265358979));
    m_Star->transform().set_local_scale(
        engine::Vec3(kStarBurstSize * (kStarRestShare + (1.0f - kStarRestShare) * burst)));
}

// --- LockerTrophyPoint --------------------------------------------------------------------------

void LockerTrophyPoint::CreateModel(const GashaponTrophyRewardData& data) {
    // Keeps the address of the caller's data, so the data must outlive its stay in the slot.
    m_trophy = &data;
    if (m_ItemReferencePoint) {
        CreateTrophyModel(m_ItemReferencePoint->transform(), data, data.LockerTrophyPos,
                          data.LockerTrophyRot, data.LockerTrophyScale);
    }
}

void LockerTrophyPoint::Show(const GashaponTrophyRewardData& data) {
    game_object().set_active(true);
    CreateModel(data);
    if (m_TrophyPointTriggerScript) {
        m_TrophyPointTriggerScript->SetIdle();
    }
}

void LockerTrophyPoint::Clear() {
    m_trophy = nullptr;
    if (m_ItemReferencePoint) {
        ClearChildren(m_ItemReferencePoint->transform());
    }
    game_object().set_active(false);
}

void LockerTrophyPoint::ShowRewardTrophy(const GashaponTrophyRewardData& data,
                                         engine::Transform& parent) {
    engine::Transform& self = transform();
    // The home place is recorded only once. A second show that began while the slot was still away
    // would otherwise take the claim point for its home.
    if (!m_remembered && self.parent() != nullptr) {
        m_remembered = true;
        m_parent = &self.parent()->game_object();
        m_localPosition = self.local_position();
        m_localEuler = self.local_euler_angles();
        m_localScale = self.local_scale();
    }
    engine::tween::kill_tweens_of(self);
    // The slot takes the claim point's place exactly: the old world pose is not kept, and the
    // local pose is reset to zero offset, no rotation and unit scale.
    self.set_parent(&parent, false);
    self.set_local_position(engine::Vec3(0.0f));
    self.set_local_euler_angles(engine::Vec3(0.0f));
    self.set_local_scale(engine::Vec3(1.0f));
    game_object().set_active(true);
    if (m_TrophyPointTriggerScript) {
        m_TrophyPointTriggerScript->SetHidden();
    }
    CreateModel(data);
}

// Relies on an earlier ShowRewardTrophy, which recorded the parent and local pose used as the
// target here.
void LockerTrophyPoint::ResetTrophyPlace() {
    engine::Transform& self = transform();
    if (m_parent) {
        // Keeping the world pose leaves the slot where it is seen, so the tweens start from the
        // claim point and not with a jump.
        self.set_parent(&m_parent->transform(), true);
    }
    engine::tween::kill_tweens_of(self);
    engine::Ref<LockerTrophyPoint> me(this);
    engine::SequenceHandle back = engine::tween::sequence();
    // All three tweens start at 0 and run together. With the default values the slot waits 0.3
    // seconds and travels for 0.6, so it arrives after 0.9.
    back.insert(0.0f, engine::tween::move_local(self, m_localPosition, ResetTrophyPlaceDura)
                          .set_ease(engine::Ease::Linear))
        .insert(0.0f, engine::tween::rotate_local(self, m_localEuler, ResetTrophyPlaceDura)
                          .set_ease(engine::Ease::Linear))
        .insert(0.0f, engine::tween::scale(self, m_localScale, ResetTrophyPlaceDura)
                          .set_ease(engine::Ease::Linear))
        .set_delay(ResetTrophyPlaceDelay)
        .set_target(game_object())
        .on_complete([me] {
            // By now the slot is under its part again, and the locker is found from there. The Ref
            // is tested first, in case the slot is gone when the sequence completes.
            LockerController* locker =
                me ? me->game_object().get_component_in_parent<LockerController>() : nullptr;
            if (locker != nullptr && locker->onShowTrophyEnd) {
                locker->onShowTrophyEnd();
            }
        });
}

// --- LockerTrophyPart ---------------------------------------------------------------------------

void LockerTrophyPart::ClearTrophies() {
    for (auto& point : m_TrophyPoints) {
        if (point) {
            point->Clear();
        }
    }
    lastRewardList.clear();
}

void LockerTrophyPart::SetTrophyPlace(const GashaponRewardAsset& rewards,
                                      const std::vector<const GashaponTrophyRewardData*>& trophies,
                                      int themeIdx) {
    // Clearing first hides slots whose trophy is not in the new list, since Show only touches the
    // slots it fills.
    ClearTrophies();
    for (const GashaponTrophyRewardData* trophy : trophies) {
        // The slot follows the position in the theme's list, not in `trophies`: owning only the
        // entries at 0 and 2 fills slots 0 and 2 and leaves slot 1 hidden.
        LockerTrophyPoint* point = GetPointScript(rewards.GetRewardIndex(*trophy, themeIdx));
        if (point == nullptr) {
            continue;
        }
        point->Show(*trophy);
        lastRewardList.push_back(trophy);
    }
}

LockerTrophyPoint* LockerTrophyPart::GetPointScript(int index) const {
    // A negative index must be caught before the cast to an unsigned type, where it would become a
    // huge number.
    if (index < 0 || index >= static_cast<int>(m_TrophyPoints.size())) {
        return nullptr;
    }
    return m_TrophyPoints[static_cast<std::size_t>(index)].get();
}
