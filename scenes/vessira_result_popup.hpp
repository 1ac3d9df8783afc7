#pragma once

namespace engine {
class AudioClipLibrary;
class GameObject;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

class BackdropPicture;

// What the result builder hands to the water controller.
struct ResultPopupParts {
    engine::GameObject* screenTemplate = nullptr;  // the result pop-up
    engine::GameObject* claimPanel = nullptr;      // the milestone claim panel
    engine::Transform* claimPicture = nullptr;     // its picture frame (Bg_fx)
    engine::ui::Button* claimButton = nullptr;
};

// The water scene's purse with its flying coin, the result pop-up template and the milestone
// claim panel, built under `canvas` after the layer that holds the pop-ups, so that the purse
// and the claim panel show above an open pop-up.
ResultPopupParts BuildResultPopup(engine::Transform& canvas, const engine::AudioClipLibrary& clips);
