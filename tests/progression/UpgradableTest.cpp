/*
 * Checks how an upgrade table is queried, bought from, snapshotted, restored and regenerated. The
 * scene tests start a world with a ConsumableManager and two Buyer components that point at one
 * in-memory table, then write levels and balances directly before calling in. Levels live in the
 * table and not in the component, so what one Buyer purchases the other can read, and a loop over
 * cases has to set its levels again each time round. The last two tests need no scene: they
 * compare Calculate with a separate CurveCalculator and check that ResetValues clears the levels.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ConsumableManager.h"
#include "core/CurveSO.h"
#include "engine/platform/Log.h"
#include "progression/Upgradable.h"
#include "progression/UpgradeLevels.h"
#include "progression/UpgradesSO.h"
#include "tests/core/CoreFixture.h"

namespace game {
namespace {

// Both lists are indexed by the current level: price[i] is what it costs to leave level i,
// values[i] is what level i gives. Three entries therefore mean levels 0 to 2, and a purchase at
// level 0 charges price[0].
Upgrade MakeUpgrade(UpgradeType type, std::vector<int> price, std::vector<float> values, int level = 0) {
    Upgrade u;
    u.type = type;
    u.level = level;
    u.price = std::move(price);
    u.values = std::move(values);
    return u;
}

// A table with a three-level Force (prices 10, 20, 40) and an eight-entry Gas; paid in clean money.
std::unique_ptr<UpgradesSO> MakeTable() {
    auto so = std::make_unique<UpgradesSO>();
    so->upgradesInfo.name = "Train";
    so->upgradesInfo.consumableType = ConsumableType::CleanMoney;
    so->upgradesInfo.upgrades.push_back(MakeUpgrade(UpgradeType::Force, {10, 20, 40}, {1, 1.5f, 2}));
    // Eight entries put the top at level 7, which is the divisor the completion ratio test relies
    // on.
    so->upgradesInfo.upgrades.push_back(
        MakeUpgrade(UpgradeType::Gas, {5, 5, 5, 5, 5, 5, 5, 5}, {1, 2, 3, 4, 5, 6, 7, 8}));
    return so;
}

// Buys through the standard purchase, as a subclass's DoUpgrade does.
class Buyer : public Upgradable {
public:
    using Upgradable::StandardPurchase;
};

// Both Buyers get the same table pointer. The fixture owns the table, while the components only
// refer to it, so a level changed through either one is changed for both.
class UpgradableScene : public testing::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        table = MakeTable();
        startScene([this](eng::World& w) {
            eng::SceneObject& managers = w.createObject("Managers");
            managers.addComponent<ConsumableManager>();
            eng::SceneObject& a = w.createObject("A");
            first = &a.addComponent<Buyer>();
            first->upgradesSO = table.get();
            eng::SceneObject& b = w.createObject("B");
            second = &b.addComponent<Buyer>();
            second->upgradesSO = table.get();
        });
        // A frame goes by before the manager is looked up. If there is still none, the fatal
        // assertion ends the set-up and the test body is not run, so the tests can use money
        // without checking it.
        headless->frames(1);
        money = ConsumableManager::Instance();
        ASSERT_NE(money, nullptr);
    }
    // Writes straight into the shared table, with no payment and no limit check. The looked-up
    // entry is used unchecked, so pass only kinds the table holds, which here are Force and Gas.
    void setLevel(UpgradeType type, int level) { first->GetUpgrade(type)->level = level; }

    std::unique_ptr<UpgradesSO> table;
    // Null until the scene callback in SetUp fills them in.
    Buyer* first = nullptr;
    Buyer* second = nullptr;
    ConsumableManager* money = nullptr;
};

TEST_F(UpgradableScene, QueriesReadTheTableAndAbsentKindsReadAsOne) {
    struct Case {
        UpgradeType type;
        // -1 marks a kind the table does not hold, for which there is no level to set.
        int level;
        int expectLevel;
        float expectValue;
        float expectPrice;
        int expectMax;
        bool expectAtMax;
    };
    // Force at level 1 reads values[1] = 1.5 and price[1] = 20. The top level is the index of the
    // last entry, 3 - 1 = 2, so only level 2 counts as at the maximum.
    const Case cases[] = {
        {UpgradeType::Force, 0, 0, 1.0f, 10, 2, false},
        {UpgradeType::Force, 1, 1, 1.5f, 20, 2, false},
        {UpgradeType::Force, 2, 2, 2.0f, 40, 2, true},  // the last price is never charged, but still reads
        {UpgradeType::Gas, 7, 7, 8.0f, 5, 7, true},
        {UpgradeType::Speed, -1, 1, 1.0f, 1, 1, true},  // not offered: neutral everywhere
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(eng::enumName(c.type)) + " at " + std::to_string(c.level));
        if (c.level >= 0) setLevel(c.type, c.level);
        EXPECT_EQ(first->GetUpgradeLevel(c.type), c.expectLevel);
        EXPECT_FLOAT_EQ(first->GetUpgradeValue(c.type), c.expectValue);
        EXPECT_FLOAT_EQ(first->GetUpgradePrice(c.type), c.expectPrice);
        EXPECT_EQ(first->GetUpgradeMaxLevel(c.type), c.expectMax);
        EXPECT_EQ(first->CheckMaxLevel(c.type), c.expectAtMax);
    }
}

// The ratio is 100 * level / top level, and the top is one less than the number of entries. Gas at
// level 3 gives 300 / 7, about 42.86; dividing by the eight entries instead would stop at 87.5 on
// the top level.
TEST_F(UpgradableScene, CompletionRatioRunsFromZeroToAHundred) {
    EXPECT_FLOAT_EQ(first->GetCompletionRatio(UpgradeType::Gas), 0);
    setLevel(UpgradeType::Gas, 3);
    EXPECT_FLOAT_EQ(first->GetCompletionRatio(UpgradeType::Gas), 300.0f / 7.0f);
    setLevel(UpgradeType::Gas, 7);
    EXPECT_FLOAT_EQ(first->GetCompletionRatio(UpgradeType::Gas), 100);
}

TEST_F(UpgradableScene, StandardPurchaseEdgeCases) {
    struct Case {
        const char* what;
        UpgradeType type;
        int level;
        float balance;
        bool bought;
        float balanceAfter;
        // For a kind not offered this is the neutral reading of 1, not a level that was gained.
        int levelAfter;
    };
    // The price is taken at the level held before the purchase: from level 1 with 25, price[1] =
    // 20 is charged, leaving 5 at level 2. A balance equal to the price is enough, so 10 buys at
    // 10 and 9.99 does not. At the top level no balance helps.
    const Case cases[] = {
        {"exact balance", UpgradeType::Force, 0, 10, true, 0, 1},
        {"one short", UpgradeType::Force, 0, 9.99f, false, 9.99f, 0},
        {"second level price", UpgradeType::Force, 1, 25, true, 5, 2},
        {"top level, rich", UpgradeType::Force, 2, 1000, false, 1000, 2},
        {"eighth entry never paid", UpgradeType::Gas, 7, 1000, false, 1000, 7},
        {"kind not offered", UpgradeType::Quality, -1, 1000, false, 1000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table outlives each case, so the levels an earlier case raised are cleared before
        // this one sets its own.
        table->ResetValues();
        if (c.level >= 0) setLevel(c.type, c.level);
        money->cleanMoney.value = c.balance;
        int consumed = 0;
        // The handler holds consumed by reference, so both live within one pass of the loop. The
        // subscription is declared second and is therefore destroyed before the counter it writes
        // to.
        eng::Subscription s =
            ConsumableManager::OnConsume.subscribe([&](ConsumableType, float) { ++consumed; });
        EXPECT_EQ(first->StandardPurchase(c.type), c.bought);
        EXPECT_FLOAT_EQ(money->cleanMoney.value, c.balanceAfter);
        EXPECT_EQ(first->GetUpgradeLevel(c.type), c.levelAfter);
        // A refused purchase must stay silent as well as free, and a successful one announces
        // itself exactly once.
        EXPECT_EQ(consumed, c.bought ? 1 : 0);
    }
}

TEST_F(UpgradableScene, PurchasesPayInTheTablesCurrencyOnly) {
    table->upgradesInfo.consumableType = ConsumableType::Diamond;
    money->cleanMoney.value = 100;
    // 15 diamonds pay the first price of 10 and leave 5, which is short of the next price of 20.
    // The 100 clean money would cover either, so the final false shows that the other currency is
    // not consulted.
    money->diamond.value = 15;
    EXPECT_TRUE(first->HasUpgradeAvailable(UpgradeType::Force));
    EXPECT_TRUE(first->StandardPurchase(UpgradeType::Force));
    EXPECT_FLOAT_EQ(money->diamond.value, 5);
    EXPECT_FLOAT_EQ(money->cleanMoney.value, 100);
    EXPECT_FALSE(first->HasUpgradeAvailable(UpgradeType::Force));  // 20 diamonds now
}

// Only the first Buyer pays, yet the second reads level 1 and values[1] = 1.5 at once, because
// neither keeps a level of its own.
TEST_F(UpgradableScene, UpgradablesSharingATableShareItsLevels) {
    money->cleanMoney.value = 10;
    ASSERT_TRUE(first->StandardPurchase(UpgradeType::Force));
    EXPECT_EQ(second->GetUpgradeLevel(UpgradeType::Force), 1);
    EXPECT_FLOAT_EQ(second->GetUpgradeValue(UpgradeType::Force), 1.5f);
}

// An absent kind reads as price 1, and availability just compares the balance with that price, so
// 0.5 is too little and 1 is enough. Being available does not make it purchasable:
// StandardPurchase refuses a kind the table lacks.
TEST_F(UpgradableScene, AbsentKindIsAvailableFromABalanceOfOne) {
    money->cleanMoney.value = 0.5f;
    EXPECT_FALSE(first->HasUpgradeAvailable(UpgradeType::Frequency));
    money->cleanMoney.value = 1;
    EXPECT_TRUE(first->HasUpgradeAvailable(UpgradeType::Frequency));
}

// The balance of 1000 would pay for Force, so an unchanged level and balance show that the base
// method does not buy. A subclass has to call StandardPurchase itself. NewCart is logged although
// the table has no such entry.
TEST_F(UpgradableScene, BaseDoUpgradeOnlyLogsTheKind) {
    money->cleanMoney.value = 1000;
    eng::Log::Capture log;
    first->DoUpgrade(UpgradeType::NewCart);
    first->DoUpgrade(UpgradeType::Force);
    EXPECT_EQ(log.count("Upgrade_NewCart"), 1);
    EXPECT_EQ(log.count("Upgrade_Force"), 1);
    EXPECT_EQ(first->GetUpgradeLevel(UpgradeType::Force), 0);
    EXPECT_FLOAT_EQ(money->cleanMoney.value, 1000);
}

// ---- snapshots and the restore ---------------------------------------------------------------------------

TEST_F(UpgradableScene, SnapshotCopiesTheLevelsInTableOrder) {
    // Two different levels make the order visible: Force comes first in the table, so its 2 comes
    // first in the snapshot.
    setLevel(UpgradeType::Force, 2);
    setLevel(UpgradeType::Gas, 5);
    EXPECT_EQ(TakeUpgradableInfo(*first).upgradeLevels, (std::vector<int>{2, 5}));
}

TEST_F(UpgradableScene, RestoreRules) {
    struct Case {
        const char* what;
        // The outer list holds whole snapshots and the inner one holds levels in table order. Only
        // the first snapshot is applied.
        std::vector<std::vector<int>> saved;  // empty: no list at all
        std::vector<int> expect;
    };
    // Each level is limited to its own kind's range: in {9, -3} Force is cut to its top of 2 and
    // Gas is raised to 0. With {2} alone, Force becomes 2 and Gas keeps the 4 set before the
    // restore.
    const Case cases[] = {
        {"no list resets", {}, {0, 0}},
        {"full snapshot", {{1, 6}}, {1, 6}},
        {"shorter snapshot changes the first levels only", {{2}}, {2, 4}},
        {"later snapshots are ignored", {{1, 1}, {2, 7}}, {1, 1}},
        {"levels past the top are cut back", {{9, -3}}, {2, 0}},
        {"entries beyond the table are ignored", {{1, 2, 3}}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from 1 and 4 lets a level that was reset be told apart from one that was left
        // alone.
        setLevel(UpgradeType::Force, 1);
        setLevel(UpgradeType::Gas, 4);
        std::vector<UpgradableInfo> saved;
        for (const auto& levels : c.saved) saved.push_back(UpgradableInfo{levels});
        LoadUpgradables(*first, &saved);
        EXPECT_EQ(TakeUpgradableInfo(*first).upgradeLevels, c.expect);
    }
    // The last case leaves Force at 1, so both levels are above zero here and the null list has
    // something to reset, just as an empty list does.
    setLevel(UpgradeType::Gas, 4);
    LoadUpgradables(*first, nullptr);
    EXPECT_EQ(TakeUpgradableInfo(*first).upgradeLevels, (std::vector<int>{0, 0}));
}

// Entry 0 is replaced as a whole, so the old {9} becomes {2, 0} and nothing of it is merged. Later
// entries are kept, and a record without entries gains its first one.
TEST_F(UpgradableScene, TheTrainsSnapshotIsTheRecordsFirstEntry) {
    PlayerData record;
    record.upgradableInfos = {UpgradableInfo{{9}}, UpgradableInfo{{4, 4, 4}}};
    setLevel(UpgradeType::Force, 2);
    StoreFirstUpgradableInfo(record, *first);
    ASSERT_EQ(record.upgradableInfos.size(), 2u);
    EXPECT_EQ(record.upgradableInfos[0].upgradeLevels, (std::vector<int>{2, 0}));
    EXPECT_EQ(record.upgradableInfos[1].upgradeLevels, (std::vector<int>{4, 4, 4}));

    PlayerData fresh;
    StoreFirstUpgradableInfo(fresh, *first);
    ASSERT_EQ(fresh.upgradableInfos.size(), 1u);
    EXPECT_EQ(fresh.upgradableInfos[0].upgradeLevels, (std::vector<int>{2, 0}));
}

// ---- authoring -------------------------------------------------------------------------------------------

TEST(UpgradesSOCalculate, RegeneratesOnlyTablesWithAMaxValue) {
    CurveSO curves;
    GeneralCurve linear;
    linear.curveType = CurveType::Linear;
    linear.curve.keys = {{0, 0, 1, 1}, {1, 1, 1, 1}};
    curves.curvesArray.push_back(linear);

    UpgradesSO so;
    so.curveSO = &curves;
    // The three upgrades cover the combinations: this one regenerates prices and values, the next
    // only values, and the last has no parameters and must keep what was authored.
    Upgrade generated = MakeUpgrade(UpgradeType::Force, {1}, {7});
    generated.balancingParameters_Price = {0, 100, 5, 5, true, CurveType::Linear};
    // The flag selects whole numbers: true makes the values match CalculateIntParameters, false
    // makes them match CalculateFloatParameters.
    generated.balancingParameters_Values = {1, 3.4f, 4, 1, true, CurveType::Linear};
    Upgrade floats = MakeUpgrade(UpgradeType::Gas, {3, 4}, {0.5f, 0.75f});
    floats.balancingParameters_Values = {1, 2.5f, 4, 5, false, CurveType::Linear};
    Upgrade authored = MakeUpgrade(UpgradeType::Gains, {11, 22}, {0.3f, 0.6f});
    so.upgradesInfo.upgrades = {generated, floats, authored};

    // What the generators make for these parameters, asked of a second calculator on the same curves.
    CurveCalculator reference;
    reference.curveSO = &curves;
    const std::vector<int> prices = reference.CalculateIntParameters(generated.balancingParameters_Price);
    const std::vector<int> ints = reference.CalculateIntParameters(generated.balancingParameters_Values);
    const std::vector<float> decimals = reference.CalculateFloatParameters(floats.balancingParameters_Values);

    so.Calculate();
    const auto& u = so.upgradesInfo.upgrades;
    EXPECT_EQ(u[0].price, prices);
    EXPECT_EQ(u[0].values, std::vector<float>(ints.begin(), ints.end()));
    for (float v : u[0].values) EXPECT_EQ(v, static_cast<float>(static_cast<int>(v))) << v;
    EXPECT_EQ(u[1].price, (std::vector<int>{3, 4}));  // no price parameters: kept
    EXPECT_EQ(u[1].values, decimals);
    // At least one generated value has a fraction, so the decimal route is not rounding to whole
    // numbers.
    EXPECT_NE(u[1].values[1], static_cast<float>(static_cast<int>(u[1].values[1])));
    EXPECT_EQ(u[2].price, (std::vector<int>{11, 22}));
    EXPECT_EQ(u[2].values, (std::vector<float>{0.3f, 0.6f}));
    // Only the first upgrade generates whole numbers, so its lists are still held here after the
    // other two have been processed.
    EXPECT_EQ(so.intArray_Price, prices);
    EXPECT_EQ(so.intArray_Value, ints);
}

// The levels are raised first because MakeUpgrade starts them at 0, and the check would otherwise
// pass without any reset.
TEST(UpgradesSOReset, PutsEveryKindBackAtLevelZero) {
    auto so = MakeTable();
    so->upgradesInfo.upgrades[0].level = 2;
    so->upgradesInfo.upgrades[1].level = 6;
    so->ResetValues();
    for (const Upgrade& u : so->upgradesInfo.upgrades) EXPECT_EQ(u.level, 0);
}

}  // namespace
}  // namespace game
