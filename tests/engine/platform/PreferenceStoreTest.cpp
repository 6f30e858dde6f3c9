/*
 * Checks the preference stores. A typed suite holds the memory store and the file store to one
 * contract; the remaining tests mostly drive FilePreferenceStore on a real file, where a second
 * store built on the same path shows what reached the disk. Loading happens in the constructor, so
 * a capture that should see its messages is started before the store. Damaged content is moved
 * aside, an unreadable file is left alone and blocks saving, and an interrupted flush leaves the
 * old or the new content.
 */
#include <sys/stat.h>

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
    // Builds the store under test behind the common interface. The file store alone needs a path,
    // and if constexpr drops the other branch at compile time, so neither type has to offer the
    // other's constructor.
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
    // The fixture is a template base here, so its members are reachable only through this->.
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
    // Deleting a key that was not set must do no harm.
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
    // The text would read as a number, yet the number getters return their defaults: kinds are not
    // converted into each other.
    store->setString("k", "1.5");
    EXPECT_EQ(store->getFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(store->getInt("k", -1), -1);
    store->setFloat("k", 1.5f);
    // A key holds one value of one kind, so setting the float has removed the string.
    EXPECT_EQ(store->getString("k", "none"), "none");
    EXPECT_EQ(store->getInt("k", -1), -1);
    EXPECT_EQ(store->getFloat("k"), 1.5f);
    store->setInt("k", 2);
    // Even the harmless step from int 2 to float 2.0 is not taken.
    EXPECT_EQ(store->getFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(store->getInt("k"), 2);
}

TEST(MemoryPreferenceStore, CountsFlushes) {
    MemoryPreferenceStore store;
    store.setString("P2_FirstBuy", "true");
    // Setting a value does not flush by itself.
    EXPECT_EQ(store.flushCount(), 0);
    store.save();
    store.save();
    // The second save counts although nothing changed in between.
    EXPECT_EQ(store.flushCount(), 2);
}

class FilePrefs : public testing::Test {
protected:
    std::filesystem::path file() const { return dir_ / "prefs.json"; }
    // Finds the copies by their prefix, since the rest of the name is up to the store. rfind with
    // position 0 matches at the start of the name only. Directory order is unspecified, so the
    // result is sorted to be repeatable.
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
    // A missing file is an ordinary first start and not worth a log line.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FilePrefs, ValuesAndKindsSurviveAFileRoundTrip) {
    // In this raw string the backslashes are literal, so the value is itself JSON text containing
    // escapes. The file has to escape it a second time, and reading must undo exactly that one
    // layer.
    const std::string record = R"({"playerXP":0,"lastLogin":"2026-12-23 11:24:38","name":"\u00e9\"q\"\n"})";
    {
        FilePreferenceStore store(file());
        store.setString("Save_Data", record);
        store.setString("L2_HalfMoneyToBuy", "true");
        store.setFloat("HighScore", 0.1f);
        store.setFloat("whole", 40.0f);
        store.setFloat("huge", 3.4e38f);
        store.setInt("count", 40);
        // Written as a subtraction because 2147483648 does not fit an int; the result is the
        // smallest 32-bit int.
        store.setInt("negative", -2147483647 - 1);
        store.setString("empty", "");
        EXPECT_TRUE(store.flush());
        EXPECT_FALSE(store.dirty());
    }
    const std::string text = test::readText(file());
    // The comma ends the number, so a longer form such as 0.10000000149011612 would not match.
    // Below, "40," likewise rules out "40.0" for the int.
    EXPECT_NE(text.find("\"HighScore\":0.1,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"whole\":40.0"), std::string::npos) << text;
    EXPECT_NE(text.find("\"count\":40,"), std::string::npos) << text;

    FilePreferenceStore back(file());
    EXPECT_EQ(back.getString("Save_Data"), record);
    EXPECT_EQ(back.getString("L2_HalfMoneyToBuy"), "true");
    EXPECT_EQ(back.getFloat("HighScore"), 0.1f);
    EXPECT_EQ(back.getFloat("whole"), 40.0f);
    // The ".0" in the file is what keeps 40.0 a float after reading; the default coming back shows
    // it was not taken for an int.
    EXPECT_EQ(back.getInt("whole", -1), -1) << "a float that happens to be whole must stay a float";
    EXPECT_EQ(back.getFloat("huge"), 3.4e38f);
    EXPECT_EQ(back.getInt("count"), 40);
    EXPECT_EQ(back.getFloat("count", -1.0f), -1.0f) << "an int must stay an int";
    EXPECT_EQ(back.getInt("negative"), -2147483647 - 1);
    EXPECT_TRUE(back.hasKey("empty"));
    // Loading does not count as a change.
    EXPECT_FALSE(back.dirty());
}

