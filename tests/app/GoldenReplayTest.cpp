// A seeded autoplay of eight runs must leave exactly the record it left when the expected file was written:
// every change of the game's behaviour (prices, physics, taps, pay-outs, merges) shows up here as a diff of
// that file, which the change then updates on purpose. Only the wall-clock date of the last login is left
// out. ASCENTIA_UPDATE_GOLDEN=1 rewrites the file instead of comparing.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/app/Launch.h"

namespace {

using eng::Json;

const std::filesystem::path kExpected =
    std::filesystem::path(ASCENTIA_TESTS_DIR) / "app/golden/autoplay-8-seed-7.json";

// A new player's game: the replay follows the lessons of the first minutes.
class GoldenReplayTest : public app::testing::Launch {
protected:
    GoldenReplayTest() { tutorial = true; }
};

TEST_F(GoldenReplayTest, EightSeededRunsLeaveTheRecordedSave) {
    int code = -1;
    const std::string out = capture("--autoplay 8 --seed 7 --log-level warning", &code);
    ASSERT_EQ(code, 0) << out << errors();
    std::ifstream in(dir / "prefs.json");
    Json prefs = Json::parse(in);
    Json record = Json::parse(prefs.at("Save_Data").get<std::string>());
    ASSERT_TRUE(record.contains("lastLogin")) << record.dump();
    record.erase("lastLogin");
    prefs["Save_Data"] = record;
    const std::string now = prefs.dump(2) + "\n";

    if (std::getenv("ASCENTIA_UPDATE_GOLDEN")) {
        std::ofstream(kExpected) << now;
        GTEST_SKIP() << "wrote " << kExpected;
    }
    std::ifstream expectedFile(kExpected);
    ASSERT_TRUE(expectedFile) << "missing " << kExpected;
    const std::string expected(std::istreambuf_iterator<char>(expectedFile), {});
    EXPECT_EQ(now, expected)
        << "The game plays differently from the recorded replay. If the change is meant, run "
           "this test with ASCENTIA_UPDATE_GOLDEN=1 (or copy the record above into "
        << kExpected << ") and commit the new file with the change.\nThe autoplay said:\n"
        << out;
}

}  // namespace
