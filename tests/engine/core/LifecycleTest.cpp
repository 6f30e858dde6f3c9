// Order of the lifecycle hooks: scene entry, activation, instantiate, deactivation, destroy.
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Headless.h"
#include "engine/core/Template.h"
#include "tests/engine/core/Recorder.h"

namespace eng::test {
namespace {

using Log = std::vector<std::string>;

// Checks the order of lifecycle hooks by running small scenes in a Headless engine and comparing
// the lines that Recorder components write to hookLog() with an expected list. A typical test
// registers a scene builder, calls start(), which runs the create and enable hooks, and then steps
// frames, in which start hooks, frame hooks and deferred destruction take place. take() returns
// the log and empties it, so a comparison covers just what happened since the log was last
// emptied. Calling it without using the result discards lines a test does not care about.
class Lifecycle : public ::testing::Test {
protected:
    // The log is a static shared by the whole process, so lines left by an earlier test would
    // otherwise show up here.
    void SetUp() override { hookLog().clear(); }
    Log take() {
        Log l = hookLog();
        hookLog().clear();
        return l;
    }
    World& world() { return h.world(); }

    Headless h;
};

TEST_F(Lifecycle, SceneEntryCreatesEverythingBeforeAnyStartInExecutionOrder) {
    h.addScene("Main", [](World& w) {
        auto& a = w.createObject("A");
        a.addComponent<Recorder>("a");
        w.createObject("Child", &a.transform()).addComponent<Recorder>("a.child");
        w.createObject("B").addComponent<LateRecorder>("late");
        w.createObject("C").addComponent<EarlyRecorder>("early");
        w.createObject("Hidden", nullptr, false).addComponent<Recorder>("hidden");
    });
    h.start();
    // Create and enable run back to back for a component, not in two separate passes. The sort is
    // by execution order first (early at -100, default, late at 100) and by creation order within
    // it. Hidden is inactive and logs nothing.
    EXPECT_EQ(take(), (Log{"early:create", "early:enable", "a:create", "a:enable", "a.child:create",
                           "a.child:enable", "late:create", "late:enable"}));
    h.frames(1);
    EXPECT_EQ(take(), (Log{"early:start", "a:start", "a.child:start", "late:start"}));

    // An inactive object wakes on its first activation, synchronously; its start comes with the next frame.
    world().findObjectsOfType<Recorder>();  // lookups do not wake anything
    SceneObject* hidden = nullptr;
    // find() does not return inactive objects, so the hidden one is picked out of the root list by
    // name.
    for (SceneObject* r : world().rootObjects())
        if (r->name() == "Hidden") hidden = r;
    ASSERT_NE(hidden, nullptr);
    hidden->setActive(true);
    EXPECT_EQ(take(), (Log{"hidden:create", "hidden:enable"}));
    h.frames(1);
    EXPECT_EQ(take(), (Log{"hidden:start"}));
}

// The case the game depends on: a manager created earlier subscribes to an event that a later manager raises
// from its own creation hook, and a start-pass raise reaches a subscriber made in the creation pass.
TEST_F(Lifecycle, EarlierOrderSubscriberHearsEventsRaisedDuringTheCreationPass) {
    // Static, so the lambdas below that capture nothing can raise them. The subscriptions are
    // locals and detach their handlers when the test ends.
    static Event<> loaded;
    static Event<> tutorialStart;
    Subscription onLoaded, onTutorial;
    h.addScene("Main", [&](World& w) {
        auto& raiser = w.createObject("DataManager").addComponent<Recorder>("data");
        // Setting the action after addComponent is still in time, because creation hooks wait
        // until the whole scene builder has returned.
        raiser.onCreateDo = [](Recorder&) { loaded.raise(); };
        raiser.onStartDo = [](Recorder&) { tutorialStart.raise(); };
        // Same execution order as DataManager but created after it, so its subscription is made
        // too late for anything raised in data's creation hook, yet in time for the start pass.
        auto& tutorial = w.createObject("Tutorial").addComponent<Recorder>("tutorial");
        tutorial.onCreateDo = [&](Recorder&) {
            onTutorial = tutorialStart.subscribe([] { hookLog().push_back("tutorial:heard start"); });
        };
        // Created last, but its order of -100 makes its creation hook run first, so it is
        // subscribed before DataManager raises loaded.
        auto& subscriber = w.createObject("Consumables").addComponent<EarlyRecorder>("consumables");
        subscriber.onCreateDo = [&](Recorder&) {
            onLoaded = loaded.subscribe([] { hookLog().push_back("consumables:heard loaded"); });
        };
    });
    h.start();
    h.frames(1);
    Log l = take();
    // A line that is missing gives l.size(), which is why the assertions below first check that
    // the heard lines are present.
    auto at = [&](const std::string& s) { return std::find(l.begin(), l.end(), s) - l.begin(); };
    ASSERT_LT(at("consumables:heard loaded"), long(l.size()));
    EXPECT_LT(at("consumables:create"), at("data:create"));
    EXPECT_LT(at("data:create"), at("consumables:heard loaded"));
    ASSERT_LT(at("tutorial:heard start"), long(l.size()));
    EXPECT_LT(at("tutorial:create"), at("data:start"));
}

TEST_F(Lifecycle, CreationHookFindsComponentsWhoseOwnHooksHaveNotRunYet) {
    Recorder* found = nullptr;
    // Starts as true so the test fails if the creation hook never gets to overwrite it.
    bool foundWasAwake = true;
    h.addScene("Main", [&](World& w) {
        auto& first = w.createObject("First").addComponent<EarlyRecorder>("first");
        w.createObject("Second").addComponent<Recorder>("second");
        first.onCreateDo = [&](Recorder& self) {
            for (Recorder* r : self.world().findObjectsOfType<Recorder>())
                if (r->label == "second") found = r;
            // The component can be found as soon as the scene is built, but it does not count as
            // active and enabled until its own turn in the creation pass.
            foundWasAwake = found && found->isActiveAndEnabled();
        };
    });
    h.start();
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(foundWasAwake);
}

TEST_F(Lifecycle, InstantiateRunsCreateAndEnableInsideTheCallAndStartBeforeTheFirstFrameHook) {
    Template<Recorder> tmpl("Copy", [](World& w, Transform* parent) -> Recorder& {
        auto& root = w.createObject("Copy", parent);
        auto& r = root.addComponent<Recorder>("copy", true);
        // Frame recording is off for the child, so it adds lifecycle lines only and keeps the
        // expected lists short.
        w.createObject("CopyChild", &root.transform()).addComponent<Recorder>("copy.child");
        return r;
    });
    SceneObject* spawnPoint = nullptr;
    Recorder* copy = nullptr;
    h.addScene("Main", [&](World& w) {
        spawnPoint = &w.createObject("SpawnPoint");
        auto& host = w.createObject("Host").addComponent<Recorder>("host", true);
        host.onUpdateDo = [&](Recorder& self) {
            // The update hook runs every frame, and this guard limits the test to one copy.
            if (copy) return;
            copy = &self.world().instantiate(tmpl, &spawnPoint->transform());
            // This marker separates hooks that ran inside instantiate from those that ran after it
            // returned.
            hookLog().push_back("after instantiate");
        };
    });
    h.start();
    h.frames(1);
    Log first = take();
    // Only the end of the frame is compared, since creation and start lines come before it. The
    // copy records frame hooks, yet no copy:late appears: a component made during the updates gets
    // no frame hook until its start has run.
    Log expectedTail{"host:update",       "copy:create",       "copy:enable", "copy.child:create",
                     "copy.child:enable", "after instantiate", "host:late"};
    ASSERT_GE(first.size(), expectedTail.size());
    EXPECT_EQ(Log(first.end() - long(expectedTail.size()), first.end()), expectedTail);
    EXPECT_EQ(copy->transform().parent(), &spawnPoint->transform());

    // Frame 2 at 1/60 s: one physics step, so the copy's first frame hook is a fixed update, after its start.
    h.frames(1);
    Log second = take();
    // A missing line gives second.size(). The last comparison therefore proves that copy:fixed is
    // present, and the two before it that both starts are.
    auto pos = [&](const std::string& s) {
        return std::find(second.begin(), second.end(), s) - second.begin();
    };
    EXPECT_LT(pos("copy:start"), pos("copy:fixed"));
    EXPECT_LT(pos("copy.child:start"), pos("copy:fixed"));
    EXPECT_LT(pos("copy:fixed"), pos("copy:update"));
}

TEST_F(Lifecycle, InstantiateUnderAnInactiveParentWaitsForItsActivation) {
    // The builder ignores its parent argument and makes a root object, yet the copy ends up under
    // Shelf, so instantiate attaches it. The creation hooks have to wait for that step, or they
    // would run while the copy still looked active.
    Template<Recorder> tmpl("Copy", [](World& w, Transform*) -> Recorder& {
        return w.createObject("Copy").addComponent<Recorder>("copy");
    });
    h.addScene("Main", [](World&) {});
    h.start();
    auto& shelf = world().createObject("Shelf", nullptr, false);
    Recorder& copy = world().instantiate(tmpl, &shelf.transform());
    EXPECT_EQ(take(), Log{});
    EXPECT_EQ(copy.transform().parent(), &shelf.transform());
    shelf.setActive(true);
    EXPECT_EQ(take(), (Log{"copy:create", "copy:enable"}));
}

TEST_F(Lifecycle, DeactivationDisablesTheSubtreeAndReactivationEnablesWithoutCreatingAgain) {
    h.addScene("Main", [](World& w) {
        auto& p = w.createObject("P");
        p.addComponent<Recorder>("p");
        w.createObject("C", &p.transform()).addComponent<Recorder>("c");
        w.createObject("Off", &p.transform(), false).addComponent<Recorder>("off");
    });
    h.start();
    h.frames(1);
    take();
    SceneObject& p = *world().find("P");
    p.setActive(false);
    // Parent comes before child. Off was inactive from the beginning and never created, so it has
    // no line here or after the reactivation.
    EXPECT_EQ(take(), (Log{"p:disable", "c:disable"}));
    EXPECT_FALSE(world().find("C"));
    p.setActive(true);
    EXPECT_EQ(take(), (Log{"p:enable", "c:enable"}));
    h.frames(1);
    EXPECT_EQ(take(), Log{});  // started once only
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheChildren) {
    // A Ref turns false once its target is destroyed, so these can be tested after the objects are
    // gone.
    Ref<SceneObject> parentRef, childRef;
    Ref<Recorder> childComponent;
    h.addScene("Main", [&](World& w) {
        auto& p = w.createObject("P");
        auto& pr = p.addComponent<Recorder>("p", true);
        auto& c = w.createObject("C", &p.transform());
        childComponent = &c.addComponent<Recorder>("c", true);
        parentRef = &p;
        childRef = &c;
        pr.onUpdateDo = [](Recorder& self) {
            self.world().destroy(self.object());
            hookLog().push_back("destroy requested");
        };
    });
    h.start();
    take();
    h.engine().tick(0.01f);  // no physics step in this frame
    // The request does not cut the frame short: c still gets its update and both get their late
    // update. Teardown then disables the whole subtree before the first destroy hook runs, parent
    // first in both passes.
    EXPECT_EQ(take(), (Log{"p:start", "c:start", "p:update", "destroy requested", "c:update", "p:late",
                           "c:late", "p:disable", "c:disable", "p:destroy", "c:destroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childComponent);
    h.frames(3);
    EXPECT_EQ(take(), Log{});
}

// Both requests land in the same batch; whichever comes first, every hook runs once and the store stays
// whole.
TEST_F(Lifecycle, ParentAndChildDestroyedInTheSameFrameEachTearDownOnce) {
    for (bool childFirst : {false, true}) {
        SCOPED_TRACE(childFirst ? "child first" : "parent first");
        // Each round gets its own engine, so the second starts from a fresh world. The shared log
        // is cleared by hand because SetUp runs once per test, not once per round.
        Headless local;
        hookLog().clear();
        local.addScene("Main", [](World& w) {
            auto& p = w.createObject("P");
            p.addComponent<Recorder>("p");
            auto& c = w.createObject("C", &p.transform());
            c.addComponent<Recorder>("c");
            w.createObject("G", &c.transform()).addComponent<Recorder>("g");
            w.createObject("Other").addComponent<Recorder>("other");
        });
        local.start();
        local.frames(1);
        hookLog().clear();
        SceneObject& p = *local.world().find("P");
        SceneObject& c = *local.world().find("C");
        if (childFirst) local.world().destroy(c);
        local.world().destroy(p);
        if (!childFirst) local.world().destroy(c);
        local.frames(1);
        // The expected list is the same in both rounds: asking for the child first does not change
        // the parent-first teardown. G is never requested itself and goes along with its parent.
        EXPECT_EQ(take(),
                  (Log{"p:disable", "c:disable", "g:disable", "p:destroy", "c:destroy", "g:destroy"}));
        // P, C and G have left the store, and Other is the one object that remains.
        EXPECT_EQ(local.world().objectCount(), 1u);
        ASSERT_NE(local.world().find("Other"), nullptr);
        local.frames(2);
        EXPECT_EQ(take(), Log{});
    }
}
TEST_F(Lifecycle, DestroyingAnInactiveObjectCallsOnlyTheHooksOfCreatedComponents) {
    h.addScene("Main", [](World& w) {
        auto& a = w.createObject("WasActive");
        a.addComponent<Recorder>("was active");
        w.createObject("NeverActive", nullptr, false).addComponent<Recorder>("never");
    });
    h.start();
    h.frames(1);
    SceneObject& a = *world().find("WasActive");
    a.setActive(false);
    take();
    world().destroy(a);
    // WasActive is a root too, so it is requested a second time here, which must not run its
    // destroy hook twice. Because destruction is deferred, the hierarchy does not change while the
    // loop walks it.
    for (SceneObject* r : world().rootObjects()) world().destroy(*r);
    h.frames(1);
    // WasActive was already disabled, so no second disable line appears. The component on
    // NeverActive was never created and is removed without a hook.
    EXPECT_EQ(take(), (Log{"was active:destroy"}));
    EXPECT_EQ(world().objectCount(), 0u);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    h.addScene("Main", [](World& w) {
        auto& o = w.createObject("O");
        o.addComponent<Recorder>("keep");
        o.addComponent<LateRecorder>("drop");
    });
    h.start();
    h.frames(1);
    take();
    SceneObject& o = *world().find("O");
    Ref<LateRecorder> drop = o.getComponent<LateRecorder>();
    world().destroy(*drop);
    EXPECT_TRUE(drop);  // still there until the end of the frame
    h.frames(1);
    EXPECT_EQ(take(), (Log{"drop:disable", "drop:destroy"}));
    EXPECT_FALSE(drop);
    EXPECT_EQ(o.getComponent<LateRecorder>(), nullptr);
    ASSERT_NE(o.getComponent<Recorder>(), nullptr);
    // LateRecorder derives from Recorder, so a lookup by the base type could match either
    // component; the label tells which one is left.
    EXPECT_EQ(o.getComponent<Recorder>()->label, "keep");
}

struct DelayCase {
    float delay;
    int framesAlive;  // at 60 frames per second and time scale 1
};

// Lifecycle already derives from the test base class, so only the parameter interface is added.
// TestWithParam would bring in that base a second time.
class DelayedDestroy : public Lifecycle, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedDestroy, CountsGameTimeAndStandsStillAtTimeScaleZero) {
    const DelayCase c = GetParam();
    h.addScene("Main", [](World& w) { w.createObject("Item").addComponent<Recorder>("item"); });
    h.start();
    Ref<SceneObject> item = world().find("Item");
    world().destroy(*item, c.delay);
    // The delay was requested before the clock stopped, so the 100 frames that follow must not use
    // up any of it.
    h.time().setTimeScale(0);
    h.frames(100);
    EXPECT_TRUE(item) << "game time stood still";
    h.time().setTimeScale(1);
    // For a delay of 0.2 s this runs 11 frames, after which the object must still exist; the
    // twelfth removes it.
    h.frames(c.framesAlive - 1);
    EXPECT_TRUE(item);
    h.frames(1);
    EXPECT_FALSE(item);
}

// The frame counts are delay times 60: 0.2 s gives 12, 0.05 s gives 3 and 1 s gives 60.
INSTANTIATE_TEST_SUITE_P(MergeAndPitDelays, DelayedDestroy,
                         ::testing::Values(DelayCase{0.2f, 12}, DelayCase{0.05f, 3}, DelayCase{1.0f, 60}));

TEST_F(Lifecycle, DisabledComponentIsCreatedButStartsOnlyOnceEnabled) {
    Recorder* r = nullptr;
    h.addScene("Main", [&](World& w) {
        r = &w.createObject("O").addComponent<Recorder>("r");
        // Disabled while the scene is being built, before any hook has run. The object itself is
        // active, so creation goes ahead, while enable and start are held back.
        r->setEnabled(false);
    });
    h.start();
    h.frames(2);
    EXPECT_EQ(take(), (Log{"r:create"}));
    r->setEnabled(true);
    EXPECT_EQ(take(), (Log{"r:enable"}));
    h.frames(1);
    EXPECT_EQ(take(), (Log{"r:start"}));
    r->setEnabled(false);
    r->setEnabled(true);
    h.frames(1);
    // Start runs once in a component's life, so switching it off and on again repeats only disable
    // and enable.
    EXPECT_EQ(take(), (Log{"r:disable", "r:enable"}));
}

TEST_F(Lifecycle, ComponentSwitchingItsOwnObjectOffInItsFirstStartStaysOff) {
    Recorder* screen = nullptr;
    h.addScene("Main", [&](World& w) {
        screen = &w.createObject("Screen").addComponent<Recorder>("screen", true);
        // The object goes inactive in the middle of the start pass. Frame recording is on, so the
        // lack of update and late lines shows that the component is skipped for the rest of that
        // frame.
        screen->onStartDo = [](Recorder& self) { self.object().setActive(false); };
    });
    h.start();
    h.frames(3);
    EXPECT_EQ(take(), (Log{"screen:create", "screen:enable", "screen:start", "screen:disable"}));
    screen->object().setActive(true);
    h.frames(1);
    Log l = take();
    EXPECT_EQ(l.front(), "screen:enable");
    // The start that switched the object off counts as done and is not repeated.
    EXPECT_EQ(std::count(l.begin(), l.end(), "screen:start"), 0);
    EXPECT_GT(std::count(l.begin(), l.end(), "screen:update"), 0);
}

TEST_F(Lifecycle, FrameListsHoldOnlyComponentsThatOverrideTheHook) {
    static_assert(detail::hookMaskOf<Inert>() == 0);
    // The mask is worked out at compile time from which frame hooks a class overrides; create,
    // enable, start, disable and destroy do not count. The frames flag plays no part, as it only
    // decides whether the overridden hook writes a line.
    static_assert(detail::hookMaskOf<Recorder>() == (kHookFixedUpdate | kHookUpdate | kHookLateUpdate));
    // Overridden in a base class counts for the derived one.
    static_assert(detail::hookMaskOf<EarlyRecorder>() == detail::hookMaskOf<Recorder>());
    h.addScene("Main", [](World& w) {
        auto& o = w.createObject("O");
        o.addComponent<Inert>();
        o.addComponent<Recorder>("r", true);
    });
    h.start();
    h.engine().tick(0.01f);
    EXPECT_EQ(take(), (Log{"r:create", "r:enable", "r:start", "r:update", "r:late"}));
    EXPECT_EQ(world().find("O")->getComponent<Inert>()->hookMask(), 0u);
}

TEST_F(Lifecycle, FrameHooksFollowExecutionOrderThenCreationOrder) {
    h.addScene("Main", [](World& w) {
        // Created in a mixed order on purpose, so that creation order alone could not produce the
        // expected list. N1 and N2 share the default order and keep their creation order.
        w.createObject("L").addComponent<LateRecorder>("late", true);
        w.createObject("N1").addComponent<Recorder>("n1", true);
        w.createObject("E").addComponent<EarlyRecorder>("early", true);
        w.createObject("N2").addComponent<Recorder>("n2", true);
    });
    h.start();
    h.engine().tick(0.01f);
    take();
    h.engine().tick(0.01f);  // 0.02 s in total: exactly one physics step
    EXPECT_EQ(take(), (Log{"early:fixed", "n1:fixed", "n2:fixed", "late:fixed", "early:update", "n1:update",
                           "n2:update", "late:update", "early:late", "n1:late", "n2:late", "late:late"}));
    // Re-enabling puts a component back at its place, not at the end.
    Recorder* n1 = world().find("N1")->getComponent<Recorder>();
    n1->setEnabled(false);
    n1->setEnabled(true);
    take();
    // This brings the total to 0.021 s, short of the next physics step, so no fixed lines are
    // expected.
    h.engine().tick(0.001f);
    EXPECT_EQ(take(), (Log{"early:update", "n1:update", "n2:update", "late:update", "early:late", "n1:late",
                           "n2:late", "late:late"}));
}

TEST_F(Lifecycle, ObjectsMadeDuringTheStartPassStartInThatSamePass) {
    Template<Recorder> tmpl("Spawned", [](World& w, Transform*) -> Recorder& {
        return w.createObject("Spawned").addComponent<Recorder>("spawned", true);
    });
    h.addScene("Main", [&](World& w) {
        auto& shop = w.createObject("Shop").addComponent<Recorder>("shop", true);
        shop.onStartDo = [&](Recorder& self) { self.world().instantiate(tmpl); };
    });
    h.start();
    take();
    h.engine().tick(0.01f);
    // The copy starts within the running start pass and joins the updates of the same frame,
    // behind shop. One made during the updates has to wait for the next frame's start pass.
    EXPECT_EQ(take(), (Log{"shop:start", "spawned:create", "spawned:enable", "spawned:start", "shop:update",
                           "spawned:update", "shop:late", "spawned:late"}));
}

TEST_F(Lifecycle, ComponentAddedAtRunTimeWakesAtOnceOnAnActiveObject) {
    h.addScene("Main", [](World& w) { w.createObject("O"); });
    h.start();
    h.frames(1);
    SceneObject& o = *world().find("O");
    // The hooks run inside addComponent; the log is compared without stepping a frame.
    o.addComponent<Recorder>("added");
    EXPECT_EQ(take(), (Log{"added:create", "added:enable"}));
    auto& off = world().createObject("Off", nullptr, false);
    off.addComponent<Recorder>("later");
    EXPECT_EQ(take(), Log{});
}

TEST_F(Lifecycle, EngineShutdownTearsDownEveryObjectWithItsHooks) {
    {
        // The engine lives in its own scope so that its destructor has finished before the log is
        // read. The clear at the end of the scope leaves just the shutdown lines.
        Headless local;
        local.addScene("Main", [](World& w) { w.createObject("O").addComponent<Recorder>("o"); });
        local.start();
        local.frames(1);
        hookLog().clear();
    }
    EXPECT_EQ(take(), (Log{"o:disable", "o:destroy"}));
}

}  // namespace
}  // namespace eng::test