TEST_F(FilePrefs, DeletionsReachTheFile) {
    {
        FilePreferenceStore store(file());
        store.setString("a", "1");
        store.setString("b", "2");
        store.save();
        // The first save has put "a" on disk, so the deletion must count as a change of its own.
        // If the next save saw nothing to write, "a" would come back.
        store.deleteKey("a");
        store.save();
    }
    FilePreferenceStore back(file());
    EXPECT_FALSE(back.hasKey("a"));
    EXPECT_TRUE(back.hasKey("b"));
}

using Step = FilePreferenceStore::FlushStep;

// Pairs the step after which a flush is cut off with the content a later start should find.
struct CrashCase {
    Step step;
    bool newContentExpected;  // whether the file on disk should already be the new one
};
std::ostream& operator<<(std::ostream& o, const CrashCase& c) {
    return o << "crash after step " << static_cast<int>(c.step);
}

// Adds the parameter to the existing fixture. WithParamInterface is used because TestWithParam
// would bring in a second testing::Test base.
class FilePrefsCrash : public FilePrefs, public testing::WithParamInterface<CrashCase> {};

// A type of its own, so the test can tell its own interruption from a real exception.
struct SimulatedCrash {};

TEST_P(FilePrefsCrash, InterruptedFlushLeavesOldOrNewContentWhole) {
    {
        FilePreferenceStore store(file());
        // Old and new content differ in letter and length, so a mixture or a cut-off text would
        // match neither.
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
        // Throwing from the hook leaves flush at the chosen step, so the later steps do not run.
        // The step is captured by value.
        store.setFaultHook([crashAt](Step s) {
            if (s == crashAt) throw SimulatedCrash{};
        });
        // The store is destroyed right after this with its values unsaved. The cases that expect
        // old content therefore also show that destruction does not complete the save.
        EXPECT_THROW(store.flush(), SimulatedCrash);
    }

    Log::Capture log;
    FilePreferenceStore after(file());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    EXPECT_TRUE(damagedCopies().empty());
    if (GetParam().newContentExpected) {
        EXPECT_EQ(after.getString("Save_Data"), std::string(7000, 'n'));
        EXPECT_EQ(after.getFloat("HighScore"), 2.0f);
        EXPECT_EQ(after.getInt("extra"), 5);
    } else {
        EXPECT_EQ(after.getString("Save_Data"), std::string(5000, 'o'));
        // All keys must come from the same save: an old string beside a new number would be a
        // mixture.
        EXPECT_EQ(after.getFloat("HighScore"), 1.0f);
        EXPECT_FALSE(after.hasKey("extra"));
    }
    // The next flush after a crash works over whatever the crash left behind.
    after.setInt("later", 1);
    EXPECT_TRUE(after.flush());
    EXPECT_EQ(FilePreferenceStore(file()).getInt("later"), 1);
}

// The expectation flips at the rename, which is the moment the new content takes over the real
// name. Until then the flush has worked on the temporary file. A thrown exception does not undo a
// rename, so new content is expected even before the directory is synced.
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
    // This text is cut off in the middle. Had the store loaded it, the value would be missing and
    // a damage report logged; the checks below rule out both.
    test::writeText(dir_ / "prefs.json.tmp", "{\"Save_Data\":\"half-writ");
    Log::Capture log;
    FilePreferenceStore store(file());
    EXPECT_EQ(store.getString("Save_Data"), "old");
    EXPECT_TRUE(log.lines().empty());
}

