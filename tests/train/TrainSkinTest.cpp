// The train's looks: chosen from the saved record when the scene starts, switched by the first oil and
// electric items a merge makes; and the shipped train's looks and cargo piles.
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CurveSO.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentTypes.h"
#include "merge/StackManager.h"
#include "tests/merge/PoolFixture.h"
#include "tests/train/RunEngine.h"
#include "tests/train/ShippedRun.h"
#include "train/LevelListSO.h"
#include "train/RunTrackBuilder.h"
#include "train/TrainSkinChanger.h"
#include "train/UI_TrainController.h"

namespace game::testing {
namespace {

// Three looks of which two pairs share a part, built into the pool scene at every launch.
class SkinTest : public PoolFixture {
protected:
    enum Part { kBasic, kBasicMedium, kMedium, kMediumElectric, kElectric, kPartCount };

    void SetUp() override {
        PoolFixture::SetUp();
        beforeWake = [this](eng::World& w) {
            eng::SceneObject& train = w.createObject("Train");
            TrainSkinChanger& changer = train.addComponent<TrainSkinChanger>();
            parts.clear();
            for (const char* name : {"Basic", "BasicMedium", "Medium", "MediumElectric", "Electric"})
                parts.emplace_back(&w.createObject(name, &train.transform()));
            changer.basicTrain = {parts[kBasic], parts[kBasicMedium]};
            changer.mediumTrain = {parts[kBasicMedium], parts[kMedium], parts[kMediumElectric]};
            changer.eletricTrain = {parts[kMediumElectric], parts[kElectric]};
        };
        start();
    }
    void relaunch() {
        quit();
        launch();
    }
    std::vector<bool> shown() const {
        std::vector<bool> on;
        for (const eng::Ref<eng::SceneObject>& p : parts) on.push_back(p->activeSelf());
        return on;
    }
    TrainSkinChanger& changer() { return *TrainSkinChanger::Instance(); }
    // Two items of the top level of `type` merged, as a drop does it.
    void mergeTopLevel(ItemType type) {
        Item& a = place(Category::Fuel, type, 3, -1, 0);
        Item& b = place(Category::Fuel, type, 3, 1, 0);
        ASSERT_NE(items().InstantiateItem(a, b, b.transform().position()), nullptr);
    }

    std::vector<eng::Ref<eng::SceneObject>> parts;
};

// A part listed in two looks ends as the later look says: electric over medium, medium over basic.
const std::vector<bool> kLooks[] = {
    {true, false, false, false, false},
    {false, true, true, false, false},
    {false, false, false, true, true},
};

TEST_F(SkinTest, TheSavedLookIsShownWhenTheSceneStarts) {
    struct Case {
        int saved;
        std::vector<bool> shown;
    };
    for (const Case& c : {Case{0, kLooks[0]}, Case{1, kLooks[1]}, Case{2, kLooks[2]}}) {
        SCOPED_TRACE(c.saved);
        data().Player_Data.trainSkin = c.saved;
        relaunch();
        EXPECT_EQ(data().Player_Data.trainSkin, c.saved);
        EXPECT_EQ(shown(), c.shown);
    }
}

// A saved index no look has would leave every look showing at once: it shows the nearest look, and the
// record as it was is kept before the next save writes the nearest one over it.
TEST_F(SkinTest, ASavedIndexOutsideTheLooksShowsTheNearestOne) {
    struct Case {
        int saved;
        int skin;
    };
    for (const Case& c : {Case{3, 2}, Case{-1, 0}, Case{2147483647, 2}}) {
        SCOPED_TRACE(c.saved);
        prefs.deleteKey(DataManager::kDamagedKey);
        data().Player_Data.trainSkin = c.saved;
        quit();
        const std::string saved = prefs.getString("Save_Data");
        launch();
        EXPECT_EQ(data().Player_Data.trainSkin, c.skin);
        EXPECT_EQ(shown(), kLooks[c.skin]);
        EXPECT_EQ(prefs.getString(DataManager::kDamagedKey), saved);
    }
}

TEST_F(SkinTest, AnIndexOutsideTheThreeLooksChangesNothing) {
    changer().ChangeTrainSkin(2);
    for (int index : {3, -1, 100}) {
        SCOPED_TRACE(index);
        changer().ChangeTrainSkin(index);
        EXPECT_EQ(shown(), kLooks[2]);
    }
    changer().ChangeTrainSkin(0);
    EXPECT_EQ(shown(), kLooks[0]);
}

TEST_F(SkinTest, TheFirstOilAndElectricFromMergesPickTheLookOfEveryLaterScene) {
    mergeTopLevel(ItemType::Coal);
    relaunch();
    EXPECT_EQ(shown(), kLooks[1]);

    mergeTopLevel(ItemType::Oil);
    relaunch();
    EXPECT_EQ(shown(), kLooks[2]);

    // A later oil is no discovery: the electric look stays.
    mergeTopLevel(ItemType::Coal);
    relaunch();
    EXPECT_EQ(shown(), kLooks[2]);
}

// The changer hears the pool's discovery and switches within the merge, not only at the next scene.
TEST_F(SkinTest, ADiscoverySwitchesTheLookAtOnce) {
    mergeTopLevel(ItemType::Coal);
    EXPECT_EQ(shown(), kLooks[1]);
    mergeTopLevel(ItemType::Oil);
    EXPECT_EQ(shown(), kLooks[2]);
}

// ---- the shipped train ------------------------------------------------------------------------------------

class ShippedTrain : public RunEngine {
protected:
    void enter() {
        list = &shippedRunContent().get<LevelListSO>("asset:train/levels");
        startScene([this](eng::World& w) { train = &buildShippedRun(w, *list); });
        headless->seconds(1);
    }
    static Category categoryOf(ItemType t) {
        if (t <= ItemType::Electric) return Category::Fuel;
        return t <= ItemType::NewEngine ? Category::Power : Category::Earnings;
    }

