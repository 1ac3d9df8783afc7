#pragma once

#include <memory>
#include <vector>

#include "engine/core/statics.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class GameAsset;
class Kelvadon;
class Vessira;
class SaveManager;
class User;

// The app root: one component in the launch scene that lives for the whole run. It binds the
// user record and both mode contexts at creation, and marks the app opened once the launch
// cover has gone. Every other part reaches the saved state through its statics.
class SGame : public engine::ComponentBase<SGame> {
  public:
    // What the launch scene gives the app root.
    struct Assets {
        std::shared_ptr<::Kelvadon> Kelvadon;
        std::shared_ptr<::Vessira> Vessira;
        std::shared_ptr<::SaveManager> SaveManager;
        std::vector<engine::Ref<engine::GameObject>> ObjsDontDestroy;
    };

    SGame() = default;
    explicit SGame(Assets assets) : m_assets(std::move(assets)) {}

    static SGame* Instance() { return s_instance.get().get(); }
    // The user record, made and bound on first access; the app root must exist by then.
    static ::User& User();
    static ::Kelvadon& Kelvadon();
    static ::Vessira& Vessira();
    static ::SaveManager& SaveManager();
    static GameAsset* ActiveGame() { return s_activeGame.get(); }

    // The active mode's current level (the fridge mode's, also while the water mode runs);
    // 0 with no active mode, where setting it does nothing.
    static int CurrentLevel();
    // The current level, or level 1 while no app root exists (a scene built on its own).
    static int CurrentLevelOrFirst() { return Instance() ? CurrentLevel() : 1; }
    static void SetCurrentLevel(int level);
    static int TotalPlayedLevel();
    static bool IsAppOpened() { return s_isAppOpened.get(); }
    static void SetIsAppOpened(bool opened) { s_isAppOpened = opened; }

    void awake() override;
    void start() override;
    void visit_refs(engine::RefVisitor& visitor) override {
        visitor.each(m_assets.ObjsDontDestroy);
    }

  private:
    engine::Routine CheckAppStart();

    Assets m_assets;

    static inline engine::Static<engine::Ref<SGame>> s_instance;
    static inline engine::Static<GameAsset*> s_activeGame;
    static inline engine::Static<::User*> s_user;
    static inline engine::Static<bool> s_isAppOpened{false};
};
