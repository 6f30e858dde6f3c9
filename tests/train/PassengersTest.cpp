/*
 * Checks how the passengers react to the train's motion, from the bare rule to the finished ride.
 * The rule that turns two velocity samples into a motion is tested as a plain function. A small
 * scene with one train body and two passengers then feeds it samples by setting the body's
 * velocity between frames, and also tries how passengers are kept in their seats. The last test
 * runs the shipped train and follows its figures from the go signal back to idle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/EngineSetup.h"
#include "engine/anim/Animator.h"
#include "engine/core/Headless.h"
#include "engine/core/StaticState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "tests/train/RunEngine.h"
#include "tests/train/ShippedRun.h"
#include "train/PassengerLean.h"
#include "train/PassengersAnimation.h"
#include "train/PassengersFixedPos.h"
#include "train/TrainMovement.h"
#include "train/UI_TrainController.h"

namespace game {
namespace {

TEST(PassengersMotion, TheFirstRuleThatHoldsPicksTheMotion) {
    struct Case {
        const char* what;
        float startVel, finalVel, startVelY, finalVelY;
        std::string_view motion;
    } cases[] = {
        {"a drop", 5, 5, -1, -3, PassengersAnimation::kFlying},
        {"a drop while speeding up: flying wins", 5, 9, 0, -2, PassengersAnimation::kFlying},
        {"a speed-up", 5, 6, 0, 0, PassengersAnimation::kForceUp},
        {"a slow-down", 5, 4, 0, 0, PassengersAnimation::kForceDown},
        {"a change within the threshold", 5, 5.4f, 0, 0, {}},
        {"a climb is no drop", 5, 5, -3, -1, {}},
        {"from a standstill any change counts", 0, 0.01f, 0, 0, PassengersAnimation::kForceUp},
        {"a small drop from a first sample of 0", 5, 5, 0, -0.01f, PassengersAnimation::kFlying},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            PassengersAnimation::MotionFor(c.startVel, c.finalVel, c.startVelY, c.finalVelY, 0.1f, 0.3f),
            c.motion)
            << c.what;
}

class PassengersScene : public ::testing::Test {
protected:
    // Tests call this again within a loop, so it first drops the old engine and empties the lists,
    // whose raw seat pointers would otherwise refer to destroyed components.
    void SetUp() override {
        headless.reset();
        eng::StaticState::resetAll();
        seats.clear();
        animators.clear();
        headless = std::make_unique<eng::Headless>();
        eng::installStandardSystems(headless->engine(), std::make_unique<eng::ScriptedInput>());
        headless->addScene("Run", [this](eng::World& w) {
            eng::SceneObject& train = w.createObject("Train");
            body = &train.addComponent<eng::Rigidbody>();
            body->setUseGravity(false);
            animation = &train.addComponent<PassengersAnimation>();
            animation->mainTrain = body.get();
            animation->timeStep = 0.5f;
            // Read when the scene is built, so a test that wants another length sets the member
            // before calling SetUp again.
            animation->motionSeconds = motionSeconds;
            for (int i = 0; i < 2; ++i) {
                eng::SceneObject& p = w.createObject("Passenger" + std::to_string(i), &train.transform());
                p.transform().setLocalPosition({0, 0, float(i)});
                eng::Rigidbody& rb = p.addComponent<eng::Rigidbody>();
                rb.setUseGravity(false);
                rb.setKinematic(true);  // moved by hand here
                seats.push_back(&p.addComponent<PassengersFixedPos>());
                animators.push_back(&p.addComponent<eng::Animator>());
                animation->anims.push_back(animators.back().get());
            }
        });
        headless->start(0);
        headless->frames(1);
    }
    void TearDown() override {
        headless.reset();
        eng::StaticState::resetAll();
    }
    // Until just before the cycle's second sample (at 2.5 s), then the rest of the cycle.
    void cycleWith(eng::Vec3 first, eng::Vec3 second) {
        body->setVelocity(first);
        // 2.4 s is frame 144, less the frames already run. The 12 frames after the second velocity
        // reach 2.6 s, past the sample at 2.5 s but well within the 0.6 s that a motion lasts, so
        // its state can still be read.
        headless->frames(int(2.4f * 60) - headless->engine().time().frameCount());
        body->setVelocity(second);
        headless->frames(12);
    }
    std::string state(int i) const { return animators[size_t(i)]->currentState(0); }

    std::unique_ptr<eng::Headless> headless;
    eng::Ref<eng::Rigidbody> body;
    PassengersAnimation* animation = nullptr;
    std::vector<eng::Ref<eng::Animator>> animators;
    std::vector<PassengersFixedPos*> seats;
    float motionSeconds = 0.6f;
};

// No frame runs between the signal and the checks, so the animators must change state inside the
// raise itself.
TEST_F(PassengersScene, GoPushesEveryPassengerBack) {
    UI_TrainController::OnClick.raise();
    EXPECT_EQ(state(0), PassengersAnimation::kForceUp);
    EXPECT_EQ(state(1), PassengersAnimation::kForceUp);
}

TEST_F(PassengersScene, TheRideStartsTheMotionOfTheSamples) {
    struct Case {
        const char* what;
        eng::Vec3 first, second;
        std::string_view motion;
    } cases[] = {
        {"a drop", {0, -1, 5}, {0, -4, 5}, PassengersAnimation::kFlying},
        {"a speed-up", {0, 0, 5}, {0, 0, 8}, PassengersAnimation::kForceUp},
        {"a slow-down", {0, 0, 5}, {0, 0, 3}, PassengersAnimation::kForceDown},
        {"a crawl below 1 starts nothing", {0, 0, 0.5f}, {0, 0, 0.9f}, "Idle"},
    };
    // The crawl rises from 0.5 to 0.9, which by proportion alone would be a speed-up; the minimum
    // speed of 1 is what leaves it idle. Each case gets a fresh scene because cycleWith counts its
    // frames from the scene's start.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        cycleWith(c.first, c.second);
        EXPECT_EQ(state(0), c.motion);
        EXPECT_EQ(state(1), c.motion);
        EXPECT_FLOAT_EQ(animation->startVel, c.first.z);
        EXPECT_FLOAT_EQ(animation->finalVel, c.second.z);
    }
}

TEST_F(PassengersScene, AMotionStillPlayingBlocksEvenAFall) {
    // Ten seconds outlast the whole 2.6 s cycle. The velocities below are those that start flying
    // in the test before, so the unchanged state shows that the earlier motion held it back.
    motionSeconds = 10;
    SetUp();
    UI_TrainController::OnClick.raise();
    cycleWith({0, -1, 5}, {0, -4, 5});
    EXPECT_EQ(state(0), PassengersAnimation::kForceUp);
}

TEST_F(PassengersScene, SeatsHoldThePassengersUnlessTheShowcaseReleasesThem) {
    struct Case {
        const char* what;
        // The showcase setting: at a height of 1.5 it only takes away the extra pull, at 2.5 it
        // also releases the passenger. Without it, a passenger at 3 is still held at x 0 and
        // pulled down.
        bool creative;
        eng::Vec3 moved;  // local position before the frame (seat at x 0, z 0)
        eng::Vec3 after;
        bool gravity, pull, released;
    } cases[] = {
        {"seated, pushed sideways", false, {0.3f, 0.5f, 0.2f}, {0, 0.5f, 0}, false, false, false},
        {"sunk below its seat", false, {0, -0.5f, 0}, {0, -0.3f, 0}, false, false, false},
        {"bounced up", false, {0, 1.5f, 0}, {0, 1.5f, 0}, true, true, false},
        {"thrown high, never released", false, {0.5f, 3, 0}, {0, 3, 0}, true, true, false},
        {"showcase, bounced", true, {0, 1.5f, 0}, {0, 1.5f, 0}, true, false, false},
        {"showcase, thrown high", true, {0, 2.5f, 0}, {0, 2.5f, 0}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        PassengersFixedPos& seat = *seats[0];
        seat.isCreative = c.creative;
        seat.transform().setLocalPosition(c.moved);
        headless->frames(1);
        const eng::Vec3 p = seat.transform().localPosition();
        EXPECT_FLOAT_EQ(p.x, c.after.x);
        EXPECT_FLOAT_EQ(p.y, c.after.y);
        EXPECT_FLOAT_EQ(p.z, c.after.z);
        EXPECT_EQ(seat.rb->useGravity(), c.gravity);
        EXPECT_EQ(seat.scalar == seat.downForceMultiplier, c.pull);
        EXPECT_EQ(seat.unlockIt, c.released);
        if (c.released) {
            EXPECT_EQ(seat.rb->constraints(), uint32_t(eng::kFreezeNone));
            // Released for good: no more snapping back.
            seat.transform().setLocalPosition({1, 0.2f, 1});
            headless->frames(1);
            // At a height of 0.2 a held passenger would be put back to x 0; staying at 1 shows
            // that the release outlasts the return to a low height.
            EXPECT_FLOAT_EQ(seat.transform().localPosition().x, 1);
        }
    }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class ShippedPassengers : public testing::RunEngine {};

TEST_F(ShippedPassengers, RideInTheirSeatsTipBackAtGoAndSitUpAgain) {
    const LevelListSO& list = testing::shippedRunContent().get<LevelListSO>("asset:train/levels");
    TrainMovement* train = nullptr;
    startScene([&](eng::World& w) { train = &testing::buildShippedRun(w, list); });
    const PassengersAnimation* reactions = train->object().getComponent<PassengersAnimation>();
    ASSERT_NE(reactions, nullptr);
    ASSERT_EQ(reactions->anims.size(), 4u);
    std::vector<PassengerLean*> figures = world().findObjectsOfType<PassengerLean>();
    ASSERT_EQ(figures.size(), 4u);
    std::vector<eng::Vec3> seats;
    // A figure tilts inside its parent, the seat, so the seat's position is what has to be
    // remembered for the comparison at the end.
    for (const PassengerLean* f : figures) seats.push_back(f->transform().parent()->localPosition());

    UI_TrainController::OnClick.raise();
    headless->seconds(0.3f);
    for (const PassengerLean* f : figures) {
        EXPECT_EQ(f->animator->currentState(0), PassengersAnimation::kForceUp);
        // The angle may come back as 340 rather than -20, so values over 180 are shifted by 360
        // before the test for a tilt of more than 10 degrees back.
        const float tilt = f->transform().localEulerAngles().x;
        EXPECT_LT(tilt > 180 ? tilt - 360 : tilt, -10.0f);
    }
    headless->seconds(0.7f);
    for (size_t i = 0; i < figures.size(); ++i) {
        const PassengerLean* f = figures[i];
        EXPECT_EQ(f->animator->currentState(0), "Idle");
        // The seat rides with the wagon: x and z stay where the scene put them.
        const eng::Vec3 seat = f->transform().parent()->localPosition();
        EXPECT_FLOAT_EQ(seat.x, seats[i].x);
        EXPECT_FLOAT_EQ(seat.z, seats[i].z);
    }
    EXPECT_GT(train->transform().position().z, 0.05f) << "the run has started";
}

}  // namespace
}  // namespace game
