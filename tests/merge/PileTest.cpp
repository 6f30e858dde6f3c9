// Piling the pool's items onto the train at Play: who goes onto which pile, the order and heights within a
// pile, and the piles riding on the moving train in their columns.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Assets.h"
#include "engine/content/ContentTypes.h"
#include "engine/content/SceneLoader.h"
#include "engine/physics/Physics.h"
#include "merge/ItemPhysics.h"
#include "merge/StackManager.h"
#include "tests/merge/PoolFixture.h"

namespace game::testing {
namespace {

constexpr float kColliderEdge = 0.9f;  // the test chains' item collider, before the cargo scale

// A train body beside the pool (data/pile_train.json): a fuel wagon with Coal and Oil piles (no Electric
// pile) and a power wagon with a Bolt pile; no earnings wagon.
class PileTest : public PoolFixture {
protected:
    void SetUp() override {
        PoolFixture::SetUp();
        beforeWake = [this](eng::World& w) { buildTrain(w); };
        start();
        gameManager().buttonPlayHit = true;
    }

    void buildTrain(eng::World& w) {
        static eng::Assets fixture((std::filesystem::path(ASCENTIA_TESTS_DIR) / "merge/data").string(),
                                   eng::ContentTypes::game());
        eng::SceneObject& o = *eng::SceneLoader(fixture).build(w, {"pile_train.json"}).front();
        const StackManager& manager = *o.getComponent<StackManager>();
        coalStack = manager.stackGroups[0]->stacks[0].get();
        oilStack = manager.stackGroups[0]->stacks[1].get();
        boltStack = manager.stackGroups[1]->stacks[0].get();
        train = o.getComponent<eng::Rigidbody>();
    }

    static Category categoryOf(ItemType t) {
        if (t <= ItemType::Electric) return Category::Fuel;
        return t <= ItemType::NewEngine ? Category::Power : Category::Earnings;
    }
    // An item in the pool that stands `height` high once piled.
    Item& make(ItemType t, int level, float height = 0.5f) {
        const float x = -2.0f + float(made_ % 5), z = -2.0f + float(made_ / 5 % 5);
        ++made_;
        Item& item = place(categoryOf(t), t, level, x, z);
        item.sizeInPile = height / kColliderEdge;
        return item;
    }
    void pile() { StackManager::Instance()->Pile(items().itemsInScene); }
    bool onPile(const Item& item, const Stack* stack) const {
        return item.transform().parent() == &stack->transform();
    }

