/*
 * Moves the preview between item kinds in a chain: ChangeTo records the target and raises
 * m_isTransitioning, OnDisappearAnimationFinish reads that target to swap the models, and
 * OnAppearAnimationFinish lowers the flag. Until then new requests are dropped, not queued.
 * Separately, late_update turns the animators' state into the preview's scale and the fridge's
 * angle.
 */
#include "ui/shop_scene_controller.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"

ShopSceneController::ShopSceneController() {
    register_method("OnAppearAnimationFinish", &ShopSceneController::OnAppearAnimationFinish);
    register_method("OnDisappearAnimationFinish", &ShopSceneController::OnDisappearAnimationFinish);
}

void ShopSceneController::start() {
    // One axis stands for all three, since late_update writes m_scale back uniformly. Read it
    // before late_update first sets the scale, or a shrunken size would become the base.
    m_scale = transform().local_scale().x;
    SetShowFridge(true);
}

void ShopSceneController::SetShowFridge(bool show) {
    if (FridgeAnimator) {
        FridgeAnimator->set_bool("ShowFridge", show);
    }
}

void ShopSceneController::ChangeTo(ShopItemType type) {
    m_lastType = type;
    m_isTransitioning = true;
    if (RootAnimator) {
        RootAnimator->play("Disappear");
    }
}

void ShopSceneController::ShowFrige() {
    if (m_isTransitioning) {
        return;
    }
    SetShowFridge(true);
    // Read before it is overwritten. Coming from the stickers, the fridge is already on show and
    // the ShowFridge flag alone turns it from -20 to 0 degrees; coming from the basket, the models
    // must be swapped, so ChangeTo runs.
    const ShopItemType previous = m_lastType;
    m_lastType = ShopItemType::FridgeSkin;
    if (previous == ShopItemType::FridgeSticker) {
        return;
    }
    if (FridgeAnimator) {
        FridgeAnimator->play("StickerToFridge");
    }
    ChangeTo(ShopItemType::FridgeSkin);
}

void ShopSceneController::ShowFrigeSticker() {
    if (m_isTransitioning) {
        return;
    }
    SetShowFridge(false);
    const ShopItemType previous = m_lastType;
    m_lastType = ShopItemType::FridgeSticker;
    if (previous == ShopItemType::FridgeSkin) {
        return;
    }
    if (FridgeAnimator) {
        FridgeAnimator->play("FridgeToStick");
    }
    ChangeTo(ShopItemType::FridgeSticker);
}

void ShopSceneController::ShowFridgeBox() {
    if (!m_isTransitioning) {
        ChangeTo(ShopItemType::FridgeBox);
    }
}

void ShopSceneController::ShowFridgeBasket() {
    if (!m_isTransitioning) {
        ChangeTo(ShopItemType::Basket);
    }
}

void ShopSceneController::SetFridgeVisible(bool visible) {
    if (!Fridge) {
        return;
    }
    for (engine::Transform* child : Fridge->transform().children()) {
        child->game_object().set_active(visible);
    }
}

void ShopSceneController::OnDisappearAnimationFinish() {
    // m_lastType already holds the new kind here. For Basket, the fridge's children and the box go
    // off and the basket comes on.
    SetFridgeVisible(m_lastType == ShopItemType::FridgeSkin ||
                     m_lastType == ShopItemType::FridgeSticker);
    if (Basket) {
        Basket->set_active(m_lastType == ShopItemType::Basket);
    }
    if (FridgeBox) {
        FridgeBox->set_active(m_lastType == ShopItemType::FridgeBox);
    }
    if (m_lastType == ShopItemType::FridgeSkin) {
        SetShowFridge(true);
    }
    if (RootAnimator) {
        RootAnimator->play("Appear");
    }
}

void ShopSceneController::OnAppearAnimationFinish() {
    m_isTransitioning = false;
}

void ShopSceneController::late_update() {
    float scale = 1.0f;
    if (RootAnimator) {
        const engine::AnimatorStateInfo state = RootAnimator->current_state();
        const float t = std::clamp(static_cast<float>(state.normalized_time), 0.0f, 1.0f);
        if (state.is("Disappear")) {
            scale = 1.0f - t;
        } else if (state.is("Appear")) {
            scale = t;
        }
    }
    // The floor of 0.01 keeps the scale from reaching zero. With m_scale 2, Disappear at 0.75
    // gives a size of 0.5, and at its end 0.02.
    transform().set_local_scale(engine::Vec3(m_scale * std::max(scale, 0.01f)));
    // The sticker tab turns the fridge a little, to show its face at an angle.
    if (Fridge && FridgeAnimator) {
        const float turn = FridgeAnimator->get_bool("ShowFridge") ? 0.0f : -20.0f;
        Fridge->transform().set_local_euler_angles({0.0f, turn, 0.0f});
    }
}
