/*
 * Registers the game's scenes and builds the launch scene. BuildMainScene loads the strings and
 * the app's data assets first, then creates the UI root and the audio object and hands them to
 * SGame inside its assets. The services follow, and the launch cover is built last.
 */
#include "scenes/game_scenes.hpp"

#include "app/audio/audio_manager.hpp"
#include "app/haptics/vibrator_android.hpp"
#include "app/launch/game_scene_manager.hpp"
#include "app/launch/launch.hpp"
#include "app/notifications/mobile_notifications.hpp"
#include "app/root/kelvadon.hpp"
#include "app/root/save_domain_asset.hpp"
#include "app/root/sgame.hpp"
#include "app/root/vessira.hpp"
#include "engine/assets/resources.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/scene/world.hpp"
#include "scenes/game_scene.hpp"
#include "scenes/hop_scenes.hpp"
#include "scenes/launch_cover_look.hpp"
#include "scenes/vessira_scene.hpp"
#include "services/ads/ads_services.hpp"
#include "services/analytics/analytics_services.hpp"
#include "services/services_links.hpp"
#include "ui/ui_manager.hpp"
#include "ui/ui_root.hpp"

namespace {

// The clips are shared pointers returned by value, so they outlive the local library they come
// from.
std::vector<std::shared_ptr<const engine::AudioClip>> LoadClips() {
    const auto library = engine::AudioClipLibrary::from_json(
        engine::Resources::current()->read_json("audio/clips.json"));
    return library.clips();
}

}  // namespace

// The order of these calls sets the build indices: "Game" is 1, "Vessira" is 2 and the hop scenes
// start at 3. A scene inserted in between shifts the ones after it.
void AddGameScenes(engine::SceneManager& scenes) {
    scenes.add_scene("Main", BuildMainScene);
    scenes.add_scene("Game", BuildGameScene);
    scenes.add_scene("Vessira", BuildVessiraScene);
    AddHopScenes(scenes);
}

void BuildMainScene(engine::Scene& /*scene*/) {
    engine::World& world = engine::World::current();
    engine::Resources& resources = *engine::Resources::current();

    engine::Localization::shared().load(resources.read_json("l10n/strings.json"));
    SGame::Assets assets;
    assets.SaveManager = LoadSaveDomain(resources, "app/save_app.json");
    assets.Kelvadon = Kelvadon::Load("app/kelvadon.json");
    assets.Vessira = Vessira::Load("app/vessira.json");

    assets.ObjsDontDestroy.emplace_back(&BuildUIRoot(world).game_object());
    engine::GameObject& audio = world.create_object("AudioManager");
    audio.add_component<AudioManager>(LoadClips());
    assets.ObjsDontDestroy.emplace_back(&audio);

    // The assets are moved away here, so whatever SGame needs has to be filled in above this line.
    world.create_object("SGame").add_component<SGame>(std::move(assets));
    world.create_object("VibratorAndroid").add_component<VibratorAndroid>();
    world.create_object("MobileNotifications").add_component<MobileNotifications>();
    CreateAnalyticsServices(world);
    CreateAdsServices(world, resources);
    // Runs once both the analytics and the ads services have been created.
    LinkAdsToAnalytics();
    // Both survive the scene loads they start.
    world.create_object("GameSceneManager").add_component<GameSceneManager>();
    engine::GameObject& cover = world.create_object("Launch");
    cover.add_component<Launch>();
    BuildLaunchCoverLook(cover);
}
