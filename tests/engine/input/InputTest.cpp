// Input state from scripted events: touch phases, the primary pointer, keys, and edges inside physics steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Headless.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace eng::test {
namespace {

// Feeds scripted events to an Input and reads back touches, pointer and keys frame by frame. A
// test queues events on script, then calls frame, which has Input take them in; the state read
// afterwards holds until the next frame. Input owns the script through the unique_ptr, and the raw
// pointer kept beside it is valid as long as the rig. script has to be declared before input,
// because members are initialised in that order and input is built from it.
struct InputRig {
    ScriptedInput* script;
    Input input;
    InputRig() : script(new ScriptedInput), input(std::unique_ptr<InputSource>(script)) {}
    void frame() { input.beginFrame(); }
};

// Writes the current touches as finger:phase pairs joined by commas, such as "1:ended,2:canceled",
// and gives an empty string when there are none. The phase is used as an index, so the names must
// stay in the order of the enum.
std::string phases(const Input& in) {
    static const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
    std::string s;
    for (int i = 0; i < in.touchCount(); ++i) {
        if (!s.empty()) s += ",";
        s += std::to_string(in.touch(i).fingerId) + ":" + names[int(in.touch(i).phase)];
    }
    return s;
}

TEST(Input, TouchGoesThroughItsPhasesFrameByFrame) {
    // One rig serves the whole table, so each step continues from the touches the previous one
    // left, and the steps cannot be reordered.
    InputRig r;
    struct Step {
        void (*act)(ScriptedInput&);
        const char* expected;
    };
    const Step steps[] = {
        {[](ScriptedInput& s) {
             s.touchBegin(1, {100, 100});
         },
         "1:began"},
        {[](ScriptedInput&) {}, "1:stationary"},
        {[](ScriptedInput& s) {
             s.touchMove(1, {110, 130});
         },
         "1:moved"},
        {[](ScriptedInput& s) {
             s.touchBegin(2, {500, 500});
         },
         "1:stationary,2:began"},
        {[](ScriptedInput& s) {
             s.touchEnd(1);
             s.touchCancel(2);
         },
         "1:ended,2:canceled"},
        {[](ScriptedInput&) {}, ""},
    };
    int frame = 0;
    for (const Step& st : steps) {
        // Events must be queued before the frame begins, or they would show up one step late.
        st.act(*r.script);
        r.frame();
        EXPECT_EQ(phases(r.input), st.expected) << "frame " << frame;
        ++frame;
    }
}

TEST(Input, TouchDeltaSumsTheMovesOfAFrame) {
    InputRig r;
    r.script->touchBegin(1, {100, 100});
    r.frame();
    r.script->touchMove(1, {110, 100});
    r.script->touchMove(1, {130, 90});
    r.frame();
    EXPECT_EQ(r.input.touch(0).position, Vec2(130, 90));
    // The delta covers the whole frame, from (100, 100) to (130, 90), not just the last move,
    // which would be (20, -10).
    EXPECT_EQ(r.input.touch(0).deltaPosition, Vec2(30, -10));
    r.frame();
    EXPECT_EQ(r.input.touch(0).deltaPosition, Vec2(0, 0));
}

TEST(Input, ATapInsideOnePollIsSeenToBeginThenToEnd) {
    InputRig r;
    // Queues the finger going down and up again before any frame. If both were applied at once,
    // the press would never be visible, so the end is held back for the next frame.
    r.script->tap({200, 300}, 3);
    r.frame();
    EXPECT_EQ(phases(r.input), "3:began");
    EXPECT_TRUE(r.input.pointerDown());
    EXPECT_TRUE(r.input.pointerHeld());
    r.frame();
    EXPECT_EQ(phases(r.input), "3:ended");
    // The ended touch keeps its position for this last frame, so code that reacts to the release
    // can still tell where it was.
    EXPECT_EQ(r.input.touch(0).position, Vec2(200, 300));
    EXPECT_TRUE(r.input.pointerUp());
    EXPECT_FALSE(r.input.pointerDown());
    EXPECT_FALSE(r.input.pointerHeld());
    r.frame();
    EXPECT_EQ(r.input.touchCount(), 0);
    EXPECT_FALSE(r.input.pointerUp());
}

TEST(Input, MouseClickInsideOnePollSpreadsOverTwoFrames) {
    InputRig r;
    r.script->pointerPress({10, 20});
    r.script->pointerRelease();
    r.frame();
    EXPECT_TRUE(r.input.pointerDown());
    EXPECT_FALSE(r.input.pointerUp());
    r.frame();
    EXPECT_TRUE(r.input.pointerUp());
    EXPECT_FALSE(r.input.pointerDown());
    // The release was scripted without a position, so the pointer stays where it was pressed.
    EXPECT_EQ(r.input.pointerPosition(), Vec2(10, 20));
}

TEST(Input, FirstFingerDrivesThePointerAndASecondOneDoesNotTakeOver) {
    InputRig r;
    r.script->touchBegin(1, {100, 100});
    r.frame();
    EXPECT_TRUE(r.input.pointerDown());
    EXPECT_EQ(r.input.pointerFingerId(), 1);
    r.script->touchBegin(2, {900, 900});
    // Finger 1 moves in the same frame as finger 2 lands, so the pointer position shows which of
    // them is being followed.
    r.script->touchMove(1, {120, 100});
    r.frame();
    EXPECT_FALSE(r.input.pointerDown()) << "the second finger is no new press";
    EXPECT_EQ(r.input.pointerPosition(), Vec2(120, 100));
    r.script->touchEnd(1);
    r.frame();
    EXPECT_TRUE(r.input.pointerUp());
    r.frame();
    EXPECT_FALSE(r.input.pointerHeld()) << "finger 2 is still down but never became the pointer";
    EXPECT_EQ(r.input.touchCount(), 1);
}

TEST(Input, TouchesLeaveThePointerAloneWhenNotSimulating) {
    InputRig r;
    r.input.setSimulatePointerWithTouches(false);
    r.script->touchBegin(1, {100, 100});
    r.frame();
    EXPECT_EQ(r.input.touchCount(), 1);
    EXPECT_FALSE(r.input.pointerDown());
    EXPECT_FALSE(r.input.pointerHeld());
    // -1 stands for no finger driving the pointer.
    EXPECT_EQ(r.input.pointerFingerId(), -1);
}

TEST(Input, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    InputRig r;
    r.input.setMultiTouchEnabled(false);
    r.script->touchBegin(1, {100, 100});
    r.script->touchBegin(2, {200, 200});
    r.frame();
    EXPECT_EQ(phases(r.input), "1:began");
    // Finger 1 is gone but finger 2 is still on the screen, although it was never reported, and
    // that keeps finger 3 out as well.
    r.script->touchEnd(1);
    r.frame();
    r.script->touchBegin(3, {300, 300});
    r.frame();
    EXPECT_EQ(phases(r.input), "") << "finger 2 still down: new fingers wait until all are up";
    r.script->touchEnd(2);
    r.script->touchEnd(3);
    // This frame takes in both releases, so no finger is left down and finger 4 can be accepted in
    // the next one.
    r.frame();
    r.script->touchBegin(4, {400, 400});
    r.frame();
    EXPECT_EQ(phases(r.input), "4:began");
}

TEST(Input, KeyEdgesLastOneFrame) {
    InputRig r;
    // No release is scripted, yet the key goes up in the second frame: press stands for a complete
    // stroke, spread over two frames like a tap.
    r.script->press(Key::Escape);
    r.frame();
    EXPECT_TRUE(r.input.keyDown(Key::Escape));
    EXPECT_TRUE(r.input.keyHeld(Key::Escape));
    EXPECT_FALSE(r.input.keyDown(Key::UpArrow));
    r.frame();
    EXPECT_FALSE(r.input.keyDown(Key::Escape));
    EXPECT_TRUE(r.input.keyUp(Key::Escape));
    r.frame();
    EXPECT_FALSE(r.input.keyUp(Key::Escape));
    EXPECT_FALSE(r.input.keyHeld(Key::Escape));
}

// Counts how often it sees the up arrow go down, in physics steps and in frames.
class ArrowReader : public Component {
public:
    // Must be set before the first frame, since both hooks use it without a check.
    Input* input = nullptr;
    std::vector<int> stepSeen, frameSeen;  // per frame: steps that saw it, and whether the frame hook did
    int steps = 0;
    // Adds 1 for each step in which the edge is visible, so a frame with two steps can count 2.
    void onFixedUpdate() override { steps += input->keyDown(Key::UpArrow); }
    void onUpdate() override {
        frameSeen.push_back(input->keyDown(Key::UpArrow));
        stepSeen.push_back(steps);
        // The frame's physics steps have run by the time of this hook, so the count is stored and
        // then cleared for the next frame.
        steps = 0;
    }
};

TEST(Input, AKeyEdgeIsSeenByEveryPhysicsStepOfItsFrame) {
    Headless h({}, 0.04f);  // two physics steps per frame
    auto* script = new ScriptedInput;
    // The engine's Input takes ownership of the source; the raw script pointer is kept only to
    // queue events.
    Input& input = h.engine().addSystem<Input>(std::unique_ptr<InputSource>(script));
    ArrowReader& reader = h.world().createObject("Reader").addComponent<ArrowReader>();
    reader.input = &input;
    h.frames(1);  // the reader starts
    script->press(Key::UpArrow);
    h.frames(3);
    // Four frames give four entries: the idle one, the one with the press, and two after it in
    // which the edge must be gone.
    EXPECT_EQ(reader.frameSeen, (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(reader.stepSeen, (std::vector<int>{0, 2, 0, 0}));
}

}  // namespace
}  // namespace eng::test
