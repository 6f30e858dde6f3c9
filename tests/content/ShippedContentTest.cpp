// The content the game ships: it loads cleanly, its stored tables are what the generator makes of their
// parameters, and the curves and chains have the shapes the balance relies on.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/AssetFile.h"
#include "engine/content/Assets.h"
#include "core/CurveCalculator.h"
#include "merge/ItemEvolutionSO.h"
#include "merge/ItemTemplate.h"

namespace game {
namespace {

// Gathers the .json files under assets and prefabs, at any depth, as paths relative to the content
// folder with forward slashes on each platform. That is the form the tests hand to
// referenceOfFile.
std::vector<std::string> shippedAssetFiles() {
    std::vector<std::string> files;
    for (const char* folder : {"assets", "prefabs"})
        for (const auto& e :
             std::filesystem::recursive_directory_iterator(std::string(ASCENTIA_CONTENT_DIR) + "/" + folder))
            if (e.is_regular_file() && e.path().extension() == ".json")
                files.push_back(std::filesystem::relative(e.path(), ASCENTIA_CONTENT_DIR).generic_string());
    // Directory iteration has no fixed order, so sorting makes the tests visit, and report on, the
    // files in the same order on each machine.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ShippedContentTest, EveryAssetFileLoads) {
    eng::Assets assets(ASCENTIA_CONTENT_DIR);
    const std::vector<std::string> files = shippedAssetFiles();
    // Without a lower bound an empty or half-filled content folder would pass, since the loop
    // below would have little or nothing to check. The sum is 1 + 3 + 27 = 31.
    EXPECT_GE(files.size(), 31u);  // curves, three chains, 27 item templates
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        EXPECT_NO_THROW(assets.load(eng::Assets::referenceOfFile(file)));
    }
}

TEST(ShippedContentTest, StoredTablesAreTheRegeneratedTables) {
    eng::Assets assets(ASCENTIA_CONTENT_DIR);
    int tables = 0;
    for (const std::string& file : shippedAssetFiles()) {
        // load hands back the asset by its base type. The pointer form of the cast yields null for
        // an asset that holds no tables, where the reference form would throw.
        auto* asset = dynamic_cast<CurveCalculator*>(&assets.load(eng::Assets::referenceOfFile(file)));
        if (!asset) continue;
        ++tables;
        // The snapshot has to come before Calculate, which rewrites the tables inside this same
        // asset. Taken afterwards, both sides would hold the fresh values and stale files would go
        // unnoticed.
        const eng::Json stored = eng::assetJson(*asset);
        asset->Calculate();
        const eng::Json regenerated = eng::assetJson(*asset);
        for (const auto& [key, value] : regenerated["fields"].items())
            EXPECT_EQ(stored["fields"][key], value)
                << file << ": '" << key << "' is out of date; run gen_tables";
    }
    EXPECT_GE(tables, 3);  // the three chains at least
}

// The curve formulas the keys were sampled from.
float exp2Curve(float t) {
    // Runs from 0 at t = 0 to 1 at t = 1. At t = i/8 the power is 2^i, so nine entries from 0.5 to
    // 128 double at each step: i = 3 gives 0.5 + 127.5 * 7/255 = 4.
    return (std::pow(256.0f, t) - 1) / 255;
}
float exp3Curve(float t) {
    // The same shape with 6561 = 3^8, so nine entries from 1 to 6561 triple at each step: i = 2
    // gives 1 + 6560 * 8/6560 = 9. The two Log cases below mirror these curves, rising fast first:
    // Log2 at t = 1/8 is 1 - 127/255, which over 0 to 255 gives 128.
    return (std::pow(6561.0f, t) - 1) / 6560;
}

TEST(ShippedContentTest, CurvesFollowTheirFormulasAndMakeExactGeometricTables) {
    eng::Assets assets(ASCENTIA_CONTENT_DIR);
    CurveCalculator calculator;
    calculator.curveSO = &assets.get<CurveSO>("asset:curves");
    const struct {
        CurveType type;
        std::function<float(float)> formula;
        float min, max;
        std::vector<float> table;  // 9 entries, float table
    } cases[] = {
        {CurveType::Linear, [](float t) { return t; }, 0, 8, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {CurveType::Exponential2, exp2Curve, 0.5f, 128, {0.5f, 1, 2, 4, 8, 16, 32, 64, 128}},
        {CurveType::Exponential3, exp3Curve, 1, 6561, {1, 3, 9, 27, 81, 243, 729, 2187, 6561}},
        {CurveType::Log2,
         [](float t) { return 1 - exp2Curve(1 - t); },
         0,
         255,
         {0, 128, 192, 224, 240, 248, 252, 254, 255}},
        {CurveType::Log3,
         [](float t) { return 1 - exp3Curve(1 - t); },
         0,
         6560,
         {0, 4374, 5832, 6318, 6480, 6534, 6552, 6558, 6560}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(eng::enumName(c.type)));
        const eng::Curve* curve = calculator.curveSO->GetCurve(c.type);
        ASSERT_NE(curve, nullptr);
        float worst = 0;
        for (int i = 0; i <= 1024; ++i) {
            const float t = float(i) / 1024;
            worst = std::max(worst, std::fabs(curve->evaluate(t) - c.formula(t)));
        }
        // Between its keys the stored curve may stray slightly from the formula, so the 1025
        // samples get a tolerance. The table below gets none: its entries are compared as exact
        // floats.
        EXPECT_LE(worst, 2e-4f);
        BalancingParameters p{c.min, c.max, 9, 5, false, c.type};
        EXPECT_EQ(calculator.CalculateFloatParameters(p), c.table);
    }
}

TEST(ShippedContentTest, ChainsStartFreshAndEachLevelIsWorthTwoOfTheOneBelow) {
    eng::Assets assets(ASCENTIA_CONTENT_DIR);
    const struct {
        const char* file;
        Category category;
        ItemType types[3];
    } chains[] = {
        {"asset:items/fuel", Category::Fuel, {ItemType::Coal, ItemType::Oil, ItemType::Electric}},
        {"asset:items/power", Category::Power, {ItemType::Bolt, ItemType::Nut, ItemType::NewEngine}},
        {"asset:items/earnings", Category::Earnings, {ItemType::Ticket, ItemType::Premium, ItemType::Gold}},
    };
    for (const auto& c : chains) {
        SCOPED_TRACE(c.file);
        const ItemEvolutionSO& chain = assets.get<ItemEvolutionSO>(c.file);
        EXPECT_EQ(chain.category, c.category);
        ASSERT_EQ(chain.itemInfosPerType.size(), 3u);
        // The first purchase of every type is free, so a fresh game can buy its first item.
        EXPECT_EQ(chain.intArray_Price.front(), 0);
        // Equal neighbouring prices pass; a price lower than the one before it does not.
        EXPECT_TRUE(std::is_sorted(chain.intArray_Price.begin(), chain.intArray_Price.end()));
        // Both counters live outside the loop over types, so they run on across the whole chain.
        // The first level of the second type must be worth twice the third level of the first, and
        // the visual levels count from 1 to 9.
        float previous = 0;
        int visualLevel = 0;
        for (size_t t = 0; t < 3; ++t) {
            const ItemInfosPerType& type = chain.itemInfosPerType[t];
            EXPECT_EQ(type.itemType, c.types[t]);
            EXPECT_EQ(type.isUnlocked, t == 0);
            EXPECT_EQ(type.buyAmount, 0);
            ASSERT_EQ(type.itemInfos.size(), 3u);
            for (const ItemInfos& level : type.itemInfos) {
                // A merge keeps the pool's sum: two items make one worth both.
                if (previous > 0) {
                    EXPECT_EQ(level.value, 2 * previous);
                }
                previous = level.value;
                EXPECT_EQ(level.item->visualLevel, ++visualLevel);
                EXPECT_FALSE(level.uiIcon.name.empty());
            }
        }
    }
}

// A held item rides extraOffset above where it lay; its magnet must still overlap an equal item lying below,
// with room for the pile's unevenness.
TEST(ShippedContentTest, AHeldItemsMagnetReachesAnEqualItemLyingBelow) {
    eng::Assets assets(ASCENTIA_CONTENT_DIR);
    int templates = 0;
    for (const std::string& file : shippedAssetFiles()) {
        const auto* item = dynamic_cast<const ItemTemplate*>(&assets.load(eng::Assets::referenceOfFile(file)));
        if (!item) continue;
        ++templates;
        // The three-argument hypot gives the length of the offset, whatever its direction.
        const float lift = std::hypot(item->extraOffset.x, item->extraOffset.y, item->extraOffset.z);
        // Held and lying item share a template, so their magnets touch when the centres are two
        // radii apart. The centres are lift apart, and 0.25 is the spare overlap: a lift of 1
        // needs a radius of at least 0.625.
        EXPECT_GE(2 * item->magnetRadius, lift + 0.25f) << file;
    }
    // Three chains of three types with three levels each. The exact count also shows that the loop
    // really met the templates.
    EXPECT_EQ(templates, 27);
}

}  // namespace
}  // namespace game
