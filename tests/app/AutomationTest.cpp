/*
 * Drives the game through its text commands in two ways: in process, where a started GameApp is
 * wrapped in an Automation and each line's reply is parsed as JSON, and from outside, where the
 * built executable runs in a shell and its exit code and standard output are checked. Both ways
 * keep their data in a directory owned by the fixture. In the in-process tests the game is started
 * before the first command is handled, and game time moves on through the frames and seconds
 * commands.
 */
#include "app/Automation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameApp.h"
#include "app/Scenes.h"
#include "engine/platform/Json.h"

namespace {

namespace fs = std::filesystem;

// The process id and test name keep tests running side by side apart; clearing the path first
// drops what an earlier process with the same id may have left.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("ascentia-app-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

eng::Json answer(app::Automation& a, const std::string& line) { return eng::Json::parse(a.handle(line)); }

// Returns the exit code, or -1 if the pipe could not be opened or the child did not exit normally,
// for example when a signal ended it. The shell splits args, so a path with spaces would break up.
int run(const std::string& args, std::string* out = nullptr) {
    std::string cmd = std::string(ASCENTIA_BINARY) + " " + args + " 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    size_t n;
    // Reads to the end even when out is null, so the child cannot block on a full pipe while
    // pclose waits for it.
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        if (out) out->append(buf, n);
    int status = ::pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class AutomationTest : public ::testing::Test {
protected:
    TempDir dir;
    // Must stay below dir: members initialise in declaration order, and this reads dir.path.
    app::Options options = [this] {
        app::Options o;
        o.headless = true;
        o.dataDir = dir.path.string();
        o.tutorial = false;  // the buy panel works from the first frame
        return o;
    }();
};

}  // namespace

TEST_F(AutomationTest, RunsFramesAndReportsState) {
    app::GameApp game(options);
    game.start();
    app::Automation a(game);

    auto r = answer(a, "frames 60");
    ASSERT_TRUE(r["ok"].get<bool>()) << r.dump();
    auto s = answer(a, "state");
    EXPECT_EQ(s["scene"], "Ascentia");
    EXPECT_EQ(s["frame"].get<long>(), r["frame"].get<long>());
    // Sixty frames make one second, so the half second below brings the clock to 1.5.
    EXPECT_NEAR(s["time"].get<double>(), 1.0, 1e-3);
    EXPECT_TRUE(answer(a, "seconds 0.5")["ok"].get<bool>());
    EXPECT_NEAR(answer(a, "state")["time"].get<double>(), 1.5, 1e-3);
    EXPECT_TRUE(answer(a, "objects")["objects"].is_array());
}

TEST_F(AutomationTest, BadLinesAnswerErrorsAndTheSessionGoesOn) {
    app::GameApp game(options);
    game.start();
    app::Automation a(game);

    const char* bad[] = {"dance",      "frames",       "frames ten", "frames -1", "frames 1.5", "seconds 1e9",
                         "touch",      "touch sideways", "touch down 1", "tap x 2",  "key space",  "press Nothing",
                         "find Nobody", "state extra"};
    for (const char* line : bad) {
        auto r = answer(a, line);
        EXPECT_FALSE(r["ok"].get<bool>()) << line;
        EXPECT_FALSE(r["error"].get<std::string>().empty()) << line;
    }
    EXPECT_TRUE(answer(a, "tap 540 960")["ok"].get<bool>());
    EXPECT_TRUE(answer(a, "quit")["ok"].get<bool>());
    EXPECT_TRUE(a.done());
}

TEST_F(AutomationTest, ScriptFileDrivesTheExecutable) {
    // The comment and the blank line get no answer, so frames 30, bogus, state and quit give four.
    // The temporary stream closes at the semicolon, so the script is on disk before the launch.
    std::ofstream(dir.path / "script.txt") << "# comment\nframes 30\n\nbogus\nstate\nquit\nframes 1\n";
    std::string out;
    EXPECT_EQ(run("--headless --data-dir " + dir.path.string() + " --script " + (dir.path / "script.txt").string(),
                  &out),
              0);
    std::istringstream lines(out);
    std::vector<eng::Json> answers;
    for (std::string l; std::getline(lines, l);) answers.push_back(eng::Json::parse(l));
    ASSERT_EQ(answers.size(), 4u) << out;  // nothing after quit is read
    EXPECT_TRUE(answers[0]["ok"].get<bool>());
    EXPECT_FALSE(answers[1]["ok"].get<bool>());
    // The bad line before it neither ended the script nor advanced a frame.
    EXPECT_EQ(answers[2]["frame"].get<long>(), 30);
    EXPECT_TRUE(answers[3]["ok"].get<bool>());
}

TEST_F(AutomationTest, ExitCodes) {
    const std::string data = " --data-dir " + dir.path.string();
    EXPECT_EQ(run("--headless --frames 600" + data), 0);
    EXPECT_EQ(run("--help"), 0);
    EXPECT_EQ(run("--version"), 0);
    // Bad arguments and an unreadable script exit with 2, a failure to set up the data directory
    // with 1.
    EXPECT_EQ(run("--bogus"), 2);
    EXPECT_EQ(run("--frames"), 2);
    EXPECT_EQ(run("--headless --script " + (dir.path / "missing.txt").string() + data), 2);
    // A data directory that cannot be made is reported, not crashed on.
    std::ofstream(dir.path / "file") << "x";
    EXPECT_EQ(run("--headless --frames 1 --data-dir " + (dir.path / "file" / "sub").string()), 1);
}

TEST_F(AutomationTest, AButtonOfASceneNotStartedYetRefusesTheClickInsteadOfAnsweringOk) {
    app::GameApp game(options);
    game.start();
    app::Automation a(game);
    a.addStateSource(app::describeGame);

    const eng::Json early = answer(a, "press Buy_Coal");
    EXPECT_FALSE(early["ok"].get<bool>()) << early.dump();
    EXPECT_NE(early["error"].get<std::string>().find("not ready"), std::string::npos) << early.dump();
    answer(a, "frames 30");
    // Still empty after 30 frames: the refused press was dropped, not queued for later.
    EXPECT_TRUE(answer(a, "state")["pool"].empty());

    EXPECT_TRUE(answer(a, "press Buy_Coal")["ok"].get<bool>());
    answer(a, "frames 30");
    EXPECT_EQ(answer(a, "state")["pool"].size(), 1u);
}
