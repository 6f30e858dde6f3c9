/*
 * Drives the camera controller through its centring moves, zooms, train following and duplicate
 * handling, and checks a world label that scales with the published camera size. The fixture
 * builds a small scene by hand with a tilted main camera, an interface camera, a train and the
 * game manager. The tests start a move, let game or real time pass and compare the camera's
 * position and size with values worked out from the scene. Which clock a move runs on matters,
 * because some tests stop game time.
 */
#include <vector>

#include "core/GameManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/widgets/UiScene.h"
#include "widgets/CameraController.h"
#include "widgets/ResizeUIWorld.h"

namespace game {
namespace {

using eng::Vec3;

// Compares axis by axis, so a failure names the axis that is off.
void expectNear(Vec3 actual, Vec3 expected, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// The main camera with its controller, the interface camera, the train it follows and the game manager.
class CameraScene : public testing::UiScene {
protected:
    static constexpr Vec3 kStart{0, 20, -20};
    // The train stands at height 0.8, so this view lies (-12, 20, -20) away from it, which is the
    // offset the following tests expect.
    static constexpr Vec3 kTrainView{-12, 20.8f, -20};

    void SetUp() override {
        UiScene::SetUp();
        startScene([this](eng::World& w) { build(w); });
        frames(1);
    }
    // Runs again on every reload, which points the fixture's references at the new scene's
    // objects.
    void build(eng::World& w) {
        w.createObject("Core").addComponent<GameManager>();
        eng::SceneObject& train = w.createObject("Train");
        train.transform().setPosition({0, 0.8f, 0});
        this->train = &train.transform();

        eng::SceneObject& uiObject = w.createObject("UICamera");
        uiCam = &uiObject.addComponent<eng::Camera>();
        uiCam->orthographicSize = 20;

        eng::SceneObject& main = w.createObject("MainCamera");
        main.setTag(eng::Camera::kMainCameraTag);
        main.transform().setPosition(kStart);
        main.transform().setLocalEulerAngles({40, 0, 0});
        cam = &main.addComponent<eng::Camera>();
        cam->orthographicSize = 20;
        controller = &main.addComponent<CameraController>();
        controller->cam = cam;
        controller->uiCam = uiCam;
        controller->initialPos = kTrainView;
        controller->initialRotation = {40.6f, 31, 0};
        controller->initialSize = 14;
        controller->followTarget = this->train;
    }
    // The controller and the main camera sit on the same object, so moving the rig moves cam as
    // well.
    eng::Transform& rig() { return controller->transform(); }
    Vec3 position() { return rig().position(); }
    // Runs frames until done() or the limit, returning the game seconds that passed.
    template <class F>
    float until(F done, float limit = 5) {
        // done() is tested before the first frame, so a condition that already holds returns 0.
        // The limit counts game time, so this must not be used while the time scale is 0.
        const float start = now();
        while (!done() && now() - start < limit) frames(1);
        return now() - start;
    }

    eng::Ref<CameraController> controller;
    eng::Ref<eng::Camera> cam;
    eng::Ref<eng::Camera> uiCam;
    eng::Ref<eng::Transform> train;
};

TEST_F(CameraScene, CenteringLooksStraightDownOnThePointAndKeepsItsHeight) {
    rig().setLocalEulerAngles({90, 0, 0});
    ASSERT_LT(cam->transform().forward().y, -0.999f);  // the camera looks straight down
    // The point's own height of -3 must have no effect: the camera ends over x 7, z 4 and stays at
    // height 20.
    controller->CenterAt({7, -3, 4}, false, 0);
    EXPECT_FALSE(controller->isEnabled);
    seconds(0.55f);
    expectNear(position(), {7, kStart.y, 4});
}

TEST_F(CameraScene, CentringAtTopPutsThePointTwiceAsFarAlongTheView) {
    // With a tilted camera the top framing moves it twice as far back along the view as the plain one.
    const Vec3 point{10, 0, 5};
    controller->CenterAt(point, false, 0);
    seconds(0.55f);
    const Vec3 plain = position() - point;
    // Both moves start from the same place, so the two offsets differ only by the top flag.
    rig().setPosition(kStart);
    controller->CenterAt(point, true, 0);
    seconds(0.55f);
    const Vec3 top = position() - point;
    EXPECT_NEAR(plain.y + point.y, kStart.y, 1e-4f);
    // Without a real horizontal offset the doubling checks below would pass on zeros.
    EXPECT_GT(eng::Vec3(plain.x, 0, plain.z).magnitude(), 1);
    EXPECT_NEAR(top.x, 2 * plain.x, 1e-3f);
    EXPECT_NEAR(top.z, 2 * plain.z, 1e-3f);
}

TEST_F(CameraScene, CenterAndReturnEndsWhereItStartedAfterTheWholeTrip) {
    for (bool atTop : {false, true}) {
        SCOPED_TRACE(atTop ? "centred at top" : "centred");
        rig().setPosition(kStart);
        const float delay = 0.25f;
        controller->CenterAtAndReturn({15, 0, 12}, atTop, delay);
        EXPECT_TRUE(CameraController::IsCentering);

        // Out, a one-second stay, back: 0.5 + delay + 1 + 0.5 s.
        seconds(delay + 0.5f + 0.5f);
        // Half a second into the stay the camera must be well away from the start; otherwise a
        // trip that went nowhere would pass the final position check.
        EXPECT_GT(distance(position(), kStart), 5);
        EXPECT_TRUE(CameraController::IsCentering);
        EXPECT_FALSE(controller->isEnabled);

        const float total = delay + 0.5f + 1 + 0.5f;
        // With the 0.25 s delay the trip lasts 2.25 s and 1.25 s have passed, so about 1 s should
        // be left. The tolerance of three frames covers rounding to whole frames.
        const float left = until([] { return !CameraController::IsCentering; });
        EXPECT_NEAR(delay + 1 + left, total, 3 * kFrame);
        expectNear(position(), kStart);
        EXPECT_TRUE(controller->isEnabled);
    }
}

TEST_F(CameraScene, ReturnToTheTrainViewThenFollowsTheTrain) {
    // Set beforehand so that the check below shows InitialPos clearing it.
    GameManager::Instance()->isFocusOnPool = true;
    controller->InitialPos();
    EXPECT_TRUE(controller->isAnimating);
    EXPECT_FALSE(GameManager::Instance()->isFocusOnPool);

    seconds(0.35f);
    EXPECT_NEAR(cam->orthographicSize, 14, 1e-4f);  // the zoom is done first
    EXPECT_NEAR(uiCam->orthographicSize, 14, 1e-4f);
    EXPECT_FALSE(controller->cameraShouldFollow);

    seconds(0.4f);
    expectNear(position(), kTrainView);
    expectNear(rig().localEulerAngles(), {40.6f, 31, 0}, 1e-2f);
    EXPECT_TRUE(controller->cameraShouldFollow);
    EXPECT_FALSE(controller->isAnimating);
    // The offset is taken from where the train stands when the move ends: (-12, 20.8, -20) less
    // (0, 0.8, 0) gives (-12, 20, -20).
    expectNear(controller->offset, kTrainView - Vec3{0, 0.8f, 0});

    // One frame after this jump the camera must already be at (-12, 23, 5), so following does not
    // lag behind the train.
    train->setPosition({0, 3, 25});
    frames(1);
    expectNear(position(), Vec3{0, 3, 25} + controller->offset);
}

// During a run the camera stays with the train whatever asks it to centre; outside one, a centring takes it
// off the train and it stays where it was sent. Zooms apply either way.
TEST_F(CameraScene, FollowingWinsOverACentringMoveOnlyDuringARun) {
    for (bool runOn : {true, false}) {
        SCOPED_TRACE(runOn ? "run on" : "no run");
        // The test framework makes a fresh scene per test, not per loop pass, so the second case
        // rebuilds it by hand; the framework's own TearDown then closes the last one.
        TearDown();
        SetUp();
        GameManager::Instance()->buttonPlayHit = runOn;
        controller->InitialPos();
        seconds(0.75f);
        ASSERT_TRUE(controller->cameraShouldFollow);

        const Vec3 goal = position() + Vec3{-30, 0, -30};
        const Vec3 f = cam->transform().forward();
        // Works backwards from the wanted camera position to the point to centre on, by going
        // along the view by the camera's height. Here goal is (-42, 20.8, -50), which puts the
        // point near (-33.9, 0, -36.5).
        const Vec3 centre{goal.x + f.x * goal.y, 0, goal.z + f.z * goal.y};
        controller->CenterAt(centre, false, 0);
        controller->Zoom(6, 0.3f, 0);
        // The 30 frames must outlast both the centring move and the 0.3 s zoom, since the checks
        // after the loop expect them finished.
        for (int i = 0; i < 30; ++i) {
            train->setPosition(train->position() + Vec3{0, 0.05f, 0.4f});
            frames(1);
            // Checked on each frame, because a brief tug from the centring would not show in the
            // final position.
            if (runOn) expectNear(position(), train->position() + controller->offset);
        }
        if (!runOn) {
            expectNear(position(), goal);
            EXPECT_FALSE(controller->cameraShouldFollow);
        }
        EXPECT_NEAR(cam->orthographicSize, 6, 1e-4f);
    }
}

TEST_F(CameraScene, ZoomRunsOnRealTimeWhileAGameTimeCentringWaits) {
    engine().time().setTimeScale(0);
    frames(1);
    const Vec3 before = position();
    controller->CenterAt({9, 0, 9}, false, 0);
    controller->Zoom(8, 0.5f, 0.1f);

    // Real time is measured here because game time stands still. The expected 0.6 s is the 0.1 s
    // delay plus the 0.5 s zoom, and the loop ends only if the size lands on exactly 8.
    const float start = realNow();
    while (cam->orthographicSize != 8 && realNow() - start < 2) frames(1);
    EXPECT_NEAR(realNow() - start, 0.6f, 2 * kFrame);
    EXPECT_EQ(uiCam->orthographicSize, 8);
    expectNear(position(), before);  // frozen with the game

    // The tutorial's centring runs on real time too, at the train view's height raised by offsetY.
    bool arrived = false;
    // The time scale is still 0, so arriving at all shows that this move does not use game time;
    // the height to reach is 20.8 + 2 = 22.8.
    controller->CenterAtTutorial({9, 0, 9}, false, 2, 0, 0.4f, [&] { arrived = true; });
    seconds(0.45f);
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(position().y, kTrainView.y + 2, 1e-4f);

    engine().time().setTimeScale(1);
    controller->CenterAt({9, 0, 9}, false, 0);
    seconds(0.55f);
    EXPECT_NE(position().x, before.x);
}

TEST_F(CameraScene, ResetZoomRestoresTheWidestViewOnGameTime) {
    controller->ResetCameraZoom();
    seconds(0.55f);
    EXPECT_EQ(cam->orthographicSize, 30);
    EXPECT_EQ(uiCam->orthographicSize, 30);
}

TEST_F(CameraScene, ASecondControllerRemovesItselfAndAReloadTakesTheNewOne) {
    int published = 0;
    eng::Subscription counting = CameraController::ChangingOrthoSize.subscribe([&](float) { ++published; });
    ASSERT_EQ(CameraController::Instance(), controller.get());

    eng::SceneObject& other = world().createObject("SecondCamera");
    other.addComponent<eng::Camera>();
    eng::Ref<CameraController> second = &other.addComponent<CameraController>();
    second->cam = other.getComponent<eng::Camera>();
    // Dropping what was counted while the second controller was being added leaves only the three
    // frames below; two controllers publishing on each of them would give 6.
    published = 0;
    frames(3);
    EXPECT_FALSE(second);  // its component is gone, its object stays
    EXPECT_NE(world().find("SecondCamera"), nullptr);
    EXPECT_EQ(CameraController::Instance(), controller.get());
    EXPECT_EQ(published, 3);  // one publisher per frame

    // The old controller is torn down with its scene; the new scene's one must not see itself as a duplicate.
    const eng::Ref<CameraController> old = controller;
    reload();
    EXPECT_FALSE(old);
    ASSERT_TRUE(controller);
    EXPECT_EQ(CameraController::Instance(), controller.get());
    EXPECT_TRUE(controller->isActiveAndEnabled());
}

TEST_F(CameraScene, WorldLabelsScaleWithThePublishedSize) {
    eng::SceneObject& labelObject = world().createObject("Label");
    ResizeUIWorld& label = labelObject.addComponent<ResizeUIWorld>();
    struct Case {
        float size, scale;
    };
    // The scale is the size divided by 30, held between 0.4 and 1: 15 gives 0.5, 6 would give 0.2
    // and is raised to 0.4, 60 would give 2 and is cut to 1.
    for (Case c : {Case{30, 1}, Case{15, 0.5f}, Case{6, 0.4f}, Case{60, 1}}) {
        cam->orthographicSize = c.size;
        frames(1);
        EXPECT_NEAR(labelObject.transform().localScale().x, c.scale, 1e-5f) << "size " << c.size;
    }
    // Counted with the label still subscribed and compared by difference, so other subscribers do
    // not matter.
    const size_t withLabel = CameraController::ChangingOrthoSize.subscriberCount();
    world().destroy(label);
    frames(1);
    EXPECT_EQ(CameraController::ChangingOrthoSize.subscriberCount(), withLabel - 1);
}

TEST_F(CameraScene, NothingHereClaimsThePlayerIsControllingTheCamera) {
    controller->CenterAtAndReturn({1, 0, 1}, false, 0);
    controller->Zoom(10, 0.2f, 0);
    // At this point the zoom has run its 0.2 s while the trip out and back is still under way.
    seconds(0.3f);
    EXPECT_FALSE(CameraController::IsBeingControlled());
    // Setting the flag by hand shows that the query can return true, so the check above is not
    // passing on a constant.
    CameraController::IsZooming = true;
    EXPECT_TRUE(CameraController::IsBeingControlled());
}

}  // namespace
}  // namespace game
