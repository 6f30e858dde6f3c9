// The pool manager: what merges make, the sums for the train, restoring the pool from the record, buying,
// unlocking and freezing.
#include <gtest/gtest.h>

#include "core/PlayerDataJson.h"
#include "engine/platform/Log.h"
#include "tests/merge/PoolFixture.h"

namespace game::testing {
namespace {

// Each test calls start() itself, because several must first save a record or change the chains,
// and what they prepare is read at the start.
class ItemsManagerTest : public PoolFixture {};

// One side of a merge, enough to place the item.
struct Ingredient {
    Category category;
    ItemType type;
    int level;
};

TEST_F(ItemsManagerTest, NewMergeResultNamesTheNextTypeOnlyForTwoEqualItemsAtTheTopLevel) {
    start();
    struct Case {
        Ingredient a, b;
        ItemType result;
    };
    // Two equal items at level 3 name the next type of their chain. None covers three situations:
    // no type follows (Electric), the merge stays within the type (Coal 2), or the two differ in
    // level or type.
    const Case cases[] = {
        {{Category::Fuel, ItemType::Coal, 3}, {Category::Fuel, ItemType::Coal, 3}, ItemType::Oil},
        {{Category::Fuel, ItemType::Oil, 3}, {Category::Fuel, ItemType::Oil, 3}, ItemType::Electric},
        {{Category::Power, ItemType::Bolt, 3}, {Category::Power, ItemType::Bolt, 3}, ItemType::Nut},
        {{Category::Power, ItemType::Nut, 3}, {Category::Power, ItemType::Nut, 3}, ItemType::NewEngine},
        {{Category::Earnings, ItemType::Ticket, 3},
         {Category::Earnings, ItemType::Ticket, 3},
         ItemType::Premium},
        {{Category::Earnings, ItemType::Premium, 3},
         {Category::Earnings, ItemType::Premium, 3},
         ItemType::Gold},
        {{Category::Fuel, ItemType::Electric, 3}, {Category::Fuel, ItemType::Electric, 3}, ItemType::None},
        {{Category::Fuel, ItemType::Coal, 2}, {Category::Fuel, ItemType::Coal, 2}, ItemType::None},
        {{Category::Fuel, ItemType::Coal, 3}, {Category::Fuel, ItemType::Coal, 2}, ItemType::None},
        {{Category::Fuel, ItemType::Coal, 3}, {Category::Fuel, ItemType::Oil, 3}, ItemType::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(eng::enumName(c.a.type)) + " " + std::to_string(c.a.level) + " + " +
                     std::string(eng::enumName(c.b.type)) + " " + std::to_string(c.b.level));
        const Item& a = place(c.a.category, c.a.type, c.a.level, -2, 0);
        const Item& b = place(c.b.category, c.b.type, c.b.level, 2, 0);
        // The question is answered from the two items alone. Those placed for earlier rows are
        // still in the pool and must not matter.
        EXPECT_EQ(items().NewMergeResult(a, b), c.result);
    }
}

TEST_F(ItemsManagerTest, MergeProductsAndTheDiscoveriesTheyRecord) {
    start();
    struct Case {
        Ingredient both;
        ItemType type;
        int level;
        // The record as it must stand after this row, not what the row itself adds: once true, a
        // discovery stays true in the rows below.
        bool oil, electric;
        int skin;
    };
    // In this order in one scene: each discovery happens once.
    const Case cases[] = {
        {{Category::Fuel, ItemType::Coal, 1}, ItemType::Coal, 2, false, false, 0},
        {{Category::Fuel, ItemType::Coal, 2}, ItemType::Coal, 3, false, false, 0},
        {{Category::Fuel, ItemType::Coal, 3}, ItemType::Oil, 1, true, false, 1},
        {{Category::Fuel, ItemType::Oil, 3}, ItemType::Electric, 1, true, true, 2},
        {{Category::Fuel, ItemType::Coal, 3}, ItemType::Oil, 1, true, true, 2},
        {{Category::Power, ItemType::Nut, 3}, ItemType::NewEngine, 1, true, true, 2},
        {{Category::Earnings, ItemType::Ticket, 2}, ItemType::Ticket, 3, true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(eng::enumName(c.both.type)) + " " + std::to_string(c.both.level));
        Item& a = place(c.both.category, c.both.type, c.both.level, -2, 0);
        Item& b = place(c.both.category, c.both.type, c.both.level, 2, 0);
        // The product is made directly, without a drag or a flight, at a position that belongs to
        // neither ingredient.
        const Item* product = items().InstantiateItem(a, b, {0.5f, 1, 0.5f});
        ASSERT_NE(product, nullptr);
        EXPECT_EQ(product->itemType, c.type);
        EXPECT_EQ(product->level, c.level);
        // The value is looked up in the chain for the product's type and level; it is not the sum
        // of the two merged items.
        EXPECT_FLOAT_EQ(product->value, chains.of(c.both.category).GetItemInfos(c.type, c.level)->value);
        EXPECT_EQ(data().Player_Data.oilDiscovered, c.oil);
        EXPECT_EQ(data().Player_Data.electricDiscovered, c.electric);
        // Oil brings skin 1 and Electric skin 2. The fifth row makes Oil again after Electric, and
        // the skin must stay 2 instead of falling back to 1.
        EXPECT_EQ(data().Player_Data.trainSkin, c.skin);
        EXPECT_EQ(product->transform().position(), (eng::Vec3{0.5f, 1, 0.5f}));
        EXPECT_FLOAT_EQ(product->transform().localScale().x, 0) << "born small, it grows";
        EXPECT_TRUE(items().Contains(*product));
    }
    // By now the growth has ended. Only the newest product is looked at, the one made last in the
    // loop.
    seconds(0.7f);
    const Item& last = *items().itemsInScene.back();
    EXPECT_FLOAT_EQ(last.transform().localScale().x, 1);
    EXPECT_TRUE(last.isShowingBalloon) << "the balloon comes once it has grown";
}

TEST_F(ItemsManagerTest, TheTrainsInputsArePerCategorySums) {
    start();
    struct Case {
        std::vector<float> power;
        float div;
        float engine;
    };
    // The engine input is the power sum divided by div: (2 + 3 + 5) / 10 is 1 and 1 / 25 is 0.04.
    // With no power items and a div of 0 it must be 0, where a plain 0 / 0 would give NaN.
    const Case cases[] = {{{2, 3, 5}, 10, 1.0f}, {{}, 10, 0}, {{}, 0, 0}, {{1}, 25, 0.04f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power.size());
        // A copy is walked because RemoveItem changes the list. The objects themselves stay in the
        // scene, which is enough here: the sums count what the manager lists.
        for (const eng::Ref<Item>& r : std::vector<eng::Ref<Item>>(items().itemsInScene))
            items().RemoveItem(*r);
        items().div = c.div;
        // The value is overwritten on the item, so the sum must read it from there and not from
        // the chain.
        for (float v : c.power) place(Category::Power, ItemType::Bolt, 1, 0, 0).value = v;
        place(Category::Fuel, ItemType::Coal, 2, -2, 0);
        place(Category::Earnings, ItemType::Gold, 1, 2, 0);
        EXPECT_FLOAT_EQ(items().Engine(), c.engine);
        EXPECT_FLOAT_EQ(items().Fuel(), 1.0f);
        EXPECT_FLOAT_EQ(items().Earnings(), chains.earnings.GetItemInfos(ItemType::Gold, 1)->value);
    }
}

TEST_F(ItemsManagerTest, ASavedPoolIsDroppedInAtSpawnPointsWithItsValuesAndCounts) {
    PlayerData record;
    // An entry holds the category, the type, the unlock and the count bought. The type 42 does not
    // exist and must be skipped without harming the others.
    record.itemTypeData = {{1, int(ItemType::Coal), true, 4},
                           {1, int(ItemType::Oil), true, 2},
                           {2, int(ItemType::Bolt), true, 1},
                           {1, 42, true, 9}};
    // An entry holds the level, the category, the type and the position. The first five are valid.
    // The others fail on a level of 7, on Coal filed under category 2, and on the type None.
    const std::vector<ItemsInPoolData> saved = {
        {1, 1, int(ItemType::Coal), {9, 9, 9}},    {3, 1, int(ItemType::Coal), {9, 9, 9}},
        {2, 1, int(ItemType::Oil), {9, 9, 9}},     {1, 2, int(ItemType::Bolt), {9, 9, 9}},
        {2, 3, int(ItemType::Premium), {9, 9, 9}}, {7, 1, int(ItemType::Coal), {}},
        {1, 2, int(ItemType::Coal), {}},           {1, 0, int(ItemType::None), {}},
    };
    record.poolData.itemsInPoolInfos = saved;
    prefs.setString("Save_Data", PlayerDataJson::Write(record));
    // The chain says locked and the record says unlocked; the record has to win at the start.
    chains.fuel.GetItemType(ItemType::Oil)->isUnlocked = false;

    eng::Log::Capture log;
    start();
    ASSERT_EQ(items().itemsInScene.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Item& item = *items().itemsInScene[i];
        EXPECT_EQ(int(item.itemType), saved[i].itemType);
        EXPECT_EQ(item.level, saved[i].level);
        EXPECT_FLOAT_EQ(item.value, chains.of(item.category).GetItemInfos(item.itemType, item.level)->value);
        bool atSpawn = false;
        for (const auto& s : spawnPoints) atSpawn |= item.transform().parent() == s.get();
        // Hanging under a spawn point shows that the saved position of 9, 9, 9 is not used to
        // place the item.
        EXPECT_TRUE(atSpawn);
        EXPECT_FALSE(item.isShowingBalloon);
    }
    EXPECT_EQ(log.count("skipped"), 4) << "the unknown type and the three items that resolve to nothing";
    EXPECT_EQ(chains.fuel.GetItemType(ItemType::Coal)->buyAmount, 4);
    EXPECT_TRUE(chains.fuel.GetItemType(ItemType::Oil)->isUnlocked);
    EXPECT_EQ(chains.power.GetItemType(ItemType::Bolt)->buyAmount, 1);
    EXPECT_TRUE(pool().poolWall->activeSelf()) << "the wall is back once the items are in";
}

TEST_F(ItemsManagerTest, AFreshGameResetsTheChainsThatOutliveScenes) {
    // The chains are left as an earlier scene might leave them. With no record saved, the start
    // must bring them back to a fresh state by itself.
    chains.fuel.GetItemType(ItemType::Oil)->isUnlocked = true;
    chains.fuel.GetItemType(ItemType::Coal)->buyAmount = 5;
    start();
    EXPECT_TRUE(chains.fuel.GetItemType(ItemType::Coal)->isUnlocked);
    EXPECT_FALSE(chains.fuel.GetItemType(ItemType::Oil)->isUnlocked);
    EXPECT_EQ(chains.fuel.GetItemType(ItemType::Coal)->buyAmount, 0);
    EXPECT_TRUE(items().itemsInScene.empty());
}

TEST_F(ItemsManagerTest, BuyingCountsThePurchasePushesTheItemAndSaves) {
    start();
    const int flushes = prefs.flushCount();
    Item* bought = items().BuyItem(chains.item(Category::Fuel, ItemType::Coal, 1));
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(chains.fuel.GetItemType(ItemType::Coal)->buyAmount, 1);
    EXPECT_TRUE(bought->isShowingBalloon);
    EXPECT_GT(prefs.flushCount(), flushes);
    // The saved text is read back, so the check covers what reached the store and not just the
    // record in memory.
    const std::optional<PlayerData> stored = PlayerDataJson::Read(prefs.getString("Save_Data"));
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->poolData.itemsInPoolInfos.size(), 1u);
    EXPECT_EQ(stored->poolData.itemsInPoolInfos[0].itemType, int(ItemType::Coal));
    // The types of all three chains are written, three each, whether or not something of them was
    // bought.
    EXPECT_EQ(stored->itemTypeData.size(), 9u);
    EXPECT_EQ(stored->itemTypeData[0].buyAmount, 1);
    // The push shows in the velocity once the physics has run, hence the two frames.
    frames(2);
    const eng::Vec3 v = bought->rb->velocity();
    // The direction is random, so both horizontal parts are added without their signs; either one
    // alone could be close to 0.
    EXPECT_GT(std::abs(v.x) + std::abs(v.z), 0.5f) << "the random push";
}

TEST_F(ItemsManagerTest, UnlockingMarksTheTypeOnceAndSavesOnlyThen) {
    start();
    struct Case {
        ItemToUnlock unlock;
        bool saves;
    };
    // Three rows must not save: the one without a category, the repeated unlock of Oil, and Bolt,
    // which the fuel chain does not hold. A save is noticed by comparing the flush counts around
    // the call.
    const Case cases[] = {
        {{Category::None, ItemType::Oil}, false}, {{Category::Fuel, ItemType::Oil}, true},
        {{Category::Fuel, ItemType::Oil}, false}, {{Category::Fuel, ItemType::Bolt}, false},
        {{Category::Power, ItemType::Nut}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(eng::enumName(c.unlock.category)) + " " +
                     std::string(eng::enumName(c.unlock.itemType)));
        const int flushes = prefs.flushCount();
        items().UnlockItem(c.unlock);
        EXPECT_EQ(prefs.flushCount() > flushes, c.saves);
    }
    EXPECT_TRUE(chains.fuel.GetItemType(ItemType::Oil)->isUnlocked);
    EXPECT_TRUE(chains.power.GetItemType(ItemType::Nut)->isUnlocked);
    EXPECT_FALSE(chains.fuel.GetItemType(ItemType::Electric)->isUnlocked);
}

// The train hears of a discovery after the record holds it and before the product exists; a merge that
// discovers nothing, or a second discovery of the same type, says nothing.
TEST_F(ItemsManagerTest, ADiscoveryIsAnnouncedBetweenTheRecordAndTheProduct) {
    start();
    // What the listener sees at the moment of the announcement. Looking after the merge could not
    // tell the order of the steps.
    struct Heard {
        int skin;
        int recordSkin;
        size_t items;
    };
    std::vector<Heard> heard;
    eng::Subscription listening = ItemsManager::OnTrainSkinDiscovered.subscribe([&](int skin) {
        heard.push_back({skin, data().Player_Data.trainSkin, items().itemsInScene.size()});
    });
    struct Case {
        ItemType merged;
        int level;
        std::vector<int> skins;  // announced by this merge
    };
    // Coal 3 and Oil 3 are each merged twice: the first merge announces its skin, the second finds
    // the type already discovered and must stay silent.
    const Case cases[] = {
        {ItemType::Coal, 2, {}}, {ItemType::Coal, 3, {1}}, {ItemType::Coal, 3, {}},
        {ItemType::Oil, 3, {2}}, {ItemType::Oil, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(eng::enumName(c.merged)) + " " + std::to_string(c.level));
        heard.clear();
        Item& a = place(Category::Fuel, c.merged, c.level, -1, 0);
        Item& b = place(Category::Fuel, c.merged, c.level, 1, 0);
        // Counted after both ingredients are placed. If the listener sees the same number, the
        // product was not in the list yet.
        const size_t before = items().itemsInScene.size();
        ASSERT_NE(items().InstantiateItem(a, b, b.transform().position()), nullptr);
        ASSERT_EQ(heard.size(), c.skins.size());
        for (size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(heard[i].skin, c.skins[i]);
            // The record already holds the new skin, so a listener may read it from there during
            // the call.
            EXPECT_EQ(heard[i].recordSkin, c.skins[i]);
            EXPECT_EQ(heard[i].items, before);
        }
    }
}

// Every completed level opens the clear screen first, before the unlock is saved, whatever it unlocks.
TEST_F(ItemsManagerTest, UnlockingAnnouncesTheClearedLevelBeforeItSaves) {
    start();
    std::vector<int> flushesHeard;
    eng::Subscription listening =
        ItemsManager::OnLevelCleared.subscribe([&] { flushesHeard.push_back(prefs.flushCount()); });
    // The first entry has no category and unlocks nothing, yet its level was completed, so it must
    // be announced too.
    const ItemToUnlock unlocks[] = {{Category::None, ItemType::Oil}, {Category::Fuel, ItemType::Oil}};
    for (const ItemToUnlock& u : unlocks) {
        const int flushes = prefs.flushCount();
        items().UnlockItem(u);
        ASSERT_FALSE(flushesHeard.empty());
        // The listener saw the same flush count as before the call, so the save had not happened
        // yet. The last check below shows that it did follow.
        EXPECT_EQ(flushesHeard.back(), flushes);
    }
    EXPECT_EQ(flushesHeard.size(), 2u);
    EXPECT_GT(prefs.flushCount(), flushesHeard.back());
}

// A kinematic body is no longer moved by forces, and with detection off it makes no contacts
// either. Both are needed for the items to hold still.
TEST_F(ItemsManagerTest, FreezingStopsEveryBodyAndItsContacts) {
    start();
    Item& a = placeCoal(1, 0, 0);
    Item& b = placeCoal(2, 1, 1);
    items().ChangePhysics();
    for (const Item* item : {&a, &b}) {
        EXPECT_TRUE(item->rb->isKinematic());
        EXPECT_FALSE(item->rb->detectCollisions());
    }
}

// Two Coal bought from a fresh game, merged, the game quit: the next launch finds one Coal of level 2.
TEST_F(ItemsManagerTest, ABoughtAndMergedPoolComesBackOnTheNextLaunch) {
    start();
    ItemButton& coal = *buttons[0];
    // Exactly enough for two Coal: the first is free and the second costs 10.
    money().cleanMoney.value = 10;
    coal.buyButton->click();
    coal.buyButton->click();
    ASSERT_EQ(count(ItemType::Coal, 1), 2);
    EXPECT_FLOAT_EQ(money().cleanMoney.value, 0) << "the first is free, the second costs 10";
    Item& a = *items().itemsInScene[0];
    Item& b = *items().itemsInScene[1];
    for (Item* item : {&a, &b}) {
        // Bought items enter at drawn spawn points with a random push. Both are stopped and set 3
        // apart at known places, so the drag below always finds the same layout.
        item->transform().setPosition({item == &a ? -1.5f : 1.5f, 0.45f, 0});
        item->rb->setVelocity({});
    }
    seconds(0.5f);
    pickUp(a);
    dragTo(b.transform().position().x, b.transform().position().z);
    frames(2);
    release();
    seconds(0.5f);
    ASSERT_EQ(count(ItemType::Coal, 2), 1);

    quit();
    // The chains keep their state within one process; a new launch must get it from the record.
    chains.fuel.ResetValues();
    launch();
    ASSERT_EQ(items().itemsInScene.size(), 1u);
    const Item& restored = *items().itemsInScene.front();
    EXPECT_EQ(restored.itemType, ItemType::Coal);
    EXPECT_EQ(restored.level, 2);
    EXPECT_FLOAT_EQ(restored.value, 1.0f);
    // The count is of purchases, not of items owned, so it stays 2 although the merge left one
    // item. That makes the next price 15.
    EXPECT_EQ(chains.fuel.GetItemType(ItemType::Coal)->buyAmount, 2);
    EXPECT_EQ(buttons[0]->priceTxt->text, "<sprite=1>15");
}

// A save during the merge flight writes the two items the player still owns; the next launch has them.
TEST_F(ItemsManagerTest, ASaveDuringAMergeKeepsBothItems) {
    start();
    Item& a = placeCoal(1, -1.5f, 0);
    Item& b = placeCoal(1, 1.5f, 0);
    // An item that takes no part in the merge, to show that the save holds the resting items
    // together with the two in flight.
    placeCoal(3, 0, 2);
    seconds(0.5f);
    pickUp(a);
    dragTo(b.transform().position().x, b.transform().position().z);
    frames(2);
    release();
    ASSERT_TRUE(a.isMerging);
    quit();  // in the same frame as the drop, as a "quit" right after it

    const std::optional<PlayerData> saved = PlayerDataJson::Read(prefs.getString("Save_Data"));
    ASSERT_TRUE(saved);
    std::vector<int> levels;
    for (const ItemsInPoolData& item : saved->poolData.itemsInPoolInfos) levels.push_back(item.level);
    // The resting Coal 3 comes first and the two merging items after it, since they have left the
    // list of the scene and are written from itemsMerging.
    EXPECT_EQ(levels, (std::vector<int>{3, 1, 1}));

    launch();
    // The merge is not carried on after the launch: both ingredients are back as ordinary items,
    // and no Coal 2 exists.
    EXPECT_EQ(count(ItemType::Coal, 1), 2);
    EXPECT_EQ(count(ItemType::Coal, 3), 1);
}

TEST_F(ItemsManagerTest, OnceTheProductIsMadeOnlyItIsSaved) {
    start();
    Item& a = placeCoal(1, -1.5f, 0);
    Item& b = placeCoal(1, 1.5f, 0);
    seconds(0.5f);
    pickUp(a);
    dragTo(b.transform().position().x, b.transform().position().z);
    frames(2);
    release();
    // Past the flight, before the merged items are destroyed.
    seconds(0.25f);
    // At this moment the product is listed and the merged items may not have been destroyed yet.
    // Saving them as well would give the player three items for two.
    data().SaveData();
    const std::optional<PlayerData> saved = PlayerDataJson::Read(prefs.getString("Save_Data"));
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->poolData.itemsInPoolInfos.size(), 1u);
    EXPECT_EQ(saved->poolData.itemsInPoolInfos[0].level, 2);
    // The ingredients leave this list when the product is made, not when their objects go, so a
    // save writes either the pair or the product.
    EXPECT_TRUE(items().itemsMerging.empty());
}

