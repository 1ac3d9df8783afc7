/*
 * Records each attribution token and emits it as an event whose name is the token itself, without
 * fields.
 */
#include "sdk/attribution/attribution_sdk.hpp"

#include "engine/core/statics.hpp"
#include "sdk/analytics/sdk_events.hpp"

namespace {

engine::StaticObject<AttributionSdk> g_sdk;

}  // namespace

AttributionSdk& AttributionSdk::Get() {
    return g_sdk.get();
}

void AttributionSdk::track_event(const std::string& token) {
    tracked_.push_back(token);
    SdkEvents::Emit(kAttributionService, token);
}
