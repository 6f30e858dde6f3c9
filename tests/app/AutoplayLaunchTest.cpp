// The executable's --autoplay on fresh data directories: one line per run and a summary, the same seed plays
// the same game, and the saved record it leaves is the one the next launch continues from.
#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/Launch.h"

namespace {

using eng::Json;

struct RunLine {
    int run, level;
    float distance, payOut, balance;
    std::string outcome;
};

std::vector<RunLine> runLines(const std::string& output, std::string* summary) {
    static const std::regex line(
        R"(run +(\d+)/\d+ +level +(\d+) +distance +([\d.]+) m +pay-out +(-?\d+) +balance +(\d+) .* (failed|cleared|stuck))");
    std::vector<RunLine> out;
    std::istringstream in(output);
    for (std::string s; std::getline(in, s);) {
        std::smatch m;
        if (std::regex_match(s, m, line))
            out.push_back(
                {std::stoi(m[1]), std::stoi(m[2]), std::stof(m[3]), std::stof(m[4]), std::stof(m[5]), m[6]});
        else if (s.rfind("autoplay:", 0) == 0 && summary)
            *summary = s;
    }
    return out;
}

// Everything but the wall-clock part of the summary.
std::string withoutTiming(const std::string& output) {
    return output.substr(0, output.find(" simulated s in "));
}

class AutoplayLaunchTest : public app::testing::Launch {
protected:
    std::string autoplay(int runs, int seed, int* code) {
        return capture("--autoplay " + std::to_string(runs) + " --seed " + std::to_string(seed), code);
    }
    void freshDir() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
};

TEST_F(AutoplayLaunchTest, PlaysEveryRunToItsEndAndLeavesTheRecordTheNextLaunchContinues) {
    int code = -1;
    const std::string out = autoplay(3, 5, &code);
    ASSERT_EQ(code, 0) << out << errors();
    std::string summary;
    const std::vector<RunLine> runs = runLines(out, &summary);
    ASSERT_EQ(runs.size(), 3u) << out;
    EXPECT_NE(summary.find("autoplay: 3 runs"), std::string::npos) << out;
    float balance = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].run, int(i) + 1);
        EXPECT_NE(runs[i].outcome, "stuck") << out;
        EXPECT_GT(runs[i].distance, 0.0f) << out;
        EXPECT_GT(runs[i].payOut, 0.0f) << out;
        balance = runs[i].balance;
    }
    // A fresh game's first run fails on the first level, and what it pays buys more for the next.
    EXPECT_EQ(runs[0].level, 1);
    EXPECT_EQ(runs[0].outcome, "failed");
    EXPECT_GT(runs[1].distance, runs[0].distance) << out;

    // The first pyramid keeps earning after the last run's line: the record holds at least that balance.
    const float saved = savedRecord()["cleanMoney"].get<float>();
    EXPECT_GE(saved, balance - 1.0f);
    EXPECT_LT(saved, balance + 100.0f);
    const std::vector<Json> next = launch("frames 5\nstate\nquit\n");
    ASSERT_EQ(next.size(), 3u) << errors();
    EXPECT_GE(next[1]["money"]["cleanMoney"].get<float>(), saved - 1.0f);
    EXPECT_EQ(next[1]["buttonPlayHit"], false);
}

TEST_F(AutoplayLaunchTest, TheSameSeedReplaysTheSameGame) {
    int code = -1;
    const std::string first = autoplay(3, 11, &code);
    ASSERT_EQ(code, 0) << errors();
    freshDir();
    const std::string again = autoplay(3, 11, &code);
    ASSERT_EQ(code, 0) << errors();
    EXPECT_EQ(withoutTiming(first), withoutTiming(again));
    freshDir();
    const std::string other = autoplay(3, 12, &code);
    ASSERT_EQ(code, 0) << errors();
    EXPECT_NE(withoutTiming(first), withoutTiming(other)) << "the seed picks the player's choices";
}

// A new player's first ten runs: the lessons play one after the other, each is recorded once, and the line of
// each run says which lesson was running when Play was pressed.
TEST_F(AutoplayLaunchTest, TenRunsOnAFreshRecordPlayTheTutorialThroughAndRecordEveryLessonOnce) {
    tutorial = true;
    int code = -1;
    const std::string out = capture("--autoplay 10 --seed 3 --log-level warning", &code);
    ASSERT_EQ(code, 0) << out << errors();
    EXPECT_NE(out.find("  failed  tutorial FirstTry\n"), std::string::npos) << out;
    EXPECT_NE(out.find("tutorial SecondTry\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("stuck"), std::string::npos) << out;
    const Json done = savedRecord()["completedTutorials"];
    for (const char* step : {"Indroduction", "FirstTry", "EarningsXDistance", "BuyCoal", "Merge", "FuelExplanation",
                             "SecondTry"})
        EXPECT_EQ(std::count(done.begin(), done.end(), Json(step)), 1) << step << " in " << done.dump();
    std::vector<std::string> names(done.begin(), done.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << done.dump();
}

}  // namespace

TEST_F(AutoplayLaunchTest, ClearedLevelsShowTheNextLevelAndItsUnlockedTypeAfterTheReload) {
    int code = -1;
    const std::string out = autoplay(14, 2, &code);
    ASSERT_EQ(code, 0) << out << errors();
    int cleared = 0;
    for (const RunLine& r : runLines(out, nullptr)) cleared += r.outcome == "cleared";
    // The second level unlocks Premium; seed 2, which also spends on the production world, clears the first
    // two levels within fourteen runs.
    ASSERT_GE(cleared, 2) << out;
    const std::vector<Json> next = launch("frames 5\nstate\nbuttons\nquit\n");
    ASSERT_EQ(next.size(), 4u) << errors();
    EXPECT_EQ(next[1]["level"].get<int>(), cleared % 12);
    bool premium = false;
    for (const Json& t : next[1]["itemTypes"])
        if (t["itemType"] == "Premium") premium = t["isUnlocked"].get<bool>();
    EXPECT_TRUE(premium);
    bool shown = false;
    for (const Json& b : next[2]["buttons"]) shown = shown || b["name"] == "Buy_Premium";
    EXPECT_TRUE(shown) << next[2].dump();
}

namespace {

// The production record the preference store holds after a launch.
eng::Json areasRecord(const std::filesystem::path& dir) {
    std::ifstream in(dir / "prefs.json");
    const eng::Json prefs = eng::Json::parse(in);
    return eng::Json::parse(prefs.at("Areas_Data").get<std::string>());
}

}  // namespace

TEST_F(AutoplayLaunchTest, TheSameSeedSpendsTheSameOnTheProductionWorld) {
    int code = -1;
    const std::string first = autoplay(5, 3, &code);
    ASSERT_EQ(code, 0) << first << errors();
    const eng::Json spent = areasRecord(dir);
    freshDir();
    const std::string second = autoplay(5, 3, &code);
    ASSERT_EQ(code, 0) << second << errors();
    EXPECT_EQ(areasRecord(dir), spent);
    // The player did spend there: more spots or levels than a fresh world holds.
    int tended = 0;
    std::istringstream lines(first);
    for (std::string s; std::getline(lines, s);)
        if (const size_t at = s.find("tended "); at != std::string::npos)
            tended += std::stoi(s.substr(at + 7));
    EXPECT_GT(tended, 3) << first;
    EXPECT_NE(first.find("production "), std::string::npos);
}
