// An item riding in its pile on the train: it keeps its column, never sinks through, and is pulled back
// down when bounced too high.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "merge/ItemPhysics.h"
#include "tests/merge/PoolFixture.h"

namespace game::testing {
namespace {

// Puts one item on an anchor as if it lay in a pile. The tests move it by hand and call onUpdate
// directly, so each check sees the effect of a single update.
class ItemPhysicsTest : public PoolFixture {
protected:
    void SetUp() override {
        PoolFixture::SetUp();
        start();
        eng::SceneObject& anchor = world().createObject("Stack");
        // The anchor stands well away from the origin, so a correction that mixed up local and
        // world positions would show.
        anchor.transform().setPosition({20, 0, 0});
        item = &placeCoal(1, 0, 0);
        item->transform().setParent(&anchor.transform(), false);
        item->transform().setLocalPosition({0, 0.2f, 0});
        // Sideways movement and rotation are frozen, so the item can only move up and down its
        // column.
        item->rb->setConstraints(eng::kFreezePositionX | eng::kFreezePositionZ | eng::kFreezeRotation);
        pile = item->object().getComponent<ItemPhysics>();
    }
    void setLocal(eng::Vec3 p) {
        item->transform().setLocalPosition(p);
        item->rb->setVelocity({});
    }

    Item* item = nullptr;
    ItemPhysics* pile = nullptr;
};

TEST_F(ItemPhysicsTest, NothingHappensBeforeItIsPiledAndPlayIsPressed) {
    // First play is pressed but the item is not piled, then the other way round. In both cases a
    // position that would otherwise be corrected must stay.
    gameManager().buttonPlayHit = true;
    setLocal({0.5f, -0.6f, 0});
    pile->onUpdate();
    EXPECT_EQ(item->transform().localPosition(), (eng::Vec3{0.5f, -0.6f, 0}));

    gameManager().buttonPlayHit = false;
    setLocal({0, 0.2f, 0});
    pile->Piled();
    setLocal({0.5f, -0.6f, 0});
    pile->onUpdate();
    EXPECT_EQ(item->transform().localPosition(), (eng::Vec3{0.5f, -0.6f, 0}));
}

TEST_F(ItemPhysicsTest, APiledItemKeepsItsColumnAndItsHeightBand) {
    pile->Piled();
    gameManager().buttonPlayHit = true;
    struct Case {
        eng::Vec3 moved;
        eng::Vec3 after;
        bool pulledDown;
    };
    // At -0.4 the item is lifted to -0.3, while -0.39 is left alone. From 1.0 upwards it is pulled
    // down by force and its height is not set. The last row also shows that the pull is switched
    // off again once the item is back below 1.0.
    const Case cases[] = {
        {{0.5f, 0.2f, -0.3f}, {0, 0.2f, 0}, false}, {{0, -0.4f, 0}, {0, -0.3f, 0}, false},
        {{0, -0.39f, 0}, {0, -0.39f, 0}, false},    {{0, 1.0f, 0}, {0, 1.0f, 0}, true},
        {{0.2f, 1.5f, 0}, {0, 1.5f, 0}, true},      {{0, 0.99f, 0}, {0, 0.99f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moved.y);
        setLocal(c.moved);
        pile->onUpdate();
        EXPECT_EQ(item->transform().localPosition(), c.after);
        EXPECT_EQ(pile->addForceDown, c.pulledDown);
        EXPECT_EQ(item->rb->useGravity(), c.pulledDown);
        EXPECT_FLOAT_EQ(pile->scalar, c.pulledDown ? 50.0f : 0.0f);
    }
}

TEST_F(ItemPhysicsTest, ABounceAboveTheBandIsPulledDownWithForceFifty) {
    pile->Piled();
    gameManager().buttonPlayHit = true;
    setLocal({0, 1.2f, 0});
    pile->onUpdate();
    eng::Physics& physics = eng::Physics::of(engine());
    const float dt = 0.02f;
    physics.step(dt);
    // The force of 50 and gravity act together over one step. With a mass of 1 and a gravity of
    // -9.81 this would be (-50 - 9.81) * 0.02, about -1.196.
    const float expected = (-50.0f / item->rb->mass() + physics.gravity().y) * dt;
    EXPECT_NEAR(item->rb->velocity().y, expected, 1e-3f);
}

}  // namespace
}  // namespace game::testing
