// The analytics catalogue on the real game: each moment a player (or the game flow) brings about, and the
// exact lines it appends to events.jsonl. One session plays through every row in order, over several scene
// reloads, with identifiers in settings.json that must never reach a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/Automation.h"
#include "app/GameApp.h"
#include "app/Scenes.h"
#include "core/DataManager.h"
#include "core/TutorialStepName.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "services/AnalyticsManager.h"
#include "train/LevelController.h"

namespace {

namespace fs = std::filesystem;
using eng::Json;

// Lines are compared as text, so the order of the keys matters as much as their values. An empty
// p02 or a score of -1 leaves that key out altogether, where a null would not match.
std::string progression(const char* status, const std::string& p01, const std::string& p02 = "",
                        int score = -1) {
    std::string s = R"({"sdk":"analytics","call":"progression","status":")" + std::string(status) +
                    R"(","p01":")" + p01 + "\"";
    if (!p02.empty()) s += R"(,"p02":")" + p02 + "\"";
    if (score != -1) s += ",\"score\":" + std::to_string(score);
    return s + "}";
}
std::string design(const std::string& name) {
    return R"({"sdk":"analytics","call":"design","name":")" + name + R"(","value":1.0})";
}
// The score repeats the level and the attempt stays at 1, even for a levelRestart after a failure.
// Unused fields are written as null and not left out.
std::string kit(const char* call, int level, const char* type, const std::string& name) {
    return R"({"sdk":"kit","call":")" + std::string(call) + R"(","level":)" + std::to_string(level) +
           R"(,"attempt":1,"score":)" + std::to_string(level) +
           R"(,"collection1":null,"collection2":null,"missionType":")" + type + R"(","missionName":")" +
           name + R"(","additionalData":null,"reward":null,"tutorial":null})";
}

// These go into settings.json during set-up and are searched for as plain text in the other files
// at the end, so each must be distinctive enough not to turn up by chance.
const char* const kToken = "tok3n4ttr1bu";
const char* const kAppId = "918273645546372";
const char* const kSdkKey = "SdkKey_ThatMustNeverBeWrittenAnywhere_0123456789";

class AnalyticsCatalogue : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side apart. The folder is emptied first
    // in case an earlier process with the same id left files behind, since old events would be
    // read as this session's.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ascentia-services-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "settings.json")
            << Json{{"attributionToken", kToken}, {"socialAppId", kAppId}, {"adsSdkKey", kSdkKey}}.dump();
    }
    void TearDown() override {
        // The log is closed before its folder is removed.
        eng::Log::closeFile();
        fs::remove_all(dir);
    }

    // Reads the whole file again on each call, so the caller has to remember how far it has
    // looked. A file that does not exist yet gives an empty list.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::ifstream in(dir / "events.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    static std::string fileText(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
};

