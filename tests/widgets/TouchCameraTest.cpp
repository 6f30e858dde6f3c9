/*
 * Checks three things that touch or the camera's view governs, each with its own fixture. The
 * first drives a camera rig that pans, glides and zooms by scripted fingers; the second sends a
 * touch through a collider to a receiver above it; the third lets an object fly across the view.
 * The touch tests queue an event on input and then run a frame so that it is handled. Order
 * matters there: a finger must be seen landing before it moves, and it has to be lifted before the
 * next gesture.
 */
#include <string>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "tests/widgets/UiScene.h"
#include "widgets/Flyer.h"
#include "widgets/ITouchable.h"
#include "widgets/InputManager.h"
#include "widgets/PinchAndZoomPerspective.h"

namespace game {
namespace {

// A rig facing +z with a tilted perspective camera, and a panel over the bottom of the screen.
class TouchCameraScene : public testing::UiScene {
protected:
    // The panel is 400 high and centred 760 below the middle of a 1920 px screen, so it covers y 0
    // to 400 with its centre at 200. A y of 1200 is well clear of it.
    static constexpr eng::Vec2 kOnPanel{540, 200};
    static constexpr eng::Vec2 kOnWorld{540, 1200};

    void SetUp() override {
        UiScene::SetUp();
        startScene([this](eng::World& w) {
            eng::SceneObject& rigObject = w.createObject("CameraRig");
            eng::SceneObject& camObject = w.createObject("MainCamera", &rigObject.transform());
            camObject.setTag(eng::Camera::kMainCameraTag);
            camObject.transform().setLocalPosition({0, 10, -10});
            camObject.transform().setLocalEulerAngles({45, 0, 0});
            eng::Camera& camera = camObject.addComponent<eng::Camera>();
            camera.orthographic = false;
            camera.fieldOfView = 50;
            rig = &rigObject.addComponent<PinchAndZoomPerspective>();
            rig->cam = &camera;
            rig->speed = 1;
            rig->disaccelSpeed = 2;
            // Degrees of view for each pixel by which the distance between the fingers changes.
            rig->zoomSpeed = 0.1f;
            rig->minX = rig->minZ = -10;
            rig->maxX = rig->maxZ = 10;
            rig->minFOV = 30;
            rig->maxFOV = 60;

            eng::Canvas& canvas = overlayCanvas(w, "UI");
            element(w, canvas, "Shop", {0, -760}, {1080, 400}).object().addComponent<eng::Image>();
        });
        frames(1);
    }
    eng::Vec3 at() { return rig->transform().position(); }
    // One finger dragged by step pixels a frame.
    void drag(eng::Vec2 from, eng::Vec2 step, int steps, int finger = 0) {
        // The landing gets a frame of its own, so the first move is measured from a known
        // position. The finger stays down at the end, and the caller lifts it if the test needs
        // that. From {540, 1200}, five steps of {30, 0} end at {690, 1200}.
        input->touchBegin(finger, from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            input->touchMove(finger, from + step * float(i));
            frames(1);
        }
    }

