// Whole scenes: a pile settling in a walled box, a body pushed up a slope, and a replay giving the same
// poses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/physics/MeshCollider.h"
#include "engine/platform/Random.h"
#include "tests/engine/physics/PhysicsHarness.h"

namespace eng::test {
namespace {

// 30 boxes of half-extent 0.45 dropped from staggered heights (neighbours a metre apart in height) into an
// 8 x 6 box with walls 2 high, each turned and pushed a little at random. Returns the bodies.
std::vector<Rigidbody*> dropPile(PhysicsHarness& h, uint64_t seed) {
    h.walledBox(8, 6, 2);
    Random random(seed);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 30; ++i) {
        Vec3 at{-3.0f + float(i % 6) * 1.2f, 1.0f + float(i % 4), -2.2f + float(i / 6) * 1.1f};
        at.x += random.range(-0.1f, 0.1f);
        at.z += random.range(-0.1f, 0.1f);
        Rigidbody& rb = h.bodyBox("Box" + std::to_string(i), at, {0.9f, 0.9f, 0.9f});
        rb.transform().setRotation(Quat::euler(0, random.range(0.0f, 90.0f), 0));
        rb.addForce({random.range(-1.0f, 1.0f), 0, random.range(-1.0f, 1.0f)}, ForceMode::Impulse);
        bodies.push_back(&rb);
    }
    return bodies;
}

TEST(PhysicsScene, PileInAWalledBoxSettlesWithNoneEscaping) {
    PhysicsHarness h(1.0f / 60);
    std::vector<Rigidbody*> bodies = dropPile(h, 7);
    h.headless().seconds(4);
    float fastest = 0;
    for (Rigidbody* rb : bodies) {
        Vec3 p = rb->transform().position();
        EXPECT_GT(p.y, 0.3f) << rb->object().name();
        EXPECT_LT(std::fabs(p.x), 4.0f) << rb->object().name();
        EXPECT_LT(std::fabs(p.z), 3.0f) << rb->object().name();
        fastest = std::max(fastest, rb->velocity().magnitude());
    }
    EXPECT_LT(fastest, 0.1f) << "still moving after 4 s";
}

// Pushes its body up the slope each step while it is slower than 1 unit per second.
class Crawler : public Component {
public:
    Rigidbody* rb = nullptr;
    Vec3 uphill;
    void onFixedUpdate() override {
        float speed = rb->velocity().magnitude();
        if (speed <= 1) rb->addForce(uphill * (1 - speed), ForceMode::VelocityChange);
    }
};

struct SlopeRun {
    float startZ, endZ, endY, speed;
};

SlopeRun runOnSlope(bool pushed) {
    PhysicsHarness h(1.0f / 60);
    constexpr float kTilt = 20;
    SceneObject& slope = h.object("Slope");
    slope.transform().setRotation(Quat::euler(-kTilt, 0, 0));  // rises toward +z
    slope.addComponent<MeshCollider>(std::make_shared<TriangleMesh>(TriangleMesh::quad(6, 40)));
    Vec3 uphill = slope.transform().forward();
    Vec3 up = slope.transform().up();
    Rigidbody& rb = h.bodyBox("Train", up * 0.3f, {1, 0.5f, 2});
    rb.transform().setRotation(slope.transform().rotation());
    rb.setDrag(0.3f);
    if (pushed) {
        Crawler& c = rb.object().addComponent<Crawler>();
        c.rb = &rb;
        c.uphill = uphill;
    }
    float z0 = rb.transform().position().z;
    h.headless().seconds(5);
    return {z0, rb.transform().position().z, rb.transform().position().y, rb.velocity().magnitude()};
}

TEST(PhysicsScene, BodyDrivenByAVelocityChangeEachStepClimbsASlope) {
    SlopeRun pushed = runOnSlope(true);
    EXPECT_GT(pushed.endZ - pushed.startZ, 3.0f) << "about 0.8 units per second up the slope";
    EXPECT_GT(pushed.endY, 1.2f);
    EXPECT_GT(pushed.speed, 0.2f) << "still climbing at the end";
    SlopeRun idle = runOnSlope(false);
    EXPECT_LT(idle.endZ, idle.startZ + 0.05f) << "without the push it does not climb";
}

std::vector<float> finalPoses(uint64_t seed) {
    PhysicsHarness h(1.0f / 60);
    std::vector<Rigidbody*> bodies = dropPile(h, seed);
    // Something mid-run from game code too: a teleport and a late push.
    h.headless().seconds(1);
    bodies[3]->transform().setPosition({0, 3, 0});
    bodies[7]->addForce({0, 4, 1}, ForceMode::Impulse);
    h.headless().seconds(2);
    std::vector<float> out;
    for (Rigidbody* rb : bodies) {
        Vec3 p = rb->transform().position();
        Quat q = rb->transform().rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

TEST(PhysicsScene, SameSeedAndInputsGiveTheSamePosesBitForBit) {
    std::vector<float> a = finalPoses(11), b = finalPoses(11), c = finalPoses(12);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    EXPECT_NE(std::memcmp(a.data(), c.data(), a.size() * sizeof(float)), 0)
        << "a different seed should differ";
}

// A scene reload makes every slope anew: the meshes of the old ones must go with their colliders, while one
// still in use (shared or swapped in) keeps riding.
TEST(PhysicsScene, MeshesLeaveTheCacheWithTheirLastCollider) {
    PhysicsHarness h;
    std::weak_ptr<const TriangleMesh> firstSlope;
    for (int reload = 0; reload < 5; ++reload) {
        auto mesh = std::make_shared<const TriangleMesh>(TriangleMesh::quad(6, 40));
        if (reload == 0) firstSlope = mesh;
        h.object("SlopeA").addComponent<MeshCollider>(mesh);
        h.object("SlopeB").addComponent<MeshCollider>(mesh);  // one mesh, two colliders
        h.frames(1);
        EXPECT_EQ(h.physics().cachedMeshCount(), 1);
        for (SceneObject* o : h.world().rootObjects()) h.world().destroy(*o);
        h.frames(1);
    }
    h.frames(1);  // the step after the destroys lets go of them
    EXPECT_EQ(h.physics().cachedMeshCount(), 0);
    EXPECT_TRUE(firstSlope.expired()) << "the cache must not keep a mesh alive";

    SceneObject& a = h.object("A");
    MeshCollider& swapped =
        a.addComponent<MeshCollider>(std::make_shared<TriangleMesh>(TriangleMesh::quad(2, 2)));
    h.object("B").addComponent<MeshCollider>(swapped.mesh());
    h.frames(1);
    swapped.setMesh(std::make_shared<TriangleMesh>(TriangleMesh::quad(4, 4)));
    h.frames(1);
    EXPECT_EQ(h.physics().cachedMeshCount(), 2) << "B still rides on the first mesh";
    Rigidbody& ball = h.bodySphere("Ball", {1.5f, 1, 1.5f}, 0.25f);
    h.headless().seconds(1);
    EXPECT_GT(ball.transform().position().y, 0) << "the swapped-in mesh holds the ball up";
}

// A body below another in the hierarchy rides it: it rests on its carrier and is taken along, but its weight
// never moves the carrier. A body merely lying on top is no cargo and pushes as usual.
TEST(PhysicsScene, CargoRestsOnItsCarrierWithoutPushingIt) {
    for (bool nested : {true, false}) {
        SCOPED_TRACE(nested ? "cargo below the carrier" : "a separate body on top");
        PhysicsHarness h;
        Rigidbody& carrier = h.bodyBox("Carrier", {0, 0, 0}, {2, 0.5f, 2}, 1);
        carrier.setUseGravity(false);
        carrier.setConstraints(kFreezeRotation);
        SceneObject& load = h.object("Load", {0, 0.55f, 0}, nested ? &carrier.transform() : nullptr);
        load.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
        Rigidbody& weight = load.addComponent<Rigidbody>();
        weight.setMass(20);
        weight.setConstraints(kFreezeRotation);
        h.headless().seconds(1);
        carrier.setVelocity({0, 0, 2});  // and it is still taken along
        h.headless().seconds(1);
        if (nested) {
            EXPECT_NEAR(carrier.transform().position().y, 0, 1e-3f);
            EXPECT_NEAR(carrier.velocity().y, 0, 1e-3f);
            EXPECT_NEAR(weight.transform().position().y, 0.5f, 0.05f) << "resting on the carrier's top";
            EXPECT_NEAR(weight.transform().position().z, carrier.transform().position().z, 0.05f);
        } else {
            EXPECT_LT(carrier.transform().position().y, -1) << "pressed down by the weight";
        }
    }
}

}  // namespace
}  // namespace eng::test