    eng::Rigidbody* train = nullptr;
    Stack* coalStack = nullptr;
    Stack* oilStack = nullptr;
    Stack* boltStack = nullptr;

private:
    int made_ = 0;
};

TEST_F(PileTest, EachItemGoesOntoThePileOfItsTypeAndTheRestStayInThePool) {
    pile();  // an empty pool piles nothing
    EXPECT_EQ(coalStack->transform().childCount(), 0u);

    Item& coal = make(ItemType::Coal, 1);
    Item& electric = make(ItemType::Electric, 1);  // no pile for its type
    Item& bolt = make(ItemType::Bolt, 2);
    Item& ticket = make(ItemType::Ticket, 1);  // no group for its category
    Item& oil = make(ItemType::Oil, 3);
    ticket.ShowBalloon();
    coal.ShowBalloon();
    ASSERT_TRUE(coal.isShowingBalloon);
    eng::Transform* electricParent = electric.transform().parent();
    eng::Transform* ticketParent = ticket.transform().parent();
    pile();

    EXPECT_TRUE(onPile(coal, coalStack));
    EXPECT_TRUE(onPile(oil, oilStack));
    EXPECT_TRUE(onPile(bolt, boltStack));
    for (Item* moved : {&coal, &oil, &bolt}) {
        SCOPED_TRACE(std::string(eng::enumName(moved->itemType)));
        EXPECT_EQ(moved->transform().localScale(), (eng::Vec3{1, 1, 1} * moved->sizeInPile));
        EXPECT_FALSE(moved->rb->isKinematic());
        EXPECT_EQ(moved->rb->constraints(),
                  uint32_t(eng::kFreezePositionX | eng::kFreezePositionZ | eng::kFreezeRotation));
        EXPECT_TRUE(moved->object().getComponent<ItemPhysics>()->doOnce);
    }
    EXPECT_FALSE(coal.isShowingBalloon);
    EXPECT_FALSE(coal.balloon);
    EXPECT_EQ(electric.transform().parent(), electricParent);
    EXPECT_EQ(ticket.transform().parent(), ticketParent);
    for (Item* left : {&electric, &ticket}) EXPECT_FALSE(left->object().getComponent<ItemPhysics>()->doOnce);
    EXPECT_TRUE(ticket.isShowingBalloon);
}

TEST_F(PileTest, ThePileRisesFromTheHighestLevelAndStepsByTheFirstItemOfEachRun) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, float>> items;  // pool order: level, height on the train
        std::vector<float> heights;                // where each stands, in pool order
    };
    const std::vector<Case> cases = {
        {"one item", {{2, 0.5f}}, {0}},
        {"levels 1, 3, 3 all 0.5 high", {{1, 0.5f}, {3, 0.5f}, {3, 0.5f}}, {1.0f, 0, 0.5f}},
        {"a run steps by its first item", {{2, 0.3f}, {2, 0.6f}, {2, 0.9f}}, {0, 0.3f, 0.6f}},
        {"a new level steps by its own first item",
         {{1, 0.2f}, {3, 0.5f}, {1, 0.4f}, {2, 0.3f}},
         {0.5f, 0, 0.7f, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<eng::Ref<Item>> pool;
        for (const auto& [level, height] : c.items) pool.emplace_back(&make(ItemType::Coal, level, height));
        StackManager::Instance()->Pile(pool);
        for (size_t i = 0; i < pool.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(onPile(*pool[i], coalStack));
            const eng::Vec3 local = pool[i]->transform().localPosition();
            EXPECT_NEAR(local.y, c.heights[i], 1e-4f);
            EXPECT_EQ(local.x, 0);
            EXPECT_EQ(local.z, 0);
        }
        for (const eng::Ref<Item>& item : pool) {
            items().RemoveItem(*item);
            world().destroy(item->object());
        }
        frames(1);
    }
}

TEST_F(PileTest, PiledItemsRideWithTheMovingTrainInTheirColumns) {
    std::vector<Item*> cargo = {&make(ItemType::Coal, 3), &make(ItemType::Coal, 1), &make(ItemType::Oil, 2),
                                &make(ItemType::Bolt, 1), &make(ItemType::Bolt, 1)};
    pile();
    std::vector<float> placed;
    for (Item* item : cargo) placed.push_back(item->transform().localPosition().y);

    auto ride = [&](const char* phase, int steps) {
        SCOPED_TRACE(phase);
        const float startZ = train->transform().position().z;
        for (int i = 0; i < steps; ++i) {
            train->setVelocity({0, 0, 4});
            frames(1);
        }
        ASSERT_GT(train->transform().position().z, startZ + 1);
        for (size_t i = 0; i < cargo.size(); ++i) {
            SCOPED_TRACE(i);
            const eng::Transform& t = cargo[i]->transform();
            EXPECT_NEAR(t.localPosition().x, 0, 1e-3f);
            EXPECT_NEAR(t.localPosition().z, 0, 1e-3f);
            EXPECT_NEAR(t.localPosition().y, placed[i], 0.1f);
            EXPECT_NEAR(t.position().z, t.parent()->position().z, 1e-3f);
        }
    };
    ride("settling on the piles", 60);

    // Only the height of a piled item may change, whatever pushes it.
    cargo[1]->rb->setVelocity({3, 0, -3});
    cargo[3]->rb->addForce({0, 0, 200}, eng::ForceMode::Impulse);
    ride("pushed sideways", 30);

    // The countdown's "1" freezes every item of the pool's list, the piled ones too.
    items().ChangePhysics();
    ride("frozen", 60);
}

}  // namespace
}  // namespace game::testing
