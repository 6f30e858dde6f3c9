/*
 * Checks how the data folder is chosen and how it is created. Choosing runs against an environment
 * made up per case, so the variables of the machine running the tests have no effect, and creating
 * runs inside a temporary folder. Failures are expected as DataDirError, with text that tells the
 * user which option or path is concerned.
 */
#include "engine/platform/DataDir.h"

#include <sys/stat.h>

#include <map>

#include <gtest/gtest.h>

#include "tests/engine/platform/FakeEnv.h"
#include "tests/engine/platform/TempDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

using test::fakeEnv;

struct ResolveCase {
    const char* name;
    // Absent and empty are separate inputs here, and both are expected to fall through to the
    // environment.
    std::optional<fs::path> override;
    // fakeEnv answers null for a name not in this map, so a variable left out differs from one set
    // to an empty value.
    std::map<std::string, std::string> env;
    fs::path expected;
};

TEST(DataDir, ResolvesOverrideThenXdgThenHome) {
    const ResolveCase cases[] = {
        {"override wins", fs::path("/tmp/mine"), {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/tmp/mine"},
        {"xdg", std::nullopt, {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/ascentia"},
        {"empty override", fs::path(), {{"XDG_DATA_HOME", "/x"}}, "/x/ascentia"},
        {"empty xdg", std::nullopt, {{"XDG_DATA_HOME", ""}, {"HOME", "/h"}}, "/h/.local/share/ascentia"},
        {"relative xdg is invalid",
         std::nullopt,
         {{"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}},
         "/h/.local/share/ascentia"},
        {"home only", std::nullopt, {{"HOME", "/home/p"}}, "/home/p/.local/share/ascentia"},
    };
    for (const ResolveCase& c : cases)
        EXPECT_EQ(DataDir::resolve(c.override, fakeEnv(c.env)), c.expected) << c.name;
}

TEST(DataDir, NoHomeAndNoOverrideIsAnErrorThatSaysWhatToDo) {
    try {
        DataDir::resolve(std::nullopt, fakeEnv({}));
        FAIL() << "expected DataDirError";
    } catch (const DataDirError& e) {
        EXPECT_NE(std::string(e.what()).find("--data-dir"), std::string::npos) << e.what();
    }
}

TEST(DataDir, CreatesNestedDirectoryPrivateToTheUser) {
    test::TempDir tmp;
    const fs::path dir = tmp / "a" / "b" / "ascentia";
    EXPECT_EQ(DataDir::prepare(dir), dir);
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // st_mode also carries the file type, so the mask keeps the nine permission bits: everything
    // for the owner, nothing for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_NO_THROW(DataDir::create(dir)) << "an existing directory is fine";
}

TEST(DataDir, FailureNamesThePath) {
    test::TempDir tmp;
    const fs::path file = tmp / "occupied";
    test::writeText(file, "x");
    // The first path is itself a file, the second has a file as its parent. In the second case the
    // message must contain the full path asked for, ending in "occupied/below", and not just the
    // parent that blocks it.
    for (const fs::path& dir : {file, file / "below"}) {
        try {
            DataDir::create(dir);
            ADD_FAILURE() << "expected DataDirError for " << dir;
        } catch (const DataDirError& e) {
            EXPECT_NE(std::string(e.what()).find(dir.string()), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace eng
