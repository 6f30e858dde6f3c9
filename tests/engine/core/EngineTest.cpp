// The frame loop: phase order, physics step counts, clocks, systems, application signals.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Headless.h"
#include "engine/platform/Random.h"
#include "tests/engine/core/Recorder.h"

namespace eng::test {
namespace {

using Log = std::vector<std::string>;

// Writes a "sys:" entry for each engine hook to the log that the components share, so one list
// shows how system phases and component callbacks interleave.
class PhaseRecorder : public EngineSystem {
public:
    void frameBegin() override { hookLog().push_back("sys:frameBegin"); }
    void beforePhysicsStep() override { hookLog().push_back("sys:beforeStep"); }
    void physicsStep(float dt) override {
        hookLog().push_back("sys:step");
        lastDt = dt;
    }
    void afterPhysicsStep() override { hookLog().push_back("sys:afterStep"); }
    void input() override { hookLog().push_back("sys:input"); }
    void afterUpdate() override { hookLog().push_back("sys:afterUpdate"); }
    void afterLateUpdate() override { hookLog().push_back("sys:afterLate"); }
    void frameEnd() override { hookLog().push_back("sys:frameEnd"); }
    void onSceneUnload() override { hookLog().push_back("sys:unload"); }
    void onSceneLoaded() override { hookLog().push_back("sys:loaded"); }
    float lastDt = 0;
};

class Probe : public Component {
public:
    void onFixedUpdate() override {
        hookLog().push_back("probe:fixed");
        // Reads the clock from within the step, where it shows step time; the same calls after the
        // frame give frame time.
        stepTimes.push_back(world().engine().time().time());
        stepDeltas.push_back(world().engine().time().deltaTime());
    }
    void onUpdate() override { hookLog().push_back("probe:update"); }
    void onLateUpdate() override { hookLog().push_back("probe:late"); }
    void onApplicationFocus(bool focused) override {
        hookLog().push_back(focused ? "focus:on" : "focus:off");
    }
    void onApplicationQuit() override { hookLog().push_back("quit"); }

