#pragma once

namespace engine {
class World;
}

// The analytics layer of the launch scene: the long-lived GAWrapper (with the A/B group),
// FirebaseWrapper (remote configuration and app-open events), SolarScript, TenjinScript,
// IOSScript and Analysis objects. Made after the app root, whose save domain they bind to.
void CreateAnalyticsServices(engine::World& world);
