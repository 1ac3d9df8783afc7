#pragma once

#include <string>
#include <vector>

// Stand-in for the attribution SDK: it tracks events by the event tokens the service issued.
// It records every token it receives.
class AttributionSdk {
  public:
    static AttributionSdk& Get();

    // Makes an event object for `token` and tracks it.
    void track_event(const std::string& token);

    const std::vector<std::string>& tracked() const { return tracked_; }

  private:
    std::vector<std::string> tracked_;
};
