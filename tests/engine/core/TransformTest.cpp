// Transform hierarchy and pose.
#include <gtest/gtest.h>

#include "engine/core/Headless.h"
#include "tests/support/ExpectNear.h"

namespace eng {
namespace {

using test::expectNear;

// Checks how a Transform derives its world pose from its parents, and what re-parenting, sibling
// moves and activity do to it. Each test builds a small tree with make, changes it through setters
// and reads it back at once; no frame is run, so the results may not depend on one. The world owns
// the objects, and the returned references stay usable while the fixture's Headless lives. Poses
// go through expectNear because rotation maths rounds, while parents, counts and indices are
// compared exactly.
class Transforms : public ::testing::Test {
protected:
    Transform& make(const char* name, Transform* parent = nullptr) {
        return h.world().createObject(name, parent).transform();
    }
    Headless h;
};

TEST_F(Transforms, WorldPoseComposesDownTheHierarchy) {
    Transform& train = make("Train");
    train.setPosition({10, 0, 0});
    train.setEulerAngles({0, 90, 0});
    train.setLocalScale({2, 2, 2});
    Transform& wagon = make("Wagon", &train);
    wagon.setLocalPosition({0, 0, 1});
    // The local offset of 1 along z is doubled by the scale, turned onto x by the 90 degree yaw
    // and added to the train's position: 10 + 2 = 12.
    expectNear(wagon.position(), {12, 0, 0});
    expectNear(wagon.forward(), Vec3::right());
    expectNear(wagon.lossyScale(), {2, 2, 2});
    expectNear(train.inverseTransformPoint(wagon.position()), {0, 0, 1});

    wagon.setPosition({10, 4, 0});
    // Setting a world position solves for the local one: 4 units up divided by the parent's scale
    // of 2 gives 2, and the yaw leaves y alone.
    expectNear(wagon.localPosition(), {0, 2, 0});
    wagon.setRotation(Quat::identity());
    // To face along the world axes under a parent yawed by 90, the wagon needs a local yaw of -90,
    // which is reported as 270.
    expectNear(wagon.localEulerAngles(), {0, 270, 0});
    expectNear(train.transformDirection(Vec3::forward()), Vec3::right());
    // A direction is only rotated and keeps its length, whereas a vector is also scaled, hence the
    // factor of 2.
    expectNear(train.transformVector(Vec3::forward()), Vec3::right() * 2);
    Mat4 m = wagon.localToWorldMatrix();
    expectNear(m.multiplyPoint3x4({0, 0, 1}), wagon.transformPoint({0, 0, 1}));
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    Transform& stack = make("Stack");
    stack.setPosition({0, 5, 0});
    stack.setEulerAngles({0, 0, 90});
    Transform& item = make("Item");
    item.setPosition({1, 1, 1});
    // By default the local pose is recomputed against the new parent, so the stack's offset and
    // roll do not move the item.
    item.setParent(&stack);
    expectNear(item.position(), {1, 1, 1});
    EXPECT_EQ(item.parent(), &stack);
    EXPECT_EQ(stack.childCount(), 1u);

    Transform& other = make("Other");
    item.setLocalPosition({0, 1, 0});
    // With false the local pose is kept instead. Other still has its initial pose at the origin,
    // so the world position becomes equal to the local one.
    item.setParent(&other, false);
    expectNear(item.localPosition(), {0, 1, 0});
    expectNear(item.position(), {0, 1, 0});
    EXPECT_EQ(stack.childCount(), 0u);
    item.setParent(nullptr);
    EXPECT_EQ(item.parent(), nullptr);
}

TEST_F(Transforms, ParentingUnderOwnDescendantIsRefused) {
    Transform& a = make("A");
    Transform& b = make("B", &a);
    // Accepting this would close a loop between A and B. The call leaves both parents as they were
    // and does not throw.
    a.setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST_F(Transforms, ChildrenKeepTheirOrderAndSiblingIndexMovesThem) {
    Transform& steps = make("Steps");
    Transform& s0 = make("S0", &steps);
    Transform& s1 = make("S1", &steps);
    Transform& s2 = make("S2", &steps);
    EXPECT_EQ(&steps.child(0), &s0);
    EXPECT_EQ(s2.siblingIndex(), 2);
    // The order becomes S2, S0, S1, so S0 moves up to index 1. Moving S2 last again restores S0,
    // S1, S2.
    s2.setAsFirstSibling();
    EXPECT_EQ(&steps.child(0), &s2);
    EXPECT_EQ(s0.siblingIndex(), 1);
    s2.setAsLastSibling();
    EXPECT_EQ(s1.siblingIndex(), 1);
    EXPECT_EQ(steps.find("S1"), &s1);
    EXPECT_EQ(steps.find("None"), nullptr);
}

TEST_F(Transforms, HasChangedIsSetByOwnOrAncestorMovesAndClearedOnlyByItsReader) {
    Transform& train = make("Train");
    Transform& item = make("Item", &train);
    EXPECT_TRUE(item.hasChanged()) << "a new object has a pose to pick up";
    item.setHasChanged(false);
    train.setHasChanged(false);
    EXPECT_FALSE(item.hasChanged());
    // Only the parent moves and the item's local pose stays the same, yet its world pose is
    // different, so its flag must rise too.
    train.setPosition({0, 0, 1});
    EXPECT_TRUE(item.hasChanged());
    item.setHasChanged(false);
    EXPECT_FALSE(item.hasChanged());
    EXPECT_TRUE(train.hasChanged()) << "clearing a child leaves the parent's flag alone";
    item.setLocalScale({1, 2, 1});
    EXPECT_TRUE(item.hasChanged());
    train.setHasChanged(false);
    EXPECT_FALSE(train.hasChanged());
    Transform& other = make("Other");
    item.setHasChanged(false);
    // The item keeps its world pose here, so the flag reports the change of parent and not a
    // visible move.
    item.setParent(&other);
    EXPECT_TRUE(item.hasChanged()) << "re-parenting counts";
}

TEST_F(Transforms, LookAtAndSetForwardFaceTheTarget) {
    Transform& label = make("Label");
    label.setPosition({0, 0, -5});
    label.lookAt({0, 0, 994});
    expectNear(label.forward(), Vec3::forward());
    // The argument is a point, not a direction: (10, 0, -5) seen from (0, 0, -5) lies straight
    // along x.
    label.lookAt({10, 0, -5});
    expectNear(label.forward(), Vec3::right());
    label.setForward({0, 0, -1});
    expectNear(label.forward(), Vec3::back());
    // Facing backwards must come from a turn about the vertical axis; tipping over would give the
    // same forward but point up downwards.
    expectNear(label.up(), Vec3::up());
}

TEST_F(Transforms, ReparentingUnderAnInactiveParentDeactivates) {
    SceneObject& shelf = h.world().createObject("Shelf", nullptr, false);
    SceneObject& item = h.world().createObject("Item");
    EXPECT_TRUE(item.activeInHierarchy());
    item.transform().setParent(&shelf.transform());
    EXPECT_FALSE(item.activeInHierarchy());
    // The item's own switch is untouched by the inactive parent, which is why activating the shelf
    // alone brings it back.
    EXPECT_TRUE(item.activeSelf());
    shelf.setActive(true);
    EXPECT_TRUE(item.activeInHierarchy());
}

}  // namespace
}  // namespace eng
