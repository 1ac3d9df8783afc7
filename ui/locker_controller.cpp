/*
 * Turns the trophy shelf and stages the show of a claimed trophy. A swipe read in update calls
 * TurnLocker, which moves the theme and part indices together, and when the turn ends LoadTrophies
 * refills the front part and its two neighbours. ShowRewardTrophy resets the shelf to the trophy's
 * theme, blocks swipes, sends the slot to the claim point and darkens the scene with the mask.
 * LockerRoomController, at the end, moves the camera between the machine and the lockers.
 */
#include "ui/locker_controller.hpp"

#include <cmath>

#include "app/root/kelvadon.hpp"
#include "engine/core/log.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "meta/gashapon/gashapon_reward_asset.hpp"
#include "ui/locker_trophy_part.hpp"

namespace {

constexpr float kMaskFadeTime = 0.3f;

}  // namespace

void LockerController::visit_refs(engine::RefVisitor& v) {
    for (auto& part : m_LockerTrophyPartScripts) {
        v(part);
    }
    v(m_RotateableShelf);
    v(m_LockerClaimPoint);
    v(m_CurrentConceptText);
    v(BlackMask);
}

// Read on each call, so an asset set later takes effect at the next fill or turn.
const ::GashaponRewardAsset& LockerController::Rewards() const {
    return GashaponRewardAsset != nullptr ? *GashaponRewardAsset : Kelvadon::GashaponReward();
}

void LockerController::update() {
    if (!m_canSwipe) {
        return;
    }
    const auto& pointer = world().system<engine::input::PointerInput>();
    // Positions come from this frame's events, so a press and release in one frame both count.
    for (const engine::input::PointerEvent& event : pointer.frame_events()) {
        // Only pointer 0 steers the shelf; other fingers are ignored.
        if (event.pointer_id != 0) {
            continue;
        }
        if (event.kind == engine::input::PointerEventKind::Press) {
            startTouchPosition = event.position;
            m_isSwiping = true;
        } else if (event.kind == engine::input::PointerEventKind::Release && m_isSwiping) {
            m_isSwiping = false;
            const glm::vec2 d = event.position - startTouchPosition;
            // A swipe must be longer than the threshold and more horizontal than vertical. With
            // the default 80, a move of (100, 30) is about 104 long and counts as a right swipe,
            // while (60, 70) is long enough but mostly vertical and is dropped.
            if (std::hypot(d.x, d.y) <= m_SwipeSensivity || std::abs(d.x) <= std::abs(d.y)) {
                continue;
            }
            if (d.x > 0.0f) {
                engine::log::info("Right Swipe");
                TurnLocker(-1, -1);
            } else {
                engine::log::info("Left Swipe");
                TurnLocker(1, 1);
            }
        }
    }
}

// The indices change at once, but the trophies are refilled only when the turn is over. Calls made
// during a turn are ignored, so steps don't queue up.
void LockerController::TurnLocker(int lockerPartDirection, int conceptDirection) {
    if (isTurning || PartCount() == 0) {
        return;
    }
    isTurning = true;
    const int parts = PartCount();
    if (conceptDirection > 0) {
        currentThemeIndex = Rewards().GetNextThemeIndex(currentThemeIndex);
        currentLockerPartIndex = (currentLockerPartIndex + 1) % parts;
    } else {
        currentThemeIndex = Rewards().GetPrevThemeIndex(currentThemeIndex);
        // Adding the part count keeps the remainder from going negative: with three parts,
        // stepping back from 0 gives (0 + 3 - 1) % 3 = 2.
        currentLockerPartIndex = (currentLockerPartIndex + parts - 1) % parts;
    }
    m_shelfTween.kill();
    shelfAngle += m_RotateAmount * static_cast<float>(lockerPartDirection);
    // Without a shelf there is no tween to finish the turn, so it is finished here; otherwise
    // isTurning would stay set and block later turns.
    if (!m_RotateableShelf) {
        isTurning = false;
        LoadTrophies();
        return;
    }
    engine::Ref<LockerController> self(this);
    m_shelfTween = engine::tween::rotate_local(m_RotateableShelf->transform(),
                                               {0.0f, shelfAngle, 0.0f}, m_ShelfRotateTime)
                       .set_ease(m_ShelfRotateEase)
                       .on_complete([self] {
                           if (self) {
                               self->isTurning = false;
                               self->LoadTrophies();
                           }
                       });
}

void LockerController::FillPart(int partIndex, int themeIndex) {
    if (LockerTrophyPart* part =
            m_LockerTrophyPartScripts[static_cast<std::size_t>(partIndex)].get()) {
        part->SetTrophyPlace(Rewards(), Rewards().GetTrophyRewardsList(themeIndex), themeIndex);
    }
}

