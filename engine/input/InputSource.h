// InputSource: where raw input comes from. A backend (the SDL window, the scripted source of tests and the
// headless player) appends the events it saw since the last poll, in order; Input turns them into frame
// state.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace eng {

struct InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseDown,
        MouseMove,
        MouseUp,
        KeyDown,
        KeyUp
    };
    Kind kind;
    int fingerId = 0;       // touches only
    Vec2 position;          // screen pixels, origin bottom-left; touches and mouse
    Key key = Key::Escape;  // keys only
};

struct InputFrame {
    std::vector<InputEvent> events;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Called once at the start of every frame. A backend that also reports touches as mouse events must
    // drop those, or one finger counts twice.
    virtual void poll(InputFrame& out) = 0;
    virtual bool touchSupported() const { return true; }
};

}  // namespace eng
