// Timed routines: where they resume in the frame, which clock they wait on, and when they end.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Headless.h"
#include "engine/platform/Log.h"
#include "tests/engine/core/Recorder.h"

namespace eng::test {
namespace {

using Log = std::vector<std::string>;

// Runs coroutine routines in a Headless engine and checks where in the frame they resume, which
// clock they wait on and what ends them. Host supplies the sample routines, which report through
// its public fields, a shared counter or lines in hookLog(); its update and late hooks write there
// too, so a resume can be placed between them. The fixture builds a scene with one Host, runs a
// frame and empties the log. Tests then pass a routine to startRoutine on that host, step frames
// and look at the results.
class Host : public Component {
public:
    Routine tapCooldown(float seconds) {
        // Calling tapCooldown does not run this line yet; startRoutine does. A refused start
        // therefore leaves canTap true.
        canTap = false;
        co_await waitSeconds(seconds);
        canTap = true;
    }
    Routine realtimeWait(float seconds) {
        co_await waitRealtime(seconds);
        realDone = true;
    }
    Routine gameWait(float seconds) {
        co_await waitSeconds(seconds);
        gameDone = true;
    }
    Routine countFrames() {
        // The loop has no exit, so this routine ends only from outside, when it is stopped or its
        // host goes.
        for (;;) {
            co_await nextFrame();
            ++frames;
        }
    }
    Routine untilFlag() {
        // Reading the host through this is sound as long as destroying the host also ends its
        // routines.
        co_await waitUntil([this] { return flag; });
        hookLog().push_back("until passed");
    }
    Routine endOfFrameMark() {
        co_await endOfFrame();
        hookLog().push_back("end of frame");
    }
    // Taken by value, so the coroutine frame holds its own reference to the counter for as long as
    // it exists.
    Routine guarded(std::shared_ptr<int> alive) {
        // The frame's locals are destroyed when the routine is cancelled.
        struct Guard {
            std::shared_ptr<int> p;
            ~Guard() { --*p; }
        } g{alive};
        // The counter reads 1 while the routine is suspended. Destroying the frame runs ~Guard and
        // brings it back to 0, which lets a test see the cleanup.
        ++*alive;
        co_await waitSeconds(100);
    }
    Routine inner(int tag) {
        hookLog().push_back("inner " + std::to_string(tag) + " begins");
        co_await waitSeconds(0.1f);
        hookLog().push_back("inner " + std::to_string(tag) + " ends");
    }
    Routine outer() {
        hookLog().push_back("outer begins");
        co_await inner(1);
        co_await inner(2);
        hookLog().push_back("outer ends");
    }
    Routine thrower() {
        co_await nextFrame();
        throw std::runtime_error("boom");
    }
    Routine switchesItselfOff() {
        // Deactivation ends the host's routines, but this one is executing, so its frame has to
        // survive until the next co_await.
        object().setActive(false);
        hookLog().push_back("still running after switching off");
        co_await nextFrame();
        hookLog().push_back("resumed after switching off");
    }
    // The routine keeps just the pointer, so the operation must outlive the wait.
    Routine waitOp(const AsyncOp* op) {
        co_await waitFor(*op);
        hookLog().push_back("op done");
    }

    void onUpdate() override {
        hookLog().push_back("update");
        if (startCounterInUpdate) {
            startCounterInUpdate = false;
            startRoutine(countFrames());
        }
    }
    void onLateUpdate() override { hookLog().push_back("late"); }

    bool canTap = true;
    bool realDone = false;
    bool gameDone = false;
    bool flag = false;
    bool startCounterInUpdate = false;
    int frames = 0;
};

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        hookLog().clear();
        h.addScene("Main", [this](World& w) {
            host = &w.createObject("Host").addComponent<Host>();
            // Exists so that the scene load test has an object that should disappear.
            w.createObject("Other");
        });
        h.addScene("Next", [](World& w) { w.createObject("NextObject"); });
        h.start();
        // Gets the start pass out of the way, so a test's first frame holds only update, routine
        // and late work.
        h.frames(1);
        hookLog().clear();
    }
    Log take() {
        Log l = hookLog();
        hookLog().clear();
        return l;
    }

    Headless h;
    Host* host = nullptr;
};

TEST_F(Routines, FirstSegmentRunsBeforeStartRoutineReturns) {
    RoutineHandle r = host->startRoutine(host->tapCooldown(0.5f));
    EXPECT_FALSE(host->canTap);
    EXPECT_TRUE(r.running());
    // 0.5 s at 60 frames per second is 30 frames, so after 29 the wait is still open.
    h.frames(29);
    EXPECT_FALSE(host->canTap);
    h.frames(1);
    EXPECT_TRUE(host->canTap);
    EXPECT_FALSE(r.running());
}

TEST_F(Routines, GameTimeWaitsStandStillAtTimeScaleZeroAndRealTimeWaitsDoNot) {
    host->startRoutine(host->gameWait(0.5f));
    host->startRoutine(host->realtimeWait(0.5f));
    h.time().setTimeScale(0);
    // 31 frames are about 0.52 s of real time, one frame more than the wait needs.
    h.frames(31);
    EXPECT_TRUE(host->realDone);
    EXPECT_FALSE(host->gameDone);
    h.time().setTimeScale(1);
    h.frames(31);
    EXPECT_TRUE(host->gameDone);
}

