// Transforms and bodies: teleports, write-back under parents, child bodies riding along, shapes that follow
// scale and hierarchy changes.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsHarness.h"
#include "tests/support/ExpectNear.h"

namespace eng::test {
namespace {

// Checks that scene transforms and physics bodies agree in both directions: writes to a transform
// move the body or its shapes, and steps write the body's motion back. The tests build a small
// hierarchy, change a position, scale, parent or enabled flag, then read transforms or cast rays.
// Some changes are queried with no frame in between, so adding one there would weaken the test.
// Expected falls follow the step order, velocity first and then position with the new velocity:
// after 25 steps v is -4.905, and the next step makes it -5.101 and moves y from 50 to 49.898.
TEST(TransformSync, WrittenPositionTeleportsTheBodyAndKeepsItsVelocity) {
    PhysicsHarness h;
    Rigidbody& rb = h.bodySphere("Ball", {0, 50, 0}, 0.5f);
    h.frames(25);
    Vec3 v = rb.velocity();
    rb.transform().setPosition({7, 50, 0});
    h.frames(1);
    EXPECT_NEAR(rb.transform().position().x, 7, 1e-5f);
    EXPECT_NEAR(rb.transform().position().y, 50 + (v.y - 9.81f * 0.02f) * 0.02f, 1e-4f);
    EXPECT_NEAR(rb.velocity().y, v.y - 9.81f * 0.02f, 1e-4f);
}

TEST(TransformSync, WriteBackUnderATurnedParentKeepsTheParent) {
    PhysicsHarness h;
    SceneObject& holder = h.object("Holder", {10, 0, 0});
    holder.transform().setRotation(Quat::euler(0, 90, 0));
    // The turn and the scale make world and local coordinates differ, so writing a world position
    // straight into the local one would show up.
    holder.transform().setLocalScale({2, 2, 2});
    SceneObject& ball = h.object("Ball", {10, 20, 0}, &holder.transform());
    ball.addComponent<SphereCollider>(0.5f);
    Rigidbody& rb = ball.addComponent<Rigidbody>();
    h.frames(50);
    // The holder has no body of its own, so the fall must be stored in the ball's local position
    // alone.
    expectNear(holder.transform().position(), {10, 0, 0});
    Vec3 p = rb.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-3f);
    EXPECT_LT(p.y, 16);
    // Maps the local position back through the parent. The ball falls about 5 units to world y =
    // 15, which is local y = 7.5 under a scale of 2.
    expectNear(holder.transform().transformPoint(rb.transform().localPosition()), p, 1e-3f);
}

TEST(TransformSync, ChildBodyRidesAlongWithItsParentBody) {
    PhysicsHarness h;
    Rigidbody& train = h.bodyBox("Train", {0, 0, 0}, {2, 0.5f, 1});
    train.setUseGravity(false);
    train.setAngularDrag(0);
    SceneObject& item = h.object("Item", {0, 2, 0}, &train.transform());
    item.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
    Rigidbody& rb = item.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    train.setVelocity({1, 0, 0});
    rb.setVelocity({0, 0, 0.5f});
    h.frames(50);
    expectNear(train.transform().position(), {1, 0, 0}, 1e-3f);
    // Carried one unit by the train, half a unit by its own motion.
    expectNear(item.transform().position(), {1, 2, 0.5f}, 1e-3f);
    // The parent's motion must not leak into the local position: x stays 0 and only the item's own
    // half unit along z appears.
    expectNear(item.transform().localPosition(), {0, 2, 0.5f}, 1e-3f);
    EXPECT_NEAR(rb.velocity().x, 0, 1e-5f) << "its own velocity only";
}

// Piling an item onto the train: a free body re-parented under a moving one starts riding along.
TEST(TransformSync, BodyParentedUnderAMovingBodyRidesAlongFromThen) {
    PhysicsHarness h;
    Rigidbody& train = h.bodyBox("Train", {0, 0, 0}, {2, 0.5f, 1});
    train.setUseGravity(false);
    train.setVelocity({1, 0, 0});
    Rigidbody& item = h.bodyBox("Item", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
    item.setUseGravity(false);
    h.frames(25);
    EXPECT_NEAR(item.transform().position().x, 0, 1e-5f) << "free: stays put";
    // Re-parenting keeps the world position. The train is at x = 0.5 by now, so the item's local x
    // becomes 0 - 0.5 = -0.5 and stays there during the ride.
    item.transform().setParent(&train.transform());
    h.frames(25);
    // Only the second half second counts: the train goes from 0.5 to 1 and takes the item from 0
    // to 0.5.
    EXPECT_NEAR(item.transform().position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(item.transform().localPosition().x, -0.5f, 1e-3f);
}

TEST(TransformSync, ChildBodyTurnsWithItsParentBody) {
    PhysicsHarness h;
    Rigidbody& base = h.bodyBox("Base", {0, 0, 0}, {1, 1, 1});
    base.setUseGravity(false);
    // Damping would make the turn fall short of 90 degrees after one second.
    base.setAngularDrag(0);
    SceneObject& rider = h.object("Rider", {2, 0, 0}, &base.transform());
    rider.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
    rider.addComponent<Rigidbody>().setUseGravity(false);
    base.setAngularVelocity({0, kPi / 2, 0});  // a quarter turn per second
    h.frames(50);
    // A positive turn about y carries +x toward -z.
    expectNear(rider.transform().position(), {0, 0, -2}, 1e-2f);
}

TEST(TransformSync, KinematicChildFollowsADynamicParent) {
    PhysicsHarness h;
    Rigidbody& train = h.bodyBox("Train", {0, 0, 0}, {2, 0.5f, 1});
    train.setUseGravity(false);
    SceneObject& seat = h.object("Seat", {0, 2, 0}, &train.transform());
    seat.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
    seat.addComponent<Rigidbody>().setKinematic(true);
    train.setVelocity({2, 0, 0});
    h.frames(25);
    RaycastHit hit;
    // After half a second at 2 units per second the seat should be above x = 1. The train lies
    // under the same ray, so the name check tells a seat left behind from one that followed.
    ASSERT_TRUE(h.physics().raycast({1, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->object().name(), "Seat");
    // Seat center at 2 plus half its height of 0.5.
    EXPECT_NEAR(hit.point.y, 2.25f, 1e-3f);
}

TEST(TransformSync, BoundsFollowAScaleAtOnce) {
    PhysicsHarness h;
    SceneObject& o = h.object("Item", {0, 1, 0});
    BoxCollider& box = o.addComponent<BoxCollider>(Vec3{1, 1, 1});
    // No frame runs in this test, so the bounds must come from the current transform and not from
    // the last step.
    o.transform().setLocalScale({1, 0.5f, 1});
    EXPECT_NEAR(box.bounds().size().y, 0.5f, 1e-6f);
    o.transform().setRotation(Quat::euler(0, 45, 0));
    // A 1 by 1 footprint turned by 45 degrees spans its diagonal, sqrt(2), along x.
    EXPECT_NEAR(box.bounds().size().x, std::sqrt(2.0f), 1e-5f);
    expectNear(box.bounds().center, {0, 1, 0});
}

TEST(TransformSync, ScaledBodyCollidesWithItsNewSize) {
    PhysicsHarness h;
    h.staticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody& rb = h.bodyBox("Item", {0, 0.5f, 0}, {1, 1, 1});
    h.frames(20);
    rb.transform().setLocalScale({1, 3, 1});
    RaycastHit hit;
    ASSERT_TRUE(h.physics().raycast({0, 10, 0}, {0, -1, 0}, hit));
    // The center is still at 0.5 and the half height is now 1.5, so the top is at 2 and the bottom
    // at -1, one unit inside the floor. The steps below have to lift the center to 1.5.
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f) << "the query sees the new scale";
    h.frames(100);
    EXPECT_NEAR(rb.transform().position().y, 1.5f, 0.05f) << "pushed up out of the floor";
}

TEST(TransformSync, ColliderMovedInsideItsBodyMovesTheShape) {
    PhysicsHarness h;
    Rigidbody& rb = h.bodyBox("Body", {0, 0, 0}, {1, 1, 1});
    rb.setUseGravity(false);
    SceneObject& arm = h.object("Arm", {2, 0, 0}, &rb.transform());
    // The arm has no Rigidbody, so its collider belongs to the parent's body as a second shape.
    arm.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
    h.frames(1);
    arm.transform().setLocalPosition({0, 0, 3});
    RaycastHit hit;
    // The old place must be empty at once, without a step. The body's own box ends at x = 0.5 and
    // cannot be hit by this ray.
    EXPECT_FALSE(h.physics().raycast({2, 10, 0}, {0, -1, 0}, hit));
    ASSERT_TRUE(h.physics().raycast({0, 10, 3}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->object().name(), "Arm");
}

TEST(TransformSync, ColliderParentedUnderABodyJoinsIt) {
    PhysicsHarness h;
    Rigidbody& rb = h.bodySphere("Body", {0, 10, 0}, 0.5f);
    SceneObject& loose = h.staticBox("Loose", {3, 10, 0}, {1, 1, 1});
    h.frames(1);
    loose.transform().setParent(&rb.transform());
    // 30 steps drop the body by about 1.8, taking the box from y = 10 to about 8.2.
    h.frames(30);
    EXPECT_LT(loose.transform().position().y, 9) << "carried down by the falling body";
    RaycastHit hit;
    ASSERT_TRUE(h.physics().raycast({3, 20, 0}, {0, -1, 0}, hit));
    // The hit must name the body the collider joined, though the box object has no Rigidbody
    // itself.
    EXPECT_EQ(hit.rigidbody(), &rb);
    loose.transform().setParent(nullptr);
    h.frames(10);
    float y = loose.transform().position().y;
    h.frames(10);
    EXPECT_EQ(loose.transform().position().y, y) << "static again once taken out";
}

TEST(TransformSync, DisabledFloorLetsBodiesFallAndReturnsWhenEnabled) {
    PhysicsHarness h;
    SceneObject& floor = h.staticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody& a = h.bodyBox("A", {0, 0.5f, 0}, {1, 1, 1});
    h.frames(10);
    floor.getComponent<Collider>()->setEnabled(false);
    h.frames(10);
    // Ten steps of free fall are about 0.216, so y is near 0.284. Nine would leave it near 0.323,
    // so the resting box has to start falling in the first step after the floor is disabled.
    EXPECT_LT(a.transform().position().y, 0.3f);
    floor.setActive(true);
    floor.getComponent<Collider>()->setEnabled(true);
    // Placed at x = 3, clear of A, which has already sunk into the floor, so that B lands on the
    // floor alone and rests at half its height.
    Rigidbody& b = h.bodyBox("B", {3, 2, 0}, {1, 1, 1});
    h.frames(100);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace eng::test
