/*
 * Checks that ApplicationSetup moves the camera back along its view axis on tall screens, and that
 * it restores time scale and frame rate on each scene entry. The camera cases set the screen size
 * first, build a scene with a tilted camera, let the component adapt in its own hooks and then
 * adapt once more by hand. The total shift must still be that of a single adaptation.
 */
#include <cmath>

#include "core/ApplicationSetup.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "tests/core/CoreFixture.h"

namespace game {
namespace {

struct ScreenCase {
    int width, height;
    float expectedBackOff;  // world units along the view axis
};

class CameraFit : public testing::CoreFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    const eng::Vec3 scenePosition{0, 14, -16};
};

TEST_P(CameraFit, TallScreensMoveTheCameraBackOnceNoMatterHowOftenItAdapts) {
    // The size must be set before the scene starts, because the component's hooks read it as they
    // run.
    eng::Screen::setSize(GetParam().width, GetParam().height);
    eng::Camera* camera = nullptr;
    startScene([&](eng::World& w) {
        eng::SceneObject& c = w.createObject("Camera");
        c.transform().setPosition(scenePosition);
        c.transform().setEulerAngles({38, 0, 0});
        camera = &c.addComponent<eng::Camera>();
        w.createObject("Setup").addComponent<ApplicationSetup>().mainCamera = camera;
    });
    headless->frames(2);  // the creation hook and the start hook both adapt
    ApplicationSetup* setup = ApplicationSetup::Instance();
    setup->AdaptCamera();

    const eng::Vec3 moved = camera->transform().position() - scenePosition;
    const eng::Vec3 forward = camera->transform().forward();
    // Projects the shift onto the view direction and flips the sign, so moving backwards counts as
    // positive.
    const float alongView = -(moved.x * forward.x + moved.y * forward.y + moved.z * forward.z);
    EXPECT_NEAR(alongView, GetParam().expectedBackOff, 1e-3f);
    // The full length equals the part along the view only if the camera did not also slide
    // sideways or up.
    EXPECT_NEAR(moved.magnitude(), GetParam().expectedBackOff, 1e-3f);
    EXPECT_NEAR(setup->thisScreenRate, float(GetParam().height) / float(GetParam().width), 1e-6f);
}

// The expected distances follow 2.5 * (height / width - 16/9), and 0 for wider screens. For 1080 x
// 2340 that is 2.5 * (2.1667 - 1.7778) = 0.9722.
INSTANTIATE_TEST_SUITE_P(Screens, CameraFit,
                         ::testing::Values(ScreenCase{1080, 1920, 0},  // 16:9 (a hair above the base rate)
                                           ScreenCase{1200, 1920, 0},  // wider than 16:9
                                           ScreenCase{1080, 2340, 0.9722f},  // 19.5:9
                                           ScreenCase{1000, 3000, 3.0556f}));

TEST_F(CameraFit, EveryEntryRestoresTimeScaleAndFrameRate) {
    startScene([](eng::World& w) { w.createObject("Setup").addComponent<ApplicationSetup>(); });
    headless->frames(1);
    // Leaves the engine paused and at half the frame rate. These settings belong to the engine, so
    // a reload alone would not bring them back.
    engine().time().setTimeScale(0);
    engine().time().setTargetFrameRate(30);
    reload();
    EXPECT_EQ(engine().time().timeScale(), 1);
    EXPECT_EQ(engine().time().targetFrameRate(), 60);
}

}  // namespace
}  // namespace game
