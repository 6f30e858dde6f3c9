/*
 * Checks the rules of an evolution chain without a scene: prices by purchase count, values by
 * position in the chain, lookups by level, merge products, final evolutions and unlocking. The
 * fixture builds one fuel chain of three types with three levels each, fills in the values and
 * then resets the counts and unlocks. Tests bend that state and call the chain again; the
 * templates belong to the fixture, and the chain only points at them. The last test uses a chain
 * of its own to compute the price and value ladders from their parameters.
 */
#include "merge/ItemEvolutionSO.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"

namespace game {
namespace {

// The fuel chain built in code: Coal, Oil, Electric, three levels each, a short price ladder.
class ChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        chain.category = Category::Fuel;
        // The index is the number already bought: the first is free, the second costs 10, and from
        // the fourth on the price stays 25.
        chain.intArray_Price = {0, 10, 15, 25};
        for (ItemType type : {ItemType::Coal, ItemType::Oil, ItemType::Electric}) {
            ItemInfosPerType& t = chain.itemInfosPerType.emplace_back();
            t.itemType = type;
            for (int level = 1; level <= 3; ++level) {
                // Each template has its own allocation, so the raw pointers stored in the chain
                // stay valid while the vector grows.
                auto& item = templates.emplace_back(std::make_unique<ItemTemplate>());
                item->category = Category::Fuel;
                item->itemType = type;
                item->level = level;
                // The index counts from 0 within the type. The value is a placeholder 0 until
                // UpdateValues fills it in.
                t.itemInfos.push_back({level - 1, {}, item.get(), 0});
            }
        }
        // Nine values for three types of three levels. There must be at least one value per level,
        // or UpdateValues throws.
        chain.floatArray_Value = {0.5f, 1, 2, 4, 8, 16, 32, 64, 128};
        chain.UpdateValues();
        chain.ResetValues();
    }

    // Use this only for Coal, Oil and Electric: GetItemType returns null for a type outside the
    // chain, and the result is dereferenced unchecked.
    ItemInfosPerType& type(ItemType t) { return *chain.GetItemType(t); }

    // Declared before the chain, so the templates are destroyed after it and its pointers never
    // outlive them.
    std::vector<std::unique_ptr<ItemTemplate>> templates;
    ItemEvolutionSO chain;
};

TEST_F(ChainTest, FreshStateUnlocksOnlyTheFirstTypeAtTheFirstPrice) {
    type(ItemType::Oil).isUnlocked = true;
    type(ItemType::Coal).buyAmount = 7;
    chain.ResetValues();
    EXPECT_TRUE(type(ItemType::Coal).isUnlocked);
    EXPECT_FALSE(type(ItemType::Oil).isUnlocked);
    EXPECT_FALSE(type(ItemType::Electric).isUnlocked);
    for (const ItemInfosPerType& t : chain.itemInfosPerType) EXPECT_EQ(t.buyAmount, 0);
    EXPECT_EQ(chain.GetPrice(type(ItemType::Coal)), 0);
}

TEST_F(ChainTest, EachTypeClimbsThePriceLadderWithItsOwnCountAndStaysAtTheTop) {
    // The counts 4 and 60 lie past the last index, 3, and get the last price instead of reading
    // beyond the ladder. Oil's own count stays 0, so its price must not move with Coal's.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 10}, {3, 25}, {4, 25}, {60, 25}};
    for (const auto& [bought, price] : cases) {
        SCOPED_TRACE(bought);
        type(ItemType::Coal).buyAmount = bought;
        EXPECT_EQ(chain.GetPrice(type(ItemType::Coal)), price);
        EXPECT_EQ(chain.GetPrice(type(ItemType::Oil)), 0);
    }
}

TEST_F(ChainTest, ValuesRunOnThroughTheTypesInChainOrder) {
    // Without Electric there are two types with six levels, matching the six values below. Coal
    // takes 1 to 3 and Oil goes on with 4 to 6.
    chain.itemInfosPerType.pop_back();
    chain.floatArray_Value = {1, 2, 3, 4, 5, 6};
    // The wrong indexes must be rewritten, and counted from 0 again for each type rather than
    // running on like the values.
    for (ItemInfos& info : type(ItemType::Oil).itemInfos) info.index = 9;
    chain.UpdateValues();
    for (int level = 1; level <= 3; ++level) {
        EXPECT_FLOAT_EQ(chain.GetItemInfos(ItemType::Coal, level)->value, float(level));
        EXPECT_FLOAT_EQ(chain.GetItemInfos(ItemType::Oil, level)->value, float(level + 3));
        EXPECT_EQ(chain.GetItemInfos(ItemType::Oil, level)->index, level - 1);
    }
    // Five values for six levels must be refused, not leave the last level with an old value.
    chain.floatArray_Value.pop_back();
    EXPECT_THROW(chain.UpdateValues(), std::invalid_argument);
}

TEST_F(ChainTest, LevelLookupsMatchTheTemplatesLevelNotThePosition) {
    // Swap the templates of Oil's first two levels: lookups follow the templates.
    auto& infos = type(ItemType::Oil).itemInfos;
    std::swap(infos[0].item, infos[1].item);
    // After the swap the first entry holds the level 2 template, so asking for level 2 must return
    // entry 0.
    EXPECT_EQ(chain.GetItemInfos(ItemType::Oil, 2), &infos[0]);
    EXPECT_EQ(chain.GetItem(ItemType::Oil, 1), infos[1].item);
    // Levels start at 1, so 0 and 4 are both out of range. These and the types of other chains
    // give null, which callers have to check.
    EXPECT_EQ(chain.GetItemInfos(ItemType::Coal, 0), nullptr);
    EXPECT_EQ(chain.GetItemInfos(ItemType::Coal, 4), nullptr);
    EXPECT_EQ(chain.GetItemInfos(ItemType::Bolt, 1), nullptr);
    EXPECT_EQ(chain.GetItemType(ItemType::Gold), nullptr);
}

