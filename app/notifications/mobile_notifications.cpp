/*
 * Holds notification texts and two saved indices for a single component that lives across scenes.
 * awake claims the instance, start binds the indices to the app's save domain, and the texts are
 * looked up by a wrapping index.
 */
#include "app/notifications/mobile_notifications.hpp"

#include <algorithm>
#include <cstdio>

#include "app/root/sgame.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/key_value_store.hpp"
#include "framework/save/save_manager.hpp"

void MobileNotificationAsset::GetNotificationText(int num, std::string& title,
                                                  std::string& body) const {
    // The shorter list sets the range so that a title and a body exist at each index. With 3
    // titles and 2 bodies, 5 gives index 1 and -4 gives 0; with either list empty both outputs are
    // cleared.
    const int n = static_cast<int>(std::min(Titles.size(), Bodys.size()));
    if (n == 0) {
        title.clear();
        body.clear();
        return;
    }
    const std::size_t index = static_cast<std::size_t>(std::max(num, 0) % n);
    title = Titles[index];
    body = Bodys[index];
}

// The two saved indices are left out: a copy gets fresh ones with their defaults, unbound until
// its own start.
MobileNotifications::MobileNotifications(const MobileNotifications& other)
    : ComponentBase<MobileNotifications>(other),
      Asset(other.Asset),
      LastLoginTime(other.LastLoginTime) {}

void MobileNotifications::awake() {
    if (Instance() != nullptr && Instance() != this) {
        world().destroy(game_object());
        return;
    }
    s_instance = engine::Ref<MobileNotifications>(this);
    world().dont_destroy_on_load(game_object());
}

void MobileNotifications::start() {
    CurrentNotifyIndex.Init(SGame::SaveManager());
    CurrentMessageIndex.Init(SGame::SaveManager());
}

engine::Routine MobileNotifications::GetLastRespondedNotification() {
    co_return;
}

void MobileNotifications::Test(const engine::DateTime& now) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    engine::log::info(text);
    // The stored login time (a plain key, outside every save domain) is read and parsed, and
    // the result is not used.
    const engine::KeyValueStore* store = engine::KeyValueStore::current();
    // The text of `now` is used when there is no store or no saved time.
    const std::string stored = store != nullptr ? store->get_string("LastLoginTime", text) : text;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    (void)std::sscanf(stored.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &year, &month, &day, &hour,
                      &minute, &second);
}
