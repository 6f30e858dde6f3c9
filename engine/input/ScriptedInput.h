// ScriptedInput: an InputSource driven by code, for tests and the headless player. Every call queues one
// event; the queue is handed to Input at the start of the next frame, in call order.
#pragma once

#include <map>
#include <vector>

#include "engine/input/InputSource.h"

namespace eng {

class ScriptedInput : public InputSource {
public:
    void touchBegin(int fingerId, Vec2 position);
    void touchMove(int fingerId, Vec2 position);
    void touchEnd(int fingerId);
    void touchEnd(int fingerId, Vec2 position);
    void touchCancel(int fingerId);
    void tap(Vec2 position, int fingerId = 0);  // begins in the next frame, ends in the one after

    void pointerPress(Vec2 position);  // the mouse button, pressed at position
    void pointerMove(Vec2 position);
    void pointerRelease();

    void keyDown(Key key);
    void keyUp(Key key);
    void press(Key key);  // down and up: the key goes down in the next frame and up in the one after

    void setTouchSupported(bool supported) { touchSupported_ = supported; }
    bool touchSupported() const override { return touchSupported_; }

    size_t pendingEvents() const { return queue_.size(); }
    void poll(InputFrame& out) override;

private:
    void push(InputEvent e) { queue_.push_back(e); }
    Vec2 lastTouchPosition(int fingerId) const;

    std::vector<InputEvent> queue_;
    std::map<int, Vec2> fingers_;  // last position per finger down, so an end without one keeps it
    Vec2 mousePosition_;
    bool touchSupported_ = true;
};

}  // namespace eng
