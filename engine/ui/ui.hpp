#pragma once

// The whole UI layer, for code that builds screens.
#include "engine/input/pointer_input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_data.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/swipe_detector.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_types.hpp"
