// Ray casts: what they hit, what they skip, and that they see the scene as game code left it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Layers.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/internal/RayShapes.h"
#include "tests/engine/physics/PhysicsHarness.h"
#include "tests/support/ExpectNear.h"

namespace eng::test {
namespace {

// Origin, direction and normal are in world space, with the target placed at {1, 2, 3}. The name
// becomes the test's suffix, so it must be unique and hold only characters that gtest accepts
// there.
struct ShapeCase {
    const char* name;
    void (*build)(SceneObject&);
    Vec3 origin, direction;
    float distance;
    Vec3 normal;
};

class RaycastShapes : public ::testing::TestWithParam<ShapeCase> {};

// No frame runs between building the shape and casting, so the query itself has to pick up the new
// collider. The direction may have any length: the expected point uses the normalized one, which
// makes distance a length in world units.
TEST_P(RaycastShapes, HitPointNormalAndDistance) {
    const ShapeCase c = GetParam();
    PhysicsHarness h;
    SceneObject& o = h.object("Target", {1, 2, 3});
    c.build(o);
    RaycastHit hit;
    ASSERT_TRUE(h.physics().raycast(c.origin, c.direction, hit));
    EXPECT_EQ(hit.collider, o.getComponent<Collider>());
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    expectNear(hit.point, c.origin + c.direction.normalized() * c.distance);
    expectNear(hit.normal, c.normal);
}

// The capsule cases use radius 0.5 and a full height of 3, caps included, so the straight part
// reaches 1 either way from the centre. At y = 2.9 the side ray still meets that part, at x = 1.5:
// 5 - 1.5 = 3.5. From above the cap's top is at 2 + 1.5 = 3.5, giving 10 - 3.5 = 6.5; along z the
// near end is at 3 - 1.5 = 1.5, giving 6.5 from -5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RaycastShapes,
    ::testing::Values(ShapeCase{"boxFromAbove",
                                [](SceneObject& o) {
                                    // The size is the full extent: the top lies at 2 + 1 = 3, so
                                    // the ray from y = 10 travels 7.
                                    o.addComponent<BoxCollider>(Vec3{2, 2, 2});
                                },
                                {1, 10, 3},
                                {0, -1, 0},
                                7,
                                {0, 1, 0}},
                      ShapeCase{"boxWithCenterAndScale",
                                [](SceneObject& o) {
                                    // The scale acts on the centre offset as well as the size. The
                                    // box's middle moves to x = 1 + 2 = 3 and its half width
                                    // becomes 1, so the face is at x = 4, 6 away from x = 10.
                                    o.transform().setLocalScale({2, 1, 1});
                                    o.addComponent<BoxCollider>(Vec3{1, 1, 1}, Vec3{1, 0, 0});
                                },
                                {10, 2, 3},
                                {-1, 0, 0},
                                6,
                                {1, 0, 0}},
                      ShapeCase{"boxTurned45",
                                [](SceneObject& o) {
                                    // The near edge sits at x = 1, z = 3 - sqrt(2). The ray is 0.2
                                    // to the right of it, and a face at 45 degrees recedes by the
                                    // same 0.2, so it is met at z = 3.2 - sqrt(2), which is 10.2 -
                                    // sqrt(2) from z = -7.
                                    o.transform().setRotation(Quat::euler(0, 45, 0));
                                    o.addComponent<BoxCollider>(Vec3{2, 2, 2});
                                },
                                // Just right of the front edge: the face that was +x before the turn.
                                {1.2f, 2, -7},
                                {0, 0, 1},
                                10.2f - std::sqrt(2.0f),
                                {std::sqrt(0.5f), 0, -std::sqrt(0.5f)}},
                      ShapeCase{"boxTurnedFace",
                                [](SceneObject& o) {
                                    // The ray starts 5 back in both x and z, so the centre is
                                    // sqrt(50) away, and it meets the turned face head on, one
                                    // half extent earlier. Its direction {1, 0, 1} is not unit
                                    // length, which would show up here as a wrong distance.
                                    o.transform().setRotation(Quat::euler(0, 45, 0));
                                    o.addComponent<BoxCollider>(Vec3{2, 2, 2});
                                },
                                {1 - 5, 2, 3 - 5},
                                {1, 0, 1},
                                std::sqrt(50.0f) - 1,
                                {-std::sqrt(0.5f), 0, -std::sqrt(0.5f)}},
                      ShapeCase{"sphereScaled",
                                [](SceneObject& o) {
                                    // A sphere stays a sphere under uneven scale and takes the
                                    // largest factor: radius 0.5 * 3 = 1.5, even along z where the
                                    // scale is 1. The surface is at z = 4.5, hence 5.5 from z =
                                    // 10.
                                    o.transform().setLocalScale({1, 3, 1});
                                    o.addComponent<SphereCollider>(0.5f);
                                },
                                {1, 2, 10},
                                {0, 0, -1},
                                5.5f,
                                {0, 0, 1}},
                      ShapeCase{"capsuleSide",
                                [](SceneObject& o) { o.addComponent<CapsuleCollider>(0.5f, 3.0f, 1); },
                                {5, 2.9f, 3},
                                {-1, 0, 0},
                                3.5f,
                                {1, 0, 0}},
                      ShapeCase{"capsuleCap",
                                [](SceneObject& o) { o.addComponent<CapsuleCollider>(0.5f, 3.0f, 1); },
                                {1, 10, 3},
                                {0, -1, 0},
                                6.5f,
                                {0, 1, 0}},
                      ShapeCase{"capsuleAlongZ",
                                [](SceneObject& o) { o.addComponent<CapsuleCollider>(0.5f, 3.0f, 2); },
                                {1, 2, -5},
                                {0, 0, 1},
                                6.5f,
                                {0, 0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The box's top is 9 below the origin. The limits sit 0.01 to either side of that, so rounding at
// exactly 9 cannot decide the result.
TEST(Raycast, MaxDistanceIsInclusiveOfTheHitOnly) {
    PhysicsHarness h;
    h.staticBox("Box", {0, 0, 0}, {2, 2, 2});
    RaycastHit hit;
    EXPECT_FALSE(h.physics().raycast({0, 10, 0}, {0, -1, 0}, hit, 8.99f));
    EXPECT_TRUE(h.physics().raycast({0, 10, 0}, {0, -1, 0}, hit, 9.01f));
}

// Both boxes are on the ray's path and only their layers differ. A masked-out front box must not
// end the search: the ray goes on to Back, and a mask holding neither layer finds nothing.
TEST(Raycast, LayerMaskSkipsOtherLayersAndFindsWhatIsBehind) {
    PhysicsHarness h;
    SceneObject& front = h.staticBox("Front", {0, 2, 0}, {2, 1, 2});
    h.staticBox("Back", {0, 0, 0}, {2, 1, 2});
    int floor1 = Layers::add("Floor1");
    front.setLayer(floor1);
    RaycastHit hit;
    ASSERT_TRUE(h.physics().raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->object().name(), "Front");
    ASSERT_TRUE(
        h.physics().raycast({0, 10, 0}, {0, -1, 0}, hit, Physics::kInfinity, Layers::bit(Layers::kDefault)));
    EXPECT_EQ(hit.collider->object().name(), "Back");
    EXPECT_FALSE(h.physics().raycast({0, 10, 0}, {0, -1, 0}, hit, Physics::kInfinity, Layers::bit(30)));
}

// The pool's top at y = 3 is nearer than the item's at 0.5, so the last argument alone decides
// which of the two is returned.
TEST(Raycast, TriggersHitOnlyWhenAskedFor) {
    PhysicsHarness h;
    h.staticBox("Pool", {0, 2, 0}, {4, 2, 4}, true);
    h.staticBox("Item", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(h.physics().raycast({0, 10, 0}, {0, -1, 0}, hit, Physics::kInfinity, Layers::kEverything,
                                    QueryTriggers::Collide));
    EXPECT_EQ(hit.collider->object().name(), "Pool");
    ASSERT_TRUE(h.physics().raycast({0, 10, 0}, {0, -1, 0}, hit, Physics::kInfinity, Layers::kEverything,
                                    QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->object().name(), "Item");
}

// The ray leaves Around through its bottom at y = -2, but that exit does not count as a hit. The
// next surface is the top of Below at y = -4.5.
TEST(Raycast, StartingInsideAShapeSkipsIt) {
    PhysicsHarness h;
    h.staticBox("Around", {0, 0, 0}, {4, 4, 4});
    h.staticBox("Below", {0, -5, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(h.physics().raycast({0, 0, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->object().name(), "Below");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

// Arm has no Rigidbody of its own. The hit names the collider that was struck, while rigidbody()
// leads to the body higher up in the hierarchy.
TEST(Raycast, FindsTheCompoundPartAndItsBody) {
    PhysicsHarness h;
    Rigidbody& rb = h.bodyBox("Body", {0, 0, 0}, {1, 1, 1});
    // A frame runs before the cast, and even one step of falling would shift the arm by more than
    // the 1e-4 allowed for the distance.
    rb.setUseGravity(false);
    SceneObject& arm = h.object("Arm", {3, 0, 0}, &rb.transform());
    arm.addComponent<SphereCollider>(0.5f);
    h.frames(1);
    RaycastHit hit;
    ASSERT_TRUE(h.physics().raycast({3, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, arm.getComponent<Collider>());
    EXPECT_EQ(hit.rigidbody(), &rb);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
}

TEST(Raycast, MeshSlopeGivesItsNormal) {
    PhysicsHarness h;
    SceneObject& slope = h.object("Slope");
    slope.transform().setRotation(Quat::euler(-20, 0, 0));  // rises toward +z
    slope.addComponent<MeshCollider>(std::make_shared<TriangleMesh>(TriangleMesh::quad(4, 10)));
    RaycastHit hit;
    // At z = 2 the slope has risen 2 * tan(20 degrees), about 0.73. Its normal leans back against
    // the climb, hence the negative z part, about {0, 0.94, -0.34}.
    ASSERT_TRUE(h.physics().raycast({0, 10, 2}, {0, -1, 0}, hit));
    float rad = 20 * kDeg2Rad;
    EXPECT_NEAR(hit.point.y, 2 * std::tan(rad), 1e-3f);
    expectNear(hit.normal, {0, std::cos(rad), -std::sin(rad)}, 1e-3f);
}

// Off and Frozen both lie above Floor on the ray's path, so either one would be returned first if
// it still took part in queries.
TEST(Raycast, SkipsDisabledCollidersAndBodiesWithoutDetection) {
    PhysicsHarness h;
    SceneObject& off = h.staticBox("Off", {0, 3, 0}, {1, 1, 1});
    off.getComponent<Collider>()->setEnabled(false);
    Rigidbody& frozen = h.bodyBox("Frozen", {0, 2, 0}, {1, 1, 1});
    frozen.setKinematic(true);
    frozen.setDetectCollisions(false);
    h.staticBox("Floor", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(h.physics().raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->object().name(), "Floor");
}

// The first frame puts the box into the physics state at the origin. No frame follows, so the
// later rays depend on the query catching up with changes by itself.
TEST(Raycast, SeesTransformWritesAndNewCollidersBeforeTheNextStep) {
    PhysicsHarness h;
    Rigidbody& rb = h.bodyBox("Box", {0, 0, 0}, {1, 1, 1});
    rb.setUseGravity(false);
    h.frames(1);
    rb.transform().setPosition({5, 0, 0});
    RaycastHit hit;
    EXPECT_TRUE(h.physics().raycast({5, 10, 0}, {0, -1, 0}, hit));
    // The old place must be empty as well; a box merely added at its new position, with the old
    // one kept, would pass the check before this one.
    EXPECT_FALSE(h.physics().raycast({0, 10, 0}, {0, -1, 0}, hit));
    h.staticBox("New", {-5, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(h.physics().raycast({-5, 10, 0}, {0, -1, 0}, hit));
}

// Rays come in bursts between steps (one per blob shadow): each must still see what game code changed just
// before it, and a ray after nothing changed must answer as the one before it.
TEST(Raycast, RaysInARowEachSeeWhatChangedJustBeforeThem) {
    PhysicsHarness h;
    SceneObject& holder = h.object("Holder");
    SceneObject& lid = h.staticBox("Lid", {0, 2, 0}, {1, 1, 1});
    // Parented so that a later step can move the lid without writing to its own transform.
    lid.transform().setParent(&holder.transform());
    h.staticBox("Floor", {0, 0, 0}, {4, 1, 4});
    Rigidbody& kin = h.bodyBox("Kinematic", {8, 2, 0}, {1, 1, 1});
    // Keeps it at y = 2 through the frame below, as gravity does not act on a kinematic body.
    kin.setKinematic(true);
    h.frames(1);
    struct Step {
        const char* change;
        std::function<void()> apply;
        Vec3 origin;
        // When null, the distance beside it is not looked at.
        const char* hits;  // null: nothing
        float distance;
    };
    // The rows build on each other and cannot be reordered. The lid's top goes from 2.5 to 4.5, so
    // the distance drops from 7.5 to 5.5. Moving the parent to x = 1.5 takes the lid off the ray,
    // leaving Floor at 9.5. Scaling x by 5 makes the lid span -1 to 4, back under the ray, and
    // height 3 lifts its top to 5.5, giving 4.5. The last row looks at x = 8, where the kinematic
    // body was and the floor, ending at x = 2, does not reach.
    const Step steps[] = {
        {"nothing yet", [] {}, {0, 10, 0}, "Lid", 7.5f},
        {"nothing again", [] {}, {0, 10, 0}, "Lid", 7.5f},
        {"the lid moved", [&] { lid.transform().setPosition({0, 4, 0}); }, {0, 10, 0}, "Lid", 5.5f},
        {"its parent moved", [&] { holder.transform().setPosition({1.5f, 0, 0}); },
         {0, 10, 0}, "Floor", 9.5f},
        {"under the moved lid", [] {}, {1.5f, 10, 0}, "Lid", 5.5f},
        {"the lid scaled", [&] { lid.transform().setLocalScale({5, 1, 1}); }, {0, 10, 0}, "Lid", 5.5f},
        {"the lid grew", [&] { lid.getComponent<BoxCollider>()->setSize({1, 3, 1}); },
         {0, 10, 0}, "Lid", 4.5f},
        {"the lid disabled", [&] { lid.getComponent<Collider>()->setEnabled(false); },
         {0, 10, 0}, "Floor", 9.5f},
        {"the lid enabled", [&] { lid.getComponent<Collider>()->setEnabled(true); }, {0, 10, 0}, "Lid", 4.5f},
        {"the kinematic body moved", [&] { kin.transform().setPosition({0, 8, 0}); },
         {0, 10, 0}, "Kinematic", 1.5f},
        {"where it was", [] {}, {8, 10, 0}, nullptr, 0},
    };
    // No frame runs inside the loop, so every change has to reach the very next ray without a
    // physics step.
    for (const Step& s : steps) {
        s.apply();
        RaycastHit hit;
        const bool found = h.physics().raycast(s.origin, {0, -1, 0}, hit, 20);
        // Stops the whole test on a mismatch, since hit would hold no usable collider for the
        // checks below.
        ASSERT_EQ(found, s.hits != nullptr) << s.change;
        if (!found) continue;
        EXPECT_EQ(hit.collider->object().name(), s.hits) << s.change;
        EXPECT_NEAR(hit.distance, s.distance, 1e-3f) << s.change;
    }
}

// 50 units per second for 0.02 s moves the box to span x = 0.5 to 1.5. The ray at 1.4 would have
// missed it at its starting place, so a hit proves that the query uses the pose after the step.
TEST(Raycast, SeesWhereBodiesMovedInTheLastStep) {
    PhysicsHarness h;
    Rigidbody& rb = h.bodyBox("Box", {0, 0, 0}, {1, 1, 1});
    rb.setUseGravity(false);
    rb.setVelocity({50, 0, 0});
    h.frames(1);  // one step: 1 unit to the right
    RaycastHit hit;
    ASSERT_TRUE(h.physics().raycast({1.4f, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->object().name(), "Box");
}

// The analytic shape tests on their own, in the shape's frame.
TEST(RayShapes, CapsuleAlongEachAxis) {
    // The capsule has radius 0.5 and a half segment of 1, centred on the origin; axis 0, 1 and 2
    // stand for x, y and z. Running the same three rays on each catches a mix-up of components in
    // one of them.
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 along = axis == 0 ? Vec3{1, 0, 0} : (axis == 1 ? Vec3{0, 1, 0} : Vec3{0, 0, 1});
        // Must be perpendicular to the axis, so it is y except when the capsule itself lies along
        // y.
        Vec3 side = axis == 1 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        // From the side near one end of the segment: hits the cylinder at the radius.
        auto h = detail::rayCapsule(along * 0.9f + side * 5, -side, 0.5f, 1.0f, axis, 100);
        ASSERT_TRUE(h) << axis;
        // 0.9 along the axis is still within the half segment of 1, so the straight wall is hit: 5
        // - 0.5 = 4.5.
        EXPECT_NEAR(h->distance, 4.5f, 1e-5f);
        // Along the axis: hits the cap at half segment + radius.
        h = detail::rayCapsule(along * 5, -along, 0.5f, 1.0f, axis, 100);
        ASSERT_TRUE(h) << axis;
        // The cap's tip is at 1 + 0.5 = 1.5 on the axis, so a start at 5 leaves 3.5.
        EXPECT_NEAR(h->distance, 3.5f, 1e-5f);
        EXPECT_NEAR(dot(h->normal, along), 1.0f, 1e-5f);
        // Past the end, beside the axis: misses.
        EXPECT_FALSE(detail::rayCapsule(along * 2 + side * 5, -side, 0.5f, 1.0f, axis, 100)) << axis;
    }
}

// A ray that starts inside reports no hit, not even where it leaves the shape. One that starts
// past the shape and points away must not return the surface behind it as a negative distance. The
// box and sphere are tried both ways, the capsule from inside.
TEST(RayShapes, InsideOrBehindMisses) {
    EXPECT_FALSE(detail::rayBox({0, 0, 0}, {1, 0, 0}, {1, 1, 1}, 10));
    EXPECT_FALSE(detail::rayBox({5, 0, 0}, {1, 0, 0}, {1, 1, 1}, 10));
    EXPECT_FALSE(detail::raySphere({0, 0.2f, 0}, {1, 0, 0}, 1, 10));
    EXPECT_FALSE(detail::raySphere({5, 0, 0}, {1, 0, 0}, 1, 10));
    EXPECT_FALSE(detail::rayCapsule({0, 0.5f, 0}, {1, 0, 0}, 0.5f, 1, 1, 10));
}

}  // namespace
}  // namespace eng::test
