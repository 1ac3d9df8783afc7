// The catalogue's operations that do more than send one routed event.

#include <cstdio>

#include "app/root/kelvadon.hpp"
#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/time/date_time.hpp"
#include "sdk/bridge/native_bridge.hpp"
#include "services/ads/ads_links.hpp"
#include "services/analytics/event_catalogue.hpp"
#include "services/analytics/track.hpp"

void GAWrapperEvents::DE_ShowResultScreen() {
    // The event goes out before the counter is raised, so the count does not yet include this
    // screen while it is being sent.
    Track::LogEvent_Kelvadon("show_result", true, true);
    IntAttrValue& count = SGame::User().ShowResultSuccCount;
    count.SetValue(count.Value() + 1);
}

// Both outcomes are sent with the Fail status and differ in the third text: (true, 12) gives
// "Continue_get", "video", "12", and false gives "no" in place of "video".
void GAWrapperEvents::PE_VideoReviveClick(bool b, int level) {
    Track::NewProgressionEvent_Kelvadon(GAProgressionStatus::Fail, "Continue_get",
                                        b ? "video" : "no", std::to_string(level));
}

// The coin balance travels as the event's number, with the current level as its last text.
void GAWrapperEvents::DE_UserGold() {
    Track::NewProgressionEvent_Kelvadon(GAProgressionStatus::Start, "UserGold",
                                        std::to_string(SGame::CurrentLevel()),
                                        Kelvadon::Coins().Value());
}

void GAWrapperEvents::DE_EnterPeoplePerDay() {
    engine::KeyValueStore* store = engine::KeyValueStore::current();
    // Without a store the day could not be remembered, so nothing is sent rather than one event
    // per call.
    if (store == nullptr) {
        return;
    }
    // The day is the local one, so a new one begins at local midnight, not at midnight UTC.
    const engine::DateTime today = engine::to_local(engine::World::current().wall_clock_utc());
    char text[16];
    // Zero padding gives each date one spelling, such as "2024-03-07", which the comparison below
    // relies on. That takes 11 of the 16 bytes with its end mark.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", today.year, today.month, today.day);
    if (store->get_string("LastEnterAppDate") != text) {
        store->set_string("LastEnterAppDate", text);
        Track::DesignEvent("enter_people_per_day");
    }
}

void Tracks::TrackTextureSupport() {
    const bool supported = NativeBridge::Get().supports_astc_4x4();
    engine::log::info(supported ? "ASTC 4x4 texture format is supported."
                                : "ASTC 4x4 texture format is not supported.");
    // Each call sends one of the two answers and then the common check event, which therefore
    // counts all the answers together.
    Track::LogEvent(supported ? "Support_ASTC_Yes" : "Support_ASTC_No");
    Track::LogEvent("SupportsTexture_Check");
}

void TrackAdEvents::TrackLevelResult(int level) {
    // Level 7 sends "achieve_level" and then "achieve_level7": one name shared by all levels and
    // one per level.
    Track::LogEventPlus("achieve_level");
    Track::LogEventPlus("achieve_level" + std::to_string(level));
}

void TrackAdEvents::inter_watch() {
    // The ad layer's own funnel operation, so its texts and counter live in one place.
    AdsEventSink().inter_watch();
}