    eng::Ref<PinchAndZoomPerspective> rig;
};

TEST_F(TouchCameraScene, ADragThatStartsOnTheInterfaceMovesNothingUntilReleased) {
    // What counts is where the finger landed: it ends at y 800, over the world, and still must not
    // pan.
    drag(kOnPanel, {0, 60}, 10);  // ends far above the panel
    EXPECT_EQ(at(), eng::Vec3::zero());
    input->touchEnd(0);
    // Frames after the release would reveal any momentum gathered during the blocked drag.
    frames(5);
    EXPECT_EQ(at(), eng::Vec3::zero());

    drag(kOnWorld, {30, 0}, 5);
    EXPECT_LT(at().x, 0);  // the world follows the finger: the rig moves the other way
}

TEST_F(TouchCameraScene, SmallStepsMoveButLeaveNoMomentum) {
    // Steps of 10 px a frame pan the rig but are too slow to make it glide; the flick test uses
    // 40.
    drag(kOnWorld, {0, -10}, 20);
    const eng::Vec3 moved = at();
    EXPECT_GT(moved.z, 0);
    input->touchEnd(0);
    frames(30);
    EXPECT_EQ(at(), moved);
}

TEST_F(TouchCameraScene, AFlickGlidesOnAndStopsWithinTheMomentumTime) {
    drag(kOnWorld, {40, 0}, 10);
    input->touchEnd(0);
    frames(1);
    const float released = now();
    const eng::Vec3 atRelease = at();
    frames(10);
    EXPECT_LT(at().x, atRelease.x);

    eng::Vec3 last = at();
    float stoppedAfter = -1;
    // The limit of 400 frames turns a rig that never stops into a failed assertion instead of an
    // endless loop. The value -1 means that no stop has been seen.
    for (int i = 0; i < 400 && stoppedAfter < 0; ++i) {
        frames(1);
        if (at() == last) stoppedAfter = now() - released;
        last = at();
    }
    ASSERT_GE(stoppedAfter, 0);
    // Momentum starts at camMaxAccel at most and drains by disaccelSpeed each second, so their
    // quotient is the longest glide. The extra frame is there because a stop shows only in the
    // first frame without movement.
    EXPECT_LE(stoppedAfter, rig->camMaxAccel / rig->disaccelSpeed + kFrame);
    EXPECT_GT(stoppedAfter, 1.0f);
}

TEST_F(TouchCameraScene, StaysInsideItsRectangle) {
    // The drag covers 6000 px to the left, far more than the rig's range, so x must end exactly on
    // maxX.
    drag(kOnWorld, {-200, 0}, 30);
    EXPECT_EQ(at().x, 10);
}

TEST_F(TouchCameraScene, PinchingNarrowsTheViewWithinItsRangeAndBlocksPanning) {
    input->touchBegin(0, {400, 1200});
    input->touchBegin(1, {680, 1200});
    frames(1);
    // Each step moves both fingers 20 px outwards, which widens the gap by 40 px and narrows the
    // view by 4 degrees. Five steps take it from 50 to 30, just reaching minFOV.
    for (int i = 1; i <= 5; ++i) {
        input->touchMove(0, {400.0f - 20 * i, 1200});
        input->touchMove(1, {680.0f + 20 * i, 1200});
        frames(1);
    }
    EXPECT_NEAR(rig->cam->fieldOfView, 50 - 5 * 40 * 0.1f, 1e-3f);  // fingers apart narrow the view
    EXPECT_TRUE(rig->isZooming);
    // Without the limit, 40 steps would bring the view to 50 - 160 = -110 degrees; it has to stay
    // at 30.
    for (int i = 6; i <= 40; ++i) {
        input->touchMove(0, {400.0f - 20 * i, 1200});
        input->touchMove(1, {680.0f + 20 * i, 1200});
        frames(1);
    }
    EXPECT_EQ(rig->cam->fieldOfView, 30);
    EXPECT_EQ(at(), eng::Vec3::zero());

    // One finger left on the glass still cannot pan while the pinch holds.
    input->touchEnd(1);
    frames(1);
    // A jump of 500 px, which would pan the rig visibly if the pinch had ended with the first
    // lifted finger.
    input->touchMove(0, {100, 1200});
    frames(3);
    EXPECT_EQ(at(), eng::Vec3::zero());
    // The pinch ends only when the last finger is up; after that a drag pans again.
    input->touchEnd(0);
    frames(2);
    EXPECT_FALSE(rig->isZooming);
    drag(kOnWorld, {0, 30}, 5);
    EXPECT_LT(at().z, 0);
}

TEST_F(TouchCameraScene, ALaterRigRemovesItself) {
    eng::SceneObject& other = world().createObject("OtherRig");
    // The reference turns false once the component is destroyed, which is how the test sees the
    // removal. The first rig must remain the instance.
    eng::Ref<PinchAndZoomPerspective> second = &other.addComponent<PinchAndZoomPerspective>();
    frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(PinchAndZoomPerspective::Instance(), rig.get());
}

// Counts landings only; the other callbacks leave no trace.
struct CountingTouchable : eng::Component, ITouchable {
    int began = 0;
    void TouchBegan() override { ++began; }
    void TouchMoved() override {}
    void TouchEnded() override {}
    bool TouchEntered() override { return false; }
};

// An orthographic camera looking straight down at a small temple with a clickable roof.
class TouchDispatchScene : public testing::UiScene {
protected:
    static constexpr eng::Vec2 kOnRoof{540, 960};

