#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/train/RunEngine.h"
#include "train/TrainGravityChecker.h"
#include "train/TrainSuspension.h"
#include "train/TrainVfx.h"

namespace game {
namespace {

// A static track whose top is at y = 0 from z = -5 to z = 5, and a body above it.
class SlopeContact : public testing::RunEngine {
protected:
    void SetUp() override {
        RunEngine::SetUp();
        track = eng::Layers::add("Track");
    }
    eng::SceneObject& addTrack(eng::World& w, eng::Vec3 center, eng::Vec3 size) {
        eng::SceneObject& t = w.createObject("Track");
        t.setLayer(track);
        t.transform().setPosition(center);
        t.addComponent<eng::BoxCollider>(size);
        return t;
    }
    eng::Rigidbody& addBody(eng::World& w, eng::Vec3 at) {
        eng::SceneObject& o = w.createObject("Train");
        o.transform().setPosition(at);
        eng::Rigidbody& rb = o.addComponent<eng::Rigidbody>();
        rb.setConstraints(eng::kFreezeRotation);
        return rb;
    }
    // Probes at local z = +probeZ (front) and -probeZ (back), level with the body's origin.
    TrainGravityChecker& addChecker(eng::World& w, eng::Rigidbody& rb, float probeZ) {
        TrainGravityChecker& c = rb.object().addComponent<TrainGravityChecker>();
        c.trackLayer = eng::Layers::bit(track);
        c.distance = 0.8f;
        c.targetRb = &rb;
        for (float z : {probeZ, -probeZ}) {
            eng::SceneObject& p = w.createObject("Probe", &rb.transform());
            p.transform().setLocalPosition({0, 0, z});
            c.points.push_back(&p);
        }
        return c;
    }

