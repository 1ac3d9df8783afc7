#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine::platform {

// The device services the game asks for. Each has a current implementation: a null one until
// the frontend (or a test host) installs another, and again after the game's statics are reset.

class Haptics {
  public:
    virtual ~Haptics() = default;
    // `amplitude` is 1 (weakest) to 255 (strongest).
    virtual void vibrate(int milliseconds, int amplitude) = 0;
    // The device's own short buzz.
    virtual void vibrate_default() = 0;
    virtual void cancel() = 0;
    virtual bool has_vibrator() const = 0;
};

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    virtual void open_url(const std::string& url) = 0;
};

class Toasts {
  public:
    virtual ~Toasts() = default;
    virtual void show_toast(const std::string& text, bool long_duration) = 0;
};

// The store's in-app rating prompt.
class ReviewRequests {
  public:
    virtual ~ReviewRequests() = default;
    virtual void request_review() = 0;
};

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

struct DeviceInfo {
    int screen_width = 1080;
    int screen_height = 1920;
    float screen_dpi = 420.0f;
    std::string model = "Desktop";
    // "Linux" here; "Android" or "IPhonePlayer" when standing in for a phone.
    std::string platform = "Linux";
    std::string country_code = "US";
    std::string unique_id;  // empty when the device gives none
    std::string system_language = "English";
    int system_memory_mb = 4096;
};

Haptics& haptics();
void set_haptics(std::shared_ptr<Haptics> haptics);
UrlOpener& url_opener();
void set_url_opener(std::shared_ptr<UrlOpener> opener);
Toasts& toasts();
void set_toasts(std::shared_ptr<Toasts> toasts);
ReviewRequests& review_requests();
void set_review_requests(std::shared_ptr<ReviewRequests> requests);

// Reachable via the local area network until set otherwise.
NetworkReachability network_reachability();
void set_network_reachability(NetworkReachability reachability);

const DeviceInfo& device_info();
void set_device_info(DeviceInfo info);

// Puts every service back to its null implementation and the values to their defaults.
void reset();

}  // namespace engine::platform
