/*
 * Keeps the current device services and device values in file-local slots and hands them out
 * through free functions. Service getters share one template that returns the installed object or,
 * when the slot is empty, a null one that does nothing or just logs, so callers get a reference
 * and need no null check. Setters replace a slot, reset() empties or restores them, and
 * Recorders::install() fills the four service slots for tests.
 */
#include "engine/platform/platform.hpp"

#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/recorders.hpp"

namespace engine::platform {
namespace {

class NullHaptics final : public Haptics {
  public:
    void vibrate(int, int) override {}
    void vibrate_default() override {}
    void cancel() override {}
    bool has_vibrator() const override { return false; }
};

// No device to hand the URL to: the request is only logged, never run.
class NullUrlOpener final : public UrlOpener {
  public:
    void open_url(const std::string& url) override { log::info("open URL: " + url); }
};

class NullToasts final : public Toasts {
  public:
    void show_toast(const std::string&, bool) override {}
};

class NullReviewRequests final : public ReviewRequests {
  public:
    void request_review() override { log::info("in-app review requested"); }
};

Static<std::shared_ptr<Haptics>> g_haptics;
Static<std::shared_ptr<UrlOpener>> g_url_opener;
Static<std::shared_ptr<Toasts>> g_toasts;
Static<std::shared_ptr<ReviewRequests>> g_review_requests;
Static<NetworkReachability> g_reachability{NetworkReachability::ViaLocalArea};
Static<DeviceInfo> g_device_info;

// The installed service, or the null one when none is.
template <class Interface, class Null>
Interface& current(Static<std::shared_ptr<Interface>>& slot) {
    // Each instantiation has its own static, so there is one null object per service type; it
    // lives outside the slot, so emptying a slot still leaves something to return.
    static Null null;
    Interface* installed = slot.get().get();
    // The reference does not share ownership: once the slot is replaced, the old service lives on
    // only if another shared_ptr holds it, so ask again rather than keep the reference.
    return installed != nullptr ? *installed : null;
}

}  // namespace

Haptics& haptics() {
    return current<Haptics, NullHaptics>(g_haptics);
}
void set_haptics(std::shared_ptr<Haptics> haptics) {
    g_haptics = std::move(haptics);
}

UrlOpener& url_opener() {
    return current<UrlOpener, NullUrlOpener>(g_url_opener);
}
void set_url_opener(std::shared_ptr<UrlOpener> opener) {
    g_url_opener = std::move(opener);
}

Toasts& toasts() {
    return current<Toasts, NullToasts>(g_toasts);
}
void set_toasts(std::shared_ptr<Toasts> toasts) {
    g_toasts = std::move(toasts);
}

ReviewRequests& review_requests() {
    return current<ReviewRequests, NullReviewRequests>(g_review_requests);
}
void set_review_requests(std::shared_ptr<ReviewRequests> requests) {
    g_review_requests = std::move(requests);
}

NetworkReachability network_reachability() {
    return g_reachability.get();
}
void set_network_reachability(NetworkReachability reachability) {
    g_reachability = reachability;
}

const DeviceInfo& device_info() {
    return g_device_info.get();
}
void set_device_info(DeviceInfo info) {
    g_device_info = std::move(info);
}

void reset() {
    g_haptics = nullptr;
    g_url_opener = nullptr;
    g_toasts = nullptr;
    g_review_requests = nullptr;
    g_reachability = NetworkReachability::ViaLocalArea;
    g_device_info = DeviceInfo{};
}

Recorders Recorders::install() {
    // The default member initialisers make new recorders, so each install starts with empty
    // records.
    Recorders recorders;
    // The pointers are copied, not moved: slot and returned struct share each recorder, so calls
    // made through the slots show up in the struct and stay readable there after reset().
    set_haptics(recorders.haptics);
    set_url_opener(recorders.urls);
    set_toasts(recorders.toasts);
    set_review_requests(recorders.reviews);
    return recorders;
}

}  // namespace engine::platform
