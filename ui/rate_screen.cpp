/*
 * Asks the player for a star rating and sends the answer one of two ways. BuildTemplate creates
 * the panel and its references, awake connects the buttons, and start empties the stars and loads
 * the texts. Each star tap stores selectedStarIndex, which the titles and the mail subject read
 * later. The fifth star requests a review and destroys the prompt; a lower one reveals the
 * feedback button, whose click opens a mail and destroys the prompt too. Cancelling plays a
 * closing animation first and destroys the object through a delayed call. The isshowSubmit flag
 * records whether the feedback part has been opened.
 */
#include "ui/rate_screen.hpp"

#include <array>
#include <memory>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "engine/core/log.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/platform/platform.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "sdk/bridge/in_app_review.hpp"
#include "sdk/bridge/native_bridge.hpp"
#include "services/analytics/event_catalogue.hpp"
#include "ui/feedback_mail.hpp"
#include "ui/ui_widgets.hpp"

namespace {

using engine::ui::Color;

// Both names must match states in the controller's JSON below, because play() finds a state by its
// text.
constexpr const char* kCancelState = "RatePop-Close";
constexpr const char* kCancelAfterStarState = "RatePop-Close-Rate";
constexpr float kCloseDura = 0.3f;

std::shared_ptr<const engine::AnimatorController> PromptController() {
    // The static document is parsed on the first call only; each call still builds a controller of
    // its own from it.
    static const nlohmann::json document = nlohmann::json::parse(R"({
      "name": "RateScreen",
      "layers": [{"name": "Base", "default_state": "Idle", "states": [
        {"name": "Idle", "length": 1.0, "loop": true},
        {"name": "RatePop-4", "length": 0.3,
         "events": [{"time": 1.0, "method": "onRatePop4Finished"}]},
        {"name": "RatePop-Close", "length": 0.3},
        {"name": "RatePop-Close-Rate", "length": 0.3}]}]})");
    return std::make_shared<const engine::AnimatorController>(
        engine::AnimatorController::from_json(document));
}

// The player leaves the app for the store or the mail app: the return skips the resume splash.
void MarkSpecialBackground() {
    if (SGame::Instance()) {
        SGame::User().IsSpecialBackgound = true;
    }
}

}  // namespace

RateScreen::RateScreen() {
    // Both methods are reached by name: the first from the event in the controller's JSON, the
    // second from invoke() in OnClickCancel. The spellings must stay identical on both sides,
    // "dimiss" included.
    register_method("onRatePop4Finished", &RateScreen::onRatePop4Finished);
    register_method("dimiss", &RateScreen::Dismiss);
}

void RateScreen::awake() {
    for (std::size_t i = 0; i < StarButtons.size(); ++i) {
        if (StarButtons[i]) {
            // The lambda copies index, so each button keeps its own number from 0 to 4 after the
            // loop has moved on.
            const int index = static_cast<int>(i);
            StarButtons[i]->on_click.add_listener(*this, [this, index] { OnClickStar(index); });
        }
    }
    if (CancelButton) {
        CancelButton->on_click.add_listener(*this, [this] { OnClickCancel(); });
    }
    if (SubmitButton) {
        SubmitButton->on_click.add_listener(*this, [this] { OnClickFeedback(); });
    }
}

void RateScreen::start() {
    UIScreen::start();
    for (std::size_t i = 0; i < StarImages.size(); ++i) {
        ShowStar(i, false);
    }
    // The prompt outlives a scene change, so it goes away only through its own destroy calls: the
    // fifth star, the sent mail or Dismiss.
    world().dont_destroy_on_load(game_object());
    LoadTexts();
    Tracks::showRateDialog();
}

void RateScreen::LoadTexts() {
    if (Translations == nullptr) {
        return;
    }
    // Each row pairs a translation key with the member it fills, so one loop serves all six texts.
    // A key that is not found leaves the member at its default from the header.
    struct Field {
        const char* key;
        std::string* text;
        const char* logName;
    };
    const std::array<Field, 6> fields = {{
        {"email_content", &bodyTemp, "localizedString = "},
        {"email_subject", &subject, "subjectString = "},
        {"thanks", &title1, "titleString = "},
        {"leave_you_msg", &subtitle1, "subtitleString = "},
        {"sorry_to_hear", &title2, "titleString2 = "},
        {"tell_us", &subtitle2, "subtitleString2 = "},
    }};
    for (const Field& field : fields) {
        if (std::optional<std::string> text = Translations->lookup(field.key)) {
            *field.text = *text;
            engine::log::info(field.logName + *text);
        }
    }
}

