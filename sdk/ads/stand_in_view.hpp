#pragma once

#include <cstdint>

#include "engine/core/statics.hpp"
#include "engine/scene/component.hpp"
#include "engine/time/clock.hpp"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// What the ad-mediation stand-in puts on the screen, drawn over the game: the banner at the
// bottom while one is shown, and a shown interstitial or rewarded video as a full-screen
// cover with a countdown to its end and a close button (when the player closes the ads; see
// MediationSdk::SetPlayerCloses). Closing a rewarded video before the countdown has run out
// forgoes the reward. Every frame it follows what the service shows.
class AdStandInView : public engine::ComponentBase<AdStandInView> {
  public:
    static AdStandInView* Instance() { return s_instance.get().get(); }

    void awake() override;
    void update() override;
    void on_destroy() override;

    // Whole seconds left until the shown ad has been watched (0 once it has).
    int SecondsLeft() const;

  private:
    void Build();
    void Close();

    engine::GameObject* banner_ = nullptr;
    engine::GameObject* full_screen_ = nullptr;
    engine::ui::Text* countdown_ = nullptr;
    engine::ui::Text* title_ = nullptr;
    engine::ui::Text* hint_ = nullptr;
    std::uint64_t serial_ = 0;  // of the ad being shown
    engine::Micros shown_at_ = 0;
    double length_ = 0.0;

    static inline engine::Static<engine::Ref<AdStandInView>> s_instance;
};

// Makes the view in the current world when it has none (kept across scene loads).
void ShowAdStandInView();
