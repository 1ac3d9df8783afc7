#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/core/statics.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene.hpp"

class LoadingScreen;

// The scene switcher: opens the fridge scene "Game" or the water scene "Vessira". A switch
// shows the target mode's loading screen for at least MinLoadingDura seconds, reports the
// play time of the mode left and records the mode entered in the user record. It lives for
// the whole run.
class GameSceneManager : public engine::ComponentBase<GameSceneManager> {
  public:
    static constexpr const char* MainSceneName = "Main";
    static constexpr int kFridgeId = 0;
    static constexpr int kWaterId = 1;

    static GameSceneManager* Instance() { return s_instance.get().get(); }

    // Seconds from the start of a switch to the hiding of its loading screen, at least.
    float MinLoadingDura = 1.5f;
    // The scenes whose arrival hides the loading screens.
    std::vector<std::string> GameSceneList{"Game", "Vessira"};

    // isOpenApp: the opening at app start, with no loading screen and nothing reported.
    void SwitchToFridge(bool isOpenApp);
    void SwitchToVessira(bool isOpenApp);
    // Opens the mode of the user's "LastPlayedGameId"; any id but 0 or 1 opens nothing.
    void LoadLastOpenGame();

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

  private:
    struct Target {
        const char* loadingScreen;
        const char* scene;
        int modeId;
        bool fridge;
    };

    void Switch(const Target& target, bool isOpenApp);
    engine::Routine SwitchRoutine(std::string scene, bool fridge, bool isOpenApp);
    engine::Routine HideAfterLoad(std::string scene);
    void OnSceneLoaded(engine::Scene& scene, engine::LoadMode mode);
    void OnSceneUnloaded(engine::Scene& scene);
    double Now() const;

    std::vector<engine::Ref<LoadingScreen>> m_loadingScreens;
    double m_lastTime = 0.0;  // engine seconds at which the last switch started
    engine::Signal<engine::Scene&, engine::LoadMode>::Id m_loadedId = 0;
    engine::Signal<engine::Scene&>::Id m_unloadedId = 0;

    static inline engine::Static<engine::Ref<GameSceneManager>> s_instance;
};
