// Particle emission state: rate over distance, simulation speed, stop and emission switch.
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Headless.h"

namespace eng {
namespace {

class Particles : public ::testing::Test {
protected:
    void SetUp() override {
        h.addScene("Empty", [](World&) {});
        h.start();
        ps = &h.world().createObject("Smoke").addComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->startLifetime = 10;
    }
    Headless h;
    ParticleSystem* ps = nullptr;
};

TEST_F(Particles, RateOverDistanceEmitsForTheGroundCovered) {
    ps->rateOverDistance = 30;
    ps->play();
    h.frames(1);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);  // standing still
    for (int i = 0; i < 20; ++i) {
        ps->transform().setPosition({0.1f * float(i + 1), 0, 0});
        h.frames(1);
    }
    EXPECT_NEAR(ps->particleCount(), 60, 1);  // 2 units at 30 per unit

    ps->emissionEnabled = false;
    ps->transform().setPosition({10, 0, 0});
    h.frames(1);
    EXPECT_NEAR(ps->particleCount(), 60, 1);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(Particles, SimulationSpeedScalesTimeAndStopLetsParticlesDie) {
    ps->rateOverTime = 10;
    ps->startLifetime = 1;
    ps->simulationSpeed = 2;
    ps->play();
    h.seconds(0.25f);
    EXPECT_NEAR(ps->particleCount(), 5, 1);  // half a second of simulation

    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    int before = ps->particleCount();
    h.seconds(0.1f);
    EXPECT_EQ(ps->particleCount(), before);  // none added, none old enough to go
    h.seconds(0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());

    h.time().setTimeScale(0);
    ps->play();
    h.seconds(1);
    EXPECT_EQ(ps->particleCount(), 0);  // paused game, paused effect
}

}  // namespace
}  // namespace eng