void RateScreen::ShowStar(std::size_t star, bool filled) {
    // This index relies on the order of StarSprites: 0 is the empty look, 1 the filled one. A
    // missing image or template leaves the star as it is.
    const std::size_t look = filled ? 1 : 0;
    if (star >= StarImages.size() || !StarImages[star] || look >= StarSprites.size() ||
        !StarSprites[look]) {
        return;
    }
    StarImages[star]->set_sprite(StarSprites[look]->sprite());
    StarImages[star]->set_color(StarSprites[look]->color());
}

void RateScreen::OnClickStar(int index) {
    Tracks::clickRateStar();
    selectedStarIndex = index;
    for (std::size_t i = 0; i < StarImages.size(); ++i) {
        // Stars up to and including the tapped one are filled: index 2 fills 0, 1 and 2 and
        // empties 3 and 4, so a lower second tap also takes stars back.
        ShowStar(i, static_cast<int>(i) <= index);
    }
    // Indexes start at 0, so only the fifth star, index 4, passes. It returns before isshowSubmit
    // is set and never opens the feedback part.
    if (index > 3) {
        Tracks::clickRateStar5();
        DoRate();
        world().destroy(game_object());
        return;
    }
    // The opening animation and the reveal happen on the first low tap only; later taps just
    // change the stars and titles.
    if (!isshowSubmit) {
        if (rateAnimator) {
            rateAnimator->play("RatePop-4");
        }
        if (FeedbackPart) {
            FeedbackPart->set_active(true);
        }
    }
    isshowSubmit = true;
    ShowTitles(index);
}

void RateScreen::ShowTitles(int index) {
    // Index 3 is the fourth star and gets the thanks; indexes 0 to 2 get the apology.
    const bool fourStars = index == 3;
    if (titleText) {
        titleText->set_text(fourStars ? title1 : title2);
    }
    if (subtitleText) {
        subtitleText->set_text(fourStars ? subtitle1 : subtitle2);
    }
}

void RateScreen::onRatePop4Finished() {
    engine::log::info("onRatePop4Finished");
    // Reads the stored index rather than one from the animation's start, so a star changed while
    // it played still gets the right titles.
    ShowTitles(selectedStarIndex);
}

void RateScreen::OnClickCancel() {
    Tracks::clickRateClose();
    if (rateAnimator) {
        // The closing state depends on whether the feedback part was opened by an earlier star
        // tap.
        rateAnimator->play(isshowSubmit ? kCancelAfterStarState : kCancelState);
    }
    // The prompt leaves at once for the player: the screen under it takes touches again.
    if (auto* group = get_component<engine::ui::CanvasGroup>()) {
        group->set_blocks_raycasts(false);
    }
    if (View) {
        world().system<engine::TweenSystem>().scale(View->transform(), 0.0f, kCloseDura);
    }
    // The object stays alive well past the 0.3 second shrink, and Dismiss then destroys it. Until
    // that call it is still in the world, though it no longer blocks touches.
    invoke("dimiss", 3.0f);
}

void RateScreen::Dismiss() {
    world().destroy(game_object());
}

void RateScreen::OnClickFeedback() {
    Tracks::clickRateSubmit();
    // The index is turned into a star count for the reader of the mail: index 2 is sent as 3.
    const std::string mailSubject = fmt::format("{0}:{1}", subject, selectedStarIndex + 1);
    // The leading line breaks leave room for the player's reply above the template text.
    SendEmail(FeedbackSettings::Current().SupportAddress, mailSubject, "\n\n\n" + bodyTemp);
    // SendEmail has already asked for this object's destruction, so nothing after it should use
    // members; this helper touches only the shared user data.
    MarkSpecialBackground();
}

// Leaves the prompt in place: OnClickStar destroys it after this returns.
void RateScreen::DoRate() {
    InAppReview review(NativeBridge::Get().current_activity());
    review.requestReview();
    MarkSpecialBackground();
}

