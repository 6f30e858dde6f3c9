// Touch: one finger on the screen as the game reads it in a frame. Positions are screen pixels, origin
// bottom-left.
#pragma once

#include "engine/core/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the previous frame; zero in the frame it began
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace eng
