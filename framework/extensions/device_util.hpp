#pragma once

namespace DeviceUtil {

// A phone with a tall notched screen: a model whose name begins with "iPhone10" or
// "iPhone11", or a screen of 2436 x 1125 or 720 x 1560 pixels, either way round.
bool IsIphoneXDevice();

}  // namespace DeviceUtil
