// What a game process can tell about its final save: the exit code depends on it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/GameApp.h"
#include "app/Options.h"
#include "engine/platform/Log.h"
#include "tests/engine/platform/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct SaveCase {
    const char* name;
    // Runs on the empty data directory before the game is built, so whatever it puts there is
    // already in place at start.
    std::function<void(const fs::path& dir)> prepare;
    bool failed;
};

class FinalSave : public ::testing::TestWithParam<SaveCase> {};

TEST_P(FinalSave, IsReportedAsItWent) {
    eng::test::TempDir dir;
    GetParam().prepare(dir.path());
    app::Options options;
    options.headless = true;
    options.dataDir = dir.path().string();
    eng::Log::Capture log;
    app::GameApp game(options);
    game.start();
    game.frames(10);
    game.shutdown();
    // Read only after shutdown, so that the answer covers the final save.
    EXPECT_EQ(game.saveFailed(), GetParam().failed);
    if (!GetParam().failed) {
        EXPECT_TRUE(fs::is_regular_file(dir / "prefs.json"));
    }
}

// What occupies the name decides the outcome: a directory at prefs.json.tmp must still let the
// save through, while a directory or a FIFO at prefs.json itself must make it fail. The last
// lambda puts each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinalSave,
    ::testing::Values(
        SaveCase{"Normal", [](const fs::path&) {}, false},
        SaveCase{"TempNameIsADirectory",
                 [](const fs::path& d) { fs::create_directory(d / "prefs.json.tmp"); }, false},
        SaveCase{"PrefsIsADirectory", [](const fs::path& d) { fs::create_directory(d / "prefs.json"); },
                 true},
        SaveCase{"PrefsIsAFifo",
                 [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "prefs.json").c_str(), 0600), 0); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
