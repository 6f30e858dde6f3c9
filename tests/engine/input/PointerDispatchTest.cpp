// Pointer-on-collider hooks: down, drag every frame while held, up on release, and what the pick skips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Headless.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace eng::test {
namespace {

using Lines = std::vector<std::string>;

// Each hook becomes one line such as "Item:down@2": the object's name, the hook and the engine's
// frame count. A test can therefore check the receiver, the order and the exact frame in one
// comparison.
class PointerLog : public Component {
public:
    // Must be set before the first hook arrives, since add() writes through it without a null
    // check.
    Lines* lines = nullptr;
    void onPointerDown() override { add("down"); }
    void onPointerDrag() override { add("drag"); }
    void onPointerUp() override { add("up"); }

private:
    void add(const char* what) {
        lines->push_back(object().name() + ":" + what + "@" +
                         std::to_string(world().engine().time().frameCount()));
    }
};

// A top-down orthographic main camera over a few boxes on the ground.
struct PointerScene {
    Headless h;
    // Input's unique_ptr takes ownership on the next line; this raw pointer stays behind so tests
    // can feed events. It must be declared before input, because members initialise in declaration
    // order.
    ScriptedInput* script = new ScriptedInput;
    Input& input = h.engine().addSystem<Input>(std::unique_ptr<InputSource>(script));
    Physics& physics = h.engine().addSystem<Physics>();
    Camera* camera = nullptr;
    Lines lines;

