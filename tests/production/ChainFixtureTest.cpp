// One area of three stations on a small fixture (tests/production/fixture): a house with one client, a room
// with one worker behind a three-place line, and a final altar. One client's whole trip pays each station
// once, in chain order, and the house sends the next client one spawn interval after its client came home.
#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/ConsumableManager.h"
#include "core/GameManager.h"
#include "engine/EngineSetup.h"
#include "engine/content/Assets.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Headless.h"
#include "engine/core/StaticState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Platform.h"
#include "production/Area.h"
#include "production/AreaManager.h"
#include "production/FacilityKinds.h"
#include "production/Line.h"
#include "production/ProductionManager.h"
#include "production/WorkSpot.h"
#include "production/Worker.h"
#include "tests/production/FixtureDir.h"

namespace game {
namespace {

using test::kFixture;

class ChainFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::StaticState::resetAll();
        headless = std::make_unique<eng::Headless>();
        headless->engine().addSystem<eng::Platform>(prefs, clock, eng::Services{});
        eng::installStandardSystems(headless->engine(), std::make_unique<eng::ScriptedInput>());
        headless->addScene("Chain", [this](eng::World& w) {
            eng::World::DeferHooks defer(w);
            eng::SceneLoader(assets).build(w, {"scenes/chain.json"});
        });
        headless->start(0);
        paid = GameManager::OnProductionMoney.subscribe([this](float v) {
            payments.push_back({headless->engine().time().time(), v});
        });
    }
    void TearDown() override {
        paid.reset();
        headless.reset();
        eng::StaticState::resetAll();
    }
    Facility& facility(int i) { return *ProductionManager::Instance()->areaManagers[0]->area->facilities[size_t(i)]; }
    // Frames until the condition holds; false after the limit.
    template <class F>
    bool until(F done, int frames = 3600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            headless->frames(1);
        }
        return done();
    }

    struct Payment {
        float time;
        float amount;
    };
    eng::Assets assets{kFixture.string()};
    eng::MemoryPreferenceStore prefs;
    eng::FakeClock clock;
    std::unique_ptr<eng::Headless> headless;
    eng::Subscription paid;
    std::vector<Payment> payments;
};

TEST_F(ChainFixture, OneClientPaysEveryStationOnceInChainOrderAndTheNextComesOneIntervalAfterItIsHome) {
    auto& houses = static_cast<ResourceSpawnFacility&>(facility(0));
    WorkSpot& house = *houses.workSpots[0];
    Worker& client = *house.worker;
    ASSERT_NEAR(houses.TimeForNextClient(), 2 / 1.2f, 1e-5f);
    const auto first = [&](float amount) {
        for (size_t i = 0; i < payments.size(); ++i)
            if (payments[i].amount == amount) return int(i);
        return -1;
    };

    // The house releases its client at once (the first client starts at the line) and pays.
    ASSERT_TRUE(until([&] { return !payments.empty(); }));
    EXPECT_EQ(payments[0].amount, 2);
    EXPECT_TRUE(client.object().activeSelf());
    // With no desk, the client hands its body to the room and walks straight home.
    ASSERT_TRUE(until([&] { return house.IsReady(); }));
    const float home = headless->engine().time().time();
    EXPECT_EQ(client.currentState, WorkerState::Idle);
    EXPECT_FALSE(client.object().activeSelf()) << "a client at home is hidden in its house";
    const size_t before = payments.size();
    ASSERT_TRUE(until([&] {
        for (size_t i = before; i < payments.size(); ++i)
            if (payments[i].amount == 2) return true;
        return false;
    }));
    for (size_t i = before; i < payments.size(); ++i)
        if (payments[i].amount == 2) {
            EXPECT_NEAR(payments[i].time - home, houses.TimeForNextClient(), 0.05f);
        }

    // The room pays when its two-second cycle ends, the altar when the room's worker hands the body over.
    ASSERT_TRUE(until([&] { return first(15) >= 0; }));
    ASSERT_GE(first(5), 0);
    EXPECT_LT(first(5), first(15));
    EXPECT_GE(payments[size_t(first(5))].time - payments[0].time, 2.0f);
    float sum = 0;
    for (const Payment& p : payments) sum += p.amount;
    EXPECT_FLOAT_EQ(ConsumableManager::Instance()->cleanMoney.value, sum);

    // Every place reserved in the lines is taken back once the clients stop: nobody is left queueing.
    houses.autoRestart = false;
    Line& roomLine = *facility(1).deliverLine;
    Line& altarLine = *facility(2).deliverLine;
    const WorkSpot& room = *facility(1).workSpots[0];
    ASSERT_TRUE(until([&] { return roomLine.IsEmpty() && altarLine.IsEmpty() && house.IsReady() && room.IsReady(); }));
    EXPECT_TRUE(roomLine.workersInLine.empty());
    EXPECT_TRUE(altarLine.workersInLine.empty());
    // Each station paid once a client: two each from the house and room, and as many from the altar.
    int house2 = 0, room5 = 0, altar15 = 0;
    for (const Payment& p : payments) {
        house2 += p.amount == 2;
        room5 += p.amount == 5;
        altar15 += p.amount == 15;
    }
    EXPECT_EQ(room5, house2);
    EXPECT_EQ(altar15, house2);
}

}  // namespace
}  // namespace game
