/*
 * Checks how settings are put together from built-in defaults, a settings.json file and
 * environment variables, with later sources winning key by key. Each load gets a temporary
 * directory and a fake environment, so the results don't depend on the machine. Log captures are
 * opened before the load they watch, and show that problems are reported by file or key name
 * without leaking secret values.
 */
#include "engine/platform/Settings.h"

#include <sys/stat.h>

#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "tests/engine/platform/FakeEnv.h"
#include "tests/engine/platform/TempDir.h"

namespace eng {
namespace {

using test::fakeEnv;

class SettingsFile : public testing::Test {
protected:
    void write(const std::string& text) { test::writeText(dir_ / "settings.json", text); }
    test::TempDir dir_;
};

TEST_F(SettingsFile, MissingFileGivesDefaults) {
    Log::Capture log;
    const Settings s = Settings::load(dir_.path(), fakeEnv({}));
    EXPECT_EQ(s.attributionToken, "");
    EXPECT_EQ(s.socialAppId, "");
    EXPECT_EQ(s.adsSdkKey, "");
    EXPECT_EQ(s.adsUserId, "USER_ID");
    EXPECT_FALSE(s.logLevel);
    EXPECT_TRUE(log.lines().empty());
}

// The same file is loaded twice, first with an empty environment to show its own values, then with
// variables on top. The ad SDK key has no variable in the second load, so it still comes from the
// file.
TEST_F(SettingsFile, FileValuesAreReadAndEnvironmentWins) {
    write(R"({"attributionToken":"tok123file00","socialAppId":"111111111111111","adsSdkKey":"filekey",
              "adsUserId":"someone","logLevel":"warning"})");
    const Settings fromFile = Settings::load(dir_.path(), fakeEnv({}));
    EXPECT_EQ(fromFile.attributionToken, "tok123file00");
    EXPECT_EQ(fromFile.socialAppId, "111111111111111");
    EXPECT_EQ(fromFile.adsSdkKey, "filekey");
    EXPECT_EQ(fromFile.adsUserId, "someone");
    EXPECT_EQ(fromFile.logLevel, LogLevel::Warning);

    const Settings s = Settings::load(dir_.path(), fakeEnv({{"ASCENTIA_ATTRIBUTION_TOKEN", "envtoken0000"},
                                                            {"ASCENTIA_SOCIAL_APP_ID", ""},
                                                            {"ASCENTIA_LOG_LEVEL", "error"}}));
    EXPECT_EQ(s.attributionToken, "envtoken0000");
    EXPECT_EQ(s.socialAppId, "") << "a variable that is set wins even when empty";
    EXPECT_EQ(s.adsSdkKey, "filekey");
    EXPECT_EQ(s.logLevel, LogLevel::Error);
}

// The token is complete before the syntax error, yet it is not used: a file that fails to parse is
// dropped as a whole, while the environment still applies. Both values contain "secret", so one
// search of the log covers the two.
TEST_F(SettingsFile, BrokenFileWarnsWithoutQuotingItAndNeverRewritesIt) {
    const std::string broken = R"({"attributionToken":"secrettoken1", oops)";
    write(broken);
    Log::Capture log;
    const Settings s = Settings::load(dir_.path(), fakeEnv({{"ASCENTIA_ADS_SDK_KEY", "secretadskey"}}));
    EXPECT_EQ(s.attributionToken, "");
    EXPECT_EQ(s.adsSdkKey, "secretadskey");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("settings.json"), std::string::npos);
    EXPECT_FALSE(log.contains("secret"));
    EXPECT_EQ(test::readText(dir_ / "settings.json"), broken);
    // Exactly one directory entry means that loading left no backup or temporary file beside the
    // original.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);
}

// Whatever sits at settings.json, the game starts with the defaults and one warning naming the file.
TEST_F(SettingsFile, UnusableFilesGiveTheDefaultsWithOneWarning) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    // 1e400 is valid JSON but exceeds the largest double, about 1.8e308. A FIFO without a writer
    // would block a plain open for reading, so a loader that does not check the file type would
    // hang here.
    const Case cases[] = {
        {"number past the double range", [](const auto& p) { test::writeText(p, R"({"adsSdkKey":1e400})"); }},
        {"FIFO", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"directory", [](const auto& p) { std::filesystem::create_directory(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own directory, because the entry made by the previous one would
        // occupy the same name.
        test::TempDir dir;
        c.make(dir / "settings.json");
        Log::Capture log;
        const Settings s = Settings::load(dir.path(), fakeEnv({}));
        EXPECT_EQ(s.adsSdkKey, "");
        EXPECT_EQ(s.adsUserId, "USER_ID");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.lines()[0].text.find("settings.json"), std::string::npos);
    }
}

// A bad entry is dropped alone, so "kept" survives beside three faulty ones. The rejected key
// value stays out of the log, whereas the unknown log level is quoted.
TEST_F(SettingsFile, WrongTypesAndUnknownKeysAreIgnoredByName) {
    write(R"({"adsSdkKey":12345,"logLevel":"loud","colour":"red","adsUserId":"kept"})");
    Log::Capture log;
    const Settings s = Settings::load(dir_.path(), fakeEnv({}));
    EXPECT_EQ(s.adsSdkKey, "");
    EXPECT_EQ(s.adsUserId, "kept");
    EXPECT_FALSE(s.logLevel);
    EXPECT_EQ(log.count(LogLevel::Warning, "adsSdkKey"), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "colour"), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "loud"), 1);
    EXPECT_FALSE(log.contains("12345"));
}

// The ad user id is not assigned here yet counts as set, because its default is not empty.
TEST(Settings, DescribeTellsWhatIsSetButNeverTheValues) {
    Settings s;
    s.attributionToken = "abcdefghijkl";
    s.adsSdkKey = "K_" + std::string(84, 'z');
    const std::string d = s.describe();
    EXPECT_EQ(d, "attribution token set, social app id not set, ad SDK key set, ad user id set");
    EXPECT_EQ(d.find("abcdefghijkl"), std::string::npos);
}

}  // namespace
}  // namespace eng
