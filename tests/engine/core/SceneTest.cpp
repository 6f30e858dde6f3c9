// Scene switches: what is torn down, what survives, when the switch happens.
#include <gtest/gtest.h>

#include "engine/core/Headless.h"
#include "tests/engine/core/Recorder.h"

namespace eng::test {
namespace {

using Log = std::vector<std::string>;

// Survives loads; a duplicate arriving with a later scene removes itself (the old one wins).
class Screen : public Component {
public:
    static inline Ref<Screen> instance;

    void onCreate() override {
        // An unset Ref and one whose Screen has been destroyed both read false here, so the next
        // Screen created takes over as the instance.
        if (instance && instance.get() != this) {
            hookLog().push_back("duplicate removed");
            // The destroy is only queued and lands at a later frame end, so this hook must return
            // at once. Otherwise the duplicate would replace the instance and mark itself to
            // survive.
            world().destroy(object());
            return;
        }
        instance = this;
        object().markSurvivesSceneLoads();
    }
    void onDestroy() override { hookLog().push_back("screen:destroy"); }
    Routine count() {
        for (;;) {
            // The wait comes before the increment, so a routine started between frames counts only
            // the frames that follow.
            co_await nextFrame();
            ++frames;
        }
    }
    int frames = 0;
};

// The counterpart of Screen: it never marks itself as surviving, so it and its routine go down
// with their scene.
class Counter : public Component {
public:
    Routine count() {
        for (;;) {
            co_await nextFrame();
            ++frames;
        }
    }
    int frames = 0;
};

// Registers two scenes from one builder, so each switch brings a second Screen and a new Manager
// tree with the same hook names. Ascentia gets index 0 and Second index 1, from the order of the
// addScene calls. Every test begins with Ascentia loaded, one frame run and an empty log.
class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        hookLog().clear();
        Screen::instance.reset();
        auto build = [](World& w) {
            w.createObject("Screen").addComponent<Screen>();
            auto& manager = w.createObject("Manager");
            manager.addComponent<Recorder>("manager");
            manager.addComponent<Counter>();
            w.createObject("Child", &manager.transform()).addComponent<Recorder>("manager.child");
        };
        h.addScene("Ascentia", build);
        h.addScene("Second", build);
        h.start();
        h.frames(1);
        // Drops what the first load logged, so that a test compares only the hooks its own switch
        // causes.
        hookLog().clear();
    }

    Headless h;
};

TEST_F(Scenes, ReloadTearsDownTheSceneKeepsTheSurvivorAndItsRoutines) {
    Screen* screen = Screen::instance.get();
    ASSERT_NE(screen, nullptr);
    Counter* oldCounter = h.world().findObjectOfType<Counter>();
    // Checked references are taken before the switch because the raw oldCounter pointer must not
    // be followed once the scene is gone.
    Ref<Counter> oldCounterRef = oldCounter;
    Ref<SceneObject> oldManager = &oldCounter->object();
    screen->startRoutine(screen->count());
    RoutineHandle doomed = oldCounter->startRoutine(oldCounter->count());

    // Index 0 is the scene already active, so this is a full reload. The call only requests it;
    // the next frame carries it out.
    h.engine().scenes().loadScene(0);
    EXPECT_TRUE(oldManager) << "the switch waits for the end of the frame";
    h.frames(1);
    // The whole old tree is disabled before any of it is destroyed, parent before child in both
    // passes, and only then is the new scene built. The duplicate's line comes before
    // manager:create because the builder makes Screen first. Neither its destroy hook nor the new
    // start hooks belong to this frame.
    EXPECT_EQ(hookLog(), (Log{"manager:disable", "manager.child:disable", "manager:destroy",
                              "manager.child:destroy", "duplicate removed", "manager:create",
                              "manager:enable", "manager.child:create", "manager.child:enable"}));
    EXPECT_FALSE(oldManager);
    EXPECT_FALSE(oldCounterRef);
    EXPECT_FALSE(doomed.running());
    EXPECT_EQ(Screen::instance.get(), screen);

    h.frames(3);
    // One frame for the switch plus three after it gives 4; a restarted or paused routine would
    // show fewer.
    EXPECT_EQ(screen->frames, 4) << "the survivor's routine ran straight through the switch";
    EXPECT_EQ(h.world().findObjectsOfType<Screen>().size(), 1u) << "the duplicate is gone";
    Counter* fresh = h.world().findObjectOfType<Counter>();
    ASSERT_NE(fresh, nullptr);
    // Compared through Ref, by identity, since a bare address could be reused by the new object.
    EXPECT_NE(Ref<Counter>(fresh), oldCounterRef);
    // The load made by the fixture counts as the first and this reload as the second.
    EXPECT_EQ(h.engine().scenes().loadsCompleted(), 2);
}