    TestChains chains;
    LevelListSO* list = nullptr;
    TrainMovement* train = nullptr;
};

TEST_F(ShippedTrain, HasThreeSeparateLooksAndShowsTheBasicOneInAFreshGame) {
    enter();
    TrainSkinChanger* changer = TrainSkinChanger::Instance();
    ASSERT_NE(changer, nullptr);
    const std::vector<eng::Ref<eng::SceneObject>>* looks[] = {&changer->basicTrain, &changer->mediumTrain,
                                                              &changer->eletricTrain};
    std::vector<eng::SceneObject*> seen;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(looks[i]->empty());
        for (const eng::Ref<eng::SceneObject>& part : *looks[i]) {
            ASSERT_TRUE(part);
            EXPECT_TRUE(part->transform().isChildOf(train->transform()));
            EXPECT_EQ(std::count(seen.begin(), seen.end(), part.get()), 0);
            seen.push_back(part.get());
            EXPECT_EQ(part->activeSelf(), i == 0);
        }
    }
}

TEST_F(ShippedTrain, CarriesEveryTypeInItsOwnColumnThroughARun) {
    enter();
    ItemsManager& items = *ItemsManager::Instance();
    eng::SceneObject& pool = world().createObject("Pool");
    pool.transform().setPosition({-20, 0, 0});
    std::vector<Item*> cargo;
    for (ItemEvolutionSO* chain : chains.all())
        for (const ItemInfosPerType& type : chain->itemInfosPerType)
            for (int level : {1, 3}) {
                Item& item =
                    Item::Instantiate(chains.item(chain->category, type.itemType, level), pool.transform());
                items.AddItem(item);
                cargo.push_back(&item);
            }
    GameManager::Instance()->buttonPlayHit = true;
    StackManager::Instance()->Pile(items.itemsInScene);

    for (Item* item : cargo) {
        SCOPED_TRACE(std::string(eng::enumName(item->itemType)));
        const Stack* stack = item->transform().parent()->object().getComponent<Stack>();
        ASSERT_NE(stack, nullptr);
        EXPECT_EQ(stack->itemType, item->itemType);
        const StackGroup* group = stack->transform().parent()->object().getComponent<StackGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->category, categoryOf(item->itemType));
        // Piles stand clear of the body and of each other.
        const eng::Bounds box = item->myCollider->bounds();
        const eng::Bounds body = train->object().getComponent<eng::BoxCollider>()->bounds();
        EXPECT_GT(box.min().y, body.max().y);
        for (Item* other : cargo) {
            if (other->transform().parent() == item->transform().parent()) continue;
            EXPECT_FALSE(box.intersects(other->myCollider->bounds())) << eng::enumName(other->itemType);
        }
    }

    // The countdown: "1" freezes the pool's list, "GO!" starts the train; then a tapped run.
    headless->seconds(1.6f);
    items.ChangePhysics();
    headless->seconds(0.8f);
    UI_TrainController::OnClick();
    for (int frame = 0; frame < 150; ++frame) {
        if (frame % 13 == 0) {
            input->pointerPress({540, 960});
            input->pointerRelease();
        }
        headless->frames(1);
    }
    EXPECT_GT(train->travelDistance, 5);
    for (Item* item : cargo) {
        SCOPED_TRACE(std::string(eng::enumName(item->itemType)));
        const eng::Vec3 local = item->transform().localPosition();
        EXPECT_NEAR(local.x, 0, 1e-3f);
        EXPECT_NEAR(local.z, 0, 1e-3f);
        EXPECT_GT(local.y, -0.4f);
        EXPECT_LT(local.y, 1.0f);
    }
}

}  // namespace
}  // namespace game::testing
