#include "puzzle/looks/basket_count_badge.hpp"

#include <algorithm>
#include <string>

#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_builder.hpp"
#include "puzzle/scene/basket.hpp"

namespace {

// The badge in canvas units, and world units per canvas unit.
constexpr engine::Vec2 kBadgeSize{110.0f, 80.0f};
constexpr float kWorldPerUnit = 0.004f;
// Before the front rim of the basket.
const engine::Vec3 kOffset{0.0f, 0.1f, -0.98f};
// The share of the screen's width kept between a badge's centre and the screen's side.
constexpr float kBadgeMargin = 0.07f;
// The plate's colour, and while the basket is the selected one.
const engine::ui::Color kPlate{1.0f, 1.0f, 1.0f, 0.92f};
const engine::ui::Color kSelectedPlate{1.0f, 0.82f, 0.3f, 1.0f};
// Half a basket's width across the screen, in world units.
constexpr float kBasketHalfWidth = 0.65f;

}  // namespace

BasketCountBadge::BasketCountBadge(BasketController& basket, engine::ui::Image& plate,
                                   engine::ui::Text& label, engine::Vec3 offset)
    : basket_(&basket), plate_(&plate), label_(&label), offset_(offset) {}

void BasketCountBadge::late_update() {
    if (!basket_ || !plate_ || !label_) {
        return;
    }
    engine::Transform& t = transform();
    engine::Vec3 at = basket_->transform().position() + offset_;
    bool on_screen = true;
    if (const engine::Camera* camera = engine::Camera::main()) {
        // A basket that reaches past the side of the screen keeps its badge on the screen; one
        // wholly off the screen shows none.
        engine::Vec3 screen = camera->world_to_screen_point(at);
        const engine::Vec3 side(kBasketHalfWidth, 0.0f, 0.0f);
        const auto width = static_cast<float>(engine::Screen::width());
        on_screen = camera->world_to_screen_point(at + side).x >= 0.0f &&
                    camera->world_to_screen_point(at - side).x <= width;
        screen.x = std::clamp(screen.x, kBadgeMargin * width, (1.0f - kBadgeMargin) * width);
        at = camera->screen_to_world_point(screen);
        t.set_rotation(camera->transform().rotation());
    }
    t.set_position(at);
    const int count = basket_->GetActiveObjectCount();
    if (count != shown_) {
        shown_ = count;
        label_->set_text(std::to_string(count));
    }
    if (basket_->isOn != shown_selected_) {
        shown_selected_ = basket_->isOn;
        plate_->set_color(shown_selected_ ? kSelectedPlate : kPlate);
    }
    const bool visible = count > 0 && on_screen;
    for (engine::Transform* child : t.children()) {
        if (child->game_object().active_self() != visible) {
            child->game_object().set_active(visible);
        }
    }
}

void AddBasketCountBadge(BasketController& basket) {
    using namespace engine::ui;
    engine::World& world = engine::World::current();
    engine::GameObject& object =
        world.create_object_with<RectTransform>("CountBadge", &basket.transform());
    Canvas& canvas = object.add_component<Canvas>();
    canvas.set_render_mode(RenderMode::WorldSpace);
    RectTransform& rect = *canvas.rect_transform();
    rect.set_size_delta(kBadgeSize);
    object.transform().set_local_scale(engine::Vec3(kWorldPerUnit));
    Image& plate =
        make_image("Plate", object.transform(), Place::stretch(), Color(1.0f, 1.0f, 1.0f, 0.92f));
    Text& label = make_text("Count", plate.transform(), Place::stretch(), "", 56,
                            Color(0.2f, 0.25f, 0.3f, 1.0f));
    object.add_component<BasketCountBadge>(basket, plate, label, kOffset);
}

void BasketCountBadge::visit_refs(engine::RefVisitor& visitor) {
    visitor(basket_);
    visitor(plate_);
    visitor(label_);
}