class FilePrefsDamaged : public FilePrefs, public testing::WithParamInterface<const char*> {};

// Plants the damaged text, then follows it through the constructor: the store comes up empty, logs
// one error naming the copy, and the copy holds the original bytes.
TEST_P(FilePrefsDamaged, IsMovedAsideWithOneLogLineAndTheStoreStartsEmpty) {
    const std::string damaged = GetParam();
    test::writeText(file(), damaged);

    Log::Capture log;
    FilePreferenceStore store(file());
    EXPECT_FALSE(store.hasKey("Save_Data"));
    // Asserted and not merely expected, because the lines below index into the list.
    ASSERT_EQ(log.lines().size(), 1u);
    const auto copies = damagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    ASSERT_TRUE(store.damagedCopy());
    EXPECT_EQ(*store.damagedCopy(), copies[0]);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find(copies[0].string()), std::string::npos) << log.lines()[0].text;
    EXPECT_EQ(test::readText(copies[0]), damaged);
    // The file was moved and not copied, so the original name is free again.
    EXPECT_FALSE(std::filesystem::exists(file()));

    // Saving afterwards writes a fresh file and leaves the copy alone.
    store.setString("Save_Data", "fresh");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(FilePreferenceStore(file()).getString("Save_Data"), "fresh");
    EXPECT_EQ(test::readText(copies[0]), damaged);
}

// Besides broken text there are two well-formed documents, an array and a string. They count as
// damage because the top level has to be an object.
INSTANTIATE_TEST_SUITE_P(Contents, FilePrefsDamaged,
                         testing::Values("{\"Save_Data\":\"trunc", "", "[1,2,3]", "\"just a string\"",
                                         "{\"a\":1} trailing", "\xff\xfe garbage"));

TEST_F(FilePrefs, DamagedCopiesAreNeverOverwritten) {
    test::writeText(file(), "first damage");
    { FilePreferenceStore store(file()); }
    test::writeText(file(), "second damage");
    { FilePreferenceStore store(file()); }
    const auto copies = damagedCopies();
    // Both rounds can fall within the same second, so a copy name built from the time in seconds
    // alone would collide.
    ASSERT_EQ(copies.size(), 2u);
    // Compared as a set, since the sorted names need not follow the order of the damage.
    std::set<std::string> contents = {test::readText(copies[0]), test::readText(copies[1])};
    EXPECT_EQ(contents, (std::set<std::string>{"first damage", "second damage"}));
}

TEST_F(FilePrefs, ANumberPastTheDoubleRangeIsDamageNotACrash) {
    // The number is valid by JSON's grammar but no double can hold it. The whole file is treated
    // as damaged, including the readable Save_Data beside it, and its text survives in the copy.
    const std::string text = R"({"Save_Data":"{}","HighScore":72e25185})";
    test::writeText(file(), text);
    Log::Capture log;
    FilePreferenceStore store(file());
    EXPECT_FALSE(store.hasKey("Save_Data"));
    ASSERT_EQ(damagedCopies().size(), 1u);
    EXPECT_EQ(test::readText(damagedCopies()[0]), text);
    EXPECT_EQ(log.count(LogLevel::Error, "is not valid JSON"), 1);
}

// A file that is there but cannot be read is not damage: nothing of it is known, so it stays exactly where
// and as it is, and no save of this session replaces it.
struct UnreadableCase {
    // Also becomes the test's name suffix, so it has to consist of letters, digits or underscores.
    const char* name;
    // Puts the entry in place. A plain function pointer is enough because the lambdas capture
    // nothing.
    void (*make)(const std::filesystem::path& file);
    bool injected;  // read through a source that fails as a file without permission does
    // A fragment that the log line must contain next to the path.
    const char* problem;
};
std::ostream& operator<<(std::ostream& o, const UnreadableCase& c) {
    return o << c.name;
}

