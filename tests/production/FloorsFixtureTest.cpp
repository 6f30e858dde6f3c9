// Two floors on a small fixture (tests/production/fixture/scenes/floors.json): a special house with two
// clients, a desk's special line and a two-seat cabin on the surface; a negotiation table, a money store with
// one carrier, a laundry and the second cabin underground. Both cabins stand at the same place.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "engine/EngineSetup.h"
#include "engine/content/Assets.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Headless.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "production/Area.h"
#include "production/AreaManager.h"
#include "production/Elevator.h"
#include "production/FacilityKinds.h"
#include "production/Floor.h"
#include "production/Line.h"
#include "production/ProductionManager.h"
#include "production/SwitchFloorButton.h"
#include "production/WorkSpotKinds.h"
#include "production/WorkerKinds.h"
#include "tests/production/FixtureDir.h"

namespace game {
namespace {

using test::kFixture;

// Runs clients, money and the elevator through a scene with a surface and an underground floor,
// mostly by stepping frames until a condition holds. A client leaves its house, rides down, hands
// over dirty money and rides home, while a carrier takes that money on to the laundry. One test
// follows the whole trip, and the others set up single parts by hand, often with the house's
// autoRestart off so that it sends no further clients. Floors and areas are numbered in opposite
// directions: floor 1 is the surface, but its stations are in area 0.
class FloorsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::StaticState::resetAll();
        headless = std::make_unique<eng::Headless>();
        headless->engine().addSystem<eng::Platform>(prefs, clock, eng::Services{});
        auto scripted = std::make_unique<eng::ScriptedInput>();
        // Kept before ownership moves to the engine. The pointer can be used only as long as
        // headless lives.
        input = scripted.get();
        eng::installStandardSystems(headless->engine(), std::move(scripted));
        headless->addScene("Floors", [this](eng::World& w) {
            eng::World::DeferHooks defer(w);
            eng::SceneLoader(assets).build(w, {"scenes/floors.json"});
        });
        headless->start(0);
        // The surface cabin seats special clients of the first area only once the tutorial's step is done.
        DataManager::Instance()->CompleteTutorial(TutorialStepName::Removed);
        headless->frames(1);
    }
    void TearDown() override {
        // The scene goes first, while the static state its objects may still reach is there. The
        // reset then leaves nothing behind for the next test.
        headless.reset();
        eng::StaticState::resetAll();
    }
    Facility& facility(int area, int f) {
        return *ProductionManager::Instance()->areaManagers[size_t(area)]->area->facilities[size_t(f)];
    }
    // The cast is unchecked, so it holds only while floors.json keeps a special house as the first
    // facility of the first area. client and store rest on the scene's order in the same way.
    auto& houses() { return static_cast<SpecialResourceSpawnFacility&>(facility(0, 0)); }
    // Takes a floor number, not an area number: cabin(1) is the one on the surface and cabin(0)
    // the one underground.
    ElevatorFacility& cabin(int floor) { return *elevator().elevatorsArray[size_t(floor)]; }
    ElevatorManager& elevator() { return *headless->world().findObjectOfType<ElevatorManager>(); }
    FloorManager& floors() { return *FloorManager::Instance(); }
    SpecialSpawnWorker& client(int i) {
        return static_cast<SpecialSpawnWorker&>(*houses().workSpots[size_t(i)]->worker);
    }
    auto& store() { return static_cast<MoneyFacility&>(facility(1, 1)); }
    ConsumableManager& money() { return *ConsumableManager::Instance(); }
    float now() { return headless->engine().time().time(); }
    // Tests the condition before each frame, so it runs no frame when the condition already holds,
    // and once more after the last one. The default of 3600 frames is a minute at 60 frames a
    // second.
    template <class F>
    bool until(F done, int frames = 3600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            headless->frames(1);
        }
        return done();
    }
    static std::string layerOf(const Worker& w) { return eng::Layers::layerToName(w.object().layer()); }

    eng::Assets assets{kFixture.string()};
    eng::MemoryPreferenceStore prefs;
    eng::FakeClock clock;
    eng::ScriptedInput* input = nullptr;
    std::unique_ptr<eng::Headless> headless;
};

