/*
 * Checks how the player record is loaded, kept aside when damaged, saved and cut back, using
 * in-memory preferences and a fake clock. Most tests put text under Save_Data, call enter() to
 * build the scene and run a frame, act on the managers, then save through quit, focus loss or
 * SaveData and compare the stored text. Seeding has to come before enter(), because the record is
 * read while the scene starts. flushCount shows when the preferences were pushed to disk. Two
 * parameterised suites cover unusable records and the time spent away.
 */
#include <chrono>
#include <string>
#include <vector>

#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/PlayerDataJson.h"
#include "core/ReviewPromptDelay.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "tests/core/CoreFixture.h"

namespace game {
namespace {

using namespace std::chrono_literals;

class Persistence : public testing::CoreFixture {
protected:
    // Called by the tests themselves rather than from SetUp, so that they can store a record
    // first.
    void enter() {
        startScene([](eng::World& w) {
            eng::SceneObject& o = w.createObject("Managers");
            GameManager& gm = o.addComponent<GameManager>();
            o.addComponent<ConsumableManager>();
            // The data manager needs the game manager to load and save its share of the record,
            // here the player XP, so the reference is set while the scene is being built.
            o.addComponent<DataManager>().gameManager = &gm;
        });
        headless->frames(1);
        data = DataManager::Instance();
        ASSERT_NE(data, nullptr);
    }
    // The stored record, with lastLogin as the fake clock gives it.
    std::string freshRecordAtNow() const {
        // Saving stamps the clock's time into the record, so this text matches a save as long as
        // the fake clock has not moved since.
        PlayerData fresh;
        fresh.lastLogin = eng::formatLocalDateTime(clock.now());
        return PlayerDataJson::Write(fresh);
    }
    // Belongs to the current scene. After reload() that manager is gone and Instance() has to be
    // asked again.
    DataManager* data = nullptr;
};

TEST_F(Persistence, FirstLaunchStoresTheFreshRecordOnQuit) {
    enter();
    EXPECT_TRUE(data->Player_Data.hapticsOn);
    EXPECT_EQ(data->Player_Data.previousLevelPlayed, -1);
    // Entering the scene stores nothing by itself; the first write comes with the quit.
    EXPECT_FALSE(prefs.hasKey("Save_Data"));

    engine().app().notifyQuit();
    EXPECT_EQ(stored(), freshRecordAtNow());
    EXPECT_EQ(prefs.flushCount(), 1);
}

TEST_F(Persistence, SavesOnFocusLossOnlyAndCopiesTheLiveValues) {
    enter();
    // These balances live in the consumable manager and the XP in the game manager. The save has
    // to collect them, since the record held in memory does not follow them on its own.
    ConsumableManager::Instance()->cleanMoney.Increment(40);
    ConsumableManager::Instance()->diamond.Increment(2);
    GameManager::Instance()->currentPlayerXP = 9;

    // Gaining focus must not save; the write and its single flush belong to losing it.
    engine().app().notifyFocus(true);
    EXPECT_FALSE(prefs.hasKey("Save_Data"));
    engine().app().notifyFocus(false);
    ASSERT_TRUE(prefs.hasKey("Save_Data"));
    EXPECT_EQ(prefs.flushCount(), 1);

    const std::optional<PlayerData> saved = PlayerDataJson::Read(stored());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->cleanMoney, 40);
    EXPECT_EQ(saved->diamond, 2);
    EXPECT_EQ(saved->playerXP, 9);
    EXPECT_EQ(saved->lastLogin, eng::formatLocalDateTime(clock.now()));
}

TEST_F(Persistence, ASecondLaunchReadsTheRecordBackUnchanged) {
    PlayerData played;
    // 123.25 has an exact binary form, so it can survive the trip through text and back unchanged.
    played.cleanMoney = 123.25f;
    played.currentLevel = 3;
    played.hapticsOn = false;
    played.completedTutorials = {"Indroduction", "FirstTry"};
    // The save on quit writes the current time here. Starting with that same time is what lets the
    // whole text be compared.
    played.lastLogin = eng::formatLocalDateTime(clock.now());
    const std::string text = PlayerDataJson::Write(played);
    prefs.setString("Save_Data", text);

    enter();
    EXPECT_EQ(ConsumableManager::Instance()->cleanMoney.value, 123.25f);
    engine().app().notifyQuit();
    EXPECT_EQ(stored(), text);
}

TEST_F(Persistence, ADamagedRecordIsKeptAsideAndTheGameStartsFresh) {
    const std::string damaged = R"({"cleanMoney":500,"currentLevel":)";
    prefs.setString("Save_Data", damaged);
    // The capture has to exist before enter(), because the error is logged during loading.
    eng::Log::Capture log;
    enter();

    EXPECT_EQ(log.count(eng::LogLevel::Error, "could not be read"), 1);
    EXPECT_EQ(prefs.getString(DataManager::kDamagedKey), damaged);
    EXPECT_EQ(prefs.flushCount(), 1);  // the copy reaches disk before anything else happens
    // The 500 was complete in the damaged text, yet nothing is salvaged from a record that does
    // not parse.
    EXPECT_EQ(ConsumableManager::Instance()->cleanMoney.value, 0);
    EXPECT_TRUE(data->Player_Data.hapticsOn);

    engine().app().notifyQuit();
    EXPECT_EQ(stored(), freshRecordAtNow());
    EXPECT_EQ(prefs.getString(DataManager::kDamagedKey), damaged);
}

// Whatever the game could not use as it was stays in the preferences, byte for byte, after the fresh or
// repaired record has been saved over the original.
struct UnusableRecordCase {
    const char* name;
    eng::PreferenceValue stored;
    // The stored value as text, the form in which it is kept under the damaged key: the number 5.5
    // becomes "5.5".
    std::string keptText;
    bool loads;  // the record still loads (with the bad values at their defaults)
};

class UnusableRecord : public Persistence, public ::testing::WithParamInterface<UnusableRecordCase> {};

TEST_P(UnusableRecord, IsKeptAsItWasAndSurvivesTheNextSave) {
    const UnusableRecordCase& c = GetParam();
    // set is used instead of setString because some cases store a number or an object rather than
    // text.
    prefs.set("Save_Data", c.stored);
    eng::Log::Capture log;
    enter();
    EXPECT_EQ(prefs.getString(DataManager::kDamagedKey), c.keptText);
    EXPECT_EQ(data->keptCopyKey(), DataManager::kDamagedKey);
    EXPECT_EQ(prefs.flushCount(), 1) << "the copy reaches disk before anything else happens";
    // A record that parses keeps its good fields, here level 2, while the others start at level 0.
    // The money is 0 in every case: the text "12" is not converted, and 3.5e38 exceeds the largest
    // float, about 3.4e38.
    EXPECT_EQ(data->Player_Data.currentLevel, c.loads ? 2 : 0);
    EXPECT_EQ(ConsumableManager::Instance()->cleanMoney.value, 0);

    engine().app().notifyQuit();
    // The save has replaced the original, so the copy is now the one place that still holds it.
    EXPECT_NE(stored(), c.keptText);
    EXPECT_EQ(prefs.getString(DataManager::kDamagedKey), c.keptText);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableRecord,
    ::testing::Values(UnusableRecordCase{"CutShort", std::string(R"({"cleanMoney":500,"currentLevel":)"),
                                         R"({"cleanMoney":500,"currentLevel":)", false},
                      UnusableRecordCase{"AnObjectNotText", eng::ForeignValue{R"({"cleanMoney":5})"},
                                         R"({"cleanMoney":5})", false},
                      UnusableRecordCase{"ANumber", 5.5f, "5.5", false},
                      UnusableRecordCase{"MoneyAsText",
                                         std::string(R"({"cleanMoney":"12","currentLevel":2})"),
                                         R"({"cleanMoney":"12","currentLevel":2})", true},
                      UnusableRecordCase{"MoneyPastTheFloatRange",
                                         std::string(R"({"cleanMoney":3.5e38,"currentLevel":2})"),
                                         R"({"cleanMoney":3.5e38,"currentLevel":2})", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Persistence, ACleanRecordKeepsNothingAside) {
    PlayerData played;
    played.currentLevel = 2;
    prefs.setString("Save_Data", PlayerDataJson::Write(played));
    enter();
    EXPECT_EQ(data->Player_Data.currentLevel, 2);
    EXPECT_EQ(prefs.kindOf(DataManager::kDamagedKey), eng::PreferenceKind::Absent);
    // A readable record causes no copy, and so no flush while loading.
    EXPECT_EQ(prefs.flushCount(), 0);
}

TEST_F(Persistence, EachDamagedRecordGetsItsOwnCopyUpToTheBound) {
    prefs.setString("Save_Data", "first damage");
    enter();
    // Quitting saves a good record over the damaged one, so the next damage is a separate event
    // with its own copy.
    engine().app().notifyQuit();
    prefs.setString("Save_Data", "second damage");
    reload();
    // The first copy takes the plain key and later ones add a number starting at _2, so an earlier
    // copy is not overwritten.
    EXPECT_EQ(prefs.getString(DataManager::kDamagedKey), "first damage");
    EXPECT_EQ(prefs.getString(std::string(DataManager::kDamagedKey) + "_2"), "second damage");

    // Fills the remaining numbers up to the bound; with the two real copies, every place is now
    // taken.
    for (int n = 3; n <= DataManager::kMaxDamagedCopies; ++n)
        prefs.setString(std::string(DataManager::kDamagedKey) + "_" + std::to_string(n), "older");
    prefs.setString("Save_Data", "one too many");
    eng::Log::Capture log;
    reload();
    // With no place left the new damage is only reported. The older copies stay and no key beyond
    // the bound appears.
    EXPECT_EQ(log.count(eng::LogLevel::Error, "could not be kept aside"), 1);
    EXPECT_EQ(prefs.getString(DataManager::kDamagedKey), "first damage");
    EXPECT_EQ(prefs.getString(std::string(DataManager::kDamagedKey) + "_2"), "second damage");
    EXPECT_FALSE(prefs.hasKey(std::string(DataManager::kDamagedKey) + "_" +
                              std::to_string(DataManager::kMaxDamagedCopies + 1)));
}

TEST_F(Persistence, AscensionCutsTheRecordBackAndStoresIt) {
    PlayerData played;
    played.cleanMoney = 900;
    played.dirtyMoney = 50;
    played.diamond = 7;
    played.prestigePoints = 4;
    played.lastLogin = "2026-12-01 10:00:00";
    played.boostData = {2, 10, 30};
    played.upgradableInfos = {{{1, 2}}};
    played.offlineTimeLevel = 3;
    played.builderSpeedLevel = 2;
    played.currentLevel = 6;
    played.completedTutorials = {"Removed"};
    prefs.setString("Save_Data", PlayerDataJson::Write(played));
    enter();
    // Taken after entering, so that the difference counts the reset's own flush and nothing from
    // loading.
    const int flushes = prefs.flushCount();

    data->PrestigeReset();
    EXPECT_EQ(prefs.flushCount(), flushes + 1);
    // Starts from the full record and clears just what ascension takes away. Diamonds, prestige
    // points, the current level and the tutorials stay. Comparing the whole text also catches a
    // change to a field not listed here.
    PlayerData expected = played;
    expected.cleanMoney = 0;
    expected.dirtyMoney = 0;
    // Unlike the saves on quit and focus loss, this one leaves lastLogin cleared instead of
    // stamping the time. That is why the offline calculation below reports 0 seconds rather than a
    // stretch from before the ascension.
    expected.lastLogin.clear();
    expected.boostData = {};
    expected.upgradableInfos.clear();
    expected.offlineTimeLevel = 0;
    expected.builderSpeedLevel = 0;
    EXPECT_EQ(stored(), PlayerDataJson::Write(expected));

    std::vector<double> away;
    eng::Subscription s =
        DataManager::TimeOffline.subscribe([&](double seconds) { away.push_back(seconds); });
    data->CalculateOfflineTime();
    EXPECT_EQ(away, std::vector<double>{0.0});
}

TEST_F(Persistence, TutorialSteps) {
    enter();
    EXPECT_FALSE(data->HasCompletedTutorial(TutorialStepName::Merge));
    data->CompleteTutorial(TutorialStepName::Merge);
    // Completing a step twice records it twice, since the list is not checked for duplicates. Code
    // that counts entries must allow for that.
    data->CompleteTutorial(TutorialStepName::Merge);
    data->CompleteTutorial(TutorialStepName::Indroduction);
    data->CompleteTutorial(static_cast<TutorialStepName>(42));  // not a step: nothing recorded
    EXPECT_TRUE(data->HasCompletedTutorial(TutorialStepName::Merge));
    EXPECT_FALSE(data->HasCompletedTutorial(TutorialStepName::Removed));
    EXPECT_EQ(data->Player_Data.completedTutorials,
              (std::vector<std::string>{"Merge", "Merge", "Indroduction"}));
}

TEST_F(Persistence, HapticsToggleReachesStorageWithTheNextSave) {
    enter();
    data->ToggleHaptics();
    EXPECT_FALSE(data->Player_Data.hapticsOn);
    // The toggle changes the record in memory and leaves storage alone until something saves.
    EXPECT_FALSE(prefs.hasKey("Save_Data"));
    data->SaveData();
    EXPECT_FALSE(PlayerDataJson::Read(stored())->hapticsOn);
}

struct OfflineCase {
    const char* name;
    std::chrono::seconds lastLoginBeforeNow;  // negative: the clock was set back
    // When set, lastLogin holds text that is not a date and lastLoginBeforeNow is not used.
    bool garbled;
    int minutes;
    double seconds;
};

class OfflineTime : public Persistence, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineTime, MeasuresTheTimeAwayNeverNegative) {
    const OfflineCase& c = GetParam();
    PlayerData record;
    record.lastLogin =
        c.garbled ? "last tuesday" : eng::formatLocalDateTime(clock.now() - c.lastLoginBeforeNow);
    prefs.setString("Save_Data", PlayerDataJson::Write(record));
    enter();

    std::vector<double> away;
    // Subscribed after enter(), so the one expected event comes from the explicit call below.
    eng::Subscription s =
        DataManager::TimeOffline.subscribe([&](double seconds) { away.push_back(seconds); });
    eng::Log::Capture log;
    data->CalculateOfflineTime();
    ASSERT_EQ(away.size(), 1u);
    EXPECT_DOUBLE_EQ(away[0], c.seconds);
    EXPECT_EQ(data->minutesOffline, c.minutes);
    if (!c.garbled) {
        EXPECT_EQ(log.count("Minutes offline: " + std::to_string(c.minutes)), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OfflineTime,
                         ::testing::Values(OfflineCase{"TenAndAHalfMinutes", 630s, false, 10, 630},
                                           OfflineCase{"UnderAMinute", 59s, false, 0, 59},
                                           OfflineCase{"ClockSetBack", -3600s, false, 0, 0},
                                           OfflineCase{"Garbled", 0s, true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OfflineGains, MinutesTimesAreasTimesTwo) {
    EXPECT_EQ(DataManager::OfflineGainsFor(10, 3), 60);
    EXPECT_EQ(DataManager::OfflineGainsFor(0, 3), 0);
    EXPECT_EQ(DataManager::OfflineGainsFor(10, 0), 0);
    // Far past the int range: clamped, never an undefined conversion.
    EXPECT_EQ(DataManager::OfflineGainsFor(2000000000, 2000000000), 2147483520);
}

class ReviewPromptWait : public Persistence {};

TEST_F(ReviewPromptWait, TheWaitSurvivesTheReloadAndMarksTheNewRecord) {
    enter();
    eng::Log::Capture log;
    data->ShowReviewPrompt();
    data->ShowReviewPrompt();  // a second request while waiting changes nothing
    // Both requests write the log line, so the count shows calls, not waits.
    EXPECT_EQ(log.count("Show Review Prompt"), 2);

    // The clear screen reloads the scene about 1.3 s after the request.
    const eng::Ref<DataManager> requester = data;
    // The wait runs from the request, not from the reload: after 1.3 + 3.5 = 4.8 s the flag is
    // still unset, and 0.3 s later, at about 5.1 s, it is set. It must therefore live outside the
    // scene that the reload replaces.
    headless->seconds(1.3f);
    reload();
    DataManager* fresh = DataManager::Instance();
    ASSERT_NE(fresh, nullptr);
    ASSERT_FALSE(requester);  // the manager that asked is gone with its scene
    headless->seconds(3.5f);
    EXPECT_FALSE(fresh->Player_Data.reviewPromptShown);
    EXPECT_TRUE(ReviewPromptDelay::Pending(world()));
    headless->seconds(0.3f);
    EXPECT_TRUE(fresh->Player_Data.reviewPromptShown);
    // The flag is set before the wait itself is cleared away, so Pending is checked one frame
    // later.
    headless->frames(1);
    EXPECT_FALSE(ReviewPromptDelay::Pending(world()));
    // Reaches storage with the next save.
    fresh->SaveData();
    EXPECT_TRUE(PlayerDataJson::Read(stored())->reviewPromptShown);
}

TEST_F(ReviewPromptWait, OnceShownOnlyTheLogLineRemains) {
    PlayerData shown;
    shown.reviewPromptShown = true;
    prefs.setString("Save_Data", PlayerDataJson::Write(shown));
    enter();
    eng::Log::Capture log;
    data->ShowReviewPrompt();
    EXPECT_EQ(log.count("Show Review Prompt"), 1);
    // With the flag already stored, the request starts no new wait.
    EXPECT_FALSE(ReviewPromptDelay::Pending(world()));
}

}  // namespace
}  // namespace game
