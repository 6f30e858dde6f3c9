/*
 * Loads upgrade tables through the asset system, once from the shipped content and then from small
 * files written to a temporary folder. Each broken file has one mistake, and the test looks for
 * the file and the field in the problems carried by the ContentError. Both tests register the same
 * two asset types through upgradeTypes.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/Assets.h"
#include "engine/content/ContentTypes.h"
#include "core/CurveSO.h"
#include "engine/platform/Json.h"
#include "progression/UpgradesSO.h"

namespace game {
namespace {

// Built on the first call and shared from then on. CurveSO is registered beside UpgradesSO because
// the train table refers to a curve asset.
const eng::ContentTypes& upgradeTypes() {
    static const eng::ContentTypes types = [] {
        eng::ContentTypes t;
        t.addAsset<CurveSO>("CurveSO");
        t.addAsset<UpgradesSO>("UpgradesSO");
        return t;
    }();
    return types;
}

TEST(UpgradesContent, TheShippedTrainTableLoads) {
    eng::Assets assets(ASCENTIA_CONTENT_DIR, upgradeTypes());
    // Declared outside the assertion because the macro runs its statement in a block of its own,
    // where a reference would go out of scope.
    UpgradesSO* train = nullptr;
    ASSERT_NO_THROW(train = &assets.get<UpgradesSO>("asset:upgrades/train"));
    EXPECT_EQ(train->upgradesInfo.consumableType, ConsumableType::CleanMoney);
    EXPECT_NE(train->curveSO, nullptr);
    // The movement reads none of the train's kinds, so a priced entry would take money for nothing.
    EXPECT_TRUE(train->upgradesInfo.upgrades.empty());
}

class BrokenTable : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the path, so tests on this fixture do not write into
        // each other's folder during a run.
        root = std::filesystem::temp_directory_path() /
               ("ascentia_upgrades_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "assets/upgrades");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // The problems reported for a table whose one upgrade record is `upgrade`, paid in `currency`.
    std::string problemsFor(const eng::Json& upgrade, const std::string& currency = "CleanMoney") {
        eng::Json upgrades = eng::Json::array({upgrade});
        // "twice" is a marker of this test and not a content field: the record under it is listed
        // two times, which puts the duplicate kind at index 1.
        if (upgrade.contains("twice")) upgrades = eng::Json::array({upgrade["twice"], upgrade["twice"]});
        const eng::Json file = {
            {"type", "UpgradesSO"},
            {"name", "spot"},
            {"fields",
             {{"upgradesInfo", {{"name", "Spot"}, {"consumableType", currency}, {"upgrades", upgrades}}}}}};
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before Assets reads it.
        std::ofstream(root / "assets/upgrades/spot.json") << file.dump(2);
        // The same path is rewritten for each case, so each call starts with a new Assets and
        // depends on nothing loaded before.
        eng::Assets assets(root.string(), upgradeTypes());
        try {
            assets.get<UpgradesSO>("asset:upgrades/spot");
        } catch (const eng::ContentError& e) {
            std::string all;
            for (const std::string& p : e.problems()) all += p + "\n";
            return all;
        }
        // An empty report means that the table loaded.
        return {};
    }

    std::filesystem::path root;
};

TEST_F(BrokenTable, ProblemsNameTheFileAndTheField) {
    const eng::Json good = {{"type", "Speed"}, {"price", {10, 20}}, {"values", {1, 1.5}}};
    struct Case {
        const char* what;
        eng::Json upgrade;
        std::string currency;
        std::string expect;  // part of the report; empty: loads
    };
    // Two prices allow levels 0 and 1, so level 2 is already past the top. Three prices with two
    // values are reported on the values, and a repeated kind on its second occurrence.
    const Case cases[] = {
        {"valid", good, "Diamond", ""},
        {"values shorter than price",
         {{"type", "Speed"}, {"price", {10, 20, 30}}, {"values", {1, 2}}},
         "CleanMoney",
         "upgradesInfo.upgrades[0].values"},
        {"level past the top",
         {{"type", "Speed"}, {"level", 2}, {"price", {10, 20}}, {"values", {1, 2}}},
         "CleanMoney",
         "upgradesInfo.upgrades[0].level"},
        {"unknown kind",
         {{"type", "Turbo"}, {"price", {10}}, {"values", {1}}},
         "CleanMoney",
         "upgradesInfo.upgrades[0].type"},
        {"unknown currency", good, "Gems", "upgradesInfo.consumableType"},
        {"kind twice", {{"twice", good}}, "CleanMoney", "upgradesInfo.upgrades[1].type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string problems = problemsFor(c.upgrade, c.currency);
        if (c.expect.empty()) {
            EXPECT_EQ(problems, "");
        } else {
            EXPECT_NE(problems.find("assets/upgrades/spot.json"), std::string::npos) << problems;
            EXPECT_NE(problems.find(c.expect), std::string::npos) << problems;
        }
    }
}

}  // namespace
}  // namespace game
