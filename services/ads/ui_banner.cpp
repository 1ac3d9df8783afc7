/*
 * Keeps one bottom backdrop as high as the banner area. awake lets the first UIBanner claim the
 * shared instance and destroys the canvas of a later one; start then asks for the first sizing.
 * Requests pass through ResetSize, which waits a frame in a routine, and end in UpdateSize, which
 * reads the height from the shared ad settings.
 */
#include "services/ads/ui_banner.hpp"

#include "engine/scene/world.hpp"
#include "engine/ui/canvas.hpp"
#include "services/ads/third_part_asset.hpp"

void UIBanner::awake() {
    // The copy leaves before it touches s_instance, and on_destroy clears that only for its own
    // object, so the live banner stays reachable.
    if (UIBanner* live = Instance(); live != nullptr && live != this) {
        if (BannerCanvas) {
            world().destroy(*BannerCanvas);
        }
        return;
    }
    s_instance = engine::Ref<UIBanner>(this);
    if (BannerCanvas) {
        world().dont_destroy_on_load(*BannerCanvas);
    }
}

void UIBanner::start() {
    ResetSize(0);
}

void UIBanner::on_destroy() {
    if (s_instance.get().get() == this) {
        s_instance = engine::Ref<UIBanner>();
    }
}

void UIBanner::ResetSize(int /*pd*/) {
    if (ThirdPartAsset* settings = ThirdPartAsset::Instance()) {
        settings->BannerHeight = 35.0f;
    }
    ResetSize();
}

void UIBanner::ResetSize() {
    // A request made while the backdrop is inactive is dropped, and Show() does not repeat it.
    if (!Banner || !Banner->game_object().active_in_hierarchy()) {
        return;
    }
    if (m_resize) {
        stop_routine(m_resize);
    }
    m_resize = start_routine(ResizeNextFrame());
}

engine::Routine UIBanner::ResizeNextFrame() {
    co_await engine::next_frame();
    // Cleared before the resize, so a later ResetSize() does not try to stop a routine that has
    // already run.
    m_resize = {};
    UpdateSize();
}

void UIBanner::UpdateSize() {
    const ThirdPartAsset* settings = ThirdPartAsset::Instance();
    if (!Banner || settings == nullptr) {
        return;
    }
    const float h = settings->BannerAreaHeight();
    Banner->set_size_delta({Banner->size_delta().x, h});
    // The pivot is at mid-height, so a height of 45 puts the centre at 22.5 and the rect spans 0
    // to 45.
    Banner->set_anchored_position({0.0f, h / 2.0f});
}

void UIBanner::Show() {
    if (Banner) {
        Banner->game_object().set_active(true);
    }
}

void UIBanner::Hide() {
    if (Banner) {
        Banner->game_object().set_active(false);
    }
}

UIBanner& CreateUIBanner(engine::World& world) {
    engine::GameObject& canvas =
        world.create_object_with<engine::ui::RectTransform>("BannerCanvas");
    canvas.add_component<engine::ui::Canvas>();
    engine::GameObject& banner =
        world.create_object_with<engine::ui::RectTransform>("Banner", &canvas.transform());
    auto& rect = static_cast<engine::ui::RectTransform&>(banner.transform());
    // Screen-wide, on the bottom edge.
    rect.set_anchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.set_pivot({0.5f, 0.5f});
    rect.set_size_delta({0.0f, 0.0f});
    // Its objects are given as it is made: its creation hook looks at them at once.
    return canvas.add_component<UIBanner>(canvas, rect);
}
