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

TEST_F(SlopeContact, CheckerHoldsTheHeightFromTheFrontContact) {
    struct Case {
        const char* what;
        float probeZ;
        float height;
        float backBlockTop;  // a raised piece under the back probe; 0: none
        float expectDy;      // after one step
    };
    const float d1 = std::sqrt(0.3f * 0.3f + 0.5f * 0.5f);
    const float far = std::sqrt(0.5f * 0.5f + 0.7f * 0.7f);
    const Case cases[] = {
        {"front contact close: lifted", 0.3f, 0.5f, 0, 0.8f - d1},
        {"both contacts beyond distance: left alone", 1.0f, 0.7f, 0, 0},
        {"only the back close: lowered to the front's measure", 0.5f, 0.7f, 0.4f, 0.8f - far},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        eng::Rigidbody* body = nullptr;
        TrainGravityChecker* checker = nullptr;
        startScene([&](eng::World& w) {
            addTrack(w, {0, -0.5f, 0}, {3, 1, 10});
            if (c.backBlockTop > 0) addTrack(w, {0, c.backBlockTop - 0.5f, -c.probeZ}, {3, 1, 0.2f});
            body = &addBody(w, {0, c.height, 0});
            checker = &addChecker(w, *body, c.probeZ);
        });
        // The first frame's step already ran: its correction is in the pose.
        EXPECT_NEAR(body->transform().position().y, c.height + c.expectDy, 1e-4f);
        EXPECT_FALSE(body->useGravity());
        EXPECT_FALSE(checker->gravityState);
        EXPECT_NEAR(body->velocity().magnitude(), 0, 1e-5f) << "no gravity was let act";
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
