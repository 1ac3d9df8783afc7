#pragma once

#include <cstdint>
#include <optional>
#include <string>

class NativeBridge;

// Short toasts on an Android device, for diagnostic messages. The toast is made on the
// device's user-interface thread; its text travels with each posted call, so toasts asked for
// in quick succession each show their own text. Elsewhere nothing happens.
class ToastMessage {
  public:
    static ToastMessage& Instance();

    // Takes the current activity and its application context (Android only).
    void Init();
    bool IsInited() const { return m_context.has_value(); }

    // Posts a toast of `toastString` to the user-interface thread. Before Init there is nothing
    // to post to, and the toast is dropped.
    void showToastOnUiThread(const std::string& toastString);

    // On the user-interface thread of `bridge`.
    static void showToast(NativeBridge& bridge, std::int64_t context, const std::string& text);

  private:
    std::optional<std::int64_t> m_activity;
    std::optional<std::int64_t> m_context;
};
