// Animator state machine: transitions on parameters, trigger consumption, clip events per cycle.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Headless.h"
#include "engine/platform/Json.h"

namespace eng {
namespace {

using Mode = AnimatorCondition::Mode;

// Every test gets a running but empty scene; animators added to it then move on with the frames
// the test asks for.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.addScene("Empty", [](World&) {});
        h.start();
    }
    // The animator belongs to its scene object, so the reference is good only as long as the world
    // h runs.
    Animator& make(std::shared_ptr<const AnimatorController> c) {
        return h.world().createObject("Animated").addComponent<Animator>(std::move(c));
    }

    Headless h;
};

// Idle loops; "Click" from Idle plays Pop once, which returns to Idle at its end.
std::shared_ptr<AnimatorController> clickController() {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Click", AnimatorParameterType::Trigger}};
    AnimatorLayer layer;
    // Each state gives its name, its length in seconds and whether it loops.
    layer.states = {{"Idle", 1, true}, {"Pop", 0.5f, false}};
    layer.defaultState = "Idle";
    // The transition back has no condition, only an exit time of 1.0, so it is taken once Pop has
    // played through to its end.
    layer.transitions = {{"Idle", "Pop", {{Mode::If, "Click"}}}, {"Pop", "Idle", {}, 1.0f}};
    c->layers.push_back(layer);
    return c;
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItFires) {
    Animator& a = make(clickController());
    h.frames(1);
    EXPECT_TRUE(a.isInState(0, "Idle"));

    a.setTrigger("Click");
    // Setting a trigger changes no state by itself; the transition is taken when the next frame
    // evaluates it.
    h.frames(1);
    EXPECT_TRUE(a.isInState(0, "Pop"));
    EXPECT_FALSE(a.isTriggerSet("Click"));

    // Set while no transition can use it: it waits, and fires once Pop has gone back to Idle.
    a.setTrigger("Click");
    // Ten frames are too few to finish the 0.5 s Pop, so the trigger is still unused.
    h.frames(10);
    EXPECT_TRUE(a.isInState(0, "Pop"));
    EXPECT_TRUE(a.isTriggerSet("Click"));
    // Takes the first Pop past its end. Idle then takes the waiting trigger at once, so the state
    // is Pop again and only the cleared trigger shows that this is a second run.
    h.seconds(0.5f);
    EXPECT_TRUE(a.isInState(0, "Pop"));  // re-entered from Idle by the waiting trigger
    EXPECT_FALSE(a.isTriggerSet("Click"));
    // Longer than the 0.5 s clip, so the second Pop ends too, and with no trigger left Idle stays.
    h.seconds(0.6f);
    EXPECT_TRUE(a.isInState(0, "Idle"));

    a.setTrigger("Click");
    // Withdrawn before any frame has looked at it, so the trigger never takes effect.
    a.resetTrigger("Click");
    h.frames(1);
    EXPECT_TRUE(a.isInState(0, "Idle"));
}

struct ConditionCase {
    Mode mode;
    // Compared with the value by the four numeric modes; If and IfNot look only at whether the
    // value is zero, so their cases pass 0 here.
    float threshold;
    float value;
    bool fires;
};

class AnimatorConditions : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditions, NumberAndBoolConditionsGateTheTransition) {
    const ConditionCase& k = GetParam();
    auto c = std::make_shared<AnimatorController>();
    AnimatorLayer layer;
    layer.states = {{"A", 1, true}, {"B", 1, true}};
    // An empty source name means any state. No default state is given either, so the layer enters
    // at the first one in the list, A.
    layer.transitions = {{"", "B", {{k.mode, "p", k.threshold}}}};
    c->layers.push_back(layer);
    Animator& a = make(c);
    // The controller declares no parameter "p"; setting it is enough for the condition to see it.
    // Bool conditions are fed through the same float, with 1 as true and 0 as false.
    a.setFloat("p", k.value);
    h.frames(1);
    EXPECT_EQ(a.isInState(0, "B"), k.fires);
}

// Greater and Less are strict: a value of 1 against a threshold of 1 fires neither.
INSTANTIATE_TEST_SUITE_P(
    Modes, AnimatorConditions,
    ::testing::Values(ConditionCase{Mode::Greater, 1, 1.5f, true}, ConditionCase{Mode::Greater, 1, 1, false},
                      ConditionCase{Mode::Less, 1, 0.5f, true}, ConditionCase{Mode::Less, 1, 1, false},
                      ConditionCase{Mode::Equals, 3, 3, true}, ConditionCase{Mode::Equals, 3, 2, false},
                      ConditionCase{Mode::NotEqual, 3, 2, true}, ConditionCase{Mode::If, 0, 1, true},
                      ConditionCase{Mode::If, 0, 0, false}, ConditionCase{Mode::IfNot, 0, 0, true}));

struct EventCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the list and hold
    // only letters, digits and underscores.
    const char* name;
    float length;
    bool loop;
    float eventAt;
    float speed;
    float dt;
    // Together with dt and speed this gives the time played: DoubleSpeed runs 150 steps of 1/60 s
    // at speed 2, which is 5 s and so five crossings of a one-second loop.
    int steps;
    int expected;
};

