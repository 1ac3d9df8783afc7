#pragma once

#include <cstdint>
#include <optional>

// Stand-in for the platform's in-app review component. It is made with the app's current
// activity (none off a phone); requestReview starts the store's review flow, here the device's
// review service (recorded in tests) with a log line saying what the real component would do.
class InAppReview {
  public:
    explicit InAppReview(std::optional<std::int64_t> activity) : m_activity(activity) {}

    void requestReview();

  private:
    std::optional<std::int64_t> m_activity;
};