// Follows one sum through the chain: the client brings 25 dirty, the carrier takes 20 of it, and
// the laundry turns that into 10 clean. Each wait ends on the first frame its condition holds, so
// the checks after it see the state at that moment.
TEST_F(FloorsFixture, AMafiaClientRidesDownNegotiatesRidesBackAndItsDealIsLaunderedIntoCleanMoney) {
    SpecialSpawnWorker& c = client(0);
    EXPECT_EQ(c.spawnFacility, &houses()) << "a client with no house named rides for its own";
    EXPECT_EQ(c.currentFloor, 1);
    EXPECT_EQ(layerOf(c), "Floor1");
    // One client is enough: the house stops after the first.
    ASSERT_TRUE(until([&] { return c.object().activeSelf(); }));
    houses().autoRestart = false;

    // Down: the client is moved to the underground and its layer the moment the floors change.
    ASSERT_TRUE(until([&] { return elevator().isDeparting; }));
    // Departure does not wait for a full cabin: one rider in a cabin of two seats is enough when
    // nobody else is coming.
    EXPECT_EQ(cabin(1).workersInside, std::vector<Worker*>{&c});
    ASSERT_TRUE(until([&] { return c.currentFloor == 0; }));
    EXPECT_EQ(layerOf(c), "Floor0");
    EXPECT_EQ(elevator().currentElevatorFloor, 0);

    // At the table it hands over its 25 and waits while the negotiation runs; the table adds them as dirty
    // money.
    const WorkSpot& table = *facility(1, 0).workSpots[0];
    ASSERT_TRUE(until([&] { return table.isWorking(); }));
    EXPECT_EQ(c.currentState, WorkerState::IdleLine);
    EXPECT_EQ(money().dirtyMoney.value, 0);
    ASSERT_TRUE(until([&] { return money().dirtyMoney.value > 0; }));
    EXPECT_EQ(money().dirtyMoney.value, 25);
    // The store took the 25 and at once sent its carrier off with the minimum of 20.
    const auto& carrier = static_cast<const MoneyWorker&>(*store().workSpots[0]->worker);
    // 25 - 20 = 5 stay in the store. dirtyMoney still reads 25, as the 20 on the way are taken off
    // only when the laundry pays.
    EXPECT_EQ(store().Current_Amount, 5);
    EXPECT_EQ(carrier.currentState, WorkerState::WalkingToFacility);
    EXPECT_EQ(carrier.carriedAmount, 20);
    EXPECT_EQ(facility(1, 0).deliverLine->workerAmount, 0) << "the table's line takes back the place it gave";

    // The laundry pays half of what it is brought.
    const float clean = money().cleanMoney.value;
    ASSERT_TRUE(until([&] { return money().cleanMoney.value > clean; }));
    // At quality level 0 the laundry pays half, so 20 become 10. The dirty total now falls by the
    // full 20, from 25 to 5, and so agrees with the store, which gave up its 20 when the carrier
    // left.
    EXPECT_EQ(money().cleanMoney.value - clean, 10);
    EXPECT_EQ(money().dirtyMoney.value, 5);
    EXPECT_EQ(store().Current_Amount, 5);

    // Up again and home: hidden in its house, its spot ready, both cabins empty and every line empty.
    ASSERT_TRUE(until([&] { return c.currentFloor == 1; }));
    EXPECT_EQ(layerOf(c), "Floor1");
    ASSERT_TRUE(until([&] { return houses().workSpots[0]->IsReady(); }));
    EXPECT_FALSE(c.object().activeSelf());
    EXPECT_EQ(c.currentState, WorkerState::Idle);
    EXPECT_EQ(c.pathIndex, -1) << "a hidden client starts its route afresh";
    // A rider is let go before the departure has run its course, so the client's being home does
    // not prove that the elevator is done. The cabins are looked at only after this wait.
    ASSERT_TRUE(until([&] { return !elevator().isDeparting; }));
    for (int floor : {0, 1}) {
        EXPECT_TRUE(cabin(floor).workersInside.empty());
        EXPECT_EQ(cabin(floor).totalAmount, 0);
        EXPECT_TRUE(cabin(floor).deliverLine->IsEmpty());
        for (const WorkSpot* seat : cabin(floor).workSpots) EXPECT_TRUE(seat->IsReady());
    }
    EXPECT_TRUE(facility(0, 1).specialDeliveryLine->IsEmpty());
}

