/*
 * Recognises a notched phone by the start of its model name, and falls back on the screen's pixel
 * size when the name does not match.
 */
#include "framework/extensions/device_util.hpp"

#include <string>

#include "engine/platform/platform.hpp"
#include "engine/render/screen.hpp"

namespace DeviceUtil {

bool IsIphoneXDevice() {
    const std::string& model = engine::platform::device_info().model;
    if (model.starts_with("iPhone10") || model.starts_with("iPhone11")) {
        return true;
    }
    // Compared both ways round because turning the device swaps the two.
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    return (w == 2436 && h == 1125) || (w == 1125 && h == 2436) || (w == 720 && h == 1560) ||
           (w == 1560 && h == 720);
}

}  // namespace DeviceUtil