    int track = -1;
};

// Whatever pushed it (a sinking load, a bounce, a pitch), one step puts it back on the line through both
// contacts at its ride height, square to the track, and leaves it only its speed along the track.
TEST_F(SlopeContact, CheckerHoldsTheBodyOnTheTrackAtItsRideHeight) {
    struct Case {
        const char* what;
        float tilt;    // degrees the track rises toward +z
        float height;  // of the body above the track when the step begins
        float pitch;   // degrees the body is turned off the track
        eng::Vec3 velocity;
    };
    const Case cases[] = {
        {"sunk under a load: raised", 0, 0.35f, 0, {}},
        {"bounced up: lowered", 0, 0.75f, 0, {}},
        {"pitched by a rear load: levelled", 0, 0.6f, 8, {}},
        {"pushed into the track: only the speed along it stays", 0, 0.5f, 0, {0, -3, 2}},
        {"on a climb: square to it", 15, 0.45f, 0, {0, 1, 2}},
    };
    constexpr float kRide = 0.6f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        eng::Rigidbody* body = nullptr;
        TrainGravityChecker* checker = nullptr;
        const eng::Quat trackTurn = eng::Quat::euler(-c.tilt, 0, 0);
        const eng::Vec3 up = trackTurn * eng::Vec3::up();
        const eng::Vec3 along = trackTurn * eng::Vec3::forward();
        startScene([&](eng::World& w) {
            addTrack(w, up * -0.5f, {3, 1, 10}).transform().setRotation(trackTurn);
            body = &addBody(w, up * c.height);
            body->transform().setRotation(trackTurn * eng::Quat::euler(-c.pitch, 0, 0));
            checker = &addChecker(w, *body, 0.5f);
            checker->rideHeight = kRide;
        });
        body->setVelocity(c.velocity);
        headless->frames(1);
        ASSERT_FALSE(checker->gravityState);
        EXPECT_FALSE(body->useGravity());
        const eng::Vec3 v = body->velocity();
        EXPECT_NEAR(eng::dot(v, up), 0, 1e-4f);
        EXPECT_NEAR(eng::dot(v, along), eng::dot(c.velocity, along), 1e-3f);
        EXPECT_NEAR(eng::dot(body->transform().position(), up), kRide, 1e-3f);
        EXPECT_NEAR(eng::dot(body->transform().up(), up), 1, 1e-5f);
        EXPECT_NEAR(body->angularVelocity().magnitude(), 0, 1e-5f);
    }
}

TEST_F(SlopeContact, OneProbeOffTheTrackTurnsGravityOn) {
    eng::Rigidbody* body = nullptr;
    TrainGravityChecker* checker = nullptr;
    startScene([&](eng::World& w) {
        addTrack(w, {0, -0.5f, 0}, {3, 1, 10});
        body = &addBody(w, {0, 0.7f, 4.5f});  // front probe at z 5.5, past the end; back on the track
        checker = &addChecker(w, *body, 1.0f);
    });
    EXPECT_TRUE(body->useGravity());
    EXPECT_TRUE(checker->gravityState);
    headless->frames(10);
    EXPECT_LT(body->velocity().y, -1) << "falling";

    // Back over the track: both probes find it again.
    body->transform().setPosition({0, 0.7f, 0});
    body->setVelocity({});
    headless->frames(1);
    EXPECT_FALSE(body->useGravity());
}

TEST_F(SlopeContact, ADisabledCheckerLeavesGravityAsItWas) {
    eng::Rigidbody* body = nullptr;
    TrainGravityChecker* checker = nullptr;
    startScene([&](eng::World& w) {
        addTrack(w, {0, -0.5f, 0}, {3, 1, 10});
        body = &addBody(w, {0, 0.7f, 0});
        checker = &addChecker(w, *body, 1.0f);
    });
    ASSERT_FALSE(body->useGravity());
    checker->disable = true;
    body->transform().setPosition({0, 0.7f, 50});  // nothing under either probe
    headless->frames(5);
    EXPECT_FALSE(body->useGravity());
    checker->disable = false;
    headless->frames(1);
    EXPECT_TRUE(body->useGravity());
}

// A wheel 0.3 in radius on a body that cannot move, so each step's spring reads a steady length.
class Wheel : public SlopeContact {
protected:
    void enterAt(float wheelHeight) {
        startScene([&](eng::World& w) {
            addTrack(w, {0, -0.5f, 0}, {3, 1, 10});
            body = &addBody(w, {0, wheelHeight, 0});
            body->setUseGravity(false);
            body->setConstraints(eng::kFreezeAll);
            wheel = &body->object().addComponent<TrainSuspension>();
            wheel->targetRb = body;
            wheel->trackLayer = eng::Layers::bit(track);
            TrainVfx& vfx = w.createObject("Vfx").addComponent<TrainVfx>();
            vfx.checkers = {wheel};
            friction = &w.createObject("Friction");
            friction->setActive(false);
            vfx.vfxParents = {friction};
        });
    }
    eng::Rigidbody* body = nullptr;
    TrainSuspension* wheel = nullptr;
    eng::SceneObject* friction = nullptr;
};

TEST_F(Wheel, SpringForceFollowsTheClampedLength) {
    struct Case {
        float height;  // of the wheel's origin above the track
        bool grounded;
        float length;
        float force;  // upwards
    };
    const Case cases[] = {
        {0.8f, true, 0.5f, 0},   // at rest: 0.5 of spring + 0.3 of wheel
        {0.7f, true, 0.4f, 4},   // 40 x 0.1
        {0.5f, true, 0.3f, 8},   // compressed past the travel: held at 0.3, 40 x 0.2
        {0.9f, true, 0.6f, -4},  // stretched: pulls the body down
        {1.1f, false, 0.5f, 0},  // beyond 0.7 + 0.3: no contact, no force
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("wheel at " + std::to_string(c.height));
        TearDown();
        SetUp();
        enterAt(c.height);
        headless->frames(2);  // a second step at the same length: no damping
        EXPECT_EQ(wheel->isGrounded, c.grounded);
        EXPECT_EQ(friction->activeSelf(), c.grounded);
        if (c.grounded) {
            EXPECT_NEAR(wheel->springLenght, c.length, 1e-4f);
            EXPECT_NEAR(wheel->suspensionForce.y, c.force, 1e-3f);
        }
    }
}

TEST_F(Wheel, DamperResistsCompressionAndTheForceMovesTheBody) {
    enterAt(0.8f);
    headless->frames(2);
    ASSERT_NEAR(wheel->springForce, 0, 1e-4f);
    // Pressed 2 cm in one step: 1 m/s of compression.
    body->transform().setPosition({0, 0.78f, 0});
    headless->frames(1);
    EXPECT_NEAR(wheel->springVelocity, 1, 1e-3f);
    EXPECT_NEAR(wheel->springForce, 0.8f, 1e-3f);
    EXPECT_NEAR(wheel->damperForce, 4, 1e-2f);

    // Let loose low on the track: the force of each step is pushed into the body within that step.
    body->setConstraints(eng::kFreezeRotation);
    body->transform().setPosition({0, 0.5f, 0});
    headless->frames(2);
    const float before = body->velocity().y;
    headless->frames(1);
    EXPECT_NEAR(wheel->springForce, 8, 1e-3f) << "still pressed past its travel";
    EXPECT_NEAR(body->velocity().y - before, wheel->suspensionForce.y * kStep, 1e-4f);
}

}  // namespace
}  // namespace game