// Seats both clients by hand and notes when each stage of the departure is first seen, as seconds
// since the doors closed. Comparing the whole list checks the order of the stages as well as their
// times.
TEST_F(FloorsFixture, ADepartureClosesChangesFloorOpensReleasesEachRiderAndEmptiesInItsTimeline) {
    houses().autoRestart = false;
    ElevatorFacility& top = cabin(1);
    ElevatorFacility& bottom = cabin(0);
    EXPECT_TRUE(top.DoorsOpen());
    EXPECT_FALSE(bottom.DoorsOpen());
    for (int i = 0; i < 2; ++i) {
        // A seat is assigned first and taken second, as two steps. The departure looks at both, so
        // each client needs its own ChooseSpot before WorkerGotInside.
        ASSERT_TRUE(top.ChooseSpot());
        top.WorkerGotInside(client(i));
    }
    top.WorkerGotInside(client(0));  // seen twice, counted once
    ASSERT_EQ(top.workersInside.size(), 2u);

    struct Mark {
        std::string what;
        float at;
    };
    std::vector<Mark> marks;
    float start = -1;
    // These flags let each stage be marked only on the first frame it is seen, although the
    // condition is checked again on every frame.
    bool floorChanged = false, opened = false, emptied = false;
    bool released[2] = {false, false};
    ASSERT_TRUE(until(
        [&] {
            // The clock starts on the first frame that shows a departure. Until then nothing is
            // marked, because t would have no starting point.
            if (start < 0 && elevator().isDeparting) {
                start = now();
                marks.push_back({"doors closed", 0});
                EXPECT_FALSE(top.DoorsOpen());
            }
            if (start < 0) return false;
            const float t = now() - start;
            if (!floorChanged && elevator().currentElevatorFloor == 0) {
                floorChanged = true;
                marks.push_back({"floor changed", t});
                EXPECT_EQ(client(0).currentFloor, 0);
                EXPECT_EQ(client(1).currentFloor, 0);
            }
            if (!opened && bottom.DoorsOpen()) {
                opened = true;
                marks.push_back({"doors opened", t});
            }
            // A seated rider is Idle, so any other state means that it was let go and has begun to
            // walk.
            for (int i = 0; i < 2; ++i)
                if (!released[i] && client(i).currentState != WorkerState::Idle) {
                    released[i] = true;
                    marks.push_back({"released " + std::to_string(i), t});
                }
            // The riders stay listed in the cabin they boarded, even after the floor has changed,
            // and it is that list which is emptied at the end. The departure has to be over on the
            // same frame.
            if (!emptied && top.workersInside.empty()) {
                emptied = true;
                marks.push_back({"emptied", t});
                EXPECT_FALSE(elevator().isDeparting);
            }
            return emptied;
        },
        1200));
    // The waits add up: 5 s of travel, 1 s until the doors open, 2.5 s until the first rider
    // leaves (8.5), 0.5 s between riders (9) and 1 s until the cabin is emptied (10).
    const std::vector<Mark> expected = {{"doors closed", 0},  {"floor changed", 5}, {"doors opened", 6},
                                        {"released 0", 8.5f}, {"released 1", 9},    {"emptied", 10}};
    ASSERT_EQ(marks.size(), expected.size());
    for (size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(marks[i].what, expected[i].what);
        // Waits end on the first frame at or past their time.
        EXPECT_NEAR(marks[i].at, expected[i].at, 1.5f / 60.0f) << marks[i].what;
    }
    EXPECT_EQ(top.totalAmount, 0);
    for (const WorkSpot* seat : top.workSpots) EXPECT_TRUE(seat->IsReady());
    // The cabin offers a seat only for the floor where the elevator now stands, so the same cabin
    // says no for 1 and yes for 0.
    EXPECT_FALSE(bottom.HasSpotReady(1)) << "the elevator stands underground now";
    EXPECT_TRUE(bottom.HasSpotReady(0));
}

