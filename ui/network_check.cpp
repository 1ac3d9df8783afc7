/*
 * Polls network reachability every frame and keeps the time of the last online answer; when that
 * time lies more than TimeToShow back, the overlay opens. Show and Hide flip m_show and the
 * animator's "open" bool, and the animator calls back by method name when its opening or closing
 * ends. The touch mask outlives the view: Hide removes the view at once, while the mask goes only
 * after the close animation and a short wait. A no-ads user skips all of this, whether the flag is
 * set at the start or changes later.
 */
#include "ui/network_check.hpp"

#include <memory>

#include <nlohmann/json.hpp>

#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "ui/ui_widgets.hpp"

namespace {

// Parses the state machine once and builds a new controller from it at each call. Exit and event
// times are fractions of a state's length, so 1.0 on the 0.25 s Close state is its end. Close can
// go straight back to Open and Open to Close, so a change of the connection halfway turns the
// animation round without waiting for its end. The event names must match those registered in the
// constructor.
std::shared_ptr<const engine::AnimatorController> OverlayController() {
    static const nlohmann::json document = nlohmann::json::parse(R"({
      "name": "NetworkCheck",
      "parameters": [{"name": "open", "type": "bool", "default": false}],
      "layers": [{"name": "Base", "default_state": "Closed", "states": [
        {"name": "Closed", "length": 1.0, "loop": true},
        {"name": "Open", "length": 0.25, "events": [{"time": 1.0, "method": "OnAnimOpen"}]},
        {"name": "Opened", "length": 1.0, "loop": true},
        {"name": "Close", "length": 0.25, "events": [{"time": 1.0, "method": "OnAnimClose"}]}],
       "transitions": [
        {"from": "Closed", "to": "Open", "conditions": [{"parameter": "open"}]},
        {"from": "Close", "to": "Open", "conditions": [{"parameter": "open"}]},
        {"from": "Open", "to": "Opened", "exit_time": 1.0},
        {"from": "Open", "to": "Close",
         "conditions": [{"parameter": "open", "equals": false}]},
        {"from": "Opened", "to": "Close",
         "conditions": [{"parameter": "open", "equals": false}]},
        {"from": "Close", "to": "Closed", "exit_time": 1.0}]}]})");
    return std::make_shared<const engine::AnimatorController>(
        engine::AnimatorController::from_json(document));
}

}  // namespace

// The switch has no default case, so a value outside the three enumerators falls through to the
// empty answer instead of counting as offline.
std::optional<bool> IsOnline(engine::platform::NetworkReachability reachability) {
    using engine::platform::NetworkReachability;
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return false;
        case NetworkReachability::ViaCarrier:
        case NetworkReachability::ViaLocalArea:
            return true;
    }
    return std::nullopt;
}

NetworkCheck::NetworkCheck() {
    register_method("OnAnimClose", &NetworkCheck::OnAnimClose);
    register_method("OnAnimOpen", &NetworkCheck::OnAnimOpen);
}

// Starts out as online, so nothing can show before the first offline answer.
void NetworkCheck::awake() {
    m_Reachability = true;
    m_time = Now();
    if (TouckMask) {
        TouckMask->set_enabled(false);
    }
}

void NetworkCheck::start() {
    // Taken again because time may have passed since awake; the offline wait counts from here.
    m_time = Now();
    if (TryAgainButton) {
        TryAgainButton->on_click.add_listener(*this, [this] { OnClickTryAgain(); });
    }
    // The subscription covers a later change of the flag and the check below covers a flag that is
    // set already.
    BoolAttrValue& noAds = SGame::User().IsNoAds;
    m_noAdsSubscription = noAds.onChanged.connect(*this, [this](const bool& on) {
        if (on) {
            CloseForGood();
        }
    });
    if (noAds.Value()) {
        CloseForGood();
    }
}

void NetworkCheck::on_destroy() {
    // An id of 0 means start never subscribed. SGame can be gone before this component at
    // shutdown, and then there is no user to disconnect from.
    if (m_noAdsSubscription != 0 && SGame::Instance() != nullptr) {
        SGame::User().IsNoAds.onChanged.disconnect(m_noAdsSubscription);
    }
}

