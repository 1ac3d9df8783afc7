#pragma once

#include "engine/scene/component.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

// Scales an image so that its picture covers a parent rect completely (the overflow is cropped),
// centred on the parent.
class UIImageScaleToFit : public engine::ComponentBase<UIImageScaleToFit> {
  public:
    engine::Ref<engine::ui::Image> Image;
    engine::Ref<engine::ui::RectTransform> Parent;

    // The scale that makes a picture cover a rect: the larger of the two axis ratios; 0 for a
    // picture without size.
    static float CoverScale(engine::Vec2 parent, engine::Vec2 picture);

    // Fits again: called when created, on the first frame and whenever the settings are edited.
    void Fit();

    void awake() override { Fit(); }
    void start() override { Fit(); }
    void visit_refs(engine::RefVisitor& visitor) override {
        visitor(Image);
        visitor(Parent);
    }
};

// Keeps a full-width bar clear of a tall phone's notch: on such a device a rect stretched to
// the right edge has its top edge moved down by 44 units, once, when it is created.
class UIRectLayout : public engine::ComponentBase<UIRectLayout> {
  public:
    static constexpr float kNotchHeight = 44.0f;

    void awake() override;
};