    void SetUp() override {
        UiScene::SetUp();
        startScene([this](eng::World& w) {
            eng::SceneObject& camObject = w.createObject("MainCamera");
            camObject.setTag(eng::Camera::kMainCameraTag);
            camObject.transform().setPosition({0, 10, 0});
            camObject.transform().setLocalEulerAngles({90, 0, 0});
            eng::Camera& camera = camObject.addComponent<eng::Camera>();

            eng::SceneObject& temple = w.createObject("Temple");
            receiver = &temple.addComponent<CountingTouchable>();
            // The collider is on the child and the receiver on its parent, so the manager has to
            // search upwards from what the touch hit.
            eng::SceneObject& roof = w.createObject("Roof", &temple.transform());
            roof.addComponent<eng::BoxCollider>(eng::Vec3{2, 2, 2});

            manager = &w.createObject("Input").addComponent<InputManager>();
            manager->mainCamera = &camera;
        });
        frames(1);
    }
    eng::Ref<CountingTouchable> receiver;
    eng::Ref<InputManager> manager;
};

TEST_F(TouchDispatchScene, AFingerOnAColliderReachesTheReceiverAboveIt) {
    // Must exist before the touch, since it has to catch the message that names the receiver's
    // object and not the roof that was hit.
    eng::Log::Capture log;
    input->touchBegin(0, kOnRoof);
    frames(1);
    EXPECT_EQ(receiver->began, 1);
    EXPECT_TRUE(log.contains("Temple"));
    frames(3);  // only the frame the finger lands counts
    EXPECT_EQ(receiver->began, 1);
    input->touchEnd(0);
    frames(2);

    input->touchBegin(0, {50, 50});
    frames(1);
    EXPECT_EQ(receiver->began, 1);
    input->touchEnd(0);
    frames(2);
}

TEST_F(TouchDispatchScene, TouchesStopBeingPointerPressesAndASecondFingerIsNotReported) {
    const eng::Input& in = engine().system<eng::Input>();
    input->touchBegin(0, kOnRoof);
    frames(1);
    EXPECT_FALSE(in.pointerDown());
    EXPECT_FALSE(in.pointerHeld());
    input->touchBegin(1, {100, 100});
    frames(1);
    EXPECT_EQ(in.touchCount(), 1);

    // Without the manager the platform's defaults return.
    world().destroy(*manager);
    // Both fingers go up first, so the next touch is a fresh press under the restored defaults.
    input->touchEnd(0);
    input->touchEnd(1);
    frames(3);
    input->touchBegin(0, kOnRoof);
    frames(1);
    EXPECT_TRUE(in.pointerDown());
}

class FlyerScene : public testing::UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        startScene([](eng::World& w) {
            eng::SceneObject& camObject = w.createObject("MainCamera");
            camObject.setTag(eng::Camera::kMainCameraTag);
            camObject.addComponent<eng::Camera>().orthographicSize = 5;
        });
        frames(1);
    }
};

TEST_F(FlyerScene, CrossesTheScreenAtItsSpeedAndIsRemovedAtTheEnd) {
    // Created inactive so that the flyer's fields are set before it starts; switching it on places
    // the bird at the first point at once.
    eng::SceneObject& bird = world().createObject("Bird", nullptr, false);
    Flyer& flyer = bird.addComponent<Flyer>();
    flyer.camDistance = 10;
    flyer.speed = 5;
    // Points are fractions of the screen, from the left edge to the right edge at mid height.
    flyer.trajectories = {{{{0, 0.5f}, {0.5f, 0.6f}, {1, 0.5f}}}};
    bird.setActive(true);

    const std::vector<eng::Vec3> points = flyer.trajectories[0].GetWorldPoints(10);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[0].z, 10, 1e-4f);  // in front of the camera at its distance
    // An orthographic size of 5 is half the view's height, so the full width is 10 times the
    // aspect ratio.
    EXPECT_NEAR(points[2].x - points[0].x, 2 * 5 * eng::Screen::aspect(), 1e-3f);
    const float duration = Flyer::Trajectory::GetLength(points) / flyer.speed;
    EXPECT_EQ(bird.transform().position(), points[0]);

    // Watches the object without keeping it alive. The bird and flyer references must not be used
    // once the flight is over.
    const eng::Ref<eng::SceneObject> alive(&bird);
    seconds(duration * 0.5f);
    EXPECT_GT(bird.transform().position().x, points[0].x);
    EXPECT_TRUE(alive);
    // A few extra frames cover rounding in the flight time and the removal itself.
    seconds(duration * 0.5f + 3 * kFrame);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace game
