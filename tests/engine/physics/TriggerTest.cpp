// Trigger events: order, who receives them, and what switching things off sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/internal/ShapeOverlap.h"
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

int count(const Lines& lines, const std::string& line) {
    return int(std::count(lines.begin(), lines.end(), line));
}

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
        SwitchOff{"disabled", [](PhysicsHarness&,
                                 Rigidbody& rb) { rb.object().getComponent<Collider>()->setEnabled(false); }},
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
    // The train heard the enter before the trigger vanished: its side of the same event runs after the
    // trigger's and is dropped, since the trigger is gone by then.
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

struct ShapePair {
    const char* name;
    void (*volume)(SceneObject&);  // trigger at the origin
    void (*mover)(SceneObject&);   // body flying along x at 5 units per second
    int overlapSteps;              // steps the two overlap, give or take one
};

void unitBox(SceneObject& o) {
    o.addComponent<BoxCollider>(Vec3{2, 2, 2});
}
void ball(SceneObject& o) {
    o.addComponent<SphereCollider>(0.25f);
}
void stick(SceneObject& o) {
    o.addComponent<CapsuleCollider>(0.25f, 2.0f, 1);
}
void lyingStick(SceneObject& o) {
    o.addComponent<CapsuleCollider>(0.25f, 2.0f, 2);
}
void turnedBox(SceneObject& o) {
    o.transform().setRotation(Quat::euler(0, 45, 0));
    o.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
}
void floorMesh(SceneObject& o) {
    o.transform().setLocalScale({2, 1, 2});
    o.addComponent<MeshCollider>(std::make_shared<TriangleMesh>(TriangleMesh::quad(1, 1)));
}

class TriggerShapes : public ::testing::TestWithParam<ShapePair> {};

// Every shape pairing reports one enter, a stay per overlapping step and one exit, whichever test answers it.
TEST_P(TriggerShapes, PassThroughGivesEnterStaysExit) {
    const ShapePair p = GetParam();
    PhysicsHarness h;
    Lines lines;
    SceneObject& volume = h.object("Volume");
    p.volume(volume);
    volume.getComponent<Collider>()->setTrigger(true);
    logOn(volume, lines);
    SceneObject& mover = h.object("Mover", {-3, 0, 0});
    p.mover(mover);
    Rigidbody& rb = mover.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setVelocity({5, 0, 0});
    h.frames(60);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "enter:Mover");
    EXPECT_EQ(lines.back(), "exit:Mover");
    EXPECT_EQ(int(lines.size()) - 2, count(lines, "stay:Mover"));
    EXPECT_NEAR(count(lines, "stay:Mover") + 1, p.overlapSteps, 1);
}

// Steps of overlap at 0.1 units per step: the two widths along x added (box 2 + ball 0.5 = 25 steps).
INSTANTIATE_TEST_SUITE_P(Pairs, TriggerShapes,
                         ::testing::Values(ShapePair{"boxBall", unitBox, ball, 25},
                                           ShapePair{"boxStick", unitBox, stick, 25},
                                           ShapePair{"boxLyingStick", unitBox, lyingStick, 25},
                                           ShapePair{"stickStick", stick, lyingStick, 10},
                                           ShapePair{"stickBall", stick, ball, 10},
                                           ShapePair{"ballBall", ball, ball, 10},
                                           ShapePair{"boxTurnedBox", unitBox, turnedBox, 27},
                                           ShapePair{"meshBall", floorMesh, ball, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

detail::PlacedShape placedBox(Vec3 center, Vec3 half, Quat rotation = {}) {
    detail::PlacedShape s{};
    s.kind = detail::PlacedShape::Kind::Box;
    s.center = center;
    s.axes[0] = rotation * Vec3{1, 0, 0};
    s.axes[1] = rotation * Vec3{0, 1, 0};
    s.axes[2] = rotation * Vec3{0, 0, 1};
    s.halfExtents = half;
    return s;
}

// Turned boxes whose bounding boxes overlap though the boxes need not: face axes and edge axes both count.
TEST(ShapeOverlap, TurnedBoxesAreSeparatedByFaceAndEdgeAxes) {
    Quat turned = Quat::euler(0, 45, 0);
    EXPECT_TRUE(detail::overlaps(placedBox({0, 0, 0}, {1, 1, 1}), placedBox({1.9f, 0, 0}, {1, 1, 1})));
    EXPECT_FALSE(detail::overlaps(placedBox({0, 0, 0}, {1, 1, 1}), placedBox({2.1f, 0, 0}, {1, 1, 1})));
    // A diamond (turned 45 degrees) next to a square: its corner reaches sqrt(2) out.
    EXPECT_TRUE(
        detail::overlaps(placedBox({0, 0, 0}, {1, 1, 1}), placedBox({2.3f, 0, 0}, {1, 1, 1}, turned)));
    EXPECT_FALSE(
        detail::overlaps(placedBox({0, 0, 0}, {1, 1, 1}), placedBox({2.5f, 0, 0}, {1, 1, 1}, turned)));
    // Edge against edge, offset along the diagonal: every face axis overlaps, only an edge cross axis
    // separates them at 3 apart.
    Quat tilted = Quat::euler(45, 0, 0);
    Vec3 diagonal = Vec3{1, 1, 1}.normalized();
    EXPECT_FALSE(
        detail::overlaps(placedBox({}, {1, 1, 1}, tilted), placedBox(diagonal * 3, {1, 1, 1}, turned)));
    EXPECT_TRUE(
        detail::overlaps(placedBox({}, {1, 1, 1}, tilted), placedBox(diagonal * 2, {1, 1, 1}, turned)));
}

}  // namespace
}  // namespace eng::test
