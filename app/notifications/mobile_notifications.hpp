#pragma once

#include <string>
#include <vector>

#include "engine/core/statics.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/time/date_time.hpp"
#include "framework/save/attr_values.hpp"

// Texts for local notifications; the game schedules none.
struct MobileNotificationAsset {
    std::vector<std::string> Titles;
    std::vector<std::string> Bodys;

    // The pair at `num`, wrapping around the shorter list; a negative `num` counts as 0.
    void GetNotificationText(int num, std::string& title, std::string& body) const;
};

// The local-notification component. It keeps its two saved indices in the app's save domain
// and schedules nothing.
class MobileNotifications : public engine::ComponentBase<MobileNotifications> {
  public:
    static MobileNotifications* Instance() { return s_instance.get().get(); }

    MobileNotificationAsset Asset;
    std::string LastLoginTime;
    IntAttrValue CurrentNotifyIndex{"CurrentNotifyIndex", 0};
    IntAttrValue CurrentMessageIndex{"CurrentMessageIndex", 0};

    MobileNotifications() = default;
    MobileNotifications(const MobileNotifications& other);

    void SetupAndroid() {}
    engine::Routine GetLastRespondedNotification();
    void Test(const engine::DateTime& now);

    void awake() override;
    void start() override;

  private:
    static inline engine::Static<engine::Ref<MobileNotifications>> s_instance;
};