void RateScreen::SendEmail(const std::string& email, const std::string& subjectText,
                           const std::string& body) {
    engine::platform::url_opener().open_url(FeedbackMailto(email, subjectText, body));
    world().destroy(game_object());
}

void RateScreen::visit_refs(engine::RefVisitor& v) {
    v.each(StarSprites);
    v.each(StarButtons);
    v.each(StarImages);
    v(rateAnimator);
    v(CancelButton);
    v(SubmitButton);
    v(FeedbackPart);
    v(View);
    v(titleText);
    v(subtitleText);
}

engine::GameObject& RateScreen::BuildTemplate() {
    using ui_widgets::AddImage;
    using ui_widgets::AddText;
    using ui_widgets::Node;
    const Color ink(0.15f, 0.17f, 0.25f, 1.0f);
    const ui_widgets::PopupParts parts =
        ui_widgets::PopupTemplate("RateScreen", "Enjoying the game?");
    RateScreen& screen = parts.Root->add_component<RateScreen>();
    parts.Root->add_component<engine::ui::CanvasGroup>();
    engine::Transform& panel = *parts.Panel;
    ui_widgets::RectOf(panel.game_object()).set_size_delta({600.0f, 640.0f});
    screen.View = &panel.game_object();
    screen.titleText = parts.Title;

    engine::GameObject& subtitle =
        Node("Subtitle", &panel, {540.0f, 60.0f}, {0.5f, 1.0f}, {0.0f, -140.0f});
    screen.subtitleText = &AddText(subtitle, "Tap a star to rate us", 30, ink);

    // The two looks a star takes, kept hidden.
    engine::GameObject& looks = Node("StarSprites", &panel, {10.0f, 10.0f});
    looks.set_active(false);
    // The order is the one ShowStar indexes by, empty first. The parent is inactive, so these
    // images only lend their sprite and colour.
    screen.StarSprites = {&AddImage(Node("Empty", &looks.transform(), {10.0f, 10.0f}),
                                    Color(0.78f, 0.76f, 0.72f, 1.0f)),
                          &AddImage(Node("Filled", &looks.transform(), {10.0f, 10.0f}),
                                    Color(1.0f, 0.78f, 0.15f, 1.0f))};

    engine::GameObject& row = Node("Stars", &panel, {540.0f, 100.0f}, {0.5f, 0.5f}, {0.0f, 60.0f});
    for (int i = 0; i < 5; ++i) {
        engine::GameObject& star =
            Node("Star" + std::to_string(i + 1), &row.transform(), {88.0f, 88.0f}, {0.5f, 0.5f},
                 {static_cast<float>(i - 2) * 104.0f, 0.0f});
        // Starts in the same colour as the empty template. ShowStar recolours this image, while
        // the white glyph on top keeps its colour.
        engine::ui::Image& image = AddImage(star, Color(0.78f, 0.76f, 0.72f, 1.0f), true);
        engine::ui::Button& button = star.add_component<engine::ui::Button>();
        engine::GameObject& glyph = ui_widgets::FullNode("Glyph", &star.transform());
        AddText(glyph, "\u2605", 64, Color(1.0f));
        // Buttons and images are appended together, so the same index means the same star in both
        // lists.
        screen.StarButtons.emplace_back(&button);
        screen.StarImages.emplace_back(&image);
    }

    engine::GameObject& feedback =
        Node("Feedback", &panel, {540.0f, 120.0f}, {0.5f, 0.5f}, {0.0f, -100.0f});
    screen.SubmitButton =
        &ui_widgets::PanelButton(feedback.transform(), "Submit", "Send feedback", {0.0f, 0.0f});
    ui_widgets::RectOf(screen.SubmitButton->game_object()).set_size_delta({320.0f, 96.0f});
    // Hidden until OnClickStar receives a star below the fifth, so no feedback can be sent without
    // a chosen star.
    feedback.set_active(false);
    screen.FeedbackPart = &feedback;

    screen.CancelButton = &ui_widgets::PanelButton(panel, "Close", "Not now", {0.0f, -230.0f});
    screen.rateAnimator = &parts.Root->add_component<engine::Animator>(PromptController());
    return *parts.Root;
}
