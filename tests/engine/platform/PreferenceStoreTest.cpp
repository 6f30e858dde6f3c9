#include <algorithm>
#include <memory>
#include <set>

#include <ostream>

#include <gtest/gtest.h>

#include "engine/platform/FilePreferenceStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "tests/engine/platform/TempDir.h"

namespace eng {
namespace {

// The same contract for both stores.
template <class Store>
class PreferenceContract : public testing::Test {
protected:
    std::unique_ptr<PreferenceStore> make() {
        if constexpr (std::is_same_v<Store, FilePreferenceStore>)
            return std::make_unique<FilePreferenceStore>(dir_ / "prefs.json");
        else
            return std::make_unique<Store>();
    }
    test::TempDir dir_;
};

using StoreTypes = testing::Types<MemoryPreferenceStore, FilePreferenceStore>;
TYPED_TEST_SUITE(PreferenceContract, StoreTypes);

TYPED_TEST(PreferenceContract, SetGetHasDelete) {
    auto store = this->make();
    EXPECT_FALSE(store->hasKey("Save_Data"));
    EXPECT_EQ(store->getString("Save_Data"), "");
    EXPECT_EQ(store->getString("Save_Data", "fallback"), "fallback");
    EXPECT_EQ(store->getFloat("HighScore"), 0.0f);
    EXPECT_EQ(store->getInt("count", 7), 7);

    store->setString("Save_Data", "{\"a\":1}");
    store->setFloat("HighScore", 12.5f);
    store->setInt("count", -3);
    EXPECT_TRUE(store->hasKey("Save_Data"));
    EXPECT_EQ(store->getString("Save_Data"), "{\"a\":1}");
    EXPECT_EQ(store->getFloat("HighScore"), 12.5f);
    EXPECT_EQ(store->getInt("count"), -3);

    store->deleteKey("HighScore");
    store->deleteKey("never-there");
    EXPECT_FALSE(store->hasKey("HighScore"));
    EXPECT_EQ(store->getFloat("HighScore"), 0.0f);
    EXPECT_TRUE(store->hasKey("count"));

    store->deleteAll();
    EXPECT_FALSE(store->hasKey("Save_Data"));
    EXPECT_FALSE(store->hasKey("count"));
}

TYPED_TEST(PreferenceContract, ReadingAnotherKindGivesTheDefaultAndSettingReplacesTheKind) {
    auto store = this->make();
    store->setString("k", "1.5");
    EXPECT_EQ(store->getFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(store->getInt("k", -1), -1);
    store->setFloat("k", 1.5f);
    EXPECT_EQ(store->getString("k", "none"), "none");
    EXPECT_EQ(store->getInt("k", -1), -1);
    EXPECT_EQ(store->getFloat("k"), 1.5f);
    store->setInt("k", 2);
    EXPECT_EQ(store->getFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(store->getInt("k"), 2);
}

TEST(MemoryPreferenceStore, CountsFlushes) {
    MemoryPreferenceStore store;
    store.setString("P2_FirstBuy", "true");
    EXPECT_EQ(store.flushCount(), 0);
    store.save();
    store.save();
    EXPECT_EQ(store.flushCount(), 2);
}

class FilePrefs : public testing::Test {
protected:
    std::filesystem::path file() const { return dir_ / "prefs.json"; }
    std::vector<std::filesystem::path> damagedCopies() const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
            if (e.path().filename().string().rfind("prefs.json.damaged-", 0) == 0) out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
    test::TempDir dir_;
};

TEST_F(FilePrefs, MissingFileIsAnEmptyStoreAndWritesNothingUntilSaved) {
    Log::Capture log;
    FilePreferenceStore store(file());
    EXPECT_FALSE(store.hasKey("Save_Data"));
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FilePrefs, ValuesAndKindsSurviveAFileRoundTrip) {
    const std::string record = R"({"playerXP":0,"lastLogin":"2026-12-23 11:24:38","name":"\u00e9\"q\"\n"})";
    {
        FilePreferenceStore store(file());
        store.setString("Save_Data", record);
        store.setString("L2_HalfMoneyToBuy", "true");
        store.setFloat("HighScore", 0.1f);
        store.setFloat("whole", 40.0f);
        store.setFloat("huge", 3.4e38f);
        store.setInt("count", 40);
        store.setInt("negative", -2147483647 - 1);
        store.setString("empty", "");
        EXPECT_TRUE(store.flush());
        EXPECT_FALSE(store.dirty());
    }
    const std::string text = test::readText(file());
    EXPECT_NE(text.find("\"HighScore\":0.1,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"whole\":40.0"), std::string::npos) << text;
    EXPECT_NE(text.find("\"count\":40,"), std::string::npos) << text;

    FilePreferenceStore back(file());
    EXPECT_EQ(back.getString("Save_Data"), record);
    EXPECT_EQ(back.getString("L2_HalfMoneyToBuy"), "true");
    EXPECT_EQ(back.getFloat("HighScore"), 0.1f);
    EXPECT_EQ(back.getFloat("whole"), 40.0f);
    EXPECT_EQ(back.getInt("whole", -1), -1) << "a float that happens to be whole must stay a float";
    EXPECT_EQ(back.getFloat("huge"), 3.4e38f);
    EXPECT_EQ(back.getInt("count"), 40);
    EXPECT_EQ(back.getFloat("count", -1.0f), -1.0f) << "an int must stay an int";
    EXPECT_EQ(back.getInt("negative"), -2147483647 - 1);
    EXPECT_TRUE(back.hasKey("empty"));
    EXPECT_FALSE(back.dirty());
}

TEST_F(FilePrefs, DeletionsReachTheFile) {
    {
        FilePreferenceStore store(file());
        store.setString("a", "1");
        store.setString("b", "2");
        store.save();
        store.deleteKey("a");
        store.save();
    }
    FilePreferenceStore back(file());
    EXPECT_FALSE(back.hasKey("a"));
    EXPECT_TRUE(back.hasKey("b"));
}

using Step = FilePreferenceStore::FlushStep;

struct CrashCase {
    Step step;
    bool newContentExpected;  // whether the file on disk should already be the new one
};
std::ostream& operator<<(std::ostream& o, const CrashCase& c) {
    return o << "crash after step " << static_cast<int>(c.step);
}

class FilePrefsCrash : public FilePrefs, public testing::WithParamInterface<CrashCase> {};

struct SimulatedCrash {};

TEST_P(FilePrefsCrash, InterruptedFlushLeavesOldOrNewContentWhole) {
    {
        FilePreferenceStore store(file());
        store.setString("Save_Data", std::string(5000, 'o'));
        store.setFloat("HighScore", 1.0f);
        ASSERT_TRUE(store.flush());
    }
    {
        FilePreferenceStore store(file());
        store.setString("Save_Data", std::string(7000, 'n'));
        store.setFloat("HighScore", 2.0f);
        store.setInt("extra", 5);
        const Step crashAt = GetParam().step;
        store.setFaultHook([crashAt](Step s) {
            if (s == crashAt) throw SimulatedCrash{};
        });
        EXPECT_THROW(store.flush(), SimulatedCrash);
    }

    Log::Capture log;
    FilePreferenceStore after(file());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    EXPECT_TRUE(damagedCopies().empty());
    if (GetParam().newContentExpected) {
        EXPECT_EQ(after.getString("Save_Data"), std::string(7000, 'n'));
        EXPECT_EQ(after.getFloat("HighScore"), 2.0f);
        EXPECT_EQ(after.getInt("extra"), 5);
    } else {
        EXPECT_EQ(after.getString("Save_Data"), std::string(5000, 'o'));
        EXPECT_EQ(after.getFloat("HighScore"), 1.0f);
        EXPECT_FALSE(after.hasKey("extra"));
    }
    // The next flush after a crash works over whatever the crash left behind.
    after.setInt("later", 1);
    EXPECT_TRUE(after.flush());
    EXPECT_EQ(FilePreferenceStore(file()).getInt("later"), 1);
}

INSTANTIATE_TEST_SUITE_P(EachStep, FilePrefsCrash,
                         testing::Values(CrashCase{Step::TempPartlyWritten, false},
                                         CrashCase{Step::TempWritten, false},
                                         CrashCase{Step::TempSynced, false}, CrashCase{Step::Renamed, true},
                                         CrashCase{Step::DirectorySynced, true}));

TEST_F(FilePrefs, StaleTempFileIsIgnored) {
    {
        FilePreferenceStore store(file());
        store.setString("Save_Data", "old");
        store.save();
    }
    test::writeText(dir_ / "prefs.json.tmp", "{\"Save_Data\":\"half-writ");
    Log::Capture log;
    FilePreferenceStore store(file());
    EXPECT_EQ(store.getString("Save_Data"), "old");
    EXPECT_TRUE(log.lines().empty());
}

class FilePrefsDamaged : public FilePrefs, public testing::WithParamInterface<const char*> {};

TEST_P(FilePrefsDamaged, IsMovedAsideWithOneLogLineAndTheStoreStartsEmpty) {
    const std::string damaged = GetParam();
    test::writeText(file(), damaged);

    Log::Capture log;
    FilePreferenceStore store(file());
    EXPECT_FALSE(store.hasKey("Save_Data"));
    ASSERT_EQ(log.lines().size(), 1u);
    const auto copies = damagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    ASSERT_TRUE(store.damagedCopy());
    EXPECT_EQ(*store.damagedCopy(), copies[0]);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find(copies[0].string()), std::string::npos) << log.lines()[0].text;
    EXPECT_EQ(test::readText(copies[0]), damaged);
    EXPECT_FALSE(std::filesystem::exists(file()));

