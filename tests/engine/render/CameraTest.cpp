// Camera conversions between world, viewport and screen, rays through the screen, and which camera is main.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Headless.h"
#include "engine/core/StaticState.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace eng {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::resetAll();
        h.addScene("Empty", [](World&) {});
        h.start();
    }
    void TearDown() override { StaticState::resetAll(); }

    Camera& makeCamera(bool ortho, Vec3 position, Vec3 euler, std::string tag = "MainCamera") {
        SceneObject& o = h.world().createObject("Camera");
        o.setTag(std::move(tag));
        o.transform().setPosition(position);
        o.transform().setEulerAngles(euler);
        Camera& c = o.addComponent<Camera>();
        c.orthographic = ortho;
        return c;
    }

    Headless h;
};

void expectNear(Vec3 a, Vec3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Known values pin the conventions: pixels from the bottom-left, y up, z the depth along the view axis.
TEST_F(CameraTest, PortraitScreenMapsTheViewVolumeToPixels) {
    Camera& ortho = makeCamera(true, {0, 0, -10}, {0, 0, 0});
    expectNear(ortho.worldToScreenPoint({0, 0, 0}), {540, 960, 10}, 1e-3f);
    // Orthographic size 5 is half the height: y = 5 is the top edge, x = 5 * aspect the right edge.
    expectNear(ortho.worldToScreenPoint({5 * 1080.f / 1920.f, 5, 3}), {1080, 1920, 13}, 1e-2f);
    expectNear(ortho.worldToScreenPoint({0, -5, 0}), {540, 0, 10}, 1e-3f);

    Camera& persp = makeCamera(false, {0, 0, -10}, {0, 0, 0});
    float top = std::tan(30 * kDeg2Rad) * 10;  // fieldOfView 60 is vertical
    expectNear(persp.worldToScreenPoint({0, top, 0}), {540, 1920, 10}, 1e-2f);
    expectNear(persp.worldToScreenPoint({0, top, 10}), {540, 1440, 20}, 1e-2f);  // twice as far, half as high

    Screen::setSize(1920, 1080);
    expectNear(ortho.worldToScreenPoint({5 * 1920.f / 1080.f, 5, 0}), {1920, 1080, 10}, 1e-2f);
}

struct Pose {
    bool ortho;
    Vec3 position;
    Vec3 euler;
};

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<Pose> {};

TEST_P(CameraRoundTrip, WorldToScreenToWorldAtTheSameDepth) {
    const Pose& p = GetParam();
    Camera& cam = makeCamera(p.ortho, p.position, p.euler);
    cam.orthographicSize = 7.5f;
    cam.fieldOfView = 45;
    Vec3 points[] = {{0, 0, 0}, {1.5f, -2, 3}, {-4, 6, 12}, {0.25f, 0.5f, -1}, {2, 8, 20}};
    int checked = 0;
    for (Vec3 w : points) {
        Vec3 s = cam.worldToScreenPoint(w);
        if (s.z <= cam.nearClip) continue;  // behind the camera for this pose
        ++checked;
        expectNear(cam.screenToWorldPoint(s), w, 2e-3f);
        Vec3 v = cam.worldToViewportPoint(w);
        expectNear(cam.viewportToWorldPoint(v), w, 2e-3f);
        EXPECT_NEAR(v.x * 1080, s.x, 1e-2f);
        EXPECT_NEAR(v.y * 1920, s.y, 1e-2f);

        // The ray through that pixel passes through the world point, heading away from the camera.
        Ray r = cam.screenPointToRay(s.xy());
        EXPECT_NEAR(r.direction.magnitude(), 1, 1e-4f);
        Vec3 toPoint = w - r.origin;
        float along = dot(toPoint, r.direction);
        EXPECT_GT(along, 0);
        EXPECT_LT((toPoint - r.direction * along).magnitude(), 2e-3f);
    }
    EXPECT_GE(checked, 2);
}

INSTANTIATE_TEST_SUITE_P(Poses, CameraRoundTrip,
                         ::testing::Values(Pose{true, {0, 0, -10}, {0, 0, 0}},
                                           Pose{false, {0, 0, -10}, {0, 0, 0}},
                                           Pose{true, {3, 12, -8}, {45, 20, 0}},
                                           Pose{false, {3, 12, -8}, {45, 20, 0}},
                                           Pose{false, {-2, 4, 30}, {10, 170, 15}}));

TEST_F(CameraTest, ViewportDepthTellsInFrontFromBehind) {
    Camera& cam = makeCamera(false, {0, 0, 0}, {0, 90, 0});  // looking along +x
    EXPECT_GT(cam.worldToViewportPoint({5, 0, 0}).z, 0);
    EXPECT_LT(cam.worldToViewportPoint({-5, 0, 0}).z, 0);
    expectNear(cam.worldToViewportPoint({5, 0, 0}), {0.5f, 0.5f, 5}, 1e-4f);
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMain) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = makeCamera(true, {}, {}, "Untagged");
    Camera& disabled = makeCamera(true, {}, {});
    disabled.setEnabled(false);
    Camera& inactive = makeCamera(true, {}, {});
    inactive.object().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& second = makeCamera(true, {}, {});
    Camera& third = makeCamera(true, {}, {});
    EXPECT_EQ(Camera::main(), &second);
    inactive.object().setActive(true);
    EXPECT_EQ(Camera::main(), &inactive);  // creation order, not activation order
    inactive.object().setActive(false);
    second.setEnabled(false);
    EXPECT_EQ(Camera::main(), &third);
    h.world().destroy(third.object());
    h.frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
    (void)untagged;
}

}  // namespace
}  // namespace eng
