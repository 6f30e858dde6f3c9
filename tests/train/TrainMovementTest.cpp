#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/Cues.h"
#include "core/PlayerDataJson.h"
#include "engine/platform/Log.h"
#include "progression/UpgradeLevels.h"
#include "tests/train/TrainFixture.h"

namespace game {
namespace {

constexpr float kTapImpulse = 0.3f * 1 * 6;  // baseForce x TapForce x tapForceMultiplier on level track

class Movement : public testing::TrainScene {
protected:
    // The impulse a press (or none) gave, worked out from the speed over the two frames it takes: the press
    // is read in the first, the impulse applied by the physics step of the second. Each step first adds the
    // pending impulse, then takes the drag's share.
    float impulseAfter(bool press) {
        const float keep = 1 - body->drag() * kStep;
        if (press) tap();
        headless->frames(1);
        const float v1 = speed();
        headless->frames(1);
        return speed() / keep - v1;
    }
    void cruise(float v) { body->setVelocity(train->transform().forward() * v); }
};

TEST_F(Movement, TapsNeedTheRunFuelAndTheEndOfTheCooldown) {
    enter();
    EXPECT_NEAR(impulseAfter(true), 0, 1e-4) << "before GO!";
    EXPECT_FALSE(train->enableMovemet);

    go();
    cruise(3);  // above the crawl, so the push stays out of the way
    headless->frames(1);
    EXPECT_NEAR(impulseAfter(true), kTapImpulse, 1e-3) << "accepted";
    EXPECT_FALSE(train->canTap);
    EXPECT_EQ(Cues::Count("Tap"), 1) << "only the accepted tap is heard";
    headless->seconds(0.1f);
    EXPECT_NEAR(impulseAfter(true), 0, 1e-4) << "inside the 0.25 s cooldown";
    headless->seconds(0.1f);
    ASSERT_TRUE(train->canTap);
    EXPECT_NEAR(impulseAfter(true), kTapImpulse, 1e-3) << "first tap after the wait";

    headless->seconds(0.3f);
    train->currentFuel = 0;
    headless->frames(1);
    // The coasting drag grows meanwhile, which the sum leaves out: allow for it.
    EXPECT_NEAR(impulseAfter(true), 0, 0.01f) << "empty tank";
}

TEST_F(Movement, ATouchThatBeginsIsATapToo) {
    enter();
    go();
    cruise(3);
    headless->frames(1);
    input->touchBegin(0, {300, 300});
    EXPECT_NEAR(impulseAfter(false), kTapImpulse, 1e-3);
    // Held on: no further tap once the cooldown is over.
    headless->seconds(0.4f);
    EXPECT_NEAR(impulseAfter(false), 0, 1e-4);
    input->touchEnd(0);
}

TEST_F(Movement, TheSlopeSetsTheDragAndWeakensTheTap) {
    struct Case {
        float pitch;
        float drag;  // 1 - d^2, never below 0.3
        float k;     // d^2, never below 0.7
    };
    const Case cases[] = {{0, 0.3f, 1}, {30, 0.3f, 0.75f}, {45, 0.5f, 0.7f}, {60, 0.75f, 0.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("tilt " + std::to_string(c.pitch));
        TearDown();
        SetUp();
        enter({.pitch = c.pitch});
        go();
        cruise(5);
        headless->frames(1);
        EXPECT_NEAR(body->drag(), c.drag, 1e-4);
        EXPECT_NEAR(impulseAfter(true), kTapImpulse * c.k, 1e-3);
    }
}

TEST_F(Movement, ThePoweredTrainIsPushedBackToACrawl) {
    enter({.pitch = 60});  // drag 0.75
    go();
    headless->frames(2);
    EXPECT_NEAR(speed(), 1, 0.03f) << "from rest";
    cruise(0.2f);
    headless->frames(2);
    EXPECT_NEAR(speed(), 1, 0.03f) << "slow, with fuel left";
    EXPECT_GT(train->currentFuel, 0);
    // Along its own forward axis, up the slope.
    EXPECT_GT(eng::dot(body->velocity().normalized(), train->transform().forward()), 0.999f);
}

TEST_F(Movement, FuelBurnsTwoUnitsASecondAndTheTankComesFromThePool) {
    enter();
    addItem(Category::Fuel, 2);
    addItem(Category::Fuel, 0.5f);
    addItem(Category::Power, 50);
    addItem(Category::Earnings, 25);
    EXPECT_FLOAT_EQ(train->MaxFuel(), 6.5f);
    EXPECT_FLOAT_EQ(train->TapForce(), 3);  // 1 + 50 / 25
    EXPECT_FLOAT_EQ(train->MoneyPerDistance(), 12.5f);
    headless->frames(1);
    EXPECT_EQ(train->fuelCapacityText->text, "6.5");

    go();
    EXPECT_FLOAT_EQ(train->currentFuel, 6.5f);
    headless->seconds(1);
    EXPECT_NEAR(train->currentFuel, 4.5f, 0.05f);
    EXPECT_NEAR(train->fuelBar->fillAmount(), 4.5f / 6.5f, 0.01f);
    headless->seconds(0.2f);  // the fire icon follows 0.1 s late
    EXPECT_NEAR(train->fireIcon->transform().localScale().x, train->currentFuel / 6.5f, 0.03f);
    headless->seconds(2.5f);
    EXPECT_EQ(train->currentFuel, 0);
    EXPECT_NEAR(train->fireIcon->transform().localScale().x, 0.4f, 1e-4) << "never smaller";
}

TEST_F(Movement, CoastingDragRisesHalfAUnitASecond) {
    enter();
    go();
    cruise(6);
    headless->frames(1);
    train->currentFuel = 0;
    const float start = body->drag();
    headless->seconds(1);
    EXPECT_NEAR(body->drag() - start, 0.5f, 0.021f);  // within one physics step
}

TEST_F(Movement, DistanceDoesNotGrowWhileRollingBack) {
    enter();
    go();
    body->setVelocity({0, 0, -12});
    headless->frames(1);
    const float before = train->travelDistance;
    headless->seconds(0.5f);
    EXPECT_EQ(train->travelDistance, before);
    // The speed still drives the effects; the wheels stand still, the passengers play at least normally.
    EXPECT_GT(smoke()->simulationSpeed, 1.0f);
    EXPECT_FLOAT_EQ(sparks()->simulationSpeed, smoke()->simulationSpeed * 1.5f);
    EXPECT_TRUE(locoAnimator()->getBool("Moving"));
    EXPECT_EQ(locoAnimator()->speed, 0);
    EXPECT_EQ(passengerAnimator()->speed, 1);

    body->setVelocity({0, 0, 12});
    headless->seconds(0.5f);
    EXPECT_GT(train->travelDistance, before + 5);
    EXPECT_GT(locoAnimator()->speed, 2);
}

TEST_F(Movement, AFailedRunStopsPaysItsDistanceOnceAndSaves) {
    enter();
    go();
    EXPECT_TRUE(game->trainMoving);
    // 2 s of crawl on a tank of 4, then the coast; well before 5 s the run is over.
    headless->seconds(5);
    ASSERT_FALSE(train->enableMovemet);
    EXPECT_EQ(train->currentFuel, 0);
    EXPECT_LT(speed(), 0.5f);
    EXPECT_GT(train->travelDistance, 2);
    const float paid = train->travelDistance * 10;
    EXPECT_FLOAT_EQ(train->withBonusAmount, paid);
    EXPECT_FLOAT_EQ(game->gains, paid);
    EXPECT_FLOAT_EQ(money->cleanMoney.value, paid);
    EXPECT_FALSE(game->trainMoving);
    EXPECT_FALSE(smoke()->emissionEnabled);
    EXPECT_FALSE(locoAnimator()->getBool("Moving"));

    const auto saved = PlayerDataJson::Read(stored());
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->firstTry);
    EXPECT_FLOAT_EQ(saved->cleanMoney, paid);

    // Later ends of the same run change nothing: the stop check, the fall-out zone, a clear.
    train->DisableMovement();
    body->transform().setPosition(fallOut(0)->transform().position());
    headless->frames(3);
    train->CompleteStop();
    EXPECT_FLOAT_EQ(money->cleanMoney.value, paid);
    EXPECT_FLOAT_EQ(game->gains, paid);
    EXPECT_TRUE(fallOut(0)->activeSelf()) << "the zone ignores a train whose run is over";
}

TEST_F(Movement, PayOutIsDistanceTimesMoneyAndDoubleOnAClear) {
    struct Case {
        bool cleared;
        float paid;
    };
    for (const Case c : {Case{false, 375}, Case{true, 750}}) {
        SCOPED_TRACE(c.cleared ? "cleared" : "failed");
        TearDown();
        SetUp();
        enter();
        go();
        train->travelDistance = 37.5f;
        level->levelClear = c.cleared;
        const float before = money->cleanMoney.value;
        train->DisableMovement();
        EXPECT_FLOAT_EQ(money->cleanMoney.value - before, c.paid);
        EXPECT_FLOAT_EQ(game->gains, c.paid);
    }
}

TEST_F(Movement, RestNudgeComesOnceAfterAFailedRun) {
    enter();
    go();
    headless->seconds(5);
    ASSERT_FALSE(train->enableMovemet);
    // The run is over, the drag stays where the coast left it: each step keeps this share of the speed.
    const float keep = 1 - body->drag() * kStep;
    int frames = 0;
    while (!train->doOnce && frames++ < 600) headless->frames(1);
    ASSERT_TRUE(train->doOnce);
    EXPECT_LE(speed(), 0.1f);
    // One impulse of baseForce / 50 back along -z, applied in the next step.
    float v = body->velocity().z;
    headless->frames(1);
    EXPECT_NEAR(body->velocity().z, (v - 0.3f / 50) * keep, 1e-6f);
    for (int i = 0; i < 120; ++i) {
        v = body->velocity().z;
        headless->frames(1);
        ASSERT_NEAR(body->velocity().z, v * keep, 1e-6f) << "frame " << i << " after the nudge";
    }
}

TEST_F(Movement, NoRestNudgeAfterAClearRefilledTheTank) {
    enter();
    go();
    headless->frames(5);
    level->levelClear = true;
    LevelController::OnLevelEndAction();
    EXPECT_FALSE(train->enableMovemet);
    EXPECT_FLOAT_EQ(train->currentFuel, train->MaxFuel());
    EXPECT_FLOAT_EQ(body->drag(), 2.6f);
    headless->seconds(4);
    EXPECT_LT(speed(), 0.01f);
    EXPECT_FALSE(train->doOnce);
    EXPECT_EQ(train->fuelCapacityText->text, "4.0");
}

TEST_F(Movement, BeforeGoTheTrainIdles) {
    enter();
    headless->seconds(1);
    EXPECT_EQ(train->travelDistance, 0);
    EXPECT_FLOAT_EQ(train->currentFuel, 4);
    EXPECT_LT(speed(), 1e-6f);
    EXPECT_FALSE(train->doOnce);
    // The passengers play at normal speed while the tank is full and the run is off.
    EXPECT_EQ(passengerAnimator()->speed, 1);
}

TEST_F(Movement, UpgradePurchaseLogsFirstAndKeepsTheRecordsSnapshot) {
    enter();
    eng::Log::Capture log;
    money->cleanMoney.value = 5;
    train->DoUpgrade(UpgradeType::Force);
    EXPECT_EQ(log.count("Upgrade_Force"), 1) << "logged although refused";
    EXPECT_EQ(train->GetUpgradeLevel(UpgradeType::Force), 0);

    money->cleanMoney.value = 15;
    train->DoUpgrade(UpgradeType::Force);
    EXPECT_EQ(train->GetUpgradeLevel(UpgradeType::Force), 1);
    EXPECT_FLOAT_EQ(money->cleanMoney.value, 5);
    ASSERT_FALSE(data->Player_Data.upgradableInfos.empty());
    EXPECT_EQ(data->Player_Data.upgradableInfos[0].upgradeLevels, (std::vector<int>{1}));

    money->cleanMoney.value = 100;
    train->DoUpgrade(UpgradeType::Force);
    EXPECT_EQ(train->GetUpgradeLevel(UpgradeType::Force), 1) << "top level";
    EXPECT_FLOAT_EQ(money->cleanMoney.value, 100);
}

TEST_F(Movement, UpgradeLevelsOutliveALaunch) {
    enter();
    money->cleanMoney.value = 10;
    train->DoUpgrade(UpgradeType::Force);
    data->SaveData();
    // A new launch: the table starts from what the asset holds, the record brings the level back.
    table.ResetValues();
    reload();
    EXPECT_EQ(train->GetUpgradeLevel(UpgradeType::Force), 1);

    // The ascension empties the saved levels; the next entry starts the table afresh.
    data->PrestigeReset();
    reload();
    EXPECT_EQ(train->GetUpgradeLevel(UpgradeType::Force), 0);
    EXPECT_EQ(data->Player_Data.upgradableInfos.size(), 1u);
}

}  // namespace
}  // namespace game