class FilePrefsUnreadable : public FilePrefs, public testing::WithParamInterface<UnreadableCase> {};

TEST_P(FilePrefsUnreadable, IsReportedLeftAloneAndNeverSavedOver) {
    const UnreadableCase& c = GetParam();
    c.make(file());
    // Looks at the entry itself without opening it, so this does not block on a FIFO.
    const auto before = std::filesystem::symlink_status(file()).type();
    // Only a regular file is read here: a FIFO without a writer would keep the reader waiting.
    const std::string contents = before == std::filesystem::file_type::regular ? test::readText(file()) : "";
    FileSource source = readRegularFile;
    if (c.injected)
        source = [](const std::filesystem::path&) {
            // Taking away permissions would not work for tests run as root, who can read the file
            // anyway. This source fails the same way for any user, and its message is expected in
            // the log.
            return FileRead{FileRead::Status::Failed, {}, "Permission denied"};
        };

    Log::Capture log;
    FilePreferenceStore store(file(), source);
    EXPECT_FALSE(store.hasKey("Save_Data"));
    // Unlike damage, this blocks saving: the unseen content may still be good, and a save would
    // replace it.
    EXPECT_TRUE(store.savingDisabled());
    EXPECT_FALSE(store.damagedCopy());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find(file().string()), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(c.problem), std::string::npos) << log.lines()[0].text;

    store.setString("Save_Data", "fresh game");
    EXPECT_FALSE(store.flush());
    // Repeated to show that a second refusal returns false again but adds no second report.
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.lastFlushFailed());
    EXPECT_EQ(log.count(LogLevel::Error, "not saved this session"), 1) << "reported once, not per save";

    EXPECT_TRUE(damagedCopies().empty());
    // The entry must still be of the same kind; a rename over the FIFO would have turned it into a
    // regular file.
    EXPECT_EQ(std::filesystem::symlink_status(file()).type(), before);
    if (before == std::filesystem::file_type::regular) {
        EXPECT_EQ(test::readText(file()), contents);
    }
    if (before == std::filesystem::file_type::directory) {
        // The folder must also have kept what was in it.
        EXPECT_EQ(test::readText(file() / "keep.txt"), "x");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FilePrefsUnreadable,
                         testing::Values(UnreadableCase{"NoPermission",
                                                        [](const std::filesystem::path& f) {
                                                            test::writeText(f, R"({"Save_Data":"{}"})");
                                                        },
                                                        true, "Permission denied"},
                                         UnreadableCase{"Directory",
                                                        [](const std::filesystem::path& f) {
                                                            std::filesystem::create_directory(f);
                                                            test::writeText(f / "keep.txt", "x");
                                                        },
                                                        false, "is a directory"},
                                         UnreadableCase{"Fifo",
                                                        [](const std::filesystem::path& f) {
                                                            ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
                                                        },
                                                        false, "FIFO"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilePrefs, ATempNameThatIsNotAFileDoesNotStopSaving) {
    // Occupies the temporary name with a folder, so a flush cannot write there. Both saves must
    // succeed all the same, with one warning between them, and the folder must remain.
    std::filesystem::create_directory(dir_ / "prefs.json.tmp");
    FilePreferenceStore store(file());
    // Started after the constructor, so just the messages of the flushes are captured.
    Log::Capture log;
    store.setString("Save_Data", "one");
    EXPECT_TRUE(store.flush());
    store.setString("Save_Data", "two");
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.lastFlushFailed());
    EXPECT_EQ(log.count(LogLevel::Warning, "prefs.json.tmp is not a regular file"), 1);
    EXPECT_EQ(FilePreferenceStore(file()).getString("Save_Data"), "two");
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "prefs.json.tmp"));
}

