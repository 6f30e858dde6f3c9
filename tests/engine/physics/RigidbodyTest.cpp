// Bodies on their own: the drag law, the force modes and when forces apply, gravity, kinematic bodies and
// constraints.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsHarness.h"

namespace eng::test {
namespace {

// Steps small physics worlds and compares a body's velocity, spin and position with values worked
// out by hand. The usual path is to build a PhysicsHarness, create a body, set its properties or
// push it, run some frames, then read the body or cast a ray. With the default harness one frame
// is one step of kDt, so 50 frames make one second; FrameForces passes its own frame time to break
// that link. Setters and forces come before the frames call that should show their effect, because
// pending forces reach the velocity only in a step.
constexpr float kDt = 0.02f;

struct DragCase {
    float drag;
    float angularDrag;
};

class DragLaw : public ::testing::TestWithParam<DragCase> {};

// The engine's own law, step by step in float, must match the body: v <- v * max(0, 1 - drag * dt).
TEST_P(DragLaw, VelocityAndPositionFollowTheEngineFormula) {
    const DragCase c = GetParam();
    PhysicsHarness h;
    Rigidbody& rb = h.bodySphere("Ball", {0, 0, 0}, 0.5f);
    rb.setUseGravity(false);
    rb.setDrag(c.drag);
    rb.setAngularDrag(c.angularDrag);
    rb.setVelocity({3, 0, 0});
    rb.setAngularVelocity({0, 2, 0});

    // A second copy of the state, advanced beside the body. It starts from the same speeds as the
    // setters above, so a change there has to be made here too.
    float v = 3, w = 2, x = 0;
    for (int i = 0; i < 12; ++i) {
        h.frames(1);
        // The clamp matters once drag * dt passes 1: drag 60 gives 1 - 1.2 = -0.2, which would
        // turn the ball around instead of stopping it.
        v *= std::max(0.0f, 1 - c.drag * kDt);
        w *= std::max(0.0f, 1 - c.angularDrag * kDt);
        // Position uses the speed already damped in this step. With drag 30 the first step takes v
        // from 3 to 3 * 0.4 = 1.2 and moves x by 0.024, not 0.06.
        x += v * kDt;
        ASSERT_NEAR(rb.velocity().x, v, 1e-5f * 3 + 1e-7f) << "step " << i;
        ASSERT_NEAR(rb.angularVelocity().y, w, 1e-5f * 2 + 1e-7f) << "step " << i;
        ASSERT_NEAR(rb.transform().position().x, x, 1e-4f) << "step " << i;
    }
}

// 2.6 and 30 are above Bullet's own damping range; 60 stops the body in one step.
INSTANTIATE_TEST_SUITE_P(Drags, DragLaw,
                         ::testing::Values(DragCase{0, 0}, DragCase{0.3f, 0.05f}, DragCase{2.6f, 1},
                                           DragCase{30, 10}, DragCase{60, 80}));

// Mass and step length each count in only some modes: Force gives 10 / 2 * 0.02 = 0.1,
// Acceleration 0.2, Impulse 5 and VelocityChange 10.
struct ModeCase {
    ForceMode mode;
    float expectedDv;  // for 10 N (or its equivalent) on 2 kg over one 0.02 s step
};

class ForceModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ForceModes, ApplyOnceAtTheNextStepThenClear) {
    PhysicsHarness h;
    Rigidbody& rb = h.bodySphere("Ball", {}, 0.5f, 2);
    rb.setUseGravity(false);
    h.frames(1);
    rb.addForce({10, 0, 0}, GetParam().mode);
    EXPECT_EQ(rb.velocity().x, 0) << "pending forces do not show before the step";
    h.frames(1);
    EXPECT_NEAR(rb.velocity().x, GetParam().expectedDv, 1e-5f);
    // Three more steps expose a force that was not cleared: in the Force case the speed would
    // climb from 0.1 to 0.4.
    h.frames(3);
    EXPECT_NEAR(rb.velocity().x, GetParam().expectedDv, 1e-5f) << "applied more than once";
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ModeCase{ForceMode::Force, 10.0f / 2 * kDt},
                                           ModeCase{ForceMode::Acceleration, 10.0f * kDt},
                                           ModeCase{ForceMode::Impulse, 10.0f / 2},
                                           ModeCase{ForceMode::VelocityChange, 10.0f}));

