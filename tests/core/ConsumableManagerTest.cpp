/*
 * Checks the three balances, laundering, the once-a-second dirty money tick and the dirty money
 * rate against a real consumable manager in a headless scene. The fixture builds a scene with that
 * manager and a data manager on one object, then keeps a pointer to it. Tests set balances
 * directly or go through Consume and Increment, and compare the result with what an EventLog
 * heard. The events belong to the class, not to an instance, so a log has to exist before the
 * action it should hear. Game time moves when a test calls headless->seconds.
 */
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "engine/core/SceneObject.h"
#include "tests/core/CoreFixture.h"

namespace game {
namespace {

// Everything the currency events say, in order.
struct EventLog {
    // The callbacks capture this, so a log has to stay at the address where it was constructed.
    EventLog()
        : changed(ConsumableManager::OnValueChanged.subscribe([this] { ++valueChanged; })),
          inc(ConsumableManager::OnIncrement.subscribe(
              [this](ConsumableType t, float v) { increments.emplace_back(t, v); })),
          con(ConsumableManager::OnConsume.subscribe(
              [this](ConsumableType t, float v) { consumes.emplace_back(t, v); })),
          cleaned(
              ConsumableManager::OnMoneyCleaned.subscribe([this](float v) { moneyCleaned.push_back(v); })) {}

    int valueChanged = 0;
    std::vector<std::pair<ConsumableType, float>> increments, consumes;
    std::vector<float> moneyCleaned;
    // Declared after the counter and the vectors on purpose: members are built in this order and
    // destroyed in reverse, so the callbacks have live containers to write to for as long as the
    // subscriptions exist.
    eng::Subscription changed, inc, con, cleaned;
};

class Currencies : public testing::CoreFixture {
protected:
    // The base SetUp has to run first, because it creates the headless engine that startScene
    // uses. The fatal check at the end keeps a test body from running with a null manager.
    void SetUp() override {
        CoreFixture::SetUp();
        startScene([](eng::World& w) {
            eng::SceneObject& o = w.createObject("Managers");
            o.addComponent<ConsumableManager>();
            o.addComponent<DataManager>();
        });
        money = ConsumableManager::Instance();
        ASSERT_NE(money, nullptr);
    }
    // Borrowed from the scene, which holds the component; it is good for as long as that scene is
    // loaded.
    ConsumableManager* money = nullptr;
};

TEST_F(Currencies, SpendingAndEarning) {
    money->cleanMoney.value = 50;
    EventLog events;
    // The limit is inclusive: a balance of 50 covers a price of 50 but not one of 50.01.
    EXPECT_TRUE(money->cleanMoney.HasEnough(50));
    EXPECT_FALSE(money->cleanMoney.HasEnough(50.01f));

    money->cleanMoney.Consume(60);  // refused: no change, no event
    EXPECT_EQ(money->cleanMoney.value, 50);
    EXPECT_EQ(events.valueChanged, 0);

    money->cleanMoney.Consume(50);
    EXPECT_EQ(money->cleanMoney.value, 0);
    money->diamond.Increment(0);
    money->dirtyMoney.Increment(-3);  // no sign check
    EXPECT_EQ(money->dirtyMoney.value, -3);

    // Consume(50), Increment(0) and Increment(-3) make three changes. Adding zero still raises
    // both events, while the refused Consume(60) raised none.
    EXPECT_EQ(events.valueChanged, 3);
    const std::vector<std::pair<ConsumableType, float>> consumed = {{ConsumableType::CleanMoney, 50}};
    const std::vector<std::pair<ConsumableType, float>> incremented = {{ConsumableType::Diamond, 0},
                                                                       {ConsumableType::DirtyMoney, -3}};
    EXPECT_EQ(events.consumes, consumed);
    EXPECT_EQ(events.increments, incremented);
}

TEST_F(Currencies, BalancesStayFinite) {
    constexpr float kMax = std::numeric_limits<float>::max();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float start, add, expected;
    };
    // A sum beyond the float range stops at the largest finite value of its sign: kMax / 2 + kMax
    // gives kMax, and adding infinity to 3e38 does too. Adding NaN leaves the 10 as it was. Every
    // row still raises one change event, even where the balance does not move.
    for (const Case& c : {Case{kMax, kMax, kMax}, Case{kMax / 2, kMax, kMax}, Case{3e38f, kInf, kMax},
                          Case{-kMax, -kMax, -kMax}, Case{10, kNaN, 10}, Case{10, 5, 15}}) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.add));
        money->cleanMoney.value = c.start;
        EventLog events;
        money->cleanMoney.Increment(c.add);
        EXPECT_EQ(money->cleanMoney.value, c.expected);
        EXPECT_EQ(events.valueChanged, 1);
    }
    // A full purse still spends normally.
    money->cleanMoney.value = kMax;
    // Near kMax neighbouring floats are about 2e31 apart, so a small price would vanish in
    // rounding. 1e38 is large enough to show.
    money->cleanMoney.Consume(1e38f);
    EXPECT_FLOAT_EQ(money->cleanMoney.value, kMax - 1e38f);
    EventLog events;
    // A NaN price is refused like one that is too high: the balance stays and no event is raised.
    money->cleanMoney.Consume(kNaN);
    EXPECT_FLOAT_EQ(money->cleanMoney.value, kMax - 1e38f);
    EXPECT_EQ(events.valueChanged, 0);
}

