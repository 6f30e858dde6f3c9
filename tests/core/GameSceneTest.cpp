/*
 * Runs the complete game scene and checks its wiring, the back key, the loading screen and how a
 * broken scene file is reported. The fixture tests use in-memory preferences. The launch test
 * instead writes a real preference file, starts the game twice on it and compares the saved
 * records. The content test writes edited versions of the shipped core.json to a temporary
 * directory and reads the loader's errors. Both of those make their own directory, named after the
 * process id, and remove it at the end.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "app/scenes/AscentiaScene.h"
#include "core/ApplicationSetup.h"
#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/Library.h"
#include "core/LoadingScreen.h"
#include "core/PlayerDataJson.h"
#include "engine/EngineSetup.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentTypes.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Headless.h"
#include "engine/core/StaticState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/FilePreferenceStore.h"
#include "engine/platform/Json.h"
#include "engine/platform/Platform.h"
#include "tests/core/CoreFixture.h"

namespace game {
namespace {

// Gives the scene builder the plain one-argument form that startScene and addScene take.
void ascentia(eng::World& w) {
    buildAscentiaScene(w);
}

class GameSceneEntry : public testing::CoreFixture {};

TEST_F(GameSceneEntry, HoldsEveryCoreManagerWired) {
    startScene(ascentia);
    // Starts run with the first frame, so the references are checked after it.
    headless->frames(1);
    ASSERT_NE(GameManager::Instance(), nullptr);
    ASSERT_NE(ConsumableManager::Instance(), nullptr);
    ASSERT_NE(DataManager::Instance(), nullptr);
    ASSERT_NE(Library::Instance(), nullptr);
    ASSERT_NE(LoadingScreen::Instance(), nullptr);
    ApplicationSetup* setup = ApplicationSetup::Instance();
    ASSERT_NE(setup, nullptr);
    // The setup must hold the very camera that the engine treats as its main one, not merely some
    // camera.
    EXPECT_EQ(setup->mainCamera.get(), eng::Camera::main());
    EXPECT_TRUE(setup->canvas);
    EXPECT_EQ(DataManager::Instance()->gameManager.get(), GameManager::Instance());
    EXPECT_FALSE(Library::Instance()->itemBounce.empty());
}

TEST_F(GameSceneEntry, TheBackKeyQuits) {
    startScene(ascentia);
    // A few frames without input show that the scene does not ask to quit on its own; the key
    // press is then seen in the next frame.
    headless->frames(3);
    EXPECT_FALSE(engine().app().quitRequested());
    input->press(eng::Key::Escape);
    headless->frames(1);
    EXPECT_TRUE(engine().app().quitRequested());
}

// The player's own path: a preference file in a data directory, quit, launch again.
TEST(GameSceneLaunch, FirstLaunchWritesTheFreshRecordAndTheSecondReadsItBack) {
    // The process id keeps runs in parallel apart, and clearing the directory first makes the
    // initial launch a true first launch.
    const auto dir = std::filesystem::temp_directory_path() / ("core-launch-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "prefs.json";
    // Shared by both launches, so that they save the same lastLogin and their records can be
    // compared as text.
    eng::FakeClock clock;

    // Stands for one run of the program. The class-level state is reset first, as a new process
    // would have none. The store is declared before the engine that uses it and so is destroyed
    // after it. Quitting puts the record into the store, and save() then writes the file that the
    // test reads.
    auto launch = [&](int frames) {
        eng::StaticState::resetAll();
        eng::FilePreferenceStore prefs(file);
        eng::Headless h;
        h.engine().addSystem<eng::Platform>(prefs, clock, eng::Services{});
        eng::installStandardSystems(h.engine(), std::make_unique<eng::ScriptedInput>());
        h.addScene("Ascentia", ascentia);
        h.start(0);
        h.frames(frames);
        h.engine().app().notifyQuit();
        prefs.save();
    };
    launch(30);
    std::ifstream first(file);
    const std::optional<eng::Json> json =
        eng::parseJson(std::string(std::istreambuf_iterator<char>(first), {}));
    ASSERT_TRUE(json && json->contains("Save_Data"));
    const std::string saved = (*json)["Save_Data"].get<std::string>();
    // A fresh record, but for what the scene's pool and train put in it: the nine item types (the first of
    // each chain unlocked) and the train's empty upgrade levels.
    const std::optional<PlayerData> read = PlayerDataJson::Read(saved);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->itemTypeData.size(), 9u);
    // Entries 0, 3 and 6 are unlocked: three chains of three types, each starting with its first
    // one.
    for (size_t i = 0; i < read->itemTypeData.size(); ++i) {
        EXPECT_EQ(read->itemTypeData[i].isUnlocked, i % 3 == 0) << i;
        EXPECT_EQ(read->itemTypeData[i].buyAmount, 0) << i;
    }
    ASSERT_EQ(read->upgradableInfos.size(), 1u);
    EXPECT_TRUE(read->upgradableInfos[0].upgradeLevels.empty());
    // Builds the expected record from defaults plus the fields checked one by one here. The text
    // comparison at the end then proves that the launch changed nothing else.
    PlayerData fresh;
    fresh.lastLogin = eng::formatLocalDateTime(clock.now());
    fresh.itemTypeData = read->itemTypeData;
    fresh.upgradableInfos = read->upgradableInfos;
    // The first pyramid earns from the first frame: a house pays when its first client leaves.
    EXPECT_GT(read->cleanMoney, 0.0f);
    EXPECT_LT(read->cleanMoney, 10.0f);
    fresh.cleanMoney = read->cleanMoney;
    // All of it was production pay, which counts towards the next ascension. The three missions start at
    // their first level; the gang and the store report their totals from the start, nothing is laundered yet.
    fresh.totalMoneyEarned = read->cleanMoney;
    const std::vector<MissionsInfosToSave>& missions = read->missionsInfo.missionsInfosToSaves;
    // Fatal, because the entries are indexed right below.
    ASSERT_EQ(missions.size(), 3u);
    EXPECT_GT(missions[0].currentValueToTarget, 0.0f) << "gang size";
    EXPECT_GT(missions[1].currentValueToTarget, 0.0f) << "store capacity";
    EXPECT_EQ(missions[2].currentValueToTarget, 0.0f) << "laundered";
    // Three default entries stand for missions at their first level. Just the two progress values
    // already checked are copied over, so any other progress would show up as a difference.
    fresh.missionsInfo.missionsInfosToSaves.assign(3, MissionsInfosToSave{});
    fresh.missionsInfo.missionsInfosToSaves[0].currentValueToTarget = missions[0].currentValueToTarget;
    fresh.missionsInfo.missionsInfosToSaves[1].currentValueToTarget = missions[1].currentValueToTarget;
    EXPECT_EQ(saved, PlayerDataJson::Write(fresh));

    launch(30);
    std::ifstream second(file);
    const std::optional<eng::Json> again =
        eng::parseJson(std::string(std::istreambuf_iterator<char>(second), {}));
    ASSERT_TRUE(again);
    // The second launch read the record back and went on earning: only the money (and its total) grew.
    std::optional<PlayerData> reread = PlayerDataJson::Read((*again)["Save_Data"].get<std::string>());
    ASSERT_TRUE(reread);
    EXPECT_GE(reread->cleanMoney, read->cleanMoney);
    EXPECT_GE(reread->totalMoneyEarned, read->totalMoneyEarned);
    // Sets the two values that may have grown back to those of the first launch, after which the
    // rest must match exactly, including the item types and the mission progress.
    reread->cleanMoney = read->cleanMoney;
    reread->totalMoneyEarned = read->totalMoneyEarned;
    EXPECT_EQ(PlayerDataJson::Write(*reread), saved);
    std::filesystem::remove_all(dir);
    // This test has no fixture to clean up after it, so it clears the singletons and static events
    // itself.
    eng::StaticState::resetAll();
}

TEST_F(GameSceneEntry, TheShippedLoadingScreenHasItsFourPiecesAndItsWait) {
    startScene(ascentia);
    // No frame has run yet, so these are the values the scene was built with.
    const LoadingScreen* screen = LoadingScreen::Instance();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->tweenableElements.size(), 4u);
    EXPECT_FLOAT_EQ(screen->waitTime, 0.05f);
}

TEST(GameSceneContentFile, ErrorsNameTheFileAndTheField) {
    const std::filesystem::path shipped = ASCENTIA_CONTENT_DIR;
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("core-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes/Ascentia");
    std::ifstream in(shipped / "scenes/Ascentia/core.json");
    // Parsed once; every case edits its own copy, so the edits do not add up.
    const eng::Json base = eng::Json::parse(in);
    struct Case {
        // A JSON pointer such as /tweenableElements/0/trans, which the error message spells as
        // tweenableElements[0].trans. The edit is JSON text that replaces the value found there.
        std::string pointer;  // into the LoadingScreen component's fields
        std::string edit;
        std::string message;
    };
    // One row for each kind of refusal: an empty reference, a value that is no reference, a number
    // in place of an object, and a number below its minimum.
    const Case cases[] = {
        {"/tweenableElements/0/trans", "null", "field 'tweenableElements[0].trans' must not be empty"},
        {"/tweenableElements/0/image", "3",
         "field 'tweenableElements[0].image' must be a component reference"},
        {"/tweenableElements/0", "7", "field 'tweenableElements[0]' must be an object"},
        {"/waitTime", "-1", "field 'waitTime' must be at least 0"},
    };
    eng::Assets assets(root.string(), eng::ContentTypes::game());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        eng::Json edited = base;
        // Finds the component by its type rather than its position, so the objects in the shipped
        // file can be reordered.
        for (eng::Json& object : edited["objects"])
            for (eng::Json& component : object["components"])
                if (component["type"] == "LoadingScreen")
                    component["fields"][eng::Json::json_pointer(c.pointer)] = *eng::parseJson(c.edit);
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before the loader opens it.
        std::ofstream(root / "scenes/Ascentia/core.json") << edited.dump(2);
        // A new world for each case keeps objects from an earlier failed build out of the next
        // one.
        eng::Headless h;
        try {
            // Alone, the file's references to the HUD and the train fail as well; the broken field is among
            // them.
            eng::SceneLoader(assets).build(h.world(), {"scenes/Ascentia/core.json"});
            // Reached only when the build did not throw, which means that the broken field was
            // accepted.
            ADD_FAILURE() << "accepted " << c.edit;
        } catch (const eng::ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(
                what.find("scenes/Ascentia/core.json: object 'LoadingScreen', component 'LoadingScreen': "),
                std::string::npos)
                << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace game
