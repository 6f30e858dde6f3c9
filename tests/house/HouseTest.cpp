// The house: the engine, then the game's floors, then app. Every source file is read and each of its
// includes checked: a file may include its own floor and the floors below it, the engine includes no game
// floor, nothing includes the data folder or the test and tool folders, and the data folder holds no C++.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace game {
namespace {

namespace fs = std::filesystem;

// Folders outside the house: they may include anything, and nothing in the house may include them.
const std::vector<std::string> kOutside = {"tests", "bench", "tools", "fuzz"};
const std::string kData = "content";

std::vector<std::string> floorsOfTheBuild() {
    std::vector<std::string> floors;
    std::istringstream in(ASCENTIA_HOUSE);
    for (std::string floor; in >> floor;) floors.push_back(floor);
    return floors;
}

bool isCpp(const fs::path& p) {
    static const std::vector<std::string> kExtensions = {".h",   ".hpp", ".hh",  ".inl",
                                                         ".cpp", ".cc",  ".cxx", ".c"};
    return std::find(kExtensions.begin(), kExtensions.end(), p.extension().string()) != kExtensions.end();
}

std::string firstPart(std::string_view path) {
    const size_t slash = path.find('/');
    return std::string(slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash));
}

// What is wrong with `file` (a path from the source root) including `include`; nothing when it may.
std::optional<std::string> houseProblem(const std::string& file, const std::string& include,
                                        const std::vector<std::string>& floors) {
    const std::string from = firstPart(file);
    const std::string to = firstPart(include);
    const auto at = [&](const std::string& floor) { return std::find(floors.begin(), floors.end(), floor); };
    if (at(from) == floors.end()) return std::nullopt;  // outside the house
    const std::string arrow = file + " includes \"" + include + "\": ";
    if (to == kData) return arrow + kData + "/ is designer data, not code";
    if (std::find(kOutside.begin(), kOutside.end(), to) != kOutside.end())
        return arrow + "the house never includes " + to + "/";
    if (to == from || at(to) == floors.end()) return std::nullopt;
    if (from == floors.front()) return arrow + "the engine knows nothing of the game (" + to + "/)";
    if (at(to) > at(from))
        return arrow + to + "/ is a floor above " + from + "/; raise an event or register an interface";
    return std::nullopt;
}

std::vector<std::string> quotedIncludes(const fs::path& file) {
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> out;
    std::ifstream in(file);
    std::smatch m;
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, m, kInclude)) out.push_back(m[1]);
    return out;
}

// Every problem of the tree under root: wrong includes of the floors' files, C++ in the data folder, and
// top-level folders holding C++ that are neither a floor nor outside the house.
std::vector<std::string> houseProblems(const fs::path& root, const std::vector<std::string>& floors) {
    std::vector<std::string> problems;
    for (const fs::directory_entry& top : fs::directory_iterator(root)) {
        if (!top.is_directory()) continue;
        const std::string name = top.path().filename().string();
        if (name.starts_with(".") || name.starts_with("build")) continue;
        const bool floor = std::find(floors.begin(), floors.end(), name) != floors.end();
        const bool outside = std::find(kOutside.begin(), kOutside.end(), name) != kOutside.end();
        bool strayCpp = false;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(top.path())) {
            if (!e.is_regular_file() || !isCpp(e.path())) continue;
            const std::string file = fs::relative(e.path(), root).generic_string();
            if (name == kData) {
                problems.push_back(file + ": " + kData + "/ holds designer data only, no C++");
            } else if (floor) {
                for (const std::string& include : quotedIncludes(e.path()))
                    if (auto p = houseProblem(file, include, floors)) problems.push_back(*p);
            } else if (!outside) {
                strayCpp = true;
            }
        }
        if (strayCpp)
            problems.push_back(name +
                               "/ holds C++ but is no floor of the house; give it its place in the order");
    }
    std::sort(problems.begin(), problems.end());
    return problems;
}

std::string lines(const std::vector<std::string>& problems) {
    std::string out;
    for (const std::string& p : problems) out += "  " + p + "\n";
    return out;
}

TEST(House, TheBuildListsTheFloorsFromTheEngineToApp) {
    const std::vector<std::string> floors = floorsOfTheBuild();
    ASSERT_GE(floors.size(), 3u);
    EXPECT_EQ(floors.front(), "engine");
    EXPECT_EQ(floors.back(), "app");
}

TEST(House, NoSourceFileIncludesAFloorAboveItsOwn) {
    const std::vector<std::string> problems = houseProblems(ASCENTIA_SOURCE_DIR, floorsOfTheBuild());
    EXPECT_TRUE(problems.empty()) << problems.size() << " problem(s):\n" << lines(problems);
}

