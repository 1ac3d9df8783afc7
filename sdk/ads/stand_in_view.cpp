/*
 * Draws placeholder ads on a canvas above the game and reports their closing back to MediationSdk.
 * ShowAdStandInView makes the object, awake builds the widgets once, and from then on update polls
 * the service and shows, hides or relabels them. The service holds what is being shown; the view
 * holds only the countdown's start and length, which it resets when the ad's serial changes. Close
 * tells the service whether the countdown had run out.
 */
#include "sdk/ads/stand_in_view.hpp"

#include <cmath>
#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_builder.hpp"
#include "sdk/ads/mediation_sdk.hpp"

namespace {

using engine::Vec2;
using engine::ui::Color;
using engine::ui::Place;

constexpr Vec2 kReference{1080.0f, 1920.0f};
// Above every screen of the game.
constexpr int kSortOrder = 30000;
// The height the banner unit asks for.
constexpr float kBannerHeight = 150.0f;

const Color kInk{0.1f, 0.1f, 0.12f, 1.0f};
const Color kLight{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void ShowAdStandInView() {
    if (AdStandInView::Instance() != nullptr || !engine::World::has_current()) {
        return;
    }
    engine::World& world = engine::World::current();
    engine::GameObject& object = world.create_object_with<engine::ui::RectTransform>("AdStandIn");
    // The canvas goes on before the component, because Build hangs its widgets under this object's
    // transform.
    engine::ui::make_overlay_canvas(object, kSortOrder, kReference);
    object.add_component<AdStandInView>();
}

void AdStandInView::awake() {
    s_instance = engine::Ref<AdStandInView>(this);
    world().dont_destroy_on_load(game_object());
    Build();
    // Build must come first, since update uses the widget pointers it stores. Updating here sets
    // both panels' visibility without waiting for a frame.
    update();
}

void AdStandInView::on_destroy() {
    // Only the registered view clears the reference; destroying another one leaves it alone.
    if (Instance() == this) {
        s_instance = engine::Ref<AdStandInView>();
    }
}

void AdStandInView::Build() {
    using namespace engine::ui;
    engine::Transform& root = transform();

    Image& banner = make_image(
        "Banner", root, {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, kBannerHeight}, {}},
        Color(0.93f, 0.93f, 0.90f, 1.0f));
    make_text("Label", banner.transform(), Place::stretch(), "Banner ad  ·  stand-in", 44, kInk);
    banner_ = &banner.game_object();

    // The cover takes every touch, so that nothing of the game below can be pressed.
    Image& cover =
        make_image("FullScreenAd", root, Place::stretch(), Color(0.08f, 0.09f, 0.13f, 0.97f), true);
    full_screen_ = &cover.game_object();
    engine::Transform& c = cover.transform();
    make_image("Frame", c, Place::at({0.5f, 0.55f}, {860.0f, 860.0f}),
               Color(0.22f, 0.45f, 0.72f, 1.0f));
    title_ = &make_text("Title", c, Place::at({0.5f, 0.62f}, {1000.0f, 120.0f}), "Advertisement",
                        84, kLight);
    make_text("Note", c, Place::at({0.5f, 0.52f}, {1000.0f, 80.0f}),
              "a stand-in: no real ad is shown", 44, Color(0.85f, 0.9f, 1.0f, 1.0f));
    countdown_ =
        &make_text("Countdown", c, Place::at({0.5f, 0.42f}, {1000.0f, 100.0f}), "", 60, kLight);
    hint_ = &make_text("Hint", c, Place::at({0.5f, 0.37f}, {1000.0f, 70.0f}), "", 40,
                       Color(0.85f, 0.9f, 1.0f, 1.0f));
    Image& close = make_image("Close", c, Place::at({1.0f, 1.0f}, {220.0f, 110.0f}, {-40, -60}),
                              Color(0.95f, 0.95f, 0.95f, 1.0f), true);
    // With the pivot in the button's own top right corner, the offset puts that corner 40 units in
    // and 60 down from the cover's.
    close.rect_transform()->set_pivot({1.0f, 1.0f});
    make_text("Label", close.transform(), Place::stretch(), "Close", 48, kInk);
    auto& button = close.game_object().add_component<Button>();
    button.on_click.add_listener(*this, [this] { Close(); });
}

int AdStandInView::SecondsLeft() const {
    const double elapsed = engine::micros_to_seconds(world().time().real_time - shown_at_);
    // Rounds up, so 0 means the full length has passed: with a length of 5, 1.2 s elapsed leaves
    // 3.8 and gives 4. The 1e-9 keeps a floating-point excess such as 3.0000000001 at 3, and the
    // max holds an overdue ad at 0.
    return static_cast<int>(std::ceil(std::max(length_ - elapsed, 0.0) - 1e-9));
}

void AdStandInView::Close() {
    MediationSdk::Get().CloseShown(SecondsLeft() == 0);
    full_screen_->set_active(false);
}

void AdStandInView::update() {
    const MediationSdk& sdk = MediationSdk::Get();
    banner_->set_active(sdk.VisibleBanner().has_value());
    const std::optional<ShownAd>& shown = sdk.Shown();
    full_screen_->set_active(shown.has_value());
    if (!shown) {
        return;
    }
    // A new serial restarts the countdown even when one ad follows another with no frame between
    // them. This has to precede SecondsLeft below, which reads both values.
    if (shown->serial != serial_) {
        serial_ = shown->serial;
        shown_at_ = world().time().real_time;
        length_ = shown->length;
    }
    const bool rewarded = shown->service == AdService::RewardedVideo;
    title_->set_text(rewarded ? "Rewarded video" : "Advertisement");
    const int left = SecondsLeft();
    if (left > 0) {
        countdown_->set_text((rewarded ? "Reward in " : "Ends in ") + std::to_string(left) + " s");
    } else {
        countdown_->set_text(rewarded ? "Reward earned: close to collect" : "Ad over");
    }
    // Matches Close, which reports the ad as unfinished while seconds remain.
    hint_->set_text(rewarded && left > 0 ? "closed now, it pays no reward" : "");
}