// Adds a force from the frame hook every frame and remembers how many adds came before the latest step.
class FramePusher : public Component {
public:
    // Must be set before the first frame, since onUpdate uses it without a null check.
    Rigidbody* rb = nullptr;
    int adds = 0, addsBeforeLastStep = 0, steps = 0;
    void onUpdate() override {
        rb->addForce({1, 0, 0}, ForceMode::Force);
        ++adds;
    }
    void onFixedUpdate() override {
        // Adds made after the latest fixed update are still pending and not yet in the velocity,
        // so the test compares against this snapshot and not against adds.
        addsBeforeLastStep = adds;
        ++steps;
    }
};

class FrameForces : public ::testing::TestWithParam<float> {};

// At 60 fps some frames have no step and some (at 25 fps) have two: every add must count exactly once.
TEST_P(FrameForces, AccumulateUntilTheNextStepAndApplyOnce) {
    PhysicsHarness h(GetParam());
    Rigidbody& rb = h.bodySphere("Ball", {}, 0.5f, 1);
    rb.setUseGravity(false);
    FramePusher& p = rb.object().addComponent<FramePusher>();
    p.rb = &rb;
    // 37 frames cover about 0.62 s at 1/60, fewer steps than frames, and 1.48 s at 0.04, about two
    // steps per frame.
    h.frames(37);
    ASSERT_GT(p.steps, 0);
    EXPECT_NE(p.steps, 37) << "the case needs frames without or with two steps";
    // Each add is 1 N on 1 kg for one step, so 0.02 of speed. With two steps in a frame, a force
    // applied in both would double the result.
    EXPECT_NEAR(rb.velocity().x, p.addsBeforeLastStep * 1.0f * kDt, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FrameForces, ::testing::Values(1.0f / 60, 0.04f));

TEST(Rigidbody, SetVelocityReadsBackAtOnceAndMovesTheBody) {
    PhysicsHarness h;
    Rigidbody& rb = h.bodySphere("Ball", {}, 0.5f);
    rb.setUseGravity(false);
    h.frames(1);
    rb.setVelocity({0, 0, 2});
    EXPECT_EQ(rb.velocity(), Vec3(0, 0, 2));
    // 50 steps of 0.02 s are one second, so 2 units per second end at z = 2.
    h.frames(50);
    EXPECT_NEAR(rb.transform().position().z, 2.0f, 1e-3f);
}

TEST(Rigidbody, GravitySwitchStopsTheFallButKeepsTheSpeed) {
    PhysicsHarness h;
    Rigidbody& rb = h.bodySphere("Ball", {0, 100, 0}, 0.5f);
    h.frames(50);
    EXPECT_NEAR(rb.velocity().y, -9.81f, 1e-3f);
    rb.setUseGravity(false);
    h.frames(50);
    EXPECT_NEAR(rb.velocity().y, -9.81f, 1e-3f);
    rb.setUseGravity(true);
    h.frames(50);
    EXPECT_NEAR(rb.velocity().y, -19.62f, 1e-3f);
}

TEST(Rigidbody, WorldGravityChangeReachesBodies) {
    PhysicsHarness h;
    Rigidbody& rb = h.bodySphere("Ball", {0, 100, 0}, 0.5f);
    // Set after the body exists, so the new value has to reach bodies already in the world. The y
    // check below shows that it replaces the default gravity instead of adding to it.
    h.physics().setGravity({0, 0, 5});
    h.frames(50);
    EXPECT_NEAR(rb.velocity().z, 5.0f, 1e-3f);
    EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-6f);
}

TEST(Rigidbody, KinematicIgnoresForcesAndGravityAndFollowsItsTransform) {
    PhysicsHarness h;
    Rigidbody& rb = h.bodySphere("Ball", {0, 5, 0}, 0.5f);
    rb.setKinematic(true);
    rb.addForce({0, 100, 0}, ForceMode::Impulse);
    h.frames(20);
    EXPECT_EQ(rb.transform().position(), Vec3(0, 5, 0));
    EXPECT_EQ(rb.velocity(), Vec3{});
    rb.transform().setPosition({3, 1, 0});
    h.frames(1);
    RaycastHit hit;
    ASSERT_TRUE(h.physics().raycast({3, 10, 0}, {0, -1, 0}, hit));
    // The sphere's center is at y = 1 and its radius is 0.5, so a ray from above meets it at 1.5
    // if the shape followed the transform.
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
    rb.setKinematic(false);
    // Also catches an impulse held back while the body was kinematic: released now, it would throw
    // the ball upward.
    h.frames(10);
    EXPECT_LT(rb.transform().position().y, 1.0f) << "falls again once dynamic";
}