// One seated rider alone would be enough to leave, as the first test shows. Here a place reserved
// in the cabin's line is all that holds the elevator back, and it leaves once that client has been
// seated.
TEST_F(FloorsFixture, ARiderOnTheWayHoldsTheDepartureUntilItIsSeated) {
    houses().autoRestart = false;
    ElevatorFacility& top = cabin(1);
    Line& line = *top.deliverLine;
    ASSERT_TRUE(top.ChooseSpot());
    top.WorkerGotInside(client(0));
    // The second client has set off toward the cabin's line: its place is reserved.
    line.ReservePlace();
    headless->engine().runSeconds(3);
    EXPECT_FALSE(elevator().isDeparting) << "every assigned seat is taken, but someone is on the way";
    EXPECT_FALSE(top.ReadyToDepart());

    SpecialSpawnWorker& late = client(1);
    // Stands in for the walk: the client is shown, put at the line's first place and then joined
    // to the line, which turns the reserved place into a client who is there.
    late.object().setActive(true);
    late.transform().setPosition(line.PositionOf(0));
    line.AddWorker(late);
    // The test assigns no seat to the late client. The cabin itself has to take it off the line,
    // seat it after the first and then depart, and the line must end up with no place still
    // reserved.
    ASSERT_TRUE(until([&] { return elevator().isDeparting; }, 600));
    EXPECT_EQ(top.workersInside, (std::vector<Worker*>{&client(0), &late}));
    EXPECT_EQ(top.totalAmount, 2);
    EXPECT_TRUE(line.IsEmpty());
    // No seat is handed out anywhere while the elevator travels.
    EXPECT_FALSE(top.HasSpotReady(1));
    EXPECT_FALSE(cabin(0).HasSpotReady(0));
}

TEST_F(FloorsFixture, OnlyTheViewedFloorIsDrawnAndTouchableAndTheArrowKeysSwitchOneFloorAPress) {
    ASSERT_TRUE(eng::Camera::main());
    const eng::Camera& camera = *eng::Camera::main();
    // The surface view also draws the Default layer, while the underground view draws Floor0
    // alone, so whatever is on Default is not drawn below.
    const uint32_t surface = eng::Layers::mask({"Default", "Floor1"});
    const uint32_t underground = eng::Layers::mask({"Floor0"});
    const eng::Collider& topGround =
        *ProductionManager::Instance()->areaManagers[0]->object().getComponent<eng::Collider>();
    const eng::Collider& lowGround =
        *ProductionManager::Instance()->areaManagers[1]->object().getComponent<eng::Collider>();
    WorkSpot& table = *facility(1, 0).workSpots[0];
    // The things that have to change together when the viewed floor does. They are compared as
    // one, so a switch that moves the camera but leaves the wrong ground touchable is caught.
    struct Seen {
        int floor;
        uint32_t mask;
        bool topTouchable, lowTouchable;
    };
    const auto seen = [&] {
        return Seen{floors().CurrentFloorIndex(), camera.cullingMask, topGround.enabled(),
                    lowGround.enabled()};
    };
    const auto expectSeen = [&](const Seen& s, const char* when) {
        const Seen now = seen();
        EXPECT_EQ(now.floor, s.floor) << when;
        EXPECT_EQ(now.mask, s.mask) << when;
        EXPECT_EQ(now.topTouchable, s.topTouchable) << when;
        EXPECT_EQ(now.lowTouchable, s.lowTouchable) << when;
    };
    expectSeen({1, surface, true, false}, "at start");

    floors().AscendFloor();  // already on top
    expectSeen({1, surface, true, false}, "ascending from the top");
    floors().DescendFloor();
    expectSeen({0, underground, false, true}, "below");
    EXPECT_FALSE(table.machineCollider->enabled()) << "a sound machine offers no repair target";
    floors().DescendFloor();
    expectSeen({0, underground, false, true}, "descending from the bottom");

    // A broken machine keeps its repair target through the switches, on its own floor only.
    table.Is_Broken = true;
    // Writing the flag does not touch the collider, so it is brought up to date by hand. The
    // switches that follow must then turn it off with its floor and on again with it.
    table.UpdateCollider();
    floors().AscendFloor();
    EXPECT_FALSE(table.machineCollider->enabled());
    floors().DescendFloor();
    EXPECT_TRUE(table.machineCollider->enabled());
    table.Is_Broken = false;

    // A frame with several physics steps still moves one floor per press.
    input->press(eng::Key::UpArrow);
    headless->frames(1);
    expectSeen({1, surface, true, false}, "after up");
    // No release was sent, so the key is still down during these frames.
    headless->frames(3);
    expectSeen({1, surface, true, false}, "held up");
    input->press(eng::Key::DownArrow);
    headless->frames(2);
    expectSeen({0, underground, false, true}, "after down");

    // The camera is shared with the pool: leaving the production view from below comes back up.
    ProductionManager::Instance()->ShowView(false);
    expectSeen({1, surface, true, false}, "the view left");
}

