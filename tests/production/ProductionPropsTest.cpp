// The production props: the level bar, the pyramid top's fade, the money piles and build layers in tables,
// and the faces a player meets in the shipped world: the work clock, the repair button and the temple.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ConsumableManager.h"
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "production/AddNewSpotButton.h"
#include "production/FacilityKinds.h"
#include "production/ProductionProps.h"
#include "production/ProductionTypes.h"
#include "production/WorkSpot.h"
#include "progression/BarController.h"
#include "tests/ui/ShippedScreens.h"

namespace game {
namespace {

TEST(LevelBar, LightsTheProgressInsideTheCurrentGroupOfFive) {
    struct Case {
        float level;
        bool max;
        int lit;
    };
    const std::vector<Case> cases = {{0, false, 0},  {3, false, 3},  {7, false, 2}, {7.9f, false, 2},
                                     {10, false, 0}, {14, false, 4}, {10, true, 5}, {-2, false, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(BarController::LitSlices(c.level, c.max, 5), c.lit) << c.level << (c.max ? " max" : "");
}

TEST(PyramidTopFade, ButtonsFadeOutAsTheTopFadesIn) {
    struct Case {
        float a;
        float buttons;
        bool interactable;
        float top;
    };
    const std::vector<Case> cases = {{0.5f, 1, true, 0},        {0.75f, 1, true, 0},
                                     {0.8f, 0.2f, true, 0.25f}, {0.9f, 0.1f, true, 0.75f},
                                     {0.95f, 0, false, 1},      {2, 0, false, 1}};
    for (const Case& c : cases) {
        const PyramidTop::Look look = PyramidTop::LookAt(c.a);
        EXPECT_NEAR(look.buttonsAlpha, c.buttons, 1e-5f) << c.a;
        EXPECT_EQ(look.buttonsInteractable, c.interactable) << c.a;
        EXPECT_NEAR(look.topAlpha, c.top, 1e-5f) << c.a;
    }
}

class ShippedProps : public testing::ShippedScreens {
protected:
    std::vector<eng::SceneObject*> objects(int n) {
        std::vector<eng::SceneObject*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(&headless->world().createObject("Pile" + std::to_string(i)));
        return out;
    }
    static int shownCount(const std::vector<eng::SceneObject*>& list) {
        int n = 0;
        for (const eng::SceneObject* o : list) n += o->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(ShippedProps, MoneyPilesFillLayerByLayerAndBuildLayersFollowTheFraction) {
    std::vector<MoneyLayers*> layers;
    for (int i = 0; i < 3; ++i) {
        MoneyLayers& m = headless->world().createObject("Layer").addComponent<MoneyLayers>();
        m.moneyObjects = objects(4);
        layers.push_back(&m);
    }
    float left = 250;
    for (MoneyLayers* m : layers) left = m->UpdateMoneyVisual(left, 100);
    EXPECT_FLOAT_EQ(left, 0);
    EXPECT_TRUE(layers[0]->IsFull());
    EXPECT_TRUE(layers[1]->IsFull());
    EXPECT_FALSE(layers[2]->IsFull());
    EXPECT_FLOAT_EQ(layers[2]->currentCapacityPercentage, 50);
    EXPECT_EQ(shownCount(layers[0]->moneyObjects), 4);
    EXPECT_EQ(shownCount(layers[2]->moneyObjects), 2);
    // A layer without room passes everything on and shows nothing.
    EXPECT_FLOAT_EQ(layers[0]->UpdateMoneyVisual(40, 0), 40);
    EXPECT_EQ(shownCount(layers[0]->moneyObjects), 0);

    PyramidLayers& build = headless->world().createObject("Build").addComponent<PyramidLayers>();
    build.layerArray = objects(4);
    struct Case {
        float p;
        int shown;
    };
    for (const Case c : std::vector<Case>{{0, 0}, {0.1f, 1}, {0.5f, 2}, {0.51f, 3}, {1, 4}}) {
        build.UpdateLayers(c.p);
        EXPECT_EQ(shownCount(build.layerArray), c.shown) << c.p;
    }
}

TEST_F(ShippedProps, TheClockShowsWorkAndABrokenMachineGetsARepairButton) {
    // The first room's clock runs while its spot works.
    seconds(30);
    WorkSpot& organs = *facility(0, "Organs").workSpots[0];
    eng::SceneObject* face = nullptr;
    for (ProcessProgress* p : headless->world().findObjectsOfType<ProcessProgress>())
        if (p->mySpot == &organs) face = p->clock.get();
    ASSERT_TRUE(face);
    // The clock follows on the physics step: judged once a state has held for a few frames.
    bool sawWork = false, sawIdle = false;
    int held = 0;
    bool last = organs.isWorking();
    for (int i = 0; i < 3000 && !(sawWork && sawIdle); ++i) {
        frames(1);
        const bool working = organs.isWorking();
        held = working == last ? held + 1 : 0;
        last = working;
        if (held < 3) continue;
        EXPECT_EQ(face->activeSelf(), working);
        (working ? sawWork : sawIdle) = true;
    }
    EXPECT_TRUE(sawWork);
    EXPECT_TRUE(sawIdle);

    // A spot of the second pyramid that breaks shows its repair button; the press mends it.
    area(1).QuickUnlock();
    frames(2);
    WorkSpot& salt = *facility(1, "Salt").workSpots[0];
    EXPECT_FALSE(shown("Repair_P2_Salt_0"));
    salt.Is_Broken = true;
    frames(1);
    seconds(0.2f);
    ASSERT_TRUE(press("Repair_P2_Salt_0"));
    EXPECT_FALSE(salt.Is_Broken);
    seconds(0.3f);
    EXPECT_FALSE(shown("Repair_P2_Salt_0"));
}

// Below ground: a clock over every negotiation table and laundry machine, drawn only on that floor; the
// store's piles show the dirty money layer by layer, and its warning comes and goes with a full store.
TEST_F(ShippedProps, TheUndergroundShowsItsClocksItsPilesAndItsFullWarning) {
    const int underground = eng::Layers::nameToLayer("Floor0");
    ASSERT_GE(underground, 0);
    for (const char* name : {"Negotiation", "Laundry"})
        for (WorkSpot* spot : facility(3, name).workSpots) {
            const ProcessProgress* clock = nullptr;
            for (const ProcessProgress* p : headless->world().findObjectsOfType<ProcessProgress>())
                if (p->mySpot == spot) clock = p;
            ASSERT_TRUE(clock) << name << " spot without a clock";
            ASSERT_TRUE(clock->clock);
            EXPECT_EQ(clock->clock->layer(), underground) << name;
        }
    WorkSpot& laundry = *facility(3, "Laundry").workSpots[0];
    const ProcessProgress* laundryClock = nullptr;
    for (const ProcessProgress* p : headless->world().findObjectsOfType<ProcessProgress>())
        if (p->mySpot == &laundry) laundryClock = p;
    EXPECT_FALSE(laundryClock->clock->activeSelf());
    money().dirtyMoney.Increment(10);
    laundry.Receive(10);
    frames(2);
    EXPECT_TRUE(laundryClock->clock->activeSelf()) << "the machine washes";

    auto& store = static_cast<MoneyFacility&>(facility(3, "Money store"));
    ASSERT_EQ(store.moneyLayers.size(), 3u);
    ASSERT_TRUE(store.fullStorageWarning);
    money().dirtyMoney.Consume(money().dirtyMoney.value);
    store.Current_Amount = 0;
    store.RefreshVisuals();
    EXPECT_FALSE(store.fullStorageWarning->Shown());
    // Capacity 100 over three layers: 33 each. Fifty fill the first and half the second.
    money().dirtyMoney.Increment(50);
    auto piles = [&](size_t l) { return shownCount(store.moneyLayers[l]->moneyObjects); };
    EXPECT_EQ(piles(0), 4);
    EXPECT_EQ(piles(1), 3);
    EXPECT_EQ(piles(2), 0);
    EXPECT_FALSE(store.fullStorageWarning->Shown());
    money().dirtyMoney.Increment(store.Max_Capacity());
    EXPECT_TRUE(store.IsFull());
    EXPECT_TRUE(store.fullStorageWarning->Shown());
    EXPECT_EQ(piles(2), 4);
    store.RemoveFromStorage(1);
    EXPECT_FALSE(store.fullStorageWarning->Shown());
}

// The store counts at most its capacity; what comes while it is full is counted in once the carriers have made
// room, so all of the balance reaches the laundry, and never more than the balance holds.
TEST_F(ShippedProps, DirtyMoneyBeyondTheStoresCapacityIsCountedInOnceThereIsRoom) {
    auto& store = static_cast<MoneyFacility&>(facility(3, "Money store"));
    money().dirtyMoney.Consume(money().dirtyMoney.value);
    store.Current_Amount = 0;
    const int cap = store.Max_Capacity();
    ASSERT_EQ(cap, 100);
    money().dirtyMoney.Increment(150);
    EXPECT_EQ(store.Current_Amount, cap);
    EXPECT_EQ(store.Overflow(), 50);
    struct Step {
        int carried;  // taken out by a carrier
        int counted;  // the store's count after it looked for room
        int waiting;
    };
    const std::vector<Step> steps = {
        {20, 100, 30},  // room for 20 of the 50 waiting
        {40, 90, 0},    // all that waited is in
        {0, 90, 0},     // nothing new: nothing moves
        {30, 60, 0},
    };
    for (const Step& k : steps) {
        SCOPED_TRACE("carried " + std::to_string(k.carried));
        store.RemoveFromStorage(float(k.carried));
        store.TakeOverflow();
        EXPECT_EQ(store.Current_Amount, k.counted);
        EXPECT_EQ(store.Overflow(), k.waiting);
    }
    // What waited but was spent elsewhere meanwhile is not counted: only the 10 the balance still holds.
    money().dirtyMoney.Consume(money().dirtyMoney.value);
    store.Current_Amount = 0;
    money().dirtyMoney.Increment(130);
    ASSERT_EQ(store.Overflow(), 30);
    money().dirtyMoney.Consume(120);  // 10 left
    store.RemoveFromStorage(100);
    store.TakeOverflow();
    EXPECT_EQ(store.Current_Amount, 10);
    EXPECT_EQ(store.Overflow(), 0);
}

TEST_F(ShippedProps, TheTempleOpensThePerksOnlyOnceActive) {
    int asked = 0;
    eng::Subscription s = Temple::OnOpenPerks.subscribe([&] { ++asked; });
    Temple& temple = *Temple::Instance();
    frames(2);
    EXPECT_FALSE(temple.active);
    temple.Press();
    EXPECT_EQ(asked, 0);
    ProductionHooks::currentStep = TutorialStepName::Removed;
    frames(2);
    EXPECT_TRUE(temple.active);
    ASSERT_TRUE(press("Temple_Perks"));
    EXPECT_EQ(asked, 1);
    // While the perks screen is open a press opens nothing more.
    Temple::perksOpen = true;
    temple.Press();
    EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace game
