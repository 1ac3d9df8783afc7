#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "ui/ui_screen.hpp"

namespace engine {
class Localization;
}

// The five-star rating prompt over the success screen. Five stars hand the player to the
// store's in-app review; one to four stars turn the prompt into a feedback form whose submit
// button opens a pre-filled feedback e-mail. Cancel closes it after its closing animation.
class RateScreen : public engine::ComponentBase<RateScreen, UIScreen> {
  public:
    RateScreen();

    // [0] the empty star, [1] the filled star: templates whose look a star image takes.
    std::vector<engine::Ref<engine::ui::Image>> StarSprites;
    std::vector<engine::Ref<engine::ui::Button>> StarButtons;
    std::vector<engine::Ref<engine::ui::Image>> StarImages;
    // "RatePop-4" ends in onRatePop4Finished; "RatePop-Close" and "RatePop-Close-Rate" close.
    engine::Ref<engine::Animator> rateAnimator;
    engine::Ref<engine::ui::Button> CancelButton;
    engine::Ref<engine::ui::Button> SubmitButton;
    // The feedback form's parts: shown once a star below five is chosen.
    engine::Ref<engine::GameObject> FeedbackPart;
    // The panel the closing animation shrinks.
    engine::Ref<engine::GameObject> View;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> subtitleText;
    // The game's translations; without them every text keeps its English default.
    const engine::Localization* Translations = nullptr;

    int selectedStarIndex = -1;
    bool isshowSubmit = false;
    std::string bodyTemp =
        "\n"
        "----Please type your reply above this line----\n"
        "It would help us a lot if you could include the following information in your email:\n"
        "Your Reason For Contacting us\n"
        "A screenshot or Video of the issue(lf relevant or necessary)\n"
        "-----Please Don't Delete the info above-----\n";
    std::string subject = "RateStar:";
    std::string title1 = "thank you";
    std::string subtitle1 = "Please leave your opinion";
    std::string title2 = "Sorry to hear that";
    std::string subtitle2 = "Please tell us what's wrong";

    void awake() override;
    void start() override;

    void OnClickStar(int index);
    void onRatePop4Finished();
    void OnClickCancel();
    void OnClickFeedback();
    void DoRate();
    void SendEmail(const std::string& email, const std::string& subjectText,
                   const std::string& body);

    void visit_refs(engine::RefVisitor& v) override;

    static engine::GameObject& BuildTemplate();

  private:
    void LoadTexts();
    void ShowTitles(int index);
    void ShowStar(std::size_t star, bool filled);
    void Dismiss();
};