TEST(Rigidbody, KinematicBodyPushesDynamicOnes) {
    PhysicsHarness h;
    Rigidbody& pusher = h.bodyBox("Pusher", {-2, 0, 0}, {1, 1, 1});
    pusher.setKinematic(true);
    Rigidbody& ball = h.bodySphere("Ball", {0, 0, 0}, 0.5f);
    ball.setUseGravity(false);
    for (int i = 0; i < 60; ++i) {
        // Moves 0.05 per frame and ends at x = 0.95. The box's face is half a unit ahead, at 1.45,
        // so a ball pushed along in front of it has its center near 1.95, well past the limit
        // below.
        pusher.transform().setPosition({-2 + i * 0.05f, 0, 0});
        h.frames(1);
    }
    EXPECT_GT(ball.transform().position().x, 1.0f);
}

struct FreezeCase {
    // Bit mask of kFreeze flags, which can be joined with |.
    uint32_t freeze;
    bool falls;
    bool spins;
};

class Constraints : public ::testing::TestWithParam<FreezeCase> {};

TEST_P(Constraints, FreezeWorldAxes) {
    const FreezeCase c = GetParam();
    PhysicsHarness h;
    Rigidbody& rb = h.bodyBox("Box", {0, 10, 0}, {1, 1, 1});
    rb.setConstraints(c.freeze);
    // Off-centre push along z at x = 0.5: sideways motion plus a turn about y.
    rb.addForceAtPosition({0, 0, 1}, {0.5f, 10, 0}, ForceMode::Impulse);
    // Half a second: a free box drops about 1.28 to y = 8.72, below the 9.5 limit, while the
    // impulse of 1 on 1 kg carries it 0.5 along z.
    h.frames(25);
    EXPECT_EQ(rb.transform().position().y < 9.5f, c.falls);
    // The push has a lever arm of 0.5, so a free box starts at about 0.5 * 6 = 3 rad/s, far enough
    // above 0.1 to leave room for angular drag.
    EXPECT_EQ(std::fabs(rb.angularVelocity().y) > 0.1f, c.spins);
    EXPECT_NEAR(rb.transform().position().z, 0.5f, 1e-3f) << "z stays free in every case";
}

INSTANTIATE_TEST_SUITE_P(Freezes, Constraints,
                         ::testing::Values(FreezeCase{kFreezeNone, true, true},
                                           FreezeCase{kFreezePositionY, false, true},
                                           FreezeCase{kFreezeRotation, true, false},
                                           FreezeCase{kFreezePositionY | kFreezeRotationY, false, false}));

TEST(Rigidbody, ForceAtPositionTurnsAboutTheOrigin) {
    PhysicsHarness h;
    Rigidbody& rb = h.bodyBox("Box", {0, 0, 0}, {1, 1, 1});
    rb.setUseGravity(false);
    // Without this, damping in the step could lower the spin before it is compared with the exact
    // value.
    rb.setAngularDrag(0);
    rb.addForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    h.frames(1);
    // r x F = (1, 0, 0) x (0, 0, 1) = (0, -1, 0); a unit box of 1 kg has inertia 1/6 about each axis.
    EXPECT_NEAR(rb.angularVelocity().y, -6.0f, 1e-3f);
    EXPECT_NEAR(rb.angularVelocity().x, 0.0f, 1e-5f);
    // The lever arm does not reduce the linear part: the full impulse of 1 on 1 kg gives a speed
    // of 1.
    EXPECT_NEAR(rb.velocity().z, 1.0f, 1e-5f);
}

TEST(Rigidbody, DetectCollisionsOffPassesThroughTheFloor) {
    PhysicsHarness h;
    h.staticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody& rb = h.bodyBox("Box", {0, 1, 0}, {1, 1, 1});
    rb.setDetectCollisions(false);
    // One second of free fall is about 5 units, so the box ends near y = -4. Had the floor held
    // it, it would rest at 0.5.
    h.frames(50);
    EXPECT_LT(rb.transform().position().y, -1.0f);
}

}  // namespace
}  // namespace eng::test