// A newcomer finds what a folder holds and may call in its README: every floor that exists has one, and so
// has every folder of the engine.
TEST(House, EveryFloorAndEveryEngineFolderHasAReadme) {
    const fs::path root = ASCENTIA_SOURCE_DIR;
    std::vector<fs::path> folders;
    for (const std::string& floor : floorsOfTheBuild())
        if (floor != "engine" && fs::is_directory(root / floor)) folders.push_back(root / floor);
    for (const fs::directory_entry& e : fs::directory_iterator(root / "engine"))
        if (e.is_directory()) folders.push_back(e.path());
    ASSERT_FALSE(folders.empty());
    std::vector<std::string> missing;
    for (const fs::path& folder : folders)
        if (!fs::is_regular_file(folder / "README.md"))
            missing.push_back(fs::relative(folder, root).generic_string() + "/ has no README.md");
    EXPECT_TRUE(missing.empty()) << lines(missing);
}

TEST(House, IncludeRules) {
    const std::vector<std::string> floors = {"engine", "core", "widgets", "merge", "train", "ui", "app"};
    struct Case {
        const char* file;
        const char* include;
        bool allowed;
    };
    const Case cases[] = {
        {"merge/Item.cpp", "merge/Pool.h", true},
        {"merge/Item.cpp", "core/DataManager.h", true},
        {"merge/Item.cpp", "widgets/FeedbackTextManager.h", true},
        {"merge/Item.cpp", "engine/core/World.h", true},
        {"ui/CanvasManager.cpp", "train/UI_TrainController.h", true},
        {"app/GameContent.cpp", "ui/CanvasManager.h", true},
        {"engine/core/World.cpp", "engine/core/Object.h", true},
        {"merge/Item.cpp", "third_party/lib.h", true},       // not a folder of the house
        {"tests/merge/PoolTest.cpp", "app/Scenes.h", true},  // tests stand outside
        {"core/DataManager.cpp", "merge/ItemsManager.h", false},
        {"merge/ItemsManager.cpp", "train/LevelEndScreen.h", false},
        {"widgets/FeedbackText.cpp", "merge/Item.h", false},
        {"train/LevelEndScreen.cpp", "ui/CanvasManager.h", false},
        {"ui/CanvasManager.cpp", "app/Scenes.h", false},
        {"engine/content/Assets.cpp", "core/CurveSO.h", false},
        {"engine/core/World.cpp", "app/GameContent.h", false},
        {"merge/Item.cpp", "content/Fields.h", false},
        {"app/main.cpp", "tests/app/Launch.h", false},
        {"engine/platform/Log.cpp", "bench/AllocationCounter.h", false},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> problem = houseProblem(c.file, c.include, floors);
        EXPECT_EQ(!problem, c.allowed)
            << c.file << " -> " << c.include << ": " << problem.value_or("allowed");
        // A refusal names both ends of the arrow.
        if (problem) {
            EXPECT_NE(problem->find(c.file), std::string::npos) << *problem;
            EXPECT_NE(problem->find(c.include), std::string::npos) << *problem;
        }
    }
}

// A small tree with one fault of each kind shows the walk finds them all, and only them.
TEST(House, AWalkOfATreeFindsEveryKindOfFault) {
    std::random_device seed;
    const fs::path root = fs::temp_directory_path() / ("ascentia_house_" + std::to_string(seed()));
    const auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    write("engine/core/A.cpp", "#include \"engine/core/A.h\"\n");
    write("engine/core/B.cpp", "  #  include \"core/X.h\"  // the game, from the engine\n");
    write("core/X.cpp", "#include \"merge/Y.h\"\n// #include \"ui/Z.h\" is a comment\n#include <vector>\n");
    write("merge/Y.cpp", "#include \"core/X.h\"\n#include \"engine/core/A.h\"\n");
    write("ui/Z.cpp", "#include \"merge/Y.h\"\n#include \"content/Old.h\"\n");
    write("content/scenes/s.json", "{}\n");
    write("content/Old.h", "#pragma once\n");
    write("extras/W.cpp", "int w;\n");
    write("tests/core/XTest.cpp", "#include \"ui/Z.h\"\n");
    write("build/release/gen.cpp", "#include \"ui/Z.h\"\n");
    write("docs/notes.md", "text\n");

    const std::vector<std::string> found = houseProblems(root, {"engine", "core", "merge", "ui", "app"});
    fs::remove_all(root);
    const std::vector<std::string> fragments = {
        "content/Old.h: content/ holds designer data only",
        "core/X.cpp includes \"merge/Y.h\"",
        "engine/core/B.cpp includes \"core/X.h\"",
        "extras/ holds C++ but is no floor",
        "ui/Z.cpp includes \"content/Old.h\"",
    };
    ASSERT_EQ(found.size(), fragments.size()) << lines(found);
    for (size_t i = 0; i < found.size(); ++i)
        EXPECT_NE(found[i].find(fragments[i]), std::string::npos) << found[i];
}

}  // namespace
}  // namespace game
