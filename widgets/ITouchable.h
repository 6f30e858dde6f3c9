// ITouchable: something in the world that wants to know when a finger lands on its collider (or one of its
// children's). InputManager calls TouchBegan; the other calls are for receivers that track the finger.
#pragma once

namespace game {

class ITouchable {
public:
    virtual ~ITouchable() = default;
    virtual void TouchBegan() = 0;
    virtual void TouchMoved() = 0;
    virtual void TouchEnded() = 0;
    virtual bool TouchEntered() = 0;
};

}  // namespace game