// The pool puts back at most what it holds; what is left out is named in the log, and the whole record is
// kept aside before the first save writes the shorter pool.
TEST_F(ItemsManagerTest, AHugeSavedPoolIsCutToWhatThePoolHolds) {
    PlayerData record;
    // The levels run 1, 2, 3 in turn, which makes 3334 of level 1 and 3333 each of levels 2 and 3.
    // The first 100 hold 34, 33 and 33 of them, so 3300 of each level are left out, as the log
    // must say.
    for (int i = 0; i < 10000; ++i)
        record.poolData.itemsInPoolInfos.push_back({1 + i % 3, 1, int(ItemType::Coal), {}});
    // Coal's count is the largest int, to which the next purchase could not add 1. It must be cut
    // at the restore, while Oil's 3 stays as it is.
    record.itemTypeData = {{1, int(ItemType::Coal), true, 2147483647}, {1, int(ItemType::Oil), true, 3}};
    const std::string text = PlayerDataJson::Write(record);
    prefs.setString("Save_Data", text);

    eng::Log::Capture log;
    start();
    EXPECT_EQ(items().itemsInScene.size(), size_t(ItemsManager::kMaxItemsInPool));
    EXPECT_EQ(log.count(eng::LogLevel::Error, "the saved pool holds 10000 items, the pool at most 100"), 1);
    EXPECT_EQ(log.count("3300 x category 1, item type 1, level 1"), 1);
    EXPECT_EQ(log.count("3300 x category 1, item type 1, level 3"), 1);
    // The text kept aside must equal the saved one exactly, so the items left out are not lost.
    EXPECT_EQ(prefs.getString(DataManager::kDamagedKey), text);
    EXPECT_EQ(chains.fuel.GetItemType(ItemType::Coal)->buyAmount, ItemsManager::kMaxBuyAmount);
    EXPECT_EQ(chains.fuel.GetItemType(ItemType::Oil)->buyAmount, 3);

    // A purchase at the cut count neither overflows nor loses the copy.
    money().cleanMoney.value = 1e9f;
    buttons[0]->buyButton->click();
    // The limit on the count applies when a record is restored. A purchase still adds 1 to it,
    // which leaves room below the largest int.
    EXPECT_EQ(chains.fuel.GetItemType(ItemType::Coal)->buyAmount, ItemsManager::kMaxBuyAmount + 1);
    // The limit of 100 items also applies only to the restore: a bought item still enters a full
    // pool and is saved as number 101.
    EXPECT_EQ(PlayerDataJson::Read(prefs.getString("Save_Data"))->poolData.itemsInPoolInfos.size(), 101u);
    // The purchase has saved the shorter pool by now, and that save must not replace the copy kept
    // aside.
    EXPECT_EQ(prefs.getString(DataManager::kDamagedKey), text);
}

}  // namespace
}  // namespace game::testing
