/*
 * Builds input events from calls and queues them until poll hands over the whole batch. fingers_
 * and mousePosition_ remember where each pointer was last, so a lift, cancel or release given no
 * position can still carry one.
 */
#include "engine/input/ScriptedInput.h"

namespace eng {

using Kind = InputEvent::Kind;

Vec2 ScriptedInput::lastTouchPosition(int fingerId) const {
    // An unknown finger yields a default position and gains no map entry.
    auto it = fingers_.find(fingerId);
    return it == fingers_.end() ? Vec2{} : it->second;
}

void ScriptedInput::touchBegin(int fingerId, Vec2 position) {
    fingers_[fingerId] = position;
    push({Kind::TouchDown, fingerId, position});
}

void ScriptedInput::touchMove(int fingerId, Vec2 position) {
    fingers_[fingerId] = position;
    push({Kind::TouchMove, fingerId, position});
}

void ScriptedInput::touchEnd(int fingerId) {
    touchEnd(fingerId, lastTouchPosition(fingerId));
}

void ScriptedInput::touchEnd(int fingerId, Vec2 position) {
    push({Kind::TouchUp, fingerId, position});
    fingers_.erase(fingerId);
}

void ScriptedInput::touchCancel(int fingerId) {
    // The position must be read before the erase below forgets it.
    push({Kind::TouchCancel, fingerId, lastTouchPosition(fingerId)});
    fingers_.erase(fingerId);
}

void ScriptedInput::tap(Vec2 position, int fingerId) {
    touchBegin(fingerId, position);
    // Both events leave in the same poll; Input holds the lift back for a frame.
    touchEnd(fingerId, position);
}

void ScriptedInput::pointerPress(Vec2 position) {
    mousePosition_ = position;
    push({Kind::MouseDown, 0, position});
}

void ScriptedInput::pointerMove(Vec2 position) {
    mousePosition_ = position;
    push({Kind::MouseMove, 0, position});
}

void ScriptedInput::pointerRelease() {
    push({Kind::MouseUp, 0, mousePosition_});
}

void ScriptedInput::keyDown(Key key) {
    push({Kind::KeyDown, 0, {}, key});
}
void ScriptedInput::keyUp(Key key) {
    push({Kind::KeyUp, 0, {}, key});
}

void ScriptedInput::press(Key key) {
    keyDown(key);
    keyUp(key);
}

void ScriptedInput::poll(InputFrame& out) {
    // Appending keeps events already in the frame ahead of these, and the clear prevents a second
    // delivery.
    out.events.insert(out.events.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

}  // namespace eng