// The control and the floor manager count differently: the surface is curFloor 0 but floor index
// 1, and the underground is curFloor -1 but floor index 0. The checks read both, as the two have
// to stay in step.
TEST_F(FloorsFixture, TheFloorSwitchFlipsTheViewedFloorMovesTheRemovedLessonOnOnceAndFollowsTheKeys) {
    SwitchFloorButton& control = *SwitchFloorButton::Instance();
    EXPECT_TRUE(control.Shown()) << "Removed is recorded";
    EXPECT_TRUE(control.canvasGroup->object().activeSelf());
    EXPECT_EQ(control.canvasGroup->alpha, 1);
    int changes = 0;
    std::vector<bool> switched;
    // The callbacks write to locals of this test. The subscriptions are declared after those
    // locals and so end before them.
    eng::Subscription changed = ProductionHooks::ChangeStep.subscribe([&] { ++changes; });
    eng::Subscription told =
        ProductionHooks::FloorSwitched.subscribe([&](bool below) { switched.push_back(below); });

    // The lesson moves on only from this step, so it is set before the click. The later part sets
    // None to leave the lesson out of it.
    ProductionHooks::currentStep = TutorialStepName::Removed;
    control.button->click();
    EXPECT_EQ(floors().CurrentFloorIndex(), 0);
    EXPECT_EQ(control.curFloor, -1);
    EXPECT_TRUE(control.SwithClick);
    EXPECT_EQ(changes, 1) << "going below moves the lesson on";
    control.SwitchToUnderground();  // already below
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(floors().CurrentFloorIndex(), 0);
    control.button->click();
    EXPECT_EQ(floors().CurrentFloorIndex(), 1);
    EXPECT_EQ(control.curFloor, 0);
    EXPECT_EQ(changes, 1) << "coming up does not";
    control.SwitchToSurface();  // already up
    // Two entries for two clicks: asking for the floor already in view, as done once in each
    // direction, must not announce a switch.
    EXPECT_EQ(switched, (std::vector<bool>{true, false}));

    ProductionHooks::currentStep = TutorialStepName::None;
    input->press(eng::Key::DownArrow);
    headless->frames(2);
    EXPECT_EQ(control.curFloor, -1) << "the control shows the floor the keys chose";
    // The click goes by curFloor. Had that stayed at 0 when the key moved the view, this press
    // would ask for the underground again and the view would not come up.
    control.button->click();
    EXPECT_EQ(floors().CurrentFloorIndex(), 1) << "one press brings it back up";
    control.Active(false);
    EXPECT_FALSE(control.canvasGroup->object().activeSelf());
    EXPECT_FALSE(control.canvasGroup->interactable);
}

