#pragma once

#include <string>
#include <vector>

#include "engine/core/statics.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/selectable.hpp"

class LoadingScreen;
class GameScreen;
class MainScreen;
class TouchPad;
class FailScreen;
class GuideScreen;
class SuccScreen;
class BonusLevelScreen;
class CompleteScreen;
class FridgeSettingScreen;
class SwitchGameScreen;
class RateScreen;
class GroceryShopScreen;
class PuzzleCollected;
class NewSkinScreen;

// The fridge mode's UI root: the hall, the in-game screen, the touch pad of the 3-D play, a
// pop-up layer and the top layer, and the templates every other screen is made from. There is
// no screen stack: a screen is made by type, shows itself and removes its own object; a change
// of layout (hall, game, result) removes every open pop-up.
class UIManager : public engine::ComponentBase<UIManager> {
  public:
    explicit UIManager(engine::Transform* top = nullptr) : Top(top) {}

    static UIManager* Instance() { return s_instance.get().get(); }

    // The layer above the pop-ups (guide hands, placement tips); the app root empties it on its
    // first frame.
    engine::Ref<engine::Transform> Top;
    engine::Ref<engine::Transform> Popup;
    engine::Ref<::MainScreen> MainScreen;
    engine::Ref<::GameScreen> GameScreen;
    engine::Ref<::GuideScreen> GuideScreen;
    engine::Ref<::TouchPad> TouchPad;
    engine::Ref<engine::GameObject> LoadingScreen;
    std::vector<engine::Ref<engine::GameObject>> UIScreenTemplates;

    // The first template carrying a T, made a child of the pop-up layer; none without one.
    // With `installButtonSound` every button of the copy sounds "button_click" when clicked.
    template <class T>
    T* ShowPopScreen(bool installButtonSound) {
        engine::GameObject* found = FindTemplate<T>(nullptr);
        return found ? Make<T>(*found, Popup.get(), installButtonSound) : nullptr;
    }
    // The first template carrying a T whose object is named `templateName`, made without a
    // parent (it brings its own canvas).
    template <class T>
    T* ShowCanvasScreen(const std::string& templateName, bool installButtonSound) {
        engine::GameObject* found = FindTemplate<T>(&templateName);
        return found ? Make<T>(*found, nullptr, installButtonSound) : nullptr;
    }

    // The HUD goes first; made unless one is open.
    FailScreen* ShowFailUI();
    SuccScreen* ShowSuccScreen();
    BonusLevelScreen* ShowBonusLevelScreen();
    CompleteScreen* ShowCompleteScreen();
    FridgeSettingScreen* ShowSettingScreen();
    SwitchGameScreen* ShowSwitchGameScreen();
    RateScreen* ShowRateScreen();
    // The grocery shop's offers after a won level; without its template, straight on to the
    // next level.
    GroceryShopScreen* ShowGroceryShopScreen();
    // The clips-collected and new-skins pop-ups; each removes its own object when closed.
    PuzzleCollected* ShowPuzzleCollected();
    NewSkinScreen* ShowNewSkinScreen();
    // The loading screen of that name ("UILoading_Fridge", "UILoading_Vessira"): a root object
    // that survives scene loads until it is hidden.
    ::LoadingScreen* ShowLoadingScreen(const std::string& name);

    // Hall: HUD off, hall on, touch pad on. Game: HUD on, hall off, touch pad on. Result: hall
    // and touch pad off, the HUD as it is. Each removes every pop-up.
    void ShowHallUI();
    void ShowGameUI();
    void ShowResultUI();
    void SetTouchPadActive(bool active);

    void SetScore(int score);
    void SetProgresss(float progress);
    void ResetGameScreen(int levelNum, float progress, int score);

    // "button_click" at full volume.
    void PlayButtonSound();

    void awake() override;
    void start() override;
    void on_destroy() override;
    void visit_refs(engine::RefVisitor& visitor) override;

  private:
    template <class T>
    engine::GameObject* FindTemplate(const std::string* name) const {
        for (const auto& candidate : UIScreenTemplates) {
            if (candidate && candidate->get_component<T>() != nullptr &&
                (name == nullptr || candidate->name() == *name)) {
                return candidate.get();
            }
        }
        return nullptr;
    }
    template <class T>
    T* Make(const engine::GameObject& original, engine::Transform* parent, bool sound) {
        engine::GameObject& copy = world().instantiate(original, parent);
        if (sound) {
            InstallButtonSound(copy);
        }
        return copy.get_component<T>();
    }
    void InstallButtonSound(engine::GameObject& root);
    void ClearPopups();

    static inline engine::Static<engine::Ref<UIManager>> s_instance;
};
