#include "services/analytics/analytics_services.hpp"

#include "engine/scene/world.hpp"
#include "services/analytics/analytics_settings.hpp"
#include "services/analytics/analytics_starters.hpp"
#include "services/analytics/ga_wrapper.hpp"
#include "services/remote/firebase_wrapper.hpp"

void CreateAnalyticsServices(engine::World& world) {
    // Loaded now, so that a broken settings file stops the start rather than a later event.
    AnalyticsSettings::Current();
    world.create_object("GAWrapper").add_component<GAWrapper>();
    world.create_object("FirebaseWrapper").add_component<FirebaseWrapper>();
    world.create_object("SolarScript").add_component<SolarScript>();
    world.create_object("TenjinScript").add_component<TenjinScript>();
    world.create_object("IOSScript").add_component<IOSScript>();
    world.create_object("Analysis").add_component<Analysis>();
}