    // Saving afterwards writes a fresh file and leaves the copy alone.
    store.setString("Save_Data", "fresh");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(FilePreferenceStore(file()).getString("Save_Data"), "fresh");
    EXPECT_EQ(test::readText(copies[0]), damaged);
}

INSTANTIATE_TEST_SUITE_P(Contents, FilePrefsDamaged,
                         testing::Values("{\"Save_Data\":\"trunc", "", "[1,2,3]", "\"just a string\"",
                                         "{\"a\":1} trailing", "\xff\xfe garbage"));

TEST_F(FilePrefs, DamagedCopiesAreNeverOverwritten) {
    test::writeText(file(), "first damage");
    { FilePreferenceStore store(file()); }
    test::writeText(file(), "second damage");
    { FilePreferenceStore store(file()); }
    const auto copies = damagedCopies();
    ASSERT_EQ(copies.size(), 2u);
    std::set<std::string> contents = {test::readText(copies[0]), test::readText(copies[1])};
    EXPECT_EQ(contents, (std::set<std::string>{"first damage", "second damage"}));
}

TEST_F(FilePrefs, UnreadableFileIsMovedAsideToo) {
    std::filesystem::create_directory(file());  // a directory where the file should be
    std::filesystem::path inside = file() / "keep.txt";
    test::writeText(inside, "x");
    Log::Capture log;
    FilePreferenceStore store(file());
    EXPECT_EQ(log.count(LogLevel::Error, "could not be read"), 1);
    ASSERT_EQ(damagedCopies().size(), 1u);
    EXPECT_EQ(test::readText(damagedCopies()[0] / "keep.txt"), "x");
    store.setInt("a", 1);
    EXPECT_TRUE(store.flush());
}

TEST_F(FilePrefs, ForeignValueKindsAreSkippedWithAWarning) {
    test::writeText(
        file(),
        R"({"ok":"yes","flag":true,"list":[1],"big":99999999999,"huge":18446744073709551615,"f":1.5})");
    Log::Capture log;
    FilePreferenceStore store(file());
    EXPECT_EQ(store.getString("ok"), "yes");
    EXPECT_EQ(store.getFloat("f"), 1.5f);
    EXPECT_FALSE(store.hasKey("flag"));
    EXPECT_FALSE(store.hasKey("list"));
    EXPECT_FALSE(store.hasKey("big"));
    EXPECT_FALSE(store.hasKey("huge"));
    EXPECT_EQ(log.count(LogLevel::Warning, "ignored"), 4);
    EXPECT_TRUE(damagedCopies().empty());
}

TEST_F(FilePrefs, FailedSaveKeepsValuesAndSaysWhere) {
    const auto missingDir = dir_ / "gone" / "prefs.json";
    FilePreferenceStore store(missingDir);
    store.setString("Save_Data", "x");
    Log::Capture log;
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.getString("Save_Data"), "x");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(missingDir.string()), std::string::npos);
    // Once the folder exists the same values go out.
    std::filesystem::create_directory(dir_ / "gone");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(FilePreferenceStore(missingDir).getString("Save_Data"), "x");
}

}  // namespace
}  // namespace eng
