// The production layer as it ships: the first pyramid earns by itself, the second is built by its builders
// and bought, and what was bought survives a scene reload and a relaunch; a damaged record is set aside.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/scenes/AscentiaScene.h"
#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GlobalValues.h"
#include "core/TutorialHooks.h"
#include "engine/EngineSetup.h"
#include "engine/content/Assets.h"
#include "engine/core/Headless.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Platform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "production/Area.h"
#include "production/AreaManager.h"
#include "production/Elevator.h"
#include "production/FacilityKinds.h"
#include "production/Line.h"
#include "production/ProductionManager.h"
#include "production/WorkSpot.h"
#include "production/WorkSpotKinds.h"
#include "production/Worker.h"

namespace game {
namespace {

class ShippedProduction : public ::testing::Test {
protected:
    void SetUp() override {
        eng::StaticState::resetAll();
        eng::Screen::setSize(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight);
        launch();
    }
    void TearDown() override {
        headless.reset();
        eng::StaticState::resetAll();
    }
    // A fresh process on the same preference store: assets (and the upgrade levels inside) start over too.
    void launch(float step = 1.0f / 60.0f) {
        headless.reset();
        eng::StaticState::resetAll();
        TutorialHooks::enabled = false;  // the lessons would hold the first area's clients back
        assets = std::make_unique<eng::Assets>(ASCENTIA_CONTENT_DIR);
        eng::EngineConfig config;
        config.fixedDeltaTime = std::max(config.fixedDeltaTime, step);
        config.maxDeltaTime = std::max(config.maxDeltaTime, step);
        headless = std::make_unique<eng::Headless>(config, step);
        headless->engine().addSystem<eng::Platform>(prefs, clock, eng::Services{});
        auto scripted = std::make_unique<eng::ScriptedInput>();
        input = scripted.get();
        eng::installStandardSystems(headless->engine(), std::move(scripted));
        headless->addScene("Ascentia", [this](eng::World& w) { buildAscentiaScene(w, *assets); });
        headless->start(0);
        headless->frames(1);
        production().ShowView(true);
    }
    void seconds(float s) { headless->engine().runSeconds(s); }
    ProductionManager& production() { return *ProductionManager::Instance(); }
    AreaManager& area(int i) { return *production().areaManagers[size_t(i)]; }
    Facility& facility(int a, int f) { return *area(a).area->facilities[size_t(f)]; }
    float money() { return ConsumableManager::Instance()->cleanMoney.value; }
    void press(const std::string& name) {
        eng::SceneObject* o = headless->world().find(name);
        ASSERT_TRUE(o) << name;
        o->getComponent<eng::Button>()->click();
    }
    // Builds the second pyramid and buys it.
    void buySecondPyramid() {
        ConsumableManager::Instance()->cleanMoney.Increment(5000);
        press("Build_P2");
        ASSERT_TRUE(area(1).isBuilding);
        for (int i = 0; i < 60 && !area(1).CanBeUnlocked(); ++i) seconds(5);
        ASSERT_TRUE(area(1).CanBeUnlocked()) << area(1).blocksDelivered;
        headless->frames(1);
        press("Area_P2");
        headless->frames(1);
        seconds(0.2f);
        press("Buy_Pyramid");
        ASSERT_TRUE(area(1).isUnlocked);
    }

    // One finger down and up over two frames where the camera shows the world point.
    void tapAt(eng::Vec3 world) {
        const eng::Vec3 p = eng::Camera::main()->worldToScreenPoint(world);
        input->touchBegin(0, {p.x, p.y});
        headless->frames(1);
        input->touchEnd(0);
        headless->frames(1);
    }

