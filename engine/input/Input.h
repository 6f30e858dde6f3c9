// Input: touches, the primary pointer and keys as one frame sees them, as an engine system. The state is
// taken from the InputSource once at the start of a frame (frameBegin, before the physics steps), so an edge
// ("went down this frame") is seen by every physics step and every frame hook of that frame. A press and a
// release inside one poll are spread over two frames, so a quick tap is never lost. In the input phase it
// runs the pointer-on-collider hooks (see PointerDispatch).
//
//   auto& input = engine.addSystem<Input>(std::make_unique<ScriptedInput>());
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/input/InputSource.h"
#include "engine/input/Key.h"
#include "engine/input/PointerDispatch.h"
#include "engine/input/Touch.h"

namespace eng {

class Input : public EngineSystem {
public:
    explicit Input(std::unique_ptr<InputSource> source = nullptr);
    ~Input() override;

    int touchCount() const { return int(touches_.size()); }
    Touch touch(int i) const { return touches_.at(size_t(i)); }
    bool touchSupported() const;

    // The primary pointer: the mouse button, and the first finger while touches simulate it.
    bool pointerDown() const { return pointerDown_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerUp() const { return pointerUp_; }
    Vec2 pointerPosition() const { return pointerPosition_; }
    int pointerFingerId() const { return primaryFinger_; }  // -1 when the mouse (or nothing) drives it

    bool keyDown(Key k) const { return keys_[size_t(k)].down; }
    bool keyHeld(Key k) const { return keys_[size_t(k)].held; }
    bool keyUp(Key k) const { return keys_[size_t(k)].up; }

    void setSimulatePointerWithTouches(bool on) { simulatePointer_ = on; }
    bool simulatePointerWithTouches() const { return simulatePointer_; }
    // Off: only the first finger is reported; the others are ignored until every finger is lifted.
    void setMultiTouchEnabled(bool on) { multiTouch_ = on; }
    bool multiTouchEnabled() const { return multiTouch_; }

    InputSource* source() const { return source_.get(); }
    void setSource(std::unique_ptr<InputSource> source);

    PointerDispatch& pointer() { return pointer_; }

    // Polls the source and rebuilds the frame state; frameBegin calls it once per frame.
    void beginFrame();
    // Rebuilds the frame state from the given events (and those held over from the previous frame).
    void process(const std::vector<InputEvent>& events);

    void onAttach(Engine& engine) override { engine_ = &engine; }
    void frameBegin() override { beginFrame(); }
    void input() override;

private:
    struct KeyState {
        bool held = false, down = false, up = false;
    };
    Touch* findTouch(int fingerId);
    bool apply(const InputEvent& e);  // false: the event must wait for the next frame

    Engine* engine_ = nullptr;
    std::unique_ptr<InputSource> source_;
    PointerDispatch pointer_;
    InputFrame frame_;
    std::vector<InputEvent> heldOver_;
    std::vector<Touch> touches_;
    std::vector<int> ignoredFingers_;  // fingers beyond the first while multi-touch is off
    std::array<KeyState, size_t(Key::Count)> keys_{};
    bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
    Vec2 mousePosition_;
    int primaryFinger_ = -1;
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
    Vec2 pointerPosition_;
    bool simulatePointer_ = true;
    bool multiTouch_ = true;
};

}  // namespace eng
