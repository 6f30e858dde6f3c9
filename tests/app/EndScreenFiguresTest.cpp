// The level end screen's figures in the shipped game: how far a run got, of how much slope, the best, and the
// item type a clear unlocks, measured against the train and the slope's end trigger themselves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "app/Automation.h"
#include "app/GameApp.h"
#include "app/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Json.h"
#include "train/LevelEndScreen.h"
#include "train/TrainMovement.h"

namespace {

namespace fs = std::filesystem;

struct FiguresDir {
    fs::path path;
    FiguresDir() {
        path = fs::temp_directory_path() / ("ascentia-end-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~FiguresDir() { fs::remove_all(path); }
};

std::string whole(float v, const char* unit) {
    return std::to_string(long(std::floor(v + 1e-3f))) + unit;
}

class EndScreenFigures : public ::testing::Test {
protected:
    FiguresDir dir;
    app::Options options = [this] {
        app::Options o;
        o.headless = true;
        o.dataDir = dir.path.string();
        o.logLevel = "error";
        o.tutorial = false;  // the lessons hold Play back; these runs are not about them
        return o;
    }();
    app::GameApp game{options};
    app::Automation automation{game};

    void SetUp() override {
        game.start();
        automation.addStateSource(app::describeGame);
        ask("frames 30");
        ask("press Buy_Coal");
        ask("frames 30");
    }

    eng::Json ask(const std::string& line) {
        eng::Json a = eng::Json::parse(automation.handle(line));
        EXPECT_TRUE(a["ok"].get<bool>()) << line << ": " << a.dump();
        return a;
    }
    eng::Json texts() { return ask("texts")["texts"]; }
    // Frame by frame until done() holds or limit seconds of game time have gone.
    bool until(const std::function<bool()>& done, float limit) {
        for (int i = 0; i < int(limit * 60) && !done(); ++i) game.frames(1);
        return done();
    }
    eng::World& world() { return game.engine().world(); }
    game::TrainMovement& train() { return *world().findObjectOfType<game::TrainMovement>(); }
    float endZ() { return world().findWithTag("EndTrigger")->transform().position().z; }
    const game::LevelEndScreen* screen() {
        const game::LevelEndScreen* s = game::LevelEndScreen::Instance();
        return s && s->object().activeInHierarchy() ? s : nullptr;
    }
    // The shown panel's button, which appears once the count is done.
    bool offersItsButton() {
        const game::LevelEndScreen* s = screen();
        if (!s) return false;
        const bool cleared = s->levelCleardGO->activeSelf();
        return (cleared ? s->continueButton : s->restartButton)->object().activeSelf();
    }
    void play() {
        ask("press Play");
        ASSERT_TRUE(until([&] { return train().enableMovemet; }, 10)) << "the countdown ended in a run";
    }
    // Sets the train on the slope's end, as a climb that made it would.
    void clearTheLevel() {
        play();
        game.frames(60);  // the distance meter has found the slope
        eng::SceneObject* end = world().findWithTag("EndTrigger");
        ASSERT_TRUE(end);
        train().transform().setPosition(end->transform().position());
        ASSERT_TRUE(until([&] { return ask("state")["levelEndScreen"] == "clear"; }, 5));
    }
    void closeTheScreen() {
        ASSERT_TRUE(until([&] { return offersItsButton(); }, 5));
        ask("press Continue");
        ASSERT_TRUE(until([&] { return !screen(); }, 3));
        game.frames(2);
    }
};

TEST_F(EndScreenFigures, AFailedRunShowsHowFarItGotOfTheSlopeAndItsNewBest) {
    const float startZ = train().transform().position().z;
    const float slope = endZ() - startZ;
    ASSERT_GT(slope, 10);
    play();
    ASSERT_TRUE(until([&] { return screen() != nullptr; }, 90)) << "one coal and no taps runs out";
    const float reached = train().transform().position().z - startZ;
    ASSERT_GT(reached, 1) << "the train left the station";
    ASSERT_LT(reached, slope);

    const eng::Json figures = ask("state")["levelEndFigures"];
    EXPECT_EQ(ask("state")["levelEndScreen"], "failed");
    EXPECT_NEAR(figures["distance"].get<float>(), reached, 0.05f);
    EXPECT_NEAR(figures["slopeLength"].get<float>(), slope, 0.05f);
    EXPECT_NEAR(figures["share"].get<float>(), reached / slope, 0.002f);
    EXPECT_TRUE(figures["newBest"].get<bool>()) << "the first run ever beats no best";
    EXPECT_TRUE(figures["unlocked"].is_null());

    const eng::Json t = texts();
    EXPECT_EQ(t["Title"], "SO CLOSE!");
    EXPECT_EQ(t["Distance"], whole(figures["distance"].get<float>(), " m"));
    EXPECT_EQ(t["Share"], whole(100 * figures["share"].get<float>(), " %"));
    EXPECT_NE(t["Share"], "100 %");
    EXPECT_EQ(t["Best"], "BEST " + whole(figures["distance"].get<float>(), " m"));
    EXPECT_EQ(t["NewBestLabel"], "NEW BEST!");
    EXPECT_FALSE(t.contains("UnlockText"));
    // The figures outlast the reload underneath: they belong to the screen, not to the ended run.
    ASSERT_TRUE(until([&] { return offersItsButton(); }, 5));
    EXPECT_EQ(texts()["Distance"], t["Distance"]);
    closeTheScreen();
}

TEST_F(EndScreenFigures, AClearCountsTheWholeSlopeCelebratesAndAnnouncesTheNewItem) {
    // The first level unlocks nothing, the second the Premium ticket.
    for (const char* unlocked : {"", "Premium"}) {
        SCOPED_TRACE(std::string("unlocks '") + unlocked + "'");
        const float slope = endZ() - train().transform().position().z;
        clearTheLevel();
        const eng::Json figures = ask("state")["levelEndFigures"];
        EXPECT_NEAR(figures["slopeLength"].get<float>(), slope, 0.05f);
        EXPECT_FLOAT_EQ(figures["distance"].get<float>(), figures["slopeLength"].get<float>());
        EXPECT_FLOAT_EQ(figures["best"].get<float>(), figures["slopeLength"].get<float>());
        const eng::Json t = texts();
        EXPECT_EQ(t["Title"], "LEVEL CLEARED!");
        EXPECT_EQ(t["Share"], "100 %");
        EXPECT_EQ(t["Distance"], whole(slope, " m"));
        if (*unlocked) {
            EXPECT_EQ(figures["unlocked"], unlocked);
            EXPECT_EQ(t["UnlockText"], "NEW ITEM: PREMIUM");
        } else {
            EXPECT_TRUE(figures["unlocked"].is_null());
            EXPECT_FALSE(t.contains("UnlockText"));
        }
        // The burst and the pop come when the panel is fully shown, 1.3 s after it opened.
        ASSERT_NE(screen(), nullptr);
        const game::Confetti* burst = screen()->celebration.get();
        ASSERT_TRUE(burst);
        EXPECT_EQ(burst->LiveCount(), 0);
        game.frames(int(1.4f * 60));
        EXPECT_GT(burst->LiveCount(), 0);
        closeTheScreen();
    }
}

}  // namespace