    // Marks two resume points: after nextFrame the routine continues following the updates of the
    // next frame, and after endOfFrame it continues once late updates are done.
    Routine marks() {
        co_await nextFrame();
        hookLog().push_back("routine");
        co_await endOfFrame();
        hookLog().push_back("eof");
    }
    std::vector<float> stepTimes, stepDeltas;
};

TEST(FrameOrder, OneFrameRunsEveryPhaseInTheDocumentedOrder) {
    hookLog().clear();
    Headless h(EngineConfig{}, 0.02f);  // exactly one physics step per frame
    h.engine().addSystem<PhaseRecorder>();
    Probe* probe = nullptr;
    h.addScene("Main", [&](World& w) {
        probe = &w.createObject("Probe").addComponent<Probe>();
        w.createObject("Victim").addComponent<Recorder>("victim");
    });
    h.addScene("Other", [](World& w) { w.createObject("New").addComponent<Recorder>("new"); });
    h.start();
    h.frames(1);
    // The first frame and the start-up have logged their own entries; clearing them leaves the one
    // frame under test.
    hookLog().clear();

    probe->object().markSurvivesSceneLoads();
    probe->startRoutine(probe->marks());
    // Both this and the scene load are requested before the frame but carried out near its end:
    // the victim still exists through the updates, and is destroyed before the old scene unloads.
    h.world().destroy(*h.world().find("Victim"));
    h.engine().scenes().loadScene("Other");
    h.frames(1);
    EXPECT_EQ(hookLog(), (Log{"sys:frameBegin", "sys:beforeStep", "probe:fixed", "sys:step", "sys:afterStep",
                              "sys:input", "probe:update", "routine", "sys:afterUpdate", "probe:late",
                              "sys:afterLate", "eof", "victim:disable", "victim:destroy", "sys:unload",
                              "new:create", "new:enable", "sys:loaded", "sys:frameEnd"}));
}

struct StepCase {
    const char* name;
    float timeScale;
    float frameDelta;
    int frames;
    int64_t steps;
};

class PhysicsSteps : public ::testing::TestWithParam<StepCase> {};

// The expected count is frames * frameDelta * timeScale / 0.02, with what is left over carried to
// the next frame. At half speed, 120 frames of 1/60 s give 1 s of game time and so 50 steps.
TEST_P(PhysicsSteps, AreDrivenByScaledTime) {
    const StepCase c = GetParam();
    Headless h(EngineConfig{}, c.frameDelta);
    h.addScene("Main", [](World&) {});
    h.start();
    h.time().setTimeScale(c.timeScale);
    h.frames(c.frames);
    EXPECT_EQ(h.engine().physicsStepCount(), c.steps);
}

// Four frames of 0.05 s hold 2.5 steps each, 10 in total only because the halves carry over. The
// single frame of 1 s stops at 8 steps instead of 50, which bounds the work one slow frame can
// cause.
INSTANTIATE_TEST_SUITE_P(Table, PhysicsSteps,
                         ::testing::Values(StepCase{"one_second_at_60fps", 1, 1 / 60.0f, 60, 50},
                                           StepCase{"paused", 0, 1 / 60.0f, 600, 0},
                                           StepCase{"half_speed", 0.5f, 1 / 60.0f, 120, 50},
                                           StepCase{"frame_equals_step", 1, 0.02f, 10, 10},
                                           StepCase{"slow_frames_take_several", 1, 0.05f, 4, 10},
                                           StepCase{"ten_seconds_at_60fps", 1, 1 / 60.0f, 600, 500},
                                           StepCase{"long_frame_capped", 1, 1.0f, 1, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Clocks, InsideAStepTimeIsTheStepTimeAndDeltaTheFixedStep) {
    Headless h;
    Probe* probe = nullptr;
    h.addScene("Main", [&](World& w) { probe = &w.createObject("Probe").addComponent<Probe>(); });
    h.start();
    h.frames(30);
    // 30 frames of 1/60 s make 0.5 s, and 0.5 / 0.02 = 25.
    ASSERT_EQ(probe->stepTimes.size(), 25u);
    for (size_t i = 0; i < probe->stepTimes.size(); ++i) {
        // A step reads the time at its end, so the first one sees 0.02 and not 0. The tolerance
        // allows for float sums.
        EXPECT_NEAR(probe->stepTimes[i], 0.02f * float(i + 1), 1e-5f) << i;
        EXPECT_EQ(probe->stepDeltas[i], 0.02f);
    }
    // Once the frame is over, the delta is the frame's again and not the last step's.
    EXPECT_NEAR(h.time().deltaTime(), 1 / 60.0f, 1e-7f);
    EXPECT_FALSE(h.time().inFixedStep());
}

TEST(Clocks, LongFrameIsClampedForGameTimeButNotForRealTime) {
    Headless h;
    h.addScene("Main", [](World&) {});
    h.start();
    h.engine().tick(2.0f);
    // Game time advances by at most 1/3 s per frame, while the unscaled clock takes the full 2 s.
    EXPECT_NEAR(h.time().time(), 1 / 3.0f, 1e-6f);
    EXPECT_NEAR(h.time().unscaledTime(), 2.0f, 1e-6f);
    h.time().setTimeScale(0);
    h.engine().tick(0.5f);
    EXPECT_NEAR(h.time().time(), 1 / 3.0f, 1e-6f);
    EXPECT_EQ(h.time().deltaTime(), 0.0f);
    EXPECT_EQ(h.time().unscaledDeltaTime(), 0.5f);
    // Two ticks, two frames: start() does not count as one.
    EXPECT_EQ(h.time().frameCount(), 2);
}

class OtherSystem : public EngineSystem {};

TEST(Systems, AreFoundByTypeAndAttachedToTheirEngine) {
    struct Attach : EngineSystem {
        void onAttach(Engine& e) override { engine = &e; }
        Engine* engine = nullptr;
    };
    Headless h;
    Attach& a = h.engine().addSystem<Attach>();
    EXPECT_EQ(a.engine, &h.engine());
    EXPECT_EQ(&h.engine().system<Attach>(), &a);
    // Two ways to ask for a system that was not added: findSystem returns null, system throws.
    EXPECT_EQ(h.engine().findSystem<OtherSystem>(), nullptr);
    EXPECT_THROW(h.engine().system<OtherSystem>(), std::logic_error);
}

TEST(Systems, CurrentEngineIsTheNewestLivingOne) {
    Headless outer;
    EXPECT_EQ(&Engine::current(), &outer.engine());
    {
        Headless inner;
        EXPECT_EQ(&Engine::current(), &inner.engine());
    }
    // Destroying the inner engine hands "current" back to the outer one, so engines can be nested
    // by scope.
    EXPECT_EQ(&Engine::current(), &outer.engine());
}

TEST(Systems, RandomSourceIsSeededFromTheConfig) {
    EngineConfig c;
    c.seed = 42;
    // Each engine draws from its own source. The draws below alternate, so one shared source would
    // give the two sides different numbers.
    Headless a(c), b(c);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a.engine().random().range(0, 1000), b.engine().random().range(0, 1000));
}

TEST(ApplicationSignals, ReachActiveEnabledComponentsAndQuitOnlyOnce) {
    hookLog().clear();
    Headless h;
    Probe *on = nullptr, *disabled = nullptr;
    h.addScene("Main", [&](World& w) {
        on = &w.createObject("On").addComponent<Probe>();
        disabled = &w.createObject("Disabled").addComponent<Probe>();
        // The false makes this object inactive from the start, so its probe must miss the signals
        // although the component itself is enabled.
        w.createObject("Inactive", nullptr, false).addComponent<Probe>();
    });
    h.start();
    disabled->setEnabled(false);
    h.engine().app().notifyFocus(false);
    // One entry from three probes: the disabled one and the one on the inactive object stay
    // silent.
    EXPECT_EQ(hookLog(), (Log{"focus:off"}));
    EXPECT_FALSE(h.engine().app().focused());
    hookLog().clear();
    h.engine().app().quit();
    EXPECT_EQ(h.runUntilQuit(100), 0);
    // The run above has already told the components about quitting, so this second notice must add
    // nothing to the log.
    h.engine().app().notifyQuit();
    EXPECT_EQ(hookLog(), (Log{"quit"}));
}

}  // namespace
}  // namespace eng::test