TEST_F(FilePrefs, ForeignValueKindsAreKeptAsTheyWereWithAWarning) {
    // The kinds are chosen around the limits: 99999999999 exceeds a 32-bit int,
    // 18446744073709551615 is 2^64 - 1, and 1e300 fits a double but not a float. The bool, the
    // list and the object have no typed getter. "ok" and "f" are ordinary values among them.
    test::writeText(file(),
                    R"({"ok":"yes","flag":true,"list":[1],"big":99999999999,"huge":18446744073709551615,)"
                    R"("f":1.5,"wide":1e300,"Save_Data":{"cleanMoney":5}})");
    Log::Capture log;
    FilePreferenceStore store(file());
    EXPECT_EQ(store.getString("ok"), "yes");
    EXPECT_EQ(store.getFloat("f"), 1.5f);
    for (const char* key : {"flag", "list", "big", "huge", "wide", "Save_Data"}) {
        EXPECT_EQ(store.kindOf(key), PreferenceKind::Other) << key;
        EXPECT_EQ(store.getString(key, "none"), "none") << key;
        EXPECT_EQ(store.getFloat(key, -1), -1) << key;
    }
    // The value is out of reach for the typed getters but still available as compact JSON text.
    EXPECT_EQ(store.textOf("Save_Data"), R"({"cleanMoney":5})");
    // One warning for each of the six keys in the loop above; "ok" and "f" cause none.
    EXPECT_EQ(log.count(LogLevel::Warning, "kept as it is"), 6);
    EXPECT_TRUE(damagedCopies().empty());

    // Changes another key so that the flush has something to write and the foreign values pass
    // through a rewrite.
    store.setString("ok", "changed");
    ASSERT_TRUE(store.flush());
    const std::string text = test::readText(file());
    // The value is kept, though not always its spelling: 1e300 comes back as 1e+300. The digits of
    // "huge" must all survive, which a detour through a double would not allow.
    for (const char* kept :
         {R"("flag":true)", R"("list":[1])", R"("big":99999999999)", R"("huge":18446744073709551615)",
          R"("wide":1e+300)", R"("Save_Data":{"cleanMoney":5})"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept << " in " << text;
}

TEST(PreferenceText, EveryKindAsText) {
    MemoryPreferenceStore store;
    store.setString("s", "{\"a\":1}");
    store.setFloat("f", 0.1f);
    store.setInt("i", -7);
    // Stores the text of a JSON value directly, as a stand-alone entry of the Other kind.
    store.set("o", ForeignValue{"[true]"});
    EXPECT_EQ(store.kindOf("s"), PreferenceKind::String);
    EXPECT_EQ(store.kindOf("f"), PreferenceKind::Float);
    EXPECT_EQ(store.kindOf("i"), PreferenceKind::Int);
    EXPECT_EQ(store.kindOf("o"), PreferenceKind::Other);
    EXPECT_EQ(store.kindOf("none"), PreferenceKind::Absent);
    // A string comes back bare, without the quotes or escapes it would have in a file.
    EXPECT_EQ(store.textOf("s"), "{\"a\":1}");
    EXPECT_EQ(store.textOf("f"), "0.1");
    EXPECT_EQ(store.textOf("i"), "-7");
    EXPECT_EQ(store.textOf("o"), "[true]");
    // An absent key gives the same text as an empty string would; kindOf tells the two apart.
    EXPECT_EQ(store.textOf("none"), "");
}

TEST_F(FilePrefs, FailedSaveKeepsValuesAndSaysWhere) {
    // The folder "gone" does not exist yet, and flush is expected to fail rather than create it.
    const auto missingDir = dir_ / "gone" / "prefs.json";
    FilePreferenceStore store(missingDir);
    store.setString("Save_Data", "x");
    Log::Capture log;
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.lastFlushFailed());
    // Staying dirty is what gives the later flush something to write.
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.getString("Save_Data"), "x");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(missingDir.string()), std::string::npos);
    // Once the folder exists the same values go out.
    std::filesystem::create_directory(dir_ / "gone");
    // No value was set again in between, so this success rests entirely on what the failed flush
    // kept.
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.lastFlushFailed());
    EXPECT_EQ(FilePreferenceStore(missingDir).getString("Save_Data"), "x");
}

}  // namespace
}  // namespace eng
