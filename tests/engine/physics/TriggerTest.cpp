// Trigger events: order, who receives them, and what switching things off sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsHarness.h"

namespace eng::test {
namespace {

using Lines = std::vector<std::string>;

TriggerLog& logOn(SceneObject& o, Lines& lines, std::string prefix = "") {
    TriggerLog& log = o.addComponent<TriggerLog>();
    log.lines = &lines;
    log.prefix = std::move(prefix);
    return log;
}

int count(const Lines& lines, const std::string& line) { return int(std::count(lines.begin(), lines.end(), line)); }

// A ball flying through a static volume, both logging.
struct FlyThrough {
    PhysicsHarness h;
    Lines volumeLines, ballLines;
    SceneObject& volume = h.staticBox("Volume", {0, 0, 0}, {2, 2, 2}, true);
    Rigidbody& ball = h.bodySphere("Ball", {-3, 0, 0}, 0.25f);

    FlyThrough() {
        logOn(volume, volumeLines);
        logOn(ball.object(), ballLines);
        ball.setUseGravity(false);
        ball.setVelocity({5, 0, 0});
    }
};

TEST(Triggers, EnterOnceThenStayEveryStepThenExitOnce) {
    FlyThrough f;
    f.h.frames(60);  // 6 units at 5 u/s: through the 2-unit box and out
    const Lines& v = f.volumeLines;
    ASSERT_GE(v.size(), 3u);
    EXPECT_EQ(v.front(), "enter:Ball");
    EXPECT_EQ(v.back(), "exit:Ball");
    EXPECT_EQ(count(v, "enter:Ball"), 1);
    EXPECT_EQ(count(v, "exit:Ball"), 1);
    // Overlapping from x = -1.25 to 1.25: 2.5 units at 0.1 per step.
    EXPECT_NEAR(count(v, "stay:Ball"), 24, 2);
    EXPECT_EQ(count(v, "stay:Ball") + 2, int(v.size())) << "nothing else between enter and exit";
}

TEST(Triggers, BothSidesHearAboutTheOther) {
    FlyThrough f;
    f.h.frames(60);
    ASSERT_FALSE(f.ballLines.empty());
    EXPECT_EQ(f.ballLines.front(), "enter:Volume");
    EXPECT_EQ(f.ballLines.back(), "exit:Volume");
    EXPECT_EQ(f.ballLines.size(), f.volumeLines.size());
}

TEST(Triggers, StayComesEveryStepWhileABodyRests) {
    PhysicsHarness h;
    h.staticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Lines lines;
    logOn(h.staticBox("Pool", {0, 1, 0}, {4, 2, 4}, true), lines);
    h.bodyBox("Item", {0, 0.5f, 0}, {1, 1, 1});
    h.frames(500);  // 10 s at rest: a sleeping body would stop the stays
    EXPECT_EQ(count(lines, "enter:Item"), 1);
    EXPECT_EQ(count(lines, "stay:Item"), 499);
}

// An item: a body with a solid collider and a trigger "magnet" on a child object.
struct Item {
    Rigidbody* rb;
    SceneObject* magnet;
};

Item makeItem(PhysicsHarness& h, const std::string& name, Vec3 at) {
    Rigidbody& rb = h.bodyBox(name, at, {0.5f, 0.5f, 0.5f});
    rb.setUseGravity(false);
    SceneObject& magnet = h.object(name + "Magnet", at, &rb.transform());
    magnet.addComponent<SphereCollider>(0.6f).setTrigger(true);
    return {&rb, &magnet};
}

TEST(Triggers, ChildTriggerEventsReachItsObjectAndItsBodysObject) {
    PhysicsHarness h;
    Item a = makeItem(h, "A", {0, 0, 0});
    Item b = makeItem(h, "B", {3, 0, 0});
    Lines lines;
    logOn(a.rb->object(), lines, "A:");
    logOn(*a.magnet, lines, "AMagnet:");
    logOn(b.rb->object(), lines, "B:");
    h.frames(2);
    EXPECT_TRUE(lines.empty()) << "a body's own trigger overlapping its own collider is no pair";

    b.rb->transform().setPosition({1.0f, 0, 0});  // magnets overlap; the solid boxes do not touch the magnets
    h.frames(1);
    Lines expected = {"A:enter:BMagnet", "AMagnet:enter:BMagnet", "B:enter:AMagnet"};
    for (const std::string& e : expected) EXPECT_EQ(count(lines, e), 1) << e;
    EXPECT_EQ(lines.size(), expected.size()) << "solid boxes are 1 apart and touch no magnet";
}

TEST(Triggers, StaticTriggerAndStaticSolidMakeNoPair) {
    PhysicsHarness h;
    Lines lines;
    logOn(h.staticBox("Volume", {0, 0, 0}, {2, 2, 2}, true), lines);
    h.staticBox("Wall", {0.5f, 0, 0}, {1, 1, 1});
    h.frames(5);
    EXPECT_TRUE(lines.empty());
}

TEST(Triggers, FrozenBodiesSendNoneUntilDetectionReturns) {
    PhysicsHarness h;
    Lines lines;
    logOn(h.staticBox("Volume", {0, 0, 0}, {2, 2, 2}, true), lines);
    Rigidbody& rb = h.bodyBox("Item", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    rb.setKinematic(true);
    rb.setDetectCollisions(false);
    h.frames(5);
    EXPECT_TRUE(lines.empty());
    rb.setDetectCollisions(true);
    h.frames(1);
    EXPECT_EQ(lines, Lines{"enter:Item"});
}

struct SwitchOff {
    const char* name;
    void (*apply)(PhysicsHarness&, Rigidbody& item);
};

class SwitchedOffCollider : public ::testing::TestWithParam<SwitchOff> {};

// Whatever takes the collider away mid-overlap, nobody hears an exit and the stays stop.
TEST_P(SwitchedOffCollider, EndsItsPairsSilently) {
    PhysicsHarness h;
    Lines volumeLines, itemLines;
    logOn(h.staticBox("Volume", {0, 0, 0}, {2, 2, 2}, true), volumeLines);
    Rigidbody& rb = h.bodyBox("Item", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    rb.setUseGravity(false);
    logOn(rb.object(), itemLines);
    h.frames(3);
    ASSERT_EQ(volumeLines, (Lines{"enter:Item", "stay:Item", "stay:Item"}));
    GetParam().apply(h, rb);
    volumeLines.clear();
    itemLines.clear();
    h.frames(5);
    EXPECT_TRUE(volumeLines.empty());
    EXPECT_TRUE(itemLines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SwitchedOffCollider,
    ::testing::Values(
        SwitchOff{"disabled", [](PhysicsHarness&, Rigidbody& rb) { rb.object().getComponent<Collider>()->setEnabled(false); }},
        SwitchOff{"deactivated", [](PhysicsHarness&, Rigidbody& rb) { rb.object().setActive(false); }},
        // Destruction waits for the end of the frame; the object overlaps until then.
        SwitchOff{"destroyed",
                  [](PhysicsHarness& h, Rigidbody& rb) {
                      h.world().destroy(rb.object());
                      h.frames(1);
                  }},
        SwitchOff{"bodyDisabled", [](PhysicsHarness&, Rigidbody& rb) { rb.setEnabled(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Triggers, ReEnabledColliderEntersAgain) {
    PhysicsHarness h;
    Lines lines;
    logOn(h.staticBox("Volume", {0, 0, 0}, {2, 2, 2}, true), lines);
    Rigidbody& rb = h.bodyBox("Item", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    rb.setUseGravity(false);
    h.frames(2);
    Collider& c = *rb.object().getComponent<Collider>();
    c.setEnabled(false);
    h.frames(2);
    c.setEnabled(true);
    h.frames(2);
    EXPECT_EQ(lines, (Lines{"enter:Item", "stay:Item", "enter:Item", "stay:Item"}));
}

// The held-item case: the body's only solid collider turns into a trigger inside the pool volume and back.
TEST(Triggers, TogglingTheTriggerFlagKeepsAnOngoingPair) {
    PhysicsHarness h;
    Lines lines;
    logOn(h.staticBox("Pool", {0, 0, 0}, {4, 4, 4}, true), lines);
    Rigidbody& rb = h.bodyBox("Item", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    rb.setUseGravity(false);
    Collider& c = *rb.object().getComponent<Collider>();
    h.frames(2);
    c.setTrigger(true);
    h.frames(2);
    c.setTrigger(false);
    h.frames(2);
    EXPECT_EQ(count(lines, "enter:Item"), 1);
    EXPECT_EQ(count(lines, "exit:Item"), 0);
    EXPECT_EQ(count(lines, "stay:Item"), 5);
}

TEST(Triggers, HeldItemAsTriggerPassesThroughTheFloorAndLandsWhenSolidAgain) {
    PhysicsHarness h;
    h.staticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody& rb = h.bodyBox("Item", {0, 2, 0}, {1, 1, 1});
    Collider& c = *rb.object().getComponent<Collider>();
    c.setTrigger(true);
    h.frames(60);
    EXPECT_LT(rb.transform().position().y, -1.0f);
    rb.transform().setPosition({0, 2, 0});
    rb.setVelocity({});
    c.setTrigger(false);
    h.frames(100);
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.05f);
}

// Switches its own object off from inside its enter hook (the end-of-slope trigger does this).
class SwitchSelfOff : public Component {
public:
    int enters = 0, stays = 0, exits = 0;
    void onTriggerEnter(Collider&) override {
        ++enters;
        object().setActive(false);
    }
    void onTriggerStay(Collider&) override { ++stays; }
    void onTriggerExit(Collider&) override { ++exits; }
};

TEST(Triggers, TriggerSwitchingItselfOffInItsEnterHookHearsNothingMore) {
    PhysicsHarness h;
    SceneObject& end = h.staticBox("End", {0, 0, 0}, {2, 2, 2}, true);
    SwitchSelfOff& hook = end.addComponent<SwitchSelfOff>();
    Lines trainLines;
    Rigidbody& train = h.bodySphere("Train", {-2, 0, 0}, 0.5f);
    train.setUseGravity(false);
    train.setVelocity({5, 0, 0});
    logOn(train.object(), trainLines);
    h.frames(60);
    EXPECT_EQ(hook.enters, 1);
    EXPECT_EQ(hook.stays + hook.exits, 0);
    // The train heard the enter before the trigger vanished: its side of the same event runs after the trigger's
    // and is dropped, since the trigger is gone by then.
    EXPECT_TRUE(trainLines.empty());
}

TEST(Triggers, DisabledComponentsHearNothing) {
    PhysicsHarness h;
    Lines on, off;
    SceneObject& volume = h.staticBox("Volume", {0, 0, 0}, {2, 2, 2}, true);
    logOn(volume, on);
    logOn(volume, off).setEnabled(false);
    Rigidbody& rb = h.bodyBox("Item", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    rb.setUseGravity(false);
    h.frames(2);
    EXPECT_EQ(on, (Lines{"enter:Item", "stay:Item"}));
    EXPECT_TRUE(off.empty());
}

TEST(Triggers, OtherIsTheColliderOfTheCompoundThatTouches) {
    PhysicsHarness h;
    Lines lines;
    logOn(h.staticBox("Volume", {3, 0, 0}, {1, 1, 1}, true), lines);
    Rigidbody& rb = h.bodyBox("Body", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    rb.setUseGravity(false);
    SceneObject& arm = h.object("Arm", {2.5f, 0, 0}, &rb.transform());
    arm.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
    h.frames(2);
    EXPECT_EQ(lines, (Lines{"enter:Arm", "stay:Arm"}));
}

}  // namespace
}  // namespace eng::test