TEST_F(ChainTest, MergeProductsGoUpATypeThenIntoTheNextType) {
    struct Case {
        ItemType type;
        int level;
        // The top level is given by the caller. With a top of 2, Coal 2 already turns into Oil 1,
        // although the chain also holds a Coal 3.
        int maxLevel;
        std::optional<std::pair<ItemType, int>> product;
    };
    const Case cases[] = {
        {ItemType::Coal, 1, 3, {{ItemType::Coal, 2}}}, {ItemType::Coal, 2, 3, {{ItemType::Coal, 3}}},
        {ItemType::Coal, 3, 3, {{ItemType::Oil, 1}}},  {ItemType::Oil, 3, 3, {{ItemType::Electric, 1}}},
        {ItemType::Coal, 2, 2, {{ItemType::Oil, 1}}},  {ItemType::Electric, 2, 3, {{ItemType::Electric, 3}}},
        {ItemType::Electric, 3, 3, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(eng::enumName(c.type)) + " " + std::to_string(c.level));
        const ItemTemplate* product = chain.GetMergeProduct(c.type, c.level, c.maxLevel);
        if (!c.product) {
            EXPECT_EQ(product, nullptr);
            continue;
        }
        ASSERT_NE(product, nullptr);
        EXPECT_EQ(product->itemType, c.product->first);
        EXPECT_EQ(product->level, c.product->second);
    }
    // GetNextEvolution stays within the type and finds nothing above Coal 3; it is GetMergeProduct
    // that steps over to Oil 1.
    EXPECT_EQ(chain.GetNextEvolution(ItemType::Coal, 3), nullptr);
}

TEST_F(ChainTest, OnlyTheTopLevelOfTheLastTypeIsFinal) {
    // Being final takes an exact match: Electric 4 lies above the top and is not final, nor is
    // Gold, which this chain does not hold.
    const std::tuple<ItemType, int, bool> cases[] = {
        {ItemType::Electric, 3, true}, {ItemType::Electric, 2, false}, {ItemType::Coal, 3, false},
        {ItemType::Oil, 3, false},     {ItemType::Electric, 4, false}, {ItemType::Gold, 3, false},
    };
    for (const auto& [t, level, final] : cases) {
        SCOPED_TRACE(std::string(eng::enumName(t)) + " " + std::to_string(level));
        EXPECT_EQ(chain.IsFinalEvolution(t, level), final);
    }
}

TEST_F(ChainTest, UnlockSkipsTypesTheChainDoesNotHold) {
    EXPECT_TRUE(chain.UnlockType(ItemType::Oil));
    EXPECT_TRUE(type(ItemType::Oil).isUnlocked);
    // The result tells whether the call changed something, so a second unlock of the same type
    // returns false.
    EXPECT_FALSE(chain.UnlockType(ItemType::Oil));

    eng::Log::Capture log;
    EXPECT_FALSE(chain.UnlockType(ItemType::Bolt));
    EXPECT_TRUE(log.contains("holds no Bolt"));
    EXPECT_FALSE(type(ItemType::Electric).isUnlocked);
}

TEST(ChainCalculateTest, FillsTheLaddersFromTheirParameters) {
    CurveSO curves;
    // A straight curve from 0 to 1 gives evenly spaced steps, so the expected ladders can be
    // worked out by hand.
    curves.curvesArray = {{"Linear", CurveType::Linear, {{{0, 0, 1, 1}, {1, 1, 1, 1}}}}};
    ItemTemplate a, b;
    a.level = 1;
    b.level = 2;
    ItemEvolutionSO chain;
    chain.curveSO = &curves;
    chain.itemInfosPerType = {{ItemType::Coal, true, 0, {}, {}, {{0, {}, &a, 0}, {0, {}, &b, 0}}},
                              {ItemType::Oil, false, 0, {}, {}, {{0, {}, &a, 0}}}};
    // Five steps from 0 to 100, in multiples of 5. The even steps of 25 already fit, so rounding
    // changes nothing here.
    chain.balancingParameters_Price = {0, 100, 5, 5, true, CurveType::Linear};

    // Three steps from 1 to 13 are 1, 7 and 13. Rounded up to multiples of 5 they become 5, 10 and
    // 15; rounding to the nearest would give 0, 5 and 15.
    chain.balancingParameters_Value = {1, 13, 3, 5, true, CurveType::Linear};
    chain.Calculate();
    EXPECT_EQ(chain.intArray_Price, (std::vector<int>{0, 25, 50, 75, 100}));
    EXPECT_EQ(chain.intArray_Value, (std::vector<int>{5, 10, 15}));
    EXPECT_EQ(chain.floatArray_Value, (std::vector<float>{5, 10, 15}));
    // Coal's two levels use the first two values, so Oil's single level gets the third.
    EXPECT_FLOAT_EQ(chain.itemInfosPerType[1].itemInfos[0].value, 15);

    chain.balancingParameters_Value.roundToInt = false;
    chain.Calculate();
    EXPECT_EQ(chain.floatArray_Value, (std::vector<float>{1, 7, 13}));
    EXPECT_EQ(chain.intArray_Value, (std::vector<int>{5, 10, 15}));  // left as it was
    EXPECT_FLOAT_EQ(chain.itemInfosPerType[0].itemInfos[1].value, 7);
    EXPECT_EQ(chain.itemInfosPerType[0].itemInfos[1].index, 1);
}

}  // namespace
}  // namespace game