void LockerController::LoadTrophies() {
    RefreshTitle();
    // Keeps the angle from growing with every turn. The sign survives: 360 becomes 0 and -480
    // becomes -120.
    shelfAngle = std::fmod(shelfAngle, 360.0f);
    const int parts = PartCount();
    if (parts == 0) {
        return;
    }
    // With fewer than three parts the later fills overwrite the earlier ones on a shared part.
    FillPart(currentLockerPartIndex, currentThemeIndex);
    // The neighbours are filled ahead of time, so the next turn in either direction brings in a
    // part that already has its trophies.
    FillPart((currentLockerPartIndex + 1) % parts, Rewards().GetNextThemeIndex(currentThemeIndex));
    FillPart((currentLockerPartIndex + parts - 1) % parts,
             Rewards().GetPrevThemeIndex(currentThemeIndex));
}

void LockerController::RefreshTitle() {
    if (!m_CurrentConceptText) {
        return;
    }
    // The theme array is indexed only after this lookup has found a name for the index.
    if (!Rewards().GetThemeName(currentThemeIndex)) {
        m_CurrentConceptText->set_text("");
        return;
    }
    // The theme's own name: the game has no string table for theme names yet.
    m_CurrentConceptText->set_text(
        Rewards()
            .GashaponRewardThemes[static_cast<std::size_t>(currentThemeIndex)]
            .LevelTheme->ThemeName);
}

// Leaves currentThemeIndex alone, so callers set it first and the refill at the end uses it.
// isTurning is cleared by hand because the killed tween is no longer there to do it.
void LockerController::ResetShelf() {
    currentLockerPartIndex = 0;
    shelfAngle = 0.0f;
    m_shelfTween.kill();
    isTurning = false;
    if (m_RotateableShelf) {
        m_RotateableShelf->transform().set_local_euler_angles(engine::Vec3(0.0f));
    }
    LoadTrophies();
}

void LockerController::ResetTrophies() {
    currentThemeIndex = 0;
    ResetShelf();
    m_canSwipe = true;
    m_maskTween.kill();
    SetMaskAlpha(0.0f);
}

// The order matters: ResetShelf refills the parts, which clears and hides their slots, so the
// claimed slot can be shown only afterwards. ResetShelf also makes part 0 the front one, which is
// why the slot is taken from the first part.
void LockerController::ShowRewardTrophy(const GashaponTrophyRewardData& data) {
    currentThemeIndex = Rewards().GetThemeIndex(data);
    ResetShelf();
    OnHide();
    if (PartCount() > 0 && m_LockerClaimPoint) {
        if (LockerTrophyPart* part = m_LockerTrophyPartScripts.front().get()) {
            if (LockerTrophyPoint* point =
                    part->GetPointScript(Rewards().GetRewardIndex(data, currentThemeIndex))) {
                point->ShowRewardTrophy(data, m_LockerClaimPoint->transform());
            }
        }
    }
    Rewards().Unlock(data);
    m_maskTween.kill();
    SetMaskAlpha(BlackMaskAlpha);
}

// Changes only the alpha and keeps the mask's colour. At 0 the mask's object is switched off, so a
// finished fade also removes it from the scene.
void LockerController::SetMaskAlpha(float alpha) {
    if (!BlackMask) {
        return;
    }
    engine::Vec4 color = BlackMask->color();
    color.a = alpha;
    BlackMask->set_color(color);
    BlackMask->game_object().set_active(alpha > 0.0f);
}

void LockerController::HideMask() {
    if (!BlackMask) {
        return;
    }
    engine::MeshRenderer* mask = BlackMask.get();
    m_maskTween.kill();
    m_maskTween = engine::tween::fade(
        *mask, [mask] { return mask->color().a; }, [this](float a) { SetMaskAlpha(a); }, 0.0f,
        kMaskFadeTime);
}

// Forgetting the started swipe matters too: a press from before the block can't pair with a
// release after swiping is allowed again.
void LockerController::OnHide() {
    m_canSwipe = false;
    m_isSwiping = false;
}

void LockerController::OnShowRewardTrophyEnd() {
    m_canSwipe = true;
}

// --- LockerRoomController -----------------------------------------------------------------------

void LockerRoomController::SetGashapon() {
    if (m_GashaponCamera) {
        m_GashaponCamera->transform().set_local_position(m_GashaponCameraPos);
        m_GashaponCamera->transform().set_local_euler_angles(m_GashaponCameraAngle);
    }
    if (m_LockerObject) {
        m_LockerObject->set_active(false);
    }
    if (m_LockerControllerScript) {
        m_LockerControllerScript->OnHide();
    }
}

// Swiping is not enabled here; that is left to ResetTrophies or OnShowRewardTrophyEnd.
void LockerRoomController::SetTrophyRoom() {
    if (m_GashaponCamera) {
        m_GashaponCamera->transform().set_local_position(m_TrophyCameraPos);
        m_GashaponCamera->transform().set_local_euler_angles(m_TrophyCameraAngle);
    }
    if (m_LockerObject) {
        m_LockerObject->set_active(true);
    }
}
