#pragma once

#include "engine/core/statics.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {
class World;
}

// The area at the bottom of the interface that the banner ad covers: a backdrop rect as high as
// the banner with its margins, resting on the screen's bottom edge, so that controls laid out
// above it stay clear of the banner. One per run: its canvas is kept across scene loads.
class UIBanner : public engine::ComponentBase<UIBanner> {
  public:
    UIBanner() = default;
    UIBanner(engine::GameObject& canvas, engine::ui::RectTransform& banner)
        : BannerCanvas(&canvas), Banner(&banner) {}

    static UIBanner* Instance() { return s_instance.get().get(); }

    // The interface object holding the backdrop, and the backdrop rect (anchored at the bottom).
    engine::Ref<engine::GameObject> BannerCanvas;
    engine::Ref<engine::ui::RectTransform> Banner;

    void awake() override;
    void start() override;
    void on_destroy() override;
    void visit_refs(engine::RefVisitor& visitor) override {
        visitor(BannerCanvas);
        visitor(Banner);
    }

    // Sets the banner's height in the shared ad settings to 35, then ResetSize().
    void ResetSize(int pd);
    // Resizes the backdrop a frame later, when it is active (a newer request replaces one
    // still waiting).
    void ResetSize();
    // The backdrop becomes BannerHeight + BannerTopMargin + BannerBottomMargin high, keeping its
    // width, its lower edge on the screen's bottom edge.
    void UpdateSize();
    void Show();
    void Hide();
    static float GetDeviceScale() { return 1.0f; }

  private:
    engine::Routine ResizeNextFrame();

    engine::RoutineId m_resize;

    static inline engine::Static<engine::Ref<UIBanner>> s_instance;
};

// The backdrop's canvas: an overlay canvas holding a bottom-anchored, screen-wide rect with
// nothing drawn in it, and the UIBanner over them.
UIBanner& CreateUIBanner(engine::World& world);
