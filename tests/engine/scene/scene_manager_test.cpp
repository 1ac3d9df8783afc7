/*
 * Checks when scene loads and unloads take effect and in what order they report it. The fixture
 * registers three scenes whose builders each log a line and create one named root object, and it
 * connects to the loaded and unloaded signals, so builds and notifications share one log. A load
 * call only queues the work; the tests then step frames and look at the log, the active scene and
 * the root objects.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/host/fixed_step.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

class SceneManagerTest : public ::testing::Test {
  protected:
    SceneManagerTest() {
        // Registration order gives the indices: Main is 0, Game 1 and Reward 2. The builders may
        // keep the name pointer because string literals live for the whole program.
        for (const char* name : {"Main", "Game", "Reward"}) {
            world.scenes().add_scene(name, [this, name](Scene& scene) {
                log.push_back(std::string("build ") + name + " in " + scene.name());
                world.create_object(std::string(name) + "-root");
            });
        }
        world.scenes().scene_loaded.connect([this](Scene& scene, LoadMode mode) {
            log.push_back("loaded " + scene.name() +
                          (mode == LoadMode::Additive ? " additive" : ""));
        });
        world.scenes().scene_unloaded.connect([this](Scene& scene) {
            // Scenes without a name are left out, so the expected logs hold named scenes only.
            if (!scene.name().empty()) {
                log.push_back("unloaded " + scene.name());
            }
        });
    }
    void frame() { world.step(clock.next_delta()); }

    World world;
    FixedStep clock{60};
    std::vector<std::string> log;
};

TEST_F(SceneManagerTest, LoadsCompleteAtTheStartOfTheNextFrame) {
    EXPECT_TRUE(world.scenes().load_scene("Main"));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(world.scenes().is_loading("Main"));
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"build Main in Main", "loaded Main"}));
    EXPECT_EQ(world.scenes().active_scene()->name(), "Main");
    EXPECT_EQ(world.find("Main-root")->scene(), world.scenes().active_scene());
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheActiveSceneAndUnloadRemovesOnlyItsObjects) {
    world.scenes().load_scene("Game");
    frame();
    // Index 2 is Reward, the third scene registered.
    world.scenes().load_scene(2, LoadMode::Additive);
    frame();
    EXPECT_EQ(world.scenes().active_scene()->name(), "Game");
    EXPECT_EQ(world.scenes().scene_count(), 2);
    EXPECT_EQ(world.find("Reward-root")->scene()->name(), "Reward");
    Ref<GameObject> reward_root(world.find("Reward-root"));
    world.scenes().unload_scene("Reward");
    frame();
    EXPECT_FALSE(reward_root);
    EXPECT_NE(world.find("Game-root"), nullptr);
    EXPECT_EQ(log.back(), "unloaded Reward");
}

TEST_F(SceneManagerTest, SingleLoadReplacesEverySceneAndUnknownScenesAreRefused) {
    world.scenes().load_scene("Game");
    world.scenes().load_scene("Reward", LoadMode::Additive);
    frame();
    log.clear();
    // With no mode given the load replaces everything: both old scenes are unloaded, in load
    // order, before Main is built.
    world.scenes().load_scene("Main");
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"unloaded Game", "unloaded Reward",
                                             "build Main in Main", "loaded Main"}));
    EXPECT_EQ(world.find("Game-root"), nullptr);
    EXPECT_FALSE(world.scenes().load_scene("Nowhere"));
    // Only indices 0 to 2 exist, so 7 is refused just like an unknown name.
    EXPECT_FALSE(world.scenes().load_scene(7));
}

TEST_F(SceneManagerTest, ALoadTimeDelaysTheArrival) {
    world.scenes().set_load_time("Game", 0.5);
    frame();  // frame 0 at 0 s
    world.scenes().load_scene("Game");
    // These 29 frames end at 29/60 s, about 0.483 s, just short of the 0.5 s load time.
    for (int i = 1; i < 30; ++i) {
        frame();
    }
    EXPECT_EQ(world.scenes().get_scene_by_name("Game"), nullptr);
    frame();  // frame 30 at 0.5 s
    EXPECT_NE(world.scenes().get_scene_by_name("Game"), nullptr);
}

}  // namespace
}  // namespace engine