TEST_F(FloorsFixture, TheLaundryPaysItsQualityShareOfWhatItReceivesWhenThereIsEnoughDirtyMoney) {
    houses().autoRestart = false;
    auto& laundry = static_cast<MoneyLaundrySpot&>(*facility(1, 2).workSpots[0]);
    struct Case {
        int qualityLevel;
        float dirty;
        int amount;
        float cleanGained;
        float dirtyLeft;
    };
    // Levels 0, 1 and 2 pay 50, 75 and 100 percent, so 20 brings 10, 15 or 20. The dirty money
    // falls by the whole amount at each level: 40 - 20 = 20. With only 10 dirty for an amount of
    // 20, nothing is paid and nothing is taken.
    const std::vector<Case> cases = {
        {0, 20, 20, 10, 0}, {1, 40, 20, 15, 20}, {2, 20, 20, 20, 0}, {0, 10, 20, 0, 10}, {0, 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("quality level " + std::to_string(k.qualityLevel) + ", amount " +
                     std::to_string(k.amount));
        laundry.GetUpgrade(UpgradeType::Quality)->level = k.qualityLevel;
        money().dirtyMoney.value = k.dirty;
        store().Current_Amount = 0;  // the carrier stays home
        const float clean = money().cleanMoney.value;
        // One laundry serves all the cases in turn, so each has to find it free again. Receive
        // makes it busy at once, and the money is compared only after its cycle has ended, which
        // also happens when there is nothing to pay.
        ASSERT_TRUE(laundry.IsReady());
        laundry.Receive(k.amount);
        EXPECT_FALSE(laundry.IsReady());
        ASSERT_TRUE(until([&] { return laundry.IsReady(); }, 240));
        EXPECT_EQ(money().cleanMoney.value - clean, k.cleanGained);
        EXPECT_EQ(money().dirtyMoney.value, k.dirtyLeft);
    }
}

TEST_F(FloorsFixture, AMoneyLayerShowsItsShareAndHandsOnTheRestAndOneWithNoRoomHandsOnEverything) {
    MoneyLayers& piles = *store().moneyLayers[0];  // two piles
    eng::SceneObject& layer = piles.object();
    struct Case {
        float amount;
        int cap;
        int shown;
        float rest;
    };
    // The cap is the layer's full share, spread over its two piles: with a cap of 10 a pile stands
    // for 5, and a pile that has been started is shown whole, so 5 shows one and 6 shows two.
    // Whatever exceeds the cap is handed on, 25 - 10 = 15. A cap of 0 or less shows nothing and
    // hands on all 25.
    const std::vector<Case> cases = {
        {0, 10, 0, 0},   {4, 10, 1, 0},  {5, 10, 1, 0},   {6, 10, 2, 0}, {10, 10, 2, 0},
        {25, 10, 2, 15}, {25, 0, 0, 25}, {25, -3, 0, 25}, {0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("amount " + std::to_string(k.amount) + " cap " + std::to_string(k.cap));
        EXPECT_EQ(piles.UpdateMoneyVisual(k.amount, k.cap), k.rest);
        // Each pile is a child object that is switched on or off, so counting the active children
        // gives the number shown.
        int shown = 0;
        for (size_t i = 0; i < layer.transform().childCount(); ++i)
            shown += layer.transform().child(i).object().activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, k.shown);
    }
    // A store whose capacity upgrade reads 0 shows nothing and keeps counting.
    store().FirstWorkspot()->GetUpgrade(UpgradeType::Capacity)->level = 1;
    money().dirtyMoney.value = 30;
    store().UpdateMoneyVisuals();
    EXPECT_EQ(store().Max_Capacity(), 0);
    for (size_t i = 0; i < layer.transform().childCount(); ++i)
        EXPECT_FALSE(layer.transform().child(i).object().activeSelf());
}

}  // namespace
}  // namespace game