    PointerScene() {
        SceneObject& cam = h.world().createObject("Camera");
        cam.setTag(Camera::kMainCameraTag);
        cam.transform().setPosition({0, 20, 0});
        // The view runs straight down, so +z is given as the up hint; world up would be parallel
        // to the view and leave the roll undefined.
        cam.transform().setRotation(Quat::lookRotation({0, -1, 0}, {0, 0, 1}));
        camera = &cam.addComponent<Camera>();
    }
    // The log points at this scene's own lines member, so the scene has to stay where it was
    // built.
    SceneObject& box(const std::string& name, Vec3 at, Vec3 size = {1, 1, 1}) {
        SceneObject& o = h.world().createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>(size);
        o.addComponent<PointerLog>().lines = &lines;
        return o;
    }
    Vec2 screenOf(Vec3 world) const { return camera->worldToScreenPoint(world).xy(); }
    void frames(int n) { h.frames(n); }
};

// The first frame runs before the press, so the press lands in frame 2. Frames 3 and 4 are held
// and give one drag each, and the release shows in frame 5. Neither the down frame nor the up
// frame also sends a drag, and frame 6 adds nothing.
TEST(PointerDispatch, DownThenDragEveryHeldFrameThenUpWhereverReleased) {
    PointerScene s;
    s.box("Item", {0, 0, 0});
    s.frames(1);
    s.script->pointerPress(s.screenOf({0, 0, 0}));
    s.frames(1);
    s.script->pointerMove(s.screenOf({4, 0, 4}));  // off the item: the drag goes on
    s.frames(2);
    s.script->pointerRelease();
    s.frames(2);
    EXPECT_EQ(s.lines, (Lines{"Item:down@2", "Item:drag@3", "Item:drag@4", "Item:up@5"}));
}

// Move and release are both handled in frame 3, so there is no drag between down and up, and B
// hears nothing although the pointer ends over it.
TEST(PointerDispatch, UpGoesToTheObjectThatGotTheDown) {
    PointerScene s;
    s.box("A", {0, 0, 0});
    s.box("B", {3, 0, 0});
    s.frames(1);
    s.script->pointerPress(s.screenOf({0, 0, 0}));
    s.frames(1);
    s.script->pointerMove(s.screenOf({3, 0, 0}));
    s.script->pointerRelease();
    s.frames(2);
    EXPECT_EQ(s.lines, (Lines{"A:down@2", "A:up@3"}));
}

// Begin and end are queued before the same frame, yet come out as down in frame 2 and up in frame
// 3, so a quick tap keeps both hooks. The finger id is 5, which shows that the id need not be 0.
TEST(PointerDispatch, AFingerActsAsThePointer) {
    PointerScene s;
    s.box("Item", {0, 0, 0});
    s.frames(1);
    s.script->touchBegin(5, s.screenOf({0, 0, 0}));
    s.script->touchEnd(5);
    s.frames(3);
    EXPECT_EQ(s.lines, (Lines{"Item:down@2", "Item:up@3"}));
}

// Three boxes lie between the camera at y = 20 and the item, and each is passed over for a
// different reason: layer mask, ignored layer, trigger flag. If one of those rules failed, that
// box would take the down instead of Item.
TEST(PointerDispatch, PickSkipsTriggersIgnoredLayersAndCulledLayers) {
    PointerScene s;
    s.box("Item", {0, 0, 0});
    s.box("Pool", {0, 2, 0}, {6, 2, 6}).getComponent<Collider>()->setTrigger(true);
    s.box("Glass", {0, 4, 0}).setLayer(Layers::kIgnoreRaycast);
    int floor1 = Layers::add("Floor1");
    s.box("OtherFloor", {0, 6, 0}).setLayer(floor1);
    // Clears just the one bit, so the pick has to follow the camera's own mask to get past
    // OtherFloor.
    s.camera->cullingMask = Layers::kEverything & ~Layers::bit(floor1);
    s.frames(1);
    s.script->pointerPress(s.screenOf({0, 0, 0}));
    s.frames(1);
    EXPECT_EQ(s.lines, (Lines{"Item:down@2"}));
}

// The target is settled at the press. Sliding onto the item while held, and releasing there, does
// not adopt it.
TEST(PointerDispatch, PressOnNothingSendsNothing) {
    PointerScene s;
    s.box("Item", {0, 0, 0});
    s.frames(1);
    s.script->pointerPress(s.screenOf({4, 0, 0}));
    s.frames(1);
    s.script->pointerMove(s.screenOf({0, 0, 0}));
    s.frames(1);
    s.script->pointerRelease();
    s.frames(2);
    EXPECT_TRUE(s.lines.empty());
}

// Body carries a PointerLog too, so a hook that climbed from the hit collider to its rigidbody's
// object would add a "Body" line. Part has two logs with one disabled, so exactly one "Part" line
// is expected.
TEST(PointerDispatch, HooksReachOnlyEnabledComponentsOfTheColliderObject) {
    PointerScene s;
    SceneObject& body = s.box("Body", {0, -5, 0});
    // Kinematic, so gravity does not pull Body, and Part with it, away before the press.
    body.addComponent<Rigidbody>().setKinematic(true);
    SceneObject& part = s.h.world().createObject("Part", &body.transform());
    part.transform().setPosition({0, 0, 0});
    part.addComponent<BoxCollider>(Vec3{1, 1, 1});
    part.addComponent<PointerLog>().lines = &s.lines;
    part.addComponent<PointerLog>().lines = &s.lines;
    part.getComponents<PointerLog>()[1]->setEnabled(false);
    s.frames(1);
    s.script->pointerPress(s.screenOf({0, 0, 0}));
    s.frames(1);
    EXPECT_EQ(s.lines, (Lines{"Part:down@2"}));
}

// The destroy is requested between frames 2 and 3, and the drag of frame 3 still arrives. From
// frame 4 on the item gets nothing, not even the up for the later release.
TEST(PointerDispatch, DestroyedTargetGetsNoMoreHooks) {
    PointerScene s;
    SceneObject& item = s.box("Item", {0, 0, 0});
    s.frames(1);
    s.script->pointerPress(s.screenOf({0, 0, 0}));
    s.frames(1);
    s.h.world().destroy(item);
    s.frames(2);
    s.script->pointerRelease();
    s.frames(2);
    EXPECT_EQ(s.lines, (Lines{"Item:down@2", "Item:drag@3"}));
}

TEST(PointerDispatch, APickerCanReplaceTheCameraRay) {
    PointerScene s;
    SceneObject& far = s.box("Far", {100, 0, 100});
    // Ignores the screen position and answers with a collider far from the camera's axis, so the
    // result can come from the picker alone.
    s.input.pointer().setPicker([&](Vec2) { return far.getComponent<Collider>(); });
    s.frames(1);
    s.script->pointerPress({1, 1});
    s.frames(1);
    EXPECT_EQ(s.lines, (Lines{"Far:down@2"}));
    // The button is still held here, so the target remains set; it is the object, not the collider
    // the picker returned.
    EXPECT_EQ(s.input.pointer().target(), &far);
}

}  // namespace
}  // namespace eng::test