    std::unique_ptr<eng::Assets> assets;
    eng::ScriptedInput* input = nullptr;
    eng::MemoryPreferenceStore prefs;
    eng::FakeClock clock;
    std::unique_ptr<eng::Headless> headless;
};

TEST_F(ShippedProduction, FirstPyramidEarnsByItselfThroughTheWholeChain) {
    std::vector<float> paid;
    eng::Subscription s = GameManager::OnProductionMoney.subscribe([&](float v) { paid.push_back(v); });
    seconds(120);
    // One client pays at every station: houses 2, desk 4, rooms 5, 6, 8, altar 15.
    int altar = 0;
    for (float v : paid) altar += v == 15 ? 1 : 0;
    EXPECT_GE(altar, 3);
    EXPECT_FLOAT_EQ(money(), [&] {
        float sum = 0;
        for (float v : paid) sum += v;
        return sum;
    }());
    // Nothing stalls: a later minute pays again.
    const size_t before = paid.size();
    seconds(60);
    EXPECT_GT(paid.size(), before + 5);
    // The final line never holds more clients than it has places.
    const auto& final = static_cast<FinalFacility&>(facility(0, 6));
    EXPECT_LE(int(final.retrieveLine->workersInLine.size()), final.retrieveLine->Count());
}

TEST_F(ShippedProduction, BuildersDeliverTheBlocksThenTheAreaIsBoughtAndRuns) {
    EXPECT_FALSE(area(2).CanStartBuilding());
    // An area without builders takes no blocks; a need of none counts as one block.
    area(2).DeliverBlocks();
    EXPECT_EQ(area(2).blocksDelivered, 0);
    const int need = area(1).blocksNeeded;
    area(1).blocksNeeded = 0;
    EXPECT_FLOAT_EQ(area(1).BuildFill(), 0.0f);
    area(1).blocksNeeded = need;
    buySecondPyramid();
    EXPECT_GE(area(1).blocksDelivered, area(1).blocksNeeded);
    EXPECT_FALSE(area(4).object().activeSelf());  // the builder yard is gone with the purchase
    const float after = money();
    EXPECT_LT(after, 5000);
    seconds(90);
    EXPECT_GT(money(), after);  // the second pyramid's chain earns too
}

TEST_F(ShippedProduction, BoughtAreasAndSpotsSurviveReloadAndRelaunchWithoutDoubling) {
    // The underground's two tables count five each, its store the first spot's capacity.
    const float gang = NegotiationSpot::totalMafiaPopulation;
    const float capacity = MoneySpot::totalCapacity;
    EXPECT_EQ(gang, 5.0f * float(facility(3, 0).workSpots.size()));
    EXPECT_EQ(capacity, facility(3, 1).workSpots[0]->GetUpgradeValue(UpgradeType::Capacity));
    buySecondPyramid();
    ConsumableManager::Instance()->cleanMoney.Increment(1000);
    Facility& organs = facility(0, 3);
    organs.workSpots[1]->DoUpgrade(UpgradeType::Speed);  // a locked spot: the purchase
    organs.workSpots[0]->DoUpgrade(UpgradeType::Speed);  // an unlocked one: a level
    ASSERT_EQ(organs.Worker_Amount, 2);
    const int speedLevel = organs.workSpots[0]->GetUpgradeLevel(UpgradeType::Speed);
    ASSERT_EQ(speedLevel, 1);
    // The underground keeps its purchases the same way: the laundry's second machine and a table's level.
    Facility& laundry = facility(3, 2);
    laundry.workSpots[1]->DoUpgrade(UpgradeType::Quality);
    facility(3, 0).workSpots[0]->DoUpgrade(UpgradeType::gainsMultiply);
    ASSERT_EQ(laundry.Worker_Amount, 2);
    ASSERT_EQ(facility(3, 0).workSpots[0]->GetUpgradeLevel(UpgradeType::gainsMultiply), 1);
    ConsumableManager::Instance()->dirtyMoney.Increment(40);
    DataManager::Instance()->SaveData();  // dirty money reaches the record with the next save, as clean money does

    for (int pass = 0; pass < 2; ++pass) {
        // Class-wide totals count this scene's spots only, however often the scene is entered.
        NegotiationSpot::totalMafiaPopulation = 50;
        MoneySpot::totalCapacity = 50;
        if (pass == 0) {
            headless->engine().scenes().loadScene(0);  // the run's reload
            headless->frames(2);
        } else {
            DataManager::Instance()->SaveData();
            launch();
        }
        SCOPED_TRACE(pass == 0 ? "reload" : "relaunch");
        EXPECT_TRUE(area(0).isUnlocked);
        EXPECT_TRUE(area(1).isUnlocked);
        EXPECT_FALSE(area(2).isUnlocked);
        EXPECT_EQ(facility(0, 3).Worker_Amount, 2);
        EXPECT_TRUE(facility(0, 3).workSpots[1]->object().activeInHierarchy());
        EXPECT_FALSE(facility(0, 3).workSpots[2]->object().activeInHierarchy());
        EXPECT_EQ(facility(0, 0).Worker_Amount, 2);
        EXPECT_EQ(facility(0, 3).workSpots[0]->GetUpgradeLevel(UpgradeType::Speed), speedLevel);
        EXPECT_EQ(production().GetUnlockedAreaAmount(), 3);  // the underground comes open
        EXPECT_EQ(facility(3, 2).Worker_Amount, 2);
        EXPECT_TRUE(facility(3, 2).workSpots[1]->object().activeInHierarchy());
        EXPECT_EQ(facility(3, 0).workSpots[0]->GetUpgradeLevel(UpgradeType::gainsMultiply), 1);
        EXPECT_EQ(ConsumableManager::Instance()->dirtyMoney.value, 40);
        // The store starts from the dirty money; a carrier may already be on its way with the minimum.
        const auto& store = static_cast<const MoneyFacility&>(facility(3, 1));
        int carried = 0;
        for (const WorkSpot* spot : store.workSpots)
            if (spot->worker && spot->worker->currentState != WorkerState::Idle) carried += store.MinimumAmount();
        EXPECT_EQ(store.Current_Amount + carried, 40);
        EXPECT_EQ(NegotiationSpot::totalMafiaPopulation, gang);
        EXPECT_EQ(MoneySpot::totalCapacity, capacity);
    }
}

TEST_F(ShippedProduction, ARecordWrittenBeforeTheUndergroundLoadsAndTheUndergroundOpensAsTheSceneHasIt) {
    // Such a record holds an empty entry where the underground now stands.
    std::vector<AreaData> areas = production().TakeAreas();
    areas[3] = AreaData{};
    prefs.setString(DataManager::kAreasKey, AreaDataJson::Write(areas));
    launch();
    EXPECT_FALSE(prefs.hasKey(DataManager::kDamagedAreasKey));
    EXPECT_TRUE(area(3).isUnlocked);
    const std::vector<int> open = {2, 1, 1, 4};  // tables, store, laundry, cabin seats
    for (size_t f = 0; f < open.size(); ++f) EXPECT_EQ(facility(3, int(f)).Worker_Amount, open[f]) << f;
    DataManager::Instance()->SaveData();
    std::string problem;
    const std::optional<std::vector<AreaData>> saved = AreaDataJson::Read(prefs.getString(DataManager::kAreasKey), problem);
    ASSERT_TRUE(saved) << problem;
    EXPECT_EQ(saved->at(3).workersPerFacility, open) << "the next save writes the underground's own entry";
}

TEST_F(ShippedProduction, ADamagedOrMismatchedRecordIsSetAsideAndTheSceneStateUsed) {
    const std::vector<std::string> bad = {
        "not json",
        R"([{"isUnlocked":true,"isBuilding":false,"blocksDelivered":0,"workersPerFacility":[]}])",
        R"([{"isUnlocked":true,"isBuilding":false,"blocksDelivered":0,"workersPerFacility":[9,0,1,1,1,1,1,4]},{},{},null,{}])",
    };
    // Each damaged record gets its own copy: a later one never writes over an earlier one.
    const std::vector<std::string> keys = {DataManager::kDamagedAreasKey,
                                           std::string(DataManager::kDamagedAreasKey) + "_2",
                                           std::string(DataManager::kDamagedAreasKey) + "_3"};
    for (size_t i = 0; i < bad.size(); ++i) {
        const std::string& text = bad[i];
        SCOPED_TRACE(text);
        prefs.setString(DataManager::kAreasKey, text);
        eng::Log::Capture log;
        launch();
        int errors = 0;
        for (const eng::Log::Line& line : log.lines()) errors += line.level == eng::LogLevel::Error ? 1 : 0;
        EXPECT_EQ(errors, 1);
        for (size_t j = 0; j <= i; ++j) EXPECT_EQ(prefs.getString(keys[j]), bad[j]);
        EXPECT_TRUE(area(0).isUnlocked);
        EXPECT_FALSE(area(1).isUnlocked);
        EXPECT_EQ(facility(0, 0).Worker_Amount, 2);
    }
}

TEST_F(ShippedProduction, TapBoostRisesToItsCeilingAndFallsAStepEveryDelay) {
    AreaManager& p1 = area(0);
    for (int i = 0; i < 3; ++i) p1.Tapping();
    EXPECT_FLOAT_EQ(p1.tapBoost, 1.5f);
    const float expected[] = {1.3f, 1.1f, 1.0f};
    for (float e : expected) {
        seconds(0.76f);
        EXPECT_NEAR(p1.tapBoost, e, 1e-4f);
    }
    // The boost shortens work: every room's work time follows the area's boost.
    p1.Tapping();
    const WorkSpot& organs = *facility(0, 3).workSpots[0];
    EXPECT_NEAR(organs.WorkTime(), 5 / (2.5f * 1.2f), 1e-4f);
}

TEST_F(ShippedProduction, SpotUnlocksStopAtTheLastSpotAndAPendingHouseRefusesASecondPurchase) {
    ConsumableManager::Instance()->cleanMoney.Increment(100000);
    Facility& wrap = facility(0, 5);
    for (int i = 0; i < 5; ++i) wrap.workSpots[size_t(std::min(i, 2))]->DoUpgrade(UpgradeType::Speed);
    EXPECT_EQ(wrap.Worker_Amount, 3);
    const float before = money();
    wrap.UnlockWorker();
    EXPECT_EQ(wrap.Worker_Amount, 3);

    Facility& houses = facility(0, 0);
    houses.workSpots[2]->DoUpgrade(UpgradeType::Frequency);
    houses.workSpots[2]->DoUpgrade(UpgradeType::Frequency);  // inside the 0.8 s wait
    EXPECT_EQ(money(), before - 300);
    // A save inside the wait already counts the house that was paid for.
    EXPECT_EQ(area(0).TakeData().workersPerFacility[0], 3);
    seconds(1);
    EXPECT_EQ(houses.Worker_Amount, 3);
}

TEST_F(ShippedProduction, QueueLineIsFullByReservationsAloneAndPlacesRunFromTheFront) {
    Line& line = *facility(0, 4).deliverLine;  // the salt room's line
    ASSERT_EQ(line.Count(), 4);
    EXPECT_EQ(line.PlaceOf(0), 3);
    EXPECT_EQ(line.PlaceOf(3), 0);
    const int taken = line.workerAmount;
    for (int i = taken; i < line.Count(); ++i) line.ReservePlace();
    EXPECT_TRUE(line.IsFull());
    // The room before holds its finished product while the line is full.
    seconds(30);
    EXPECT_LE(int(line.workersInLine.size()), line.Count());
}

struct EarningsCase {
    float base;
    float quality;
    FacilityType type;
    float bonusAdder;
    float perkPercent;
    float paid;
};

TEST_F(ShippedProduction, GenerateMoneyRoundsHalvesToEvenThenAppliesThePerkAndAdder) {
    const EarningsCase cases[] = {
        {2.5f, 0, FacilityType::Facility1, 0, 0, 2},
        {3.5f, 0, FacilityType::Facility1, 0, 0, 4},
        {2, 25, FacilityType::Facility1, 0, 0, 2},   // 2.5 -> 2
        {0, 50, FacilityType::FinalDelivery, 7, 0, 7},
        {10, 0, FacilityType::Facility2, 0, 50, 15},       // gains perk
        {10, 0, FacilityType::FinalDelivery, 1, 50, 16},   // ascension perk on the final station
    };
    GameManager& game = *GameManager::Instance();
    GainsSO gains;
    game.gainsSO = &gains;
    for (const EarningsCase& c : cases) {
        gains.areas = {AreaGains{"A", {Step{c.type, c.base}}}};
        const float perk = c.perkPercent;
        if (c.type == FacilityType::FinalDelivery)
            GlobalValues::SetPerkBonusSource([] { return 0.0f; }, [perk] { return perk; });
        else
            GlobalValues::SetPerkBonusSource([perk] { return perk; }, [] { return 0.0f; });
        const float before = money();
        EXPECT_FLOAT_EQ(game.GenerateMoney(0, c.type, c.quality, c.bonusAdder), c.paid) << c.base << " " << c.quality;
        EXPECT_FLOAT_EQ(money() - before, c.paid);
        EXPECT_EQ(game.GetBaseGains(0, FacilityType::Storage), 0);
        EXPECT_EQ(game.GetBaseGains(5, c.type), 0);
    }
    GlobalValues::SetPerkBonusSource({}, {});
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(ShippedProduction, SpawnIntervalFollowsTheWashingRoomOrTheFrequencyUpgrade) {
    struct Case {
        float secondsToNext;
        int washingWorkers;
        bool upgraded;
        float expected;
    };
    const Case cases[] = {
        {6, 2, false, 3.8f},  // 6 / 1.2 - 0.6 x 2
        {6, 0, false, 5.0f},
        {6, 0, true, 6.0f},   // the houses' table at level 0: frequency 1
    };
    eng::SceneObject& o = headless->world().createObject("Probe");
    auto& houses = o.addComponent<ResourceSpawnFacility>();
    Facility& washing = facility(0, 3);
    for (const Case& c : cases) {
        houses.secondsToNext = c.secondsToNext;
        washing.Worker_Amount = c.washingWorkers;
        houses.washingFacility = &washing;
        houses.upgradable = c.upgraded ? facility(0, 0).workSpots[0] : nullptr;
        EXPECT_NEAR(houses.TimeForNextClient(), c.expected, 1e-5f) << c.secondsToNext << " " << c.washingWorkers;
    }
}

TEST_F(ShippedProduction, ABrokenMachineHoldsItsCycleUntilRepaired) {
    WorkSpot& organs = *facility(0, 3).workSpots[0];
    ASSERT_NEAR(organs.WorkTime(), 2.0f, 1e-5f);
    for (int i = 0; i < 600 && !organs.isDuringWorkProcess; ++i) headless->frames(1);
    ASSERT_TRUE(organs.isDuringWorkProcess);
    seconds(1);
    for (int i = 0; i < 500 && !organs.Is_Broken; ++i) organs.Break();  // one roll in ten breaks it
    ASSERT_TRUE(organs.Is_Broken);
    const float progress = organs.workProgress;
    seconds(4);
    EXPECT_FLOAT_EQ(organs.workProgress, progress) << "a broken machine stands still";
    EXPECT_FALSE(organs.IsReady());
    // The player repairs it with a tap on the machine, seen from the production view.
    press("Switch");
    seconds(1);
    ASSERT_TRUE(organs.machineCollider && organs.machineCollider->enabled());
    tapAt(organs.machineCollider->bounds().center);
    EXPECT_FALSE(organs.Is_Broken);
    EXPECT_FALSE(organs.machineCollider->enabled());
    seconds(0.9f - 2.0f / 60.0f);
    EXPECT_TRUE(organs.isDuringWorkProcess);
    seconds(0.2f);
    EXPECT_FALSE(organs.isDuringWorkProcess) << "the second second of work came after the repair";
    // Breaking needs an unlocked spot and room under the facility's limit.
    EXPECT_FALSE(WorkSpot::BreakRollBreaks(89.9f, 0));
    EXPECT_TRUE(WorkSpot::BreakRollBreaks(90, 0));
    EXPECT_FALSE(WorkSpot::BreakRollBreaks(95, 100));
    Facility& salt = facility(0, 4);
    salt.brokenSpotMaxAmount = 1;
    salt.workSpots[0]->Is_Broken = true;
    EXPECT_FALSE(salt.CanBreakWorkspot());
    Facility& locked = facility(2, 3);  // the third pyramid is not bought: no unlocked spot, nothing is drawn
    ASSERT_EQ(locked.Worker_Amount, 0);
    locked.brokenSpotMaxAmount = 1;
    locked.TryBreakMachine();
    for (const WorkSpot* spot : locked.workSpots) EXPECT_FALSE(spot->Is_Broken);
}

TEST_F(ShippedProduction, TheUndergroundKeepsDealingAndLaunderingForAnHourAndCleanMoneyOnlyGrows) {
    // An hour of game time in half-second steps: walks, queues and waits are all timed on game time, and a
    // walker never steps past its point.
    launch(0.5f);
    DataManager::Instance()->CompleteTutorial(TutorialStepName::Removed);
    int deals = 0, launderings = 0, departures = 0;
    eng::Subscription dealt = ConsumableManager::OnIncrement.subscribe([&](ConsumableType type, float amount) {
        if (type == ConsumableType::DirtyMoney && amount > 0) ++deals;
    });
    eng::Subscription cleaned = ConsumableManager::OnMoneyCleaned.subscribe([&](float) { ++launderings; });
    const auto* elevator = headless->world().findObjectOfType<ElevatorManager>();
    ASSERT_TRUE(elevator);
    float clean = money();
    bool departing = false;
    for (int window = 0; window < 6; ++window) {
        const int dealsBefore = deals, launderingsBefore = launderings, departuresBefore = departures;
        for (int step = 0; step < 1200; ++step) {
            headless->frames(1);
            if (elevator->isDeparting && !departing) ++departures;
            departing = elevator->isDeparting;
            if (step % 60 == 0) {
                ASSERT_GE(money(), clean) << "minute " << window * 10 + step / 120;
                clean = money();
            }
        }
        SCOPED_TRACE("minutes " + std::to_string(window * 10) + " to " + std::to_string(window * 10 + 10));
        EXPECT_GT(deals, dealsBefore);
        EXPECT_GT(launderings, launderingsBefore);
        EXPECT_GT(departures, departuresBefore + 2);
    }
    EXPECT_NEAR(headless->engine().time().time(), 3600, 1);
}

}  // namespace
}  // namespace game
