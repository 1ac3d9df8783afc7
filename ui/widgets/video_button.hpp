#pragma once

#include "engine/scene/component.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "services/ads/ad_types.hpp"

// A button that plays a rewarded video: it looks at the video's readiness on its first frame
// and every half second after, and greys itself out (a loading sign in place of its shine,
// not interactable, its animation stopped) while none is loaded.
class VideoButton : public engine::ComponentBase<VideoButton> {
  public:
    AdPlacement Placement = AdPlacement::Coin;
    engine::Ref<engine::ui::Button> Button;
    engine::Ref<engine::GameObject> Shine;
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::ui::Text> NumText;

    // Shows "+num" on the button.
    void SetNum(int num);
    bool IsEnable() const { return m_enable; }

    void start() override { Refresh(true); }
    void update() override;
    void visit_refs(engine::RefVisitor& visitor) override {
        visitor(Button);
        visitor(Shine);
        visitor(Loading);
        visitor(NumText);
    }

  private:
    // Seconds of game time between two looks at the video's readiness.
    static constexpr float kCheckInterval = 0.5f;

    void Refresh(bool force);
    void Enable(bool force);
    void Disable(bool force);
    void Show(bool enable);

    bool m_enable = false;
    float m_lastCheckVideoTime = 0.0f;
};
