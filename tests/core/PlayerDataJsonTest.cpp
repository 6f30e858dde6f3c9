#include "core/PlayerDataJson.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "engine/platform/Log.h"

namespace game {
namespace {

const std::string kFreshRecord =
    R"({"playerXP":0,"cleanMoney":0.0,"dirtyMoney":0.0,"diamond":0.0,"reviewPromptShown":false,)"
    R"("hapticsOn":true,"lastLogin":"","boostData":{"multiplier":0.0,"duration":0.0,"originalDuration":0.0},)"
    R"("totalMoneyEarned":0.0,"prestigePoints":0.0,"prestigePointsInPreviousRun":0.0,"L2_UpgradeCount":0,)"
    R"("L3_UpgradeCount":0,"currentLevel":0,"electricDiscovered":false,"oilDiscovered":false,"trainSkin":0,)"
    R"("firstTry":false,"previousLevelPlayed":-1,"upgradableInfos":[],"poolData":{"itemsInPoolInfos":[]},)"
    R"("itemTypeData":[],"tapBoostLevel":0,"gainsBonusLevel":0,"ascencionBonusLevel":0,)"
    R"("missionsInfo":{"missionsInfosToSaves":[]},"offlineTimeLevel":0,"builderSpeedLevel":0,)"
    R"("completedTutorials":[]})";

PlayerData playedRecord() {
    PlayerData d;
    d.playerXP = 42;
    d.cleanMoney = 0.1f;
    d.dirtyMoney = 1234.5f;
    d.diamond = 3;
    d.reviewPromptShown = true;
    d.hapticsOn = false;
    d.lastLogin = "2026-12-23 11:24:38";
    d.boostData = {2.0f, 12.5, 30};
    d.totalMoneyEarned = 170.25f;
    d.prestigePoints = 7;
    d.prestigePointsInPreviousRun = 2;
    d.L2_UpgradeCount = 4;
    d.L3_UpgradeCount = 1;
    d.currentLevel = 5;
    d.electricDiscovered = false;
    d.oilDiscovered = true;
    d.trainSkin = 1;
    d.firstTry = true;
    d.previousLevelPlayed = 4;
    d.upgradableInfos = {{{1, 2, 3}}};
    d.poolData.itemsInPoolInfos = {{2, 1, 1, {1.5f, -0.25f, 3}}, {1, 3, 7, {0.1f, 0, -2}}};
    d.itemTypeData = {{1, 1, true, 12}, {1, 2, false, 0}};
    d.tapBoostLevel = 1;
    d.gainsBonusLevel = 2;
    d.ascencionBonusLevel = 3;
    d.missionsInfo.missionsInfosToSaves = {{2, 0.5f, false}, {9, 100, true}};
    d.offlineTimeLevel = 2;
    d.builderSpeedLevel = 1;
    d.completedTutorials = {"Indroduction", "FirstTry", "FirstTry"};
    return d;
}

const std::string kPlayedRecord =
    R"({"playerXP":42,"cleanMoney":0.1,"dirtyMoney":1234.5,"diamond":3.0,"reviewPromptShown":true,)"
    R"("hapticsOn":false,"lastLogin":"2026-12-23 11:24:38",)"
    R"("boostData":{"multiplier":2.0,"duration":12.5,"originalDuration":30.0},)"
    R"("totalMoneyEarned":170.25,"prestigePoints":7.0,"prestigePointsInPreviousRun":2.0,"L2_UpgradeCount":4,)"
    R"("L3_UpgradeCount":1,"currentLevel":5,"electricDiscovered":false,"oilDiscovered":true,"trainSkin":1,)"
    R"("firstTry":true,"previousLevelPlayed":4,"upgradableInfos":[{"upgradeLevels":[1,2,3]}],)"
    R"("poolData":{"itemsInPoolInfos":[)"
    R"({"level":2,"category":1,"itemType":1,"position":{"x":1.5,"y":-0.25,"z":3.0}},)"
    R"({"level":1,"category":3,"itemType":7,"position":{"x":0.1,"y":0.0,"z":-2.0}}]},)"
    R"("itemTypeData":[{"category":1,"itemType":1,"isUnlocked":true,"buyAmount":12},)"
    R"({"category":1,"itemType":2,"isUnlocked":false,"buyAmount":0}],)"
    R"("tapBoostLevel":1,"gainsBonusLevel":2,"ascencionBonusLevel":3,)"
    R"("missionsInfo":{"missionsInfosToSaves":[{"missionLevel":2,"currentValueToTarget":0.5,"missionComplete":false},)"
    R"({"missionLevel":9,"currentValueToTarget":100.0,"missionComplete":true}]},)"
    R"("offlineTimeLevel":2,"builderSpeedLevel":1,"completedTutorials":["Indroduction","FirstTry","FirstTry"]})";

TEST(PlayerDataJson, WritesTheExactStoredForm) {
    EXPECT_EQ(PlayerDataJson::Write(PlayerData{}), kFreshRecord);
    EXPECT_EQ(PlayerDataJson::Write(playedRecord()), kPlayedRecord);
}

TEST(PlayerDataJson, ReadingBackGivesTheSameRecord) {
    for (const std::string& text : {kFreshRecord, kPlayedRecord}) {
        const std::optional<PlayerData> read = PlayerDataJson::Read(text);
        ASSERT_TRUE(read);
        EXPECT_EQ(PlayerDataJson::Write(*read), text);
    }
}

PlayerData extremeRecord() {
    PlayerData d;
    d.playerXP = std::numeric_limits<int>::min();
    d.cleanMoney = std::numeric_limits<float>::max();
    d.dirtyMoney = -std::numeric_limits<float>::max();
    d.diamond = std::numeric_limits<float>::denorm_min();
    d.lastLogin = "quote \" backslash \\ tab \t newline \n bell \x07 \u00e9\u65e5\U0001F682";
    d.boostData = {1e-7f, 1e300, std::numeric_limits<double>::denorm_min()};
    d.totalMoneyEarned = 16777217.0f;
    d.prestigePoints = 1e20f;
    d.prestigePointsInPreviousRun = -0.5f;
    d.L2_UpgradeCount = std::numeric_limits<int>::max();
    d.currentLevel = -1;
    d.trainSkin = 2;
    d.previousLevelPlayed = std::numeric_limits<int>::max();
    d.upgradableInfos = {{}, {{0}}, {{-3, 7, std::numeric_limits<int>::min()}}};
    d.poolData.itemsInPoolInfos = {{3, 2, 6, {-1e-5f, 123456.7f, 1e-30f}}};
    d.itemTypeData = {{3, 9, true, std::numeric_limits<int>::max()}};
    d.missionsInfo.missionsInfosToSaves = {{0, std::numeric_limits<float>::max(), true}};
    d.completedTutorials = {"", "Merge", "\"quoted\""};
    return d;
}

PlayerData lateGameRecord() {
    PlayerData d = playedRecord();
    d.poolData.itemsInPoolInfos.clear();
    for (int i = 0; i < 40; ++i)
        d.poolData.itemsInPoolInfos.push_back(
            {1 + i % 3, 1 + i % 3, 1 + 3 * (i % 3) + i % 2, {0.37f * float(i), 0.25f, -1.1f * float(i % 7)}});
    d.itemTypeData.clear();
    for (int type = 1; type <= 9; ++type)
        d.itemTypeData.push_back({1 + (type - 1) / 3, type, type % 3 != 0, 3 * type});
    return d;
}

struct RoundTripCase {
    const char* name;
    PlayerData (*make)();
};

class RecordRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Every field of these records differs from the new-record default somewhere in the table, so a key the
// reader does not know or the writer leaves out shows as a difference.
TEST_P(RecordRoundTrip, ReadingTheWrittenTextGivesTheSameRecord) {
    const PlayerData original = GetParam().make();
    const std::string text = PlayerDataJson::Write(original);
    int resets = -1;
    const std::optional<PlayerData> read = PlayerDataJson::Read(text, resets);
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(resets, 0);
    EXPECT_TRUE(*read == original) << text << "\nread back as\n" << PlayerDataJson::Write(*read);
    EXPECT_EQ(PlayerDataJson::Write(*read), text);
}

INSTANTIATE_TEST_SUITE_P(Records, RecordRoundTrip,
                         ::testing::Values(RoundTripCase{"Fresh", [] { return PlayerData{}; }},
                                           RoundTripCase{"Played", playedRecord},
                                           RoundTripCase{"Extremes", extremeRecord},
                                           RoundTripCase{"LateGame", lateGameRecord}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerDataJson, KeysAreMatchedByNameInAnyOrder) {
    const std::optional<eng::Json> stored = eng::parseJson(kPlayedRecord);
    ASSERT_TRUE(stored);
    std::vector<std::pair<std::string, eng::Json>> members;
    for (const auto& [key, value] : stored->items()) members.emplace_back(key, value);
    eng::Json reversed = eng::Json::object();
    for (auto it = members.rbegin(); it != members.rend(); ++it) reversed[it->first] = it->second;
    const std::string text = eng::dumpCompact(reversed);
    ASSERT_NE(text, kPlayedRecord);
    const std::optional<PlayerData> read = PlayerDataJson::Read(text);
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == playedRecord()) << PlayerDataJson::Write(*read);
}

TEST(PlayerDataJson, CountsTheValuesThatKeptTheirDefaults) {
    int resets = -1;
    ASSERT_TRUE(PlayerDataJson::Read(kPlayedRecord, resets));
    EXPECT_EQ(resets, 0);
    eng::Log::Capture log;
    ASSERT_TRUE(PlayerDataJson::Read(R"({"cleanMoney":"12","diamond":3.5e38,"completedTutorials":["A",1],)"
                                     R"("poolData":{"itemsInPoolInfos":[{"level":"x"}]}})",
                                     resets));
    EXPECT_EQ(resets, 4);
}

TEST(PlayerDataJson, MissingKeysKeepTheNewRecordDefaults) {
    const std::optional<PlayerData> empty = PlayerDataJson::Read("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(PlayerDataJson::Write(*empty), kFreshRecord);

    const std::optional<PlayerData> partial = PlayerDataJson::Read(R"({"currentLevel":3,"cleanMoney":25})");
    ASSERT_TRUE(partial);
    EXPECT_TRUE(partial->hapticsOn);
    EXPECT_EQ(partial->previousLevelPlayed, -1);
    EXPECT_EQ(partial->currentLevel, 3);
    EXPECT_EQ(partial->cleanMoney, 25.0f);
}

TEST(PlayerDataJson, UnknownKeysAreIgnored) {
    const std::optional<PlayerData> read = PlayerDataJson::Read(
        R"({"futureFeature":{"a":[1,2]},"currentLevel":2,"boostData":{"extra":1,"duration":4}})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->currentLevel, 2);
    EXPECT_EQ(read->boostData.duration, 4.0);
}

struct WrongTypeCase {
    const char* text;
    const char* loggedKey;
};

class WrongTypedKey : public ::testing::TestWithParam<WrongTypeCase> {};

// Every case also carries "currentLevel":3, which must still load next to the bad key.
TEST_P(WrongTypedKey, KeepsItsDefaultAndTheRestLoads) {
    eng::Log::Capture log;
    const std::optional<PlayerData> read = PlayerDataJson::Read(GetParam().text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->currentLevel, 3);
    PlayerData expected;
    expected.currentLevel = 3;
    EXPECT_EQ(PlayerDataJson::Write(*read), PlayerDataJson::Write(expected));
    EXPECT_EQ(log.count(GetParam().loggedKey), 1) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrongTypedKey,
    ::testing::Values(
        WrongTypeCase{R"({"hapticsOn":"yes","currentLevel":3})", "'hapticsOn'"},
        WrongTypeCase{R"({"cleanMoney":"5","currentLevel":3})", "'cleanMoney'"},
        WrongTypeCase{R"({"cleanMoney":1e300,"currentLevel":3})", "'cleanMoney'"},
        WrongTypeCase{R"({"diamond":72e25185,"currentLevel":3})", "'diamond'"},
        WrongTypeCase{R"({"cleanMoney":3.5e38,"currentLevel":3})", "'cleanMoney'"},
        WrongTypeCase{R"({"playerXP":12345678901,"currentLevel":3})", "'playerXP'"},
        WrongTypeCase{R"({"playerXP":2.5,"currentLevel":3})", "'playerXP'"},
        WrongTypeCase{R"({"previousLevelPlayed":null,"currentLevel":3})", "'previousLevelPlayed'"},
        WrongTypeCase{R"({"lastLogin":17,"currentLevel":3})", "'lastLogin'"},
        WrongTypeCase{R"({"boostData":5,"currentLevel":3})", "'boostData'"},
        WrongTypeCase{R"({"boostData":{"duration":"long"},"currentLevel":3})", "'boostData.duration'"},
        WrongTypeCase{R"({"poolData":[],"currentLevel":3})", "'poolData'"},
        WrongTypeCase{R"({"itemTypeData":{},"currentLevel":3})", "'itemTypeData'"},
        WrongTypeCase{R"({"completedTutorials":"FirstTry","currentLevel":3})", "'completedTutorials'"}));

TEST(PlayerDataJson, BadListEntriesAreSkippedOneByOne) {
    eng::Log::Capture log;
    const std::optional<PlayerData> read = PlayerDataJson::Read(
        R"({"itemTypeData":[{"itemType":1,"buyAmount":2},7,{"itemType":2,"buyAmount":"x"}],)"
        R"("completedTutorials":["Merge",3,"BuyCoal"]})");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->itemTypeData.size(), 2u);
    EXPECT_EQ(read->itemTypeData[0].buyAmount, 2);
    EXPECT_EQ(read->itemTypeData[1].itemType, 2);
    EXPECT_EQ(read->itemTypeData[1].buyAmount, 0);
    EXPECT_EQ(read->completedTutorials, (std::vector<std::string>{"Merge", "BuyCoal"}));
    EXPECT_EQ(log.count("entry 1 of 'itemTypeData'"), 1);
    EXPECT_EQ(log.count("'itemTypeData.buyAmount'"), 1);
    EXPECT_EQ(log.count("entry 1 of 'completedTutorials'"), 1);
}

TEST(PlayerDataJson, TextThatIsNotARecordIsRefused) {
    for (const char* text : {"", "{", "{\"playerXP\":1", "[]", "null", "42", "\"Save\"", "{} trailing"})
        EXPECT_FALSE(PlayerDataJson::Read(text)) << text;
}

TEST(PlayerDataJson, NonFiniteNumbersAreWrittenAsZeroWithOneLogLine) {
    PlayerData d;
    d.cleanMoney = std::numeric_limits<float>::quiet_NaN();
    d.boostData.duration = std::numeric_limits<double>::infinity();
    d.poolData.itemsInPoolInfos = {{1, 1, 1, {-std::numeric_limits<float>::infinity(), 0, 0}}};
    eng::Log::Capture log;
    const std::string text = PlayerDataJson::Write(d);
    EXPECT_EQ(log.count("not finite"), 1);
    EXPECT_EQ(log.count("'cleanMoney'"), 1);
    const std::optional<PlayerData> read = PlayerDataJson::Read(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->cleanMoney, 0.0f);
    EXPECT_EQ(read->boostData.duration, 0.0);
    EXPECT_EQ(read->poolData.itemsInPoolInfos.at(0).position.x, 0.0f);
}

}  // namespace
}  // namespace game