// The rows form one continuous session, so their order matters: each depends on the level, the
// money and the items left by those before it. Adding or moving a row can change the lines
// expected further down.
TEST_F(AnalyticsCatalogue, EveryMomentWritesItsExactLinesAndTheSdksStartOnce) {
    app::Options options;
    options.headless = true;
    options.dataDir = dir.string();
    options.tutorial = false;
    app::GameApp game(options);
    app::Automation automation(game);
    automation.addStateSource(app::describeGame);
    game.start();

    // Returns an action to run later, so the script is copied into it while automation is held by
    // reference. A failed assertion leaves only this action; the row's lines are still compared
    // afterwards.
    auto commands = [&](std::vector<std::string> script) {
        return [&automation, script] {
            for (const std::string& line : script) {
                const Json answer = Json::parse(automation.handle(line));
                ASSERT_TRUE(answer["ok"].get<bool>()) << line << ": " << answer.dump();
            }
        };
    };
    // The same steps that the two rows before it spread out: 20 seconds for the run to fail, then
    // the wait, Continue and the time to get back.
    const std::vector<std::string> failAndComeBack = {"seconds 20", "seconds 4", "press Continue",
                                                      "seconds 1.5"};
    // Ends the level through the controller instead of playing it out. The instance is fetched on
    // each call because the scene is reloaded between levels. The 6 seconds also cover the review,
    // which comes five seconds after the second clear.
    auto clearLevel = [&] {
        game::LevelController::Instance()->OnLevelComplete();
        for (const char* line : {"seconds 6", "press Continue", "seconds 1.5"})
            ASSERT_TRUE(Json::parse(automation.handle(line))["ok"].get<bool>()) << line;
    };
    struct Row {
        const char* moment;
        std::function<void()> act;
        const char* sdks;  // which lines the row looks at: "level" (analytics and kit) or "review"
        std::vector<std::string> expected;
    };
    // Failing keeps the player on level 1, and the Play after it is reported as Undefined and
    // levelRestart instead of Start. The three clears then move on one level each, so the last
    // Play starts level 4 with a score of 4.
    const std::vector<Row> rows = {
        {"a fresh game's first Play",
         commands({"frames 30", "press Play"}),
         "level",
         {progression("Start", "Level", "1", 1), kit("levelStart", 1, "Start", "Level")}},
        {"the run fails",
         commands({"seconds 20"}),
         "level",
         {progression("Fail", "Level", "1", 1), kit("levelFail", 1, "Fail", "Level")}},
        {"Play again on the level just failed",
         commands({"seconds 4", "press Continue", "seconds 1.5", "press Play"}),
         "level",
         {progression("Undefined", "Level", "1", 1), kit("levelRestart", 1, "Retry", "Level")}},
        {"that run fails too",
         commands(failAndComeBack),
         "level",
         {progression("Fail", "Level", "1", 1), kit("levelFail", 1, "Fail", "Level")}},
        {"a coal bought",
         commands({"add-money 100000", "press Buy_Coal"}),
         "level",
         {design("Item Bought:Fuel"), progression("Complete", "Item Bought Fuel")}},
        {"a second coal, dropped onto the first",
         commands({"press Buy_Coal", "frames 90", "drag-item 1 0", "frames 60"}),
         "level",
         {design("Item Bought:Fuel"), progression("Complete", "Item Bought Fuel"),
          progression("Complete", "Merging Fuel", "1", 1),
          kit("levelComplete", 1, "Complete", "Merging Fuel")}},
        {"the tutorial step Merge completed",
         [] { game::DataManager::Instance()->CompleteTutorial(game::TutorialStepName::Merge); },
         "level",
         {design("Tutorial:Merge"), progression("Complete", "Tutorial Merge")}},
        {"the first level cleared",
         clearLevel,
         "level",
         {progression("Complete", "Level", "1", 1), kit("levelComplete", 1, "Complete", "Level")}},
        {"the second level cleared: the review five seconds later",
         clearLevel,
         "review",
         {R"({"sdk":"review","call":"requestReviewFlow"})",
          R"({"sdk":"review","call":"launchReviewFlow","ticket":"local"})"}},
        {"the third level cleared: no second review", clearLevel, "review", {}},
        {"the level after a clear starts afresh",
         commands({"press Play"}),
         "level",
         {progression("Start", "Level", "4", 4), kit("levelStart", 4, "Start", "Level")}},
    };

    // Lines already written while the game was starting belong to no row and are skipped.
    size_t seen = lines().size();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.moment);
        row.act();
        const std::vector<std::string> all = lines();
        std::vector<std::string> got;
        for (size_t i = seen; i < all.size(); ++i) {
            const Json call = Json::parse(all[i]);
            const std::string sdk = call["sdk"];
            const std::string name = call["call"];
            // The start-up calls are left out because they are not part of any moment; they are
            // counted on their own after the session.
            const bool level =
                (sdk == "analytics" || sdk == "kit") && name != "initialize" && name != "gameStart";
            // A row sees only its own group, so a review line during a "level" row is passed over,
            // and level lines during a "review" row likewise.
            if (std::string(row.sdks) == "level" ? level : sdk == "review") got.push_back(all[i]);
        }
        // Moves past the filtered lines as well as the matching ones, so nothing from this row can
        // be counted in the next.
        seen = all.size();
        EXPECT_EQ(got, row.expected);
    }
    // Shut down before counting, so that lines written on the way out are included in the totals.
    game.shutdown();

    // One start of each SDK in the whole launch, across every reload above.
    int analyticsStarts = 0, kitStarts = 0, attribution = 0, social = 0, ads = 0;
    for (const std::string& line : lines()) {
        const Json call = Json::parse(line);
        // Each comparison adds 1 or 0, so a start repeated by a scene reload would show up as a
        // total of 2 or more.
        analyticsStarts += call["sdk"] == "analytics" && call["call"] == "initialize";
        kitStarts += call["sdk"] == "kit" && call["call"] == "gameStart";
        attribution += call["sdk"] == "attribution" && call["call"] == "start";
        social += call["sdk"] == "social" && call["call"] == "init";
        ads += call["sdk"] == "ads" && call["call"] == "initialize";
    }
    EXPECT_EQ(analyticsStarts, 1);
    EXPECT_EQ(kitStarts, 1);
    EXPECT_EQ(attribution, 1);
    EXPECT_EQ(social, 1);
    EXPECT_EQ(ads, 1);

    // Closing the log first puts its remaining text on disk, where the search below can find it.
    eng::Log::closeFile();
    for (const auto& entry : fs::directory_iterator(dir)) {
        // This is the one file that is meant to hold the identifiers, as SetUp wrote them there.
        if (entry.path().filename() == "settings.json") continue;
        const std::string text = fileText(entry.path());
        for (const char* secret : {kToken, kAppId, kSdkKey})
            EXPECT_EQ(text.find(secret), std::string::npos) << entry.path() << " holds an identifier";
    }
}

}  // namespace