void NetworkCheck::update() {
    if (SGame::User().IsNoAds.Value()) {
        return;
    }
    // An unknown answer keeps the last state: the timer goes on being refreshed if that was
    // online, and goes on running if it was offline.
    if (const std::optional<bool> online = IsOnline(engine::platform::network_reachability())) {
        m_Reachability = *online;
    }
    if (m_Reachability) {
        // While online, m_time follows the clock, so offline it holds the last online moment. With
        // TimeToShow at 0.5 and the connection lost at 10.0, the overlay opens on the first frame
        // after 10.5; a shorter drop shows nothing.
        m_time = Now();
        if (m_show) {
            Hide();
        }
    } else if (!m_show && Now() - m_time > TimeToShow) {
        Show();
    }
}

void NetworkCheck::Show() {
    m_show = true;
    if (Ani) {
        Ani->set_bool("open", true);
    }
    if (TouckMask) {
        TouckMask->set_enabled(true);
    }
    if (View) {
        View->set_active(true);
    }
}

void NetworkCheck::Hide() {
    // Set first, since OnAnimClose and ReleaseMask read m_show to decide whether the mask may go.
    // The mask is left on here, so touches stay blocked while the overlay closes.
    m_show = false;
    if (Ani) {
        Ani->set_bool("open", false);
    }
    if (View) {
        View->set_active(false);
    }
}

void NetworkCheck::OnClickTryAgain() {
    // Restarting the wait is what gives the player a pause: with the old time, the next update
    // would open the overlay again at once. Still offline after a click at 20.0, it returns after
    // 20.5.
    m_time = Now();
    if (m_show) {
        Hide();
    }
}

void NetworkCheck::OnAnimClose() {
    // If the connection dropped again during the close animation, the overlay is open and the mask
    // has to stay.
    if (!m_show) {
        start_routine(ReleaseMask());
    }
}

engine::Routine NetworkCheck::ReleaseMask() {
    co_await engine::wait_seconds(0.3f);
    // Checked a second time because Show may have run during the 0.3 s wait.
    if (!m_show && TouckMask) {
        TouckMask->set_enabled(false);
    }
}

void NetworkCheck::CloseForGood() {
    // The object being inactive marks the check as closed, so a repeated call does nothing.
    if (!game_object().active_self()) {
        return;
    }
    if (m_show) {
        Hide();
    }
    OnAnimClose();
    game_object().set_active(false);
}

void NetworkCheck::visit_refs(engine::RefVisitor& v) {
    v(Ani);
    v(TouckMask);
    v(View);
    v(TryAgainButton);
}

NetworkCheck& NetworkCheck::Build() {
    using engine::ui::Color;
    engine::GameObject& root = ui_widgets::CanvasRoot("NetworkCheck", 100);
    engine::GameObject& mask = ui_widgets::FullNode("TouckMask", &root.transform());
    engine::ui::Image& maskImage = ui_widgets::AddImage(mask, Color(0.0f, 0.0f, 0.0f, 0.6f), true);

    engine::GameObject& view =
        ui_widgets::Node("View", &root.transform(), {560.0f, 420.0f}, {0.5f, 0.5f});
    ui_widgets::AddImage(view, Color(0.96f, 0.95f, 0.9f, 1.0f), true);
    engine::GameObject& title =
        ui_widgets::Node("Title", &view.transform(), {520.0f, 80.0f}, {0.5f, 1.0f}, {0.0f, -70.0f});
    ui_widgets::Localize(
        ui_widgets::AddText(title, "No connection", 40, Color(0.15f, 0.17f, 0.25f, 1.0f)),
        "network_title");
    engine::GameObject& message = ui_widgets::Node("Message", &view.transform(), {480.0f, 110.0f},
                                                   {0.5f, 0.5f}, {0.0f, 20.0f});
    ui_widgets::Localize(ui_widgets::AddText(message, "Connect to the internet to go on playing.",
                                             28, Color(0.25f, 0.27f, 0.35f, 1.0f)),
                         "network_message");

    // The references are filled in after the component is added, so awake cannot count on them
    // when it runs inside add_component; the mask and view are therefore hidden explicitly below.
    NetworkCheck& check = root.add_component<NetworkCheck>();
    check.TouckMask = &maskImage;
    check.View = &view;
    check.TryAgainButton = &ui_widgets::LocalizeLabel(
        ui_widgets::PanelButton(view.transform(), "TryAgain", "Try again", {0.0f, -130.0f}),
        "network_try_again");
    check.Ani = &root.add_component<engine::Animator>(OverlayController());
    // Hidden until the device has been offline for a while.
    maskImage.set_enabled(false);
    view.set_active(false);
    return check;
}