TEST_F(Routines, WaitUntilIsCheckedAtOnceThenOncePerFrameAfterTheUpdates) {
    host->flag = true;
    host->startRoutine(host->untilFlag());
    // No frame has been stepped: a condition that already holds lets the routine pass inside
    // startRoutine.
    EXPECT_EQ(take(), (Log{"until passed"}));

    host->flag = false;
    host->startRoutine(host->untilFlag());
    h.frames(2);
    EXPECT_EQ(take(), (Log{"update", "late", "update", "late"}));
    host->flag = true;
    h.frames(1);
    EXPECT_EQ(take(), (Log{"update", "until passed", "late"}));
}

TEST_F(Routines, EndOfFrameResumesAfterTheLateUpdates) {
    host->startRoutine(host->endOfFrameMark());
    h.frames(1);
    EXPECT_EQ(take(), (Log{"update", "late", "end of frame"}));
}

TEST_F(Routines, NextFrameMeansTheFollowingFrameEvenWhenAwaitedBeforeTheRoutinePhase) {
    host->startCounterInUpdate = true;  // started from onUpdate, ahead of this frame's routine phase
    h.frames(1);
    // The routine phase of this frame came after the await and must not satisfy it, so nothing is
    // counted yet.
    EXPECT_EQ(host->frames, 0);
    h.frames(5);
    EXPECT_EQ(host->frames, 5);
}

TEST_F(Routines, DeactivatingTheHostEndsItsRoutinesAndDestroysTheirLocals) {
    auto alive = std::make_shared<int>(0);
    RoutineHandle r = host->startRoutine(host->guarded(alive));
    EXPECT_EQ(*alive, 1);
    host->object().setActive(false);
    // Read without stepping a frame: the locals are destroyed inside setActive.
    EXPECT_EQ(*alive, 0);
    EXPECT_FALSE(r.running());
    host->object().setActive(true);
    h.frames(1);
    EXPECT_FALSE(r.running()) << "not resumed on re-activation";
}

TEST_F(Routines, DisablingOnlyTheComponentKeepsItsRoutinesRunning) {
    host->startRoutine(host->countFrames());
    // Routines depend on whether the object is active, not on whether the component is enabled.
    host->setEnabled(false);
    h.frames(3);
    EXPECT_EQ(host->frames, 3);
}

TEST_F(Routines, StartingOnAnInactiveHostIsRefused) {
    host->object().setActive(false);
    eng::Log::Capture capture;
    RoutineHandle r = host->startRoutine(host->tapCooldown(1));
    EXPECT_FALSE(r.running());
    EXPECT_TRUE(host->canTap) << "the first segment must not run";
    EXPECT_EQ(capture.count(LogLevel::Warning, "Routine not started"), 1);
}

TEST_F(Routines, DestroyingTheHostEndsItsRoutinesAndScheduledCalls) {
    auto alive = std::make_shared<int>(0);
    RoutineHandle r = host->startRoutine(host->guarded(alive));
    bool called = false;
    host->invokeAfter(0.1f, [&] { called = true; });
    // Destruction waits for the end of the frame, hence the single frame before the checks.
    h.world().destroy(host->object());
    h.frames(1);
    EXPECT_EQ(*alive, 0);
    EXPECT_FALSE(r.running());
    // The call was due after 0.1 s, or 6 frames, so 20 frames go well past it.
    h.frames(20);
    EXPECT_FALSE(called);
}

TEST_F(Routines, StopRoutineEndsOnlyThatRoutine) {
    auto a = std::make_shared<int>(0), b = std::make_shared<int>(0);
    RoutineHandle ra = host->startRoutine(host->guarded(a));
    RoutineHandle rb = host->startRoutine(host->guarded(b));
    host->stopRoutine(ra);
    EXPECT_EQ(*a, 0);
    EXPECT_EQ(*b, 1);
    EXPECT_TRUE(rb.running());
    host->stopAllRoutines();
    EXPECT_EQ(*b, 0);
}

TEST_F(Routines, NestedRoutineRunsToCompletionAsPartOfTheParent) {
    RoutineHandle r = host->startRoutine(host->outer());
    EXPECT_EQ(take(), (Log{"outer begins", "inner 1 begins"}));
    // 0.1 s is 6 frames. Inner 1 ends in the sixth, and the parent goes straight on to begin inner
    // 2 in that same frame.
    h.frames(6);
    EXPECT_EQ(std::count(hookLog().begin(), hookLog().end(), "inner 1 ends"), 1);
    EXPECT_EQ(std::count(hookLog().begin(), hookLog().end(), "inner 2 begins"), 1);
    h.frames(6);
    Log l = take();
    EXPECT_NE(std::find(l.begin(), l.end(), "outer ends"), l.end());
    EXPECT_FALSE(r.running());
}

