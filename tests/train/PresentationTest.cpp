/*
 * Checks how the train's animators, particle systems and friction effects answer to speed and
 * wheel contact. The fixture builds a small scene before each test and keeps plain pointers into
 * it. The tests call the animation and effect components directly and read the results back
 * without stepping a frame, so values set by hand, such as a wheel's isGrounded, stay as set until
 * the call reads them.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "tests/train/RunEngine.h"
#include "train/TrainAnimation.h"
#include "train/TrainSuspension.h"
#include "train/TrainVfx.h"

namespace game {
namespace {

class Presentation : public testing::RunEngine {
protected:
    void SetUp() override {
        RunEngine::SetUp();
        startScene([this](eng::World& w) {
            eng::SceneObject& train = w.createObject("Train");
            anim = &train.addComponent<TrainAnimation>();
            vfx = &train.addComponent<TrainVfx>();
            // Two of each, because the first particle system is expected to run slower than the
            // second.
            for (int i = 0; i < 2; ++i) {
                anim->anim.push_back(
                    &w.createObject("Car", &train.transform()).addComponent<eng::Animator>());
                anim->animPeople.push_back(
                    &w.createObject("Passenger", &train.transform()).addComponent<eng::Animator>());
                vfx->particlesSystems.push_back(
                    &w.createObject("Effect", &train.transform()).addComponent<eng::ParticleSystem>());
            }
            for (int i = 0; i < 3; ++i) {
                wheels[i] = &w.createObject("Wheel", &train.transform()).addComponent<TrainSuspension>();
                effects[i] = &w.createObject("Friction", &train.transform());
            }
        });
    }
    TrainAnimation* anim = nullptr;
    TrainVfx* vfx = nullptr;
    TrainSuspension* wheels[3] = {};
    eng::SceneObject* effects[3] = {};
};

TEST_F(Presentation, TrainAnimatorsFollowTheSpeed) {
    struct Case {
        float speed;
        bool idle;  // the flag
        float trainSpeed;
        float peopleSpeed;
    };
    // The train's speed is held to 0..100 and the passengers' to 1..100: -2.4 gives 0 and 1, 250
    // gives 100 for both. With the idle flag, 3 gives 0.5 and 1.
    const Case cases[] = {
        {3, false, 3, 3},       {-2.4f, false, 0, 1}, {0.2f, false, 0.2f, 1},
        {250, false, 100, 100}, {3, true, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + (c.idle ? " idle" : ""));
        // Clears the "Moving" left true by the case before; without this the idle case would still
        // find it set.
        anim->DisableAnimation();
        anim->ChangeAnimationSpeed(c.speed, c.idle);
        anim->ChangeAnimationSpeedPeople(c.speed, c.idle);
        for (const auto& a : anim->anim) {
            EXPECT_FLOAT_EQ(a->speed, c.trainSpeed);
            EXPECT_EQ(a->getBool("Moving"), !c.idle);  // the idle call leaves "Moving" alone
        }
        for (const auto& a : anim->animPeople) EXPECT_FLOAT_EQ(a->speed, c.peopleSpeed);
    }
    anim->DisableAnimation();
    for (const auto& a : anim->anim) {
        EXPECT_FALSE(a->getBool("Moving"));
        EXPECT_EQ(a->speed, 0);
    }
}

TEST_F(Presentation, EffectsFollowTheSpeedAboveAFloor) {
    struct Case {
        float value;
        float n;
    };
    // The value is held to 0.5..100 as n, so 0.4 gives 0.5. For 3 the main effect plays at 3 / 1.5
    // = 2, the other at 3, and both emit at 30 x 3 = 90.
    for (const Case& c : {Case{0.25f / 6, 0.5f}, Case{0.4f, 0.5f}, Case{3, 3}, Case{500, 100}}) {
        SCOPED_TRACE("value " + std::to_string(c.value));
        vfx->ChangeVfxSpeed(c.value);
        EXPECT_FLOAT_EQ(vfx->particlesSystems[0]->simulationSpeed, c.n / 1.5f) << "the main effect";
        EXPECT_FLOAT_EQ(vfx->particlesSystems[1]->simulationSpeed, c.n);
        for (const auto& p : vfx->particlesSystems) EXPECT_FLOAT_EQ(p->rateOverDistance, 30 * c.n);
    }
    vfx->StopEmission();
    for (const auto& p : vfx->particlesSystems) EXPECT_FALSE(p->emissionEnabled);
}

TEST_F(Presentation, FrictionEffectsStopAtTheFirstMissingWheel) {
    vfx->vfxParents = {effects[0], effects[1], effects[2]};
    // The null in the middle ends the pass, so effect 2 stays on although its wheel is off the
    // ground.
    vfx->checkers = {wheels[0], nullptr, wheels[2]};
    wheels[0]->isGrounded = false;
    wheels[2]->isGrounded = false;
    vfx->ChangeFrictionStateOnOff(true);
    EXPECT_FALSE(effects[0]->activeSelf());
    EXPECT_TRUE(effects[1]->activeSelf());
    EXPECT_TRUE(effects[2]->activeSelf()) << "past the gap: untouched";

    // With the gap filled the pass reaches wheel 2, still ungrounded from above, and turns its
    // effect off.
    vfx->checkers = {wheels[0], wheels[1], wheels[2]};
    wheels[0]->isGrounded = true;
    wheels[1]->isGrounded = false;
    vfx->ChangeFrictionStateOnOff(false);  // the flag is not read
    EXPECT_TRUE(effects[0]->activeSelf());
    EXPECT_FALSE(effects[1]->activeSelf());
    EXPECT_FALSE(effects[2]->activeSelf());
}

}  // namespace
}  // namespace game