TEST_F(Scenes, SwitchByNameAndIndexRecordsTheActiveScene) {
    h.engine().scenes().loadScene("Second");
    h.frames(1);
    EXPECT_EQ(h.engine().scenes().activeSceneName(), "Second");
    EXPECT_EQ(h.engine().scenes().activeSceneIndex(), 1);
    h.engine().scenes().loadScene(0);
    h.frames(1);
    EXPECT_EQ(h.engine().scenes().activeSceneName(), "Ascentia");
}

// The exception comes out of the call itself, with no frame run. Index 7 is past the two
// registered scenes, and the asynchronous form checks its name just as early.
TEST_F(Scenes, UnknownSceneIsRefusedAtTheCall) {
    EXPECT_THROW(h.engine().scenes().loadScene("Missing"), std::out_of_range);
    EXPECT_THROW(h.engine().scenes().loadScene(7), std::out_of_range);
    EXPECT_THROW(h.engine().scenes().loadSceneAsync("Missing"), std::out_of_range);
}

TEST_F(Scenes, TimeScaleAndGameTimeCarryOverTheSwitch) {
    h.time().setTimeScale(0.5f);
    float before = h.time().time();
    h.engine().scenes().loadScene(0);
    h.frames(1);
    EXPECT_EQ(h.time().timeScale(), 0.5f);
    // Strictly greater: the frame that switches scenes still advances game time, from its old
    // value.
    EXPECT_GT(h.time().time(), before);
}

TEST_F(Scenes, ChildOfASurvivorSurvivesAndMarkingAChildMarksItsRoot) {
    SceneObject& manager = *h.world().find("Manager");
    SceneObject& child = *h.world().find("Child");
    child.markSurvivesSceneLoads();
    EXPECT_TRUE(manager.survivesSceneLoads());
    Ref<SceneObject> childRef = &child;
    h.engine().scenes().loadScene(0);
    h.frames(1);
    EXPECT_TRUE(childRef);
    // Marking Child marked its root Manager, so the old Counter on Manager stays while the builder
    // adds another.
    EXPECT_EQ(h.world().findObjectsOfType<Counter>().size(), 2u) << "survivor plus the new scene's";
}

TEST_F(Scenes, StartsOfTheNewSceneRunInTheNextFrame) {
    h.engine().scenes().loadScene(0);
    h.frames(1);
    // Discards the teardown and creation hooks of the switching frame, leaving only what the
    // following frame logs.
    hookLog().clear();
    h.frames(1);
    // The duplicate screen removed itself in its creation hook; the destroy lands at the end of this frame.
    EXPECT_EQ(hookLog(), (Log{"manager:start", "manager.child:start", "screen:destroy"}));
}

TEST_F(Scenes, AsyncLoadReportsProgressUntilItCompletes) {
    // The reference is read again after the load has finished, so the operation must outlive its
    // own completion.
    const AsyncOp& op = h.engine().scenes().loadSceneAsync(1);
    EXPECT_FALSE(op.isDone());
    EXPECT_TRUE(h.engine().scenes().loadPending());
    h.frames(1);
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(op.progress(), 1.0f);
    EXPECT_FALSE(h.engine().scenes().loadPending());
    EXPECT_EQ(h.engine().scenes().activeSceneName(), "Second");
}

}  // namespace
}  // namespace eng::test
