/*
 * Puts short diagnostic toasts on an Android screen through the native bridge. Init stores the
 * activity and its application context, and showToastOnUiThread later posts a job carrying that
 * context and the text to showToast.
 */
#include "services/analytics/toast_message.hpp"

#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"
#include "sdk/bridge/native_bridge.hpp"

namespace {

engine::StaticObject<ToastMessage> g_instance;

}  // namespace

ToastMessage& ToastMessage::Instance() {
    return g_instance.get();
}

void ToastMessage::Init() {
    if (!IsAndroidDevice()) {
        return;
    }
    NativeBridge& bridge = NativeBridge::Get();
    m_activity = bridge.current_activity();
    // Without an activity the context stays empty and toasts are dropped. Nothing blocks a second
    // Init, which reads both afresh.
    m_context = m_activity ? bridge.application_context(*m_activity) : std::nullopt;
}

void ToastMessage::showToastOnUiThread(const std::string& toastString) {
    if (!IsAndroidDevice()) {
        return;
    }
    if (!m_context) {
        engine::log::debug("toast dropped: no activity yet");
        return;
    }
    // The job takes its bridge and text with it: it touches nothing of the main thread.
    const std::int64_t context = *m_context;
    NativeBridge& bridge = NativeBridge::Get();
    // The bridge is captured by reference, so it has to outlive the posted job.
    bridge.run_on_ui_thread(
        [&bridge, context, text = toastString] { showToast(bridge, context, text); });
}

void ToastMessage::showToast(NativeBridge& bridge, std::int64_t context, const std::string& text) {
    bridge.ui_log(text + ": Running on UI thread");
    bridge.show_toast(context, text, NativeBridge::ToastLength::Short);
}
