#include <filesystem>
#include <fstream>
#include <string>

#include "app/scenes/GameScene.h"
#include "app/scenes/GameSceneContent.h"
#include "core/ApplicationSetup.h"
#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/Library.h"
#include "core/LoadingScreen.h"
#include "core/PlayerDataJson.h"
#include "engine/EngineSetup.h"
#include "engine/core/Headless.h"
#include "engine/core/StaticState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/FilePreferenceStore.h"
#include "engine/platform/Json.h"
#include "engine/platform/Platform.h"
#include "tests/core/CoreFixture.h"

namespace game {
namespace {

class GameSceneEntry : public testing::CoreFixture {};

TEST_F(GameSceneEntry, HoldsEveryCoreManagerWired) {
    startScene(buildGameScene);
    headless->frames(1);
    ASSERT_NE(GameManager::Instance(), nullptr);
    ASSERT_NE(ConsumableManager::Instance(), nullptr);
    ASSERT_NE(DataManager::Instance(), nullptr);
    ASSERT_NE(Library::Instance(), nullptr);
    ASSERT_NE(LoadingScreen::Instance(), nullptr);
    ApplicationSetup* setup = ApplicationSetup::Instance();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->mainCamera.get(), eng::Camera::main());
    EXPECT_TRUE(setup->canvas);
    EXPECT_EQ(DataManager::Instance()->gameManager.get(), GameManager::Instance());
    EXPECT_FALSE(Library::Instance()->itemBounce.empty());
}

TEST_F(GameSceneEntry, TheBackKeyQuits) {
    startScene(buildGameScene);
    headless->frames(3);
    EXPECT_FALSE(engine().app().quitRequested());
    input->press(eng::Key::Escape);
    headless->frames(1);
    EXPECT_TRUE(engine().app().quitRequested());
}

// The player's own path: a preference file in a data directory, quit, launch again.
TEST(GameSceneLaunch, FirstLaunchWritesTheFreshRecordAndTheSecondReadsItBack) {
    const auto dir = std::filesystem::temp_directory_path() / ("core-launch-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "prefs.json";
    eng::FakeClock clock;

    auto launch = [&](int frames) {
        eng::StaticState::resetAll();
        eng::FilePreferenceStore prefs(file);
        eng::Headless h;
        h.engine().addSystem<eng::Platform>(prefs, clock, eng::Services{});
        eng::installStandardSystems(h.engine(), std::make_unique<eng::ScriptedInput>());
        h.addScene("Ascentia", buildGameScene);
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
    PlayerData fresh;
    fresh.lastLogin = eng::formatLocalDateTime(clock.now());
    EXPECT_EQ(saved, PlayerDataJson::Write(fresh));

    launch(30);
    std::ifstream second(file);
    const std::optional<eng::Json> again =
        eng::parseJson(std::string(std::istreambuf_iterator<char>(second), {}));
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)["Save_Data"].get<std::string>(), saved);
    std::filesystem::remove_all(dir);
    eng::StaticState::resetAll();
}

TEST(GameSceneContentFile, ShippedContentLoads) {
    const GameSceneContent& c = GameSceneContent::Shipped();
    EXPECT_EQ(c.loadingScreen.elements.size(), 4u);
    EXPECT_FLOAT_EQ(c.loadingScreen.waitTime, 0.05f);
}

TEST(GameSceneContentFile, ErrorsNameTheFileAndTheField) {
    const auto path =
        std::filesystem::temp_directory_path() / ("core-content-" + std::to_string(::getpid()) + ".json");
    struct Case {
        std::string edit;  // replaces the loadingScreen object of a valid file
        std::string message;
    };
    std::ifstream shipped(std::string(ASCENTIA_CONTENT_DIR) + "/scenes/GameScene.json");
    eng::Json base = *eng::parseJson(std::string(std::istreambuf_iterator<char>(shipped), {}));
    const Case cases[] = {
        {R"({"elements":[{"name":"A","position":[0]}]})",
         "'loadingScreen.elements[0].position' must be an array of 2"},
        {R"({"elements":[{"name":"A","image":3,"position":[0,0]}]})",
         "'loadingScreen.elements[0].image' must be a string"},
        {R"({"elements":[7]})", "'loadingScreen.elements[0]' must be an object"},
        {R"({"waitTime":0.05})", "'loadingScreen.elements' is missing"},
    };
    for (const Case& c : cases) {
        eng::Json edited = base;
        edited["loadingScreen"] = *eng::parseJson(c.edit);
        std::ofstream(path) << edited.dump();
        try {
            GameSceneContent::Load(path.string());
            ADD_FAILURE() << "accepted " << c.edit;
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(path.string()), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace game