TEST_F(Routines, StoppingTheParentEndsTheNestedRoutine) {
    RoutineHandle r = host->startRoutine(host->outer());
    // Two of the six frames have passed, so the parent is stopped while inner 1 is still waiting.
    h.frames(2);
    host->stopRoutine(r);
    h.frames(20);
    Log l = take();
    EXPECT_EQ(std::find(l.begin(), l.end(), "inner 1 ends"), l.end());
}

TEST_F(Routines, RoutineSwitchingItsOwnObjectOffEndsAtItsNextSuspension) {
    host->startRoutine(host->switchesItselfOff());
    h.frames(3);
    Log l = take();
    EXPECT_NE(std::find(l.begin(), l.end(), "still running after switching off"), l.end());
    EXPECT_EQ(std::find(l.begin(), l.end(), "resumed after switching off"), l.end());
    // The routine is gone from the engine's books as well, not just left unresumed.
    EXPECT_EQ(h.engine().routines().runningCount(host), 0);
}

TEST_F(Routines, ExceptionEndsOnlyThatRoutineWithAnErrorLine) {
    eng::Log::Capture capture;
    host->startRoutine(host->thrower());
    host->startRoutine(host->countFrames());
    // The thrower fails when it resumes in the first frame; the counter still gets all three.
    h.frames(3);
    EXPECT_EQ(capture.count(LogLevel::Error, "boom"), 1);
    EXPECT_EQ(host->frames, 3);
}

TEST_F(Routines, ScheduledCallRunsAfterGameTimeAndNotWhilePaused) {
    int calls = 0;
    host->invokeAfter(0.5f, [&] { ++calls; });
    h.time().setTimeScale(0);
    h.frames(60);
    EXPECT_EQ(calls, 0);
    h.time().setTimeScale(1);
    // The paused frames used up none of the 0.5 s, so the full 30 frames are still needed.
    h.frames(29);
    EXPECT_EQ(calls, 0);
    h.frames(1);
    EXPECT_EQ(calls, 1);
    h.frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(Routines, WaitForAnAsyncSceneLoadResumesOnceTheNewSceneIsIn) {
    // Without this the load would destroy the host together with the old scene, and the waiting
    // routine would end with it.
    host->object().markSurvivesSceneLoads();
    const AsyncOp* op = nullptr;
    // Requested from inside a frame, as the level flow does.
    host->invokeAfter(0, [&] {
        op = &h.engine().scenes().loadSceneAsync("Next");
        host->startRoutine(host->waitOp(op));
    });
    h.frames(1);
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->isDone()) << "never in the requesting frame";
    EXPECT_NE(h.world().find("Other"), nullptr);
    h.frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(h.world().find("NextObject"), nullptr);
    EXPECT_EQ(h.world().find("Other"), nullptr);
    // The new scene is in by the end of this frame, but the routine resumes only in the one after.
    EXPECT_EQ(std::count(hookLog().begin(), hookLog().end(), "op done"), 0);
    h.frames(1);
    EXPECT_EQ(std::count(hookLog().begin(), hookLog().end(), "op done"), 1);
}

struct WaitCase {
    const char* name;
    float seconds;
    float frameDelta;
    int frames;  // frames until the wait is over
};

class WaitQuantisation : public ::testing::TestWithParam<WaitCase> {};

// Waits end in the first frame whose clock reached the target, so they round up to whole frames.
TEST_P(WaitQuantisation, EndsInTheFirstFrameThatReachedTheTarget) {
    const WaitCase c = GetParam();
    // The frame length varies by row, so the test builds its own engine and does not use the
    // Routines fixture.
    Headless h(EngineConfig{}, c.frameDelta);
    Host* host = nullptr;
    h.addScene("Main", [&](World& w) { host = &w.createObject("Host").addComponent<Host>(); });
    h.start();
    host->startRoutine(host->gameWait(c.seconds));
    // With a count of 1 this steps no frame, so the check below shows that even a zero wait does
    // not finish inside startRoutine.
    h.frames(c.frames - 1);
    EXPECT_FALSE(host->gameDone);
    h.frames(1);
    EXPECT_TRUE(host->gameDone);
}

// The counts are seconds divided by frame length, rounded up: 0.05 s at 60 frames per second is 3,
// and 0.8 s is 48. In the slow row one frame of 0.1 s already passes the 0.05 s target. Exact
// multiples such as 0.1 / 0.02 = 5 must not slip to a sixth frame through float rounding.
INSTANTIATE_TEST_SUITE_P(Frames, WaitQuantisation,
                         ::testing::Values(WaitCase{"element gap", 0.05f, 1 / 60.0f, 3},
                                           WaitCase{"countdown step", 0.8f, 1 / 60.0f, 48},
                                           WaitCase{"exact multiple", 0.1f, 0.02f, 5},
                                           WaitCase{"zero waits a frame", 0.0f, 1 / 60.0f, 1},
                                           WaitCase{"slow frames", 0.05f, 0.1f, 1}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so "element gap" becomes "element_gap".
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

}  // namespace
}  // namespace eng::test