// Addresses are compared because callers must get the manager's own balance, not a copy. The
// values 7 and -1 name no currency and end up at clean money.
TEST_F(Currencies, GetConsumableFallsBackToCleanMoney) {
    EXPECT_EQ(&money->GetConsumable(ConsumableType::DirtyMoney), &money->dirtyMoney);
    EXPECT_EQ(&money->GetConsumable(ConsumableType::Diamond), &money->diamond);
    EXPECT_EQ(&money->GetConsumable(ConsumableType::CleanMoney), &money->cleanMoney);
    EXPECT_EQ(&money->GetConsumable(static_cast<ConsumableType>(7)), &money->cleanMoney);
    EXPECT_EQ(&money->GetConsumable(static_cast<ConsumableType>(-1)), &money->cleanMoney);
}

TEST_F(Currencies, Laundering) {
    struct Case {
        float dirty, amount, percentage;
        float returned, dirtyAfter, cleanAfter;
        std::vector<float> cleanedEvents;
    };
    // The whole amount leaves the dirty balance and the percentage of it arrives as clean money:
    // 50 at 10 percent takes 200 down to 150 and adds 5. At 0 percent the 200 are gone, nothing
    // arrives and no cleaned event is raised.
    const Case cases[] = {
        {200, 200, 50, 100, 0, 100, {100}},
        {200, 200, 0, 0, 0, 0, {}},
        {200, 50, 10, 5, 150, 5, {5}},
        {100, 200, 50, 0, 100, 0, {}},  // not enough dirty money: nothing happens
    };
    for (const Case& c : cases) {
        // Assigning value directly gives each row a known start without going through Increment,
        // and the log is created afterwards.
        money->dirtyMoney.value = c.dirty;
        money->cleanMoney.value = 0;
        EventLog events;
        EXPECT_EQ(money->DirtyMoneyIntoClean(c.amount, c.percentage), c.returned);
        EXPECT_EQ(money->dirtyMoney.value, c.dirtyAfter);
        EXPECT_EQ(money->cleanMoney.value, c.cleanAfter);
        EXPECT_EQ(events.moneyCleaned, c.cleanedEvents);
    }
}

class DirtyMoneyTick : public Currencies {};

TEST_F(DirtyMoneyTick, FiresOnceASecondOfGameTimeEvenWithNothingToAdd) {
    EventLog events;
    // Three ticks fit into 3.5 s. The spare half second keeps the expected count away from a tick
    // boundary.
    headless->seconds(3.5f);
    ASSERT_EQ(events.increments.size(), 3u);
    for (const auto& [type, amount] : events.increments) {
        EXPECT_EQ(type, ConsumableType::DirtyMoney);
        EXPECT_EQ(amount, 0.0f);
    }
    EXPECT_EQ(events.valueChanged, 3);
    EXPECT_EQ(money->dirtyMoney.value, 0);
}

TEST_F(DirtyMoneyTick, AddsTheRateWhenAllowedAndStopsAtTimeScaleZero) {
    money->canIncreaseDirtyMoney = true;
    money->dirtyMoneyTotalRate = 5;
    // Two ticks at a rate of 5 make 10.
    headless->seconds(2.5f);
    EXPECT_EQ(money->dirtyMoney.value, 10);

    engine().time().setTimeScale(0);
    EventLog paused;
    headless->seconds(3);
    EXPECT_TRUE(paused.increments.empty());

    engine().time().setTimeScale(1);
    // One second more gives one tick, whether or not the half second left over from before the
    // pause still counts: 1.0 s and 1.5 s both hold a single tick.
    headless->seconds(1);
    EXPECT_EQ(money->dirtyMoney.value, 15);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The rate is the dirty money earned inside the window divided by the window length: 50 / 5 = 10,
// then (50 + 25) / 5 = 15. At 5.5 s the 50 is too old and 25 / 5 = 5 remains; at 8.5 s the 25,
// earned at 2 s, has dropped out as well.
TEST_F(Currencies, TheDirtyRateIsWhatWasEarnedOverTheLastSeconds) {
    money->rateWindowSeconds = 5;
    EXPECT_EQ(money->DirtyMoneyTotalRate(), 0.0f);
    money->dirtyMoney.Increment(50);
    money->cleanMoney.Increment(500);  // clean money is no part of it
    money->dirtyMoney.Consume(20);     // nor is spending
    EXPECT_FLOAT_EQ(money->DirtyMoneyTotalRate(), 10.0f);
    headless->seconds(2);
    money->dirtyMoney.Increment(25);
    EXPECT_FLOAT_EQ(money->DirtyMoneyTotalRate(), 15.0f);
    headless->seconds(3.5f);  // the first earning has left the window
    EXPECT_FLOAT_EQ(money->DirtyMoneyTotalRate(), 5.0f);
    headless->seconds(3);
    EXPECT_EQ(money->DirtyMoneyTotalRate(), 0.0f);
}

}  // namespace
}  // namespace game
