/*
 * Checks the process-wide log through its two outputs: captures, which collect lines in memory
 * while they live, and a file that is opened and closed by call. The level and the file belong to
 * the process and not to a test, so tests that touch them use a fixture that resets both. The file
 * tests close the log before they read the text back.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/TempDir.h"

namespace eng {
namespace {

// Leaves the process-wide level and file as it found them.
class LogState : public testing::Test {
protected:
    void TearDown() override {
        Log::setLevel(LogLevel::Info);
        // TearDown runs before dir_ is destroyed, so the log has let go of its file by the time
        // the folder goes.
        Log::closeFile();
    }
    test::TempDir dir_;
};

TEST_F(LogState, CaptureCollectsLevelAndTextWhileItLives) {
    Log::info("before");
    // Declared outside the block, so the lines outlive the capture they are copied from.
    std::vector<Log::Line> seen;
    {
        Log::Capture outer;
        Log::info("Minutes offline: 10");
        {
            Log::Capture inner;
            Log::warning("Show Review Prompt");
            // Captures nest: the inner one holds just the warning, while the outer one goes on
            // collecting and ends with three lines.
            EXPECT_EQ(inner.lines().size(), 1u);
        }
        Log::error("boom");
        seen = outer.lines();
        EXPECT_EQ(outer.count("Minutes offline: "), 1);
        // The text was logged, but as a warning; level and text must both match to count.
        EXPECT_EQ(outer.count(LogLevel::Error, "Show Review"), 0);
    }
    Log::info("after");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].level, LogLevel::Info);
    EXPECT_EQ(seen[0].text, "Minutes offline: 10");
    EXPECT_EQ(seen[1].level, LogLevel::Warning);
    EXPECT_EQ(seen[2].level, LogLevel::Error);
    EXPECT_EQ(seen[2].text, "boom");
}

TEST_F(LogState, LevelFiltersTheFileButNotCaptures) {
    const auto path = dir_ / "ascentia.log";
    ASSERT_TRUE(Log::openFile(path.string()));
    Log::Capture capture;
    Log::info("kept info");
    Log::setLevel(LogLevel::Error);
    Log::warning("dropped warning");
    // Proves that the file still takes lines after the level change, so the missing warning is due
    // to the level.
    Log::error("kept error");
    Log::closeFile();

    const std::string text = test::readText(path);
    EXPECT_NE(text.find("[info] kept info\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[error] kept error\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("dropped"), std::string::npos) << text;
    EXPECT_EQ(capture.count("dropped warning"), 1);
}

TEST_F(LogState, FileIsAppendedAcrossOpens) {
    const auto path = dir_ / "ascentia.log";
    ASSERT_TRUE(Log::openFile(path.string()));
    Log::info("first run");
    // Opens again without closing first; the earlier line has to survive this.
    ASSERT_TRUE(Log::openFile(path.string()));
    Log::info("second run");
    Log::closeFile();
    const std::string text = test::readText(path);
    EXPECT_LT(text.find("first run"), text.find("second run"));
}

TEST_F(LogState, UnopenableFileIsReportedWithItsPath) {
    Log::Capture capture;
    // The folder "missing" is not created, so opening has to fail.
    const auto path = dir_ / "missing" / "ascentia.log";
    EXPECT_FALSE(Log::openFile(path.string()));
    EXPECT_EQ(capture.count(LogLevel::Error, path.string()), 1);
}

TEST(LogLevelNames, ParseAcceptsExactlyTheThreeNames) {
    EXPECT_EQ(Log::parseLevel("info"), LogLevel::Info);
    EXPECT_EQ(Log::parseLevel("warning"), LogLevel::Warning);
    EXPECT_EQ(Log::parseLevel("error"), LogLevel::Error);
    // Near misses: other case, a shortened name, an unknown level and a trailing blank.
    for (const char* bad : {"", "INFO", "warn", "debug", "error "}) EXPECT_FALSE(Log::parseLevel(bad)) << bad;
    for (LogLevel l : {LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        EXPECT_EQ(Log::parseLevel(Log::levelName(l)), l);
}

}  // namespace
}  // namespace eng
