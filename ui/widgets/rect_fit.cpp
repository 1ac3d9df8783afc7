/*
 * Scales a picture to cover its parent, and lowers a rect's top edge on the devices DeviceUtil
 * reports as iPhone X.
 */
#include "ui/widgets/rect_fit.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "framework/extensions/device_util.hpp"

float UIImageScaleToFit::CoverScale(engine::Vec2 parent, engine::Vec2 picture) {
    // A picture without size has nothing to cover with (and would scale without bound).
    if (picture.x <= 0.0f || picture.y <= 0.0f) {
        return 0.0f;
    }
    // The larger ratio fills both axes and lets one overflow: a 1000 x 1000 picture in a 720 x
    // 1280 parent gets max(0.72, 1.28) = 1.28 and becomes 1280 wide, 560 more than the parent.
    return std::max(parent.x / picture.x, parent.y / picture.y);
}

void UIImageScaleToFit::Fit() {
    engine::ui::Image* image = Image.get();
    const engine::ui::RectTransform* parent = Parent.get();
    if (image == nullptr || parent == nullptr || image->rect_transform() == nullptr) {
        return;
    }
    engine::ui::RectTransform& rect = *image->rect_transform();
    rect.set_anchored_position({0.0f, 0.0f});
    const engine::ui::Rect area = parent->rect();
    const engine::ui::Sprite& sprite = image->sprite();
    const float s = CoverScale({area.width, area.height}, {sprite.width, sprite.height});
    // Zero means there is no usable size, so the scale already set is kept.
    if (s != 0.0f) {
        rect.set_local_scale({s, s, 1.0f});
    }
}

void UIRectLayout::awake() {
    auto* rect = engine::ui::rect_transform_of(game_object());
    if (rect == nullptr || !DeviceUtil::IsIphoneXDevice() || rect->anchor_max().x != 1.0f) {
        return;
    }
    // Only the upper corner moves, so the rect loses kNotchHeight in height and its bottom edge
    // stays.
    engine::Vec2 top = rect->offset_max();
    top.y -= kNotchHeight;
    rect->set_offset_max(top);
}