class AnimatorClipEvents : public AnimatorTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimatorClipEvents, FireOncePerCycleCrossed) {
    const EventCase& k = GetParam();
    auto c = std::make_shared<AnimatorController>();
    AnimatorLayer layer;
    // Two events share one point in the clip, so a handler called for the wrong name would double
    // the count.
    layer.states = {{"Work", k.length, k.loop, 1, {{k.eventAt, "EndCycle"}, {k.eventAt, "Other"}}}};
    c->layers.push_back(layer);
    Animator& a = make(c);
    a.speed = k.speed;
    int fired = 0;
    Subscription sub = a.onClipEvent("EndCycle", [&] { ++fired; });
    // advance() takes time that is already scaled and does not apply speed itself, so the caller
    // multiplies. Calling it directly also fixes the step size, which LongStep needs to cover 2.6
    // cycles in one call.
    for (int i = 0; i < k.steps; ++i) a.advance(k.dt * a.speed);
    EXPECT_EQ(fired, k.expected);
}

// ShortClip plays 2 s of a 0.5 s loop, hence 4. NotLooping runs past its end without starting
// another cycle, and Frozen advances by zero each step, so it never reaches its event.
INSTANTIATE_TEST_SUITE_P(
    Cycles, AnimatorClipEvents,
    ::testing::Values(EventCase{"MidCycle", 1, true, 0.5f, 1, 1 / 60.f, 160, 3},  // 0.5, 1.5, 2.5 s
                      EventCase{"AtEntry", 1, true, 0, 1, 1 / 60.f, 150, 3},      // 0, 1, 2 s
                      EventCase{"ShortClip", 0.5f, true, 0.25f, 1, 1 / 60.f, 120, 4},
                      EventCase{"DoubleSpeed", 1, true, 0.5f, 2, 1 / 60.f, 150, 5},
                      EventCase{"NotLooping", 1, false, 0.5f, 1, 1 / 60.f, 150, 1},
                      EventCase{"LongStep", 1, true, 0.5f, 1, 2.6f, 1, 3},  // one step over 2.6 cycles
                      EventCase{"Frozen", 1, true, 0.5f, 0, 1 / 60.f, 150, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, ClipEventHandlerMaySwitchStateAndLeaveItsSubscription) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorLayer layer;
    layer.states = {{"Work", 1, true, 1, {{0.5f, "EndCycle"}}}, {"Rest", 1, true}};
    c->layers.push_back(layer);
    Animator& a = make(c);
    int fired = 0;
    // Declared ahead of the assignment because the handler captures it by reference and releases
    // it from within its own call.
    Subscription sub;
    sub = a.onClipEvent("EndCycle", [&] {
        ++fired;
        a.play("Rest");
        sub.reset();
    });
    // Three seconds would cross the event three times if Work went on looping; the switch to Rest
    // leaves it at one.
    h.seconds(3);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(a.isInState(0, "Rest"));
    // An unknown state is refused with false, and the current state carries on.
    EXPECT_FALSE(a.play("Missing"));
    EXPECT_TRUE(a.isInState(0, "Rest"));
    // Enters Work shortly before its event at 0.5. The event is crossed again, but the released
    // handler must not hear it.
    a.play("Work", 0, 0.4f);
    h.seconds(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStill) {
    Animator& a = make(clickController());
    a.setEnabled(false);
    // A disabled animator still accepts the trigger and keeps it; the first frame after enabling
    // uses it.
    a.setTrigger("Click");
    h.frames(5);
    EXPECT_TRUE(a.isInState(0, "Idle"));
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0);
    a.setEnabled(true);
    h.frames(1);
    EXPECT_TRUE(a.isInState(0, "Pop"));
}

TEST(AnimatorControllerJson, ReadsStatesTransitionsAndNamesTheBadField) {
    Json j = Json::parse(R"({"name":"Worker","parameters":[{"name":"Walk","type":"trigger"},
        {"name":"Speed_Multiplier","type":"float","default":1}],
        "layers":[{"states":[{"name":"Idle"},{"name":"Walk","length":0.8,"events":[[1,"Step"]]}],
        "defaultState":"Idle","transitions":[{"from":"*","to":"Walk","conditions":[["Walk","if"]]}]}]})");
    AnimatorController c = animatorControllerFromJson(j);
    ASSERT_EQ(c.layers.size(), 1u);
    const AnimatorLayer& l = c.layers[0];
    EXPECT_EQ(l.entryState()->name, "Idle");
    ASSERT_NE(l.findState("Walk"), nullptr);
    EXPECT_FLOAT_EQ(l.findState("Walk")->length, 0.8f);
    EXPECT_EQ(l.findState("Walk")->events[0].name, "Step");
    ASSERT_EQ(l.transitions.size(), 1u);
    // The "*" in the file is read as an empty source name, the form the any-state transition has
    // in code.
    EXPECT_TRUE(l.transitions[0].from.empty());
    EXPECT_EQ(c.parameters[1].defaultValue, 1);

    // Only the target is broken, so the error has to give the path to that one field, with the
    // indexes of layer and transition.
    j["layers"][0]["transitions"][0]["to"] = "Run";
    try {
        animatorControllerFromJson(j);
        FAIL() << "a transition to a missing state must be refused";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("layers[0].transitions[0].to"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace eng
