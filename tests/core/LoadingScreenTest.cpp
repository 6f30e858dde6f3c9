#include <string>
#include <vector>

#include "app/scenes/AscentiaScene.h"
#include "core/DataManager.h"
#include "core/LoadingScreen.h"
#include "core/TutorialHooks.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "tests/core/CoreFixture.h"

namespace game {
namespace {

class LoadingScreenTimeline : public testing::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        TutorialHooks::enabled = false;
        startScene([](eng::World& w) { buildAscentiaScene(w); });
        headless->frames(1);
        screen = LoadingScreen::Instance();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->tweenableElements.size(), 4u);
    }
    eng::Transform& piece(size_t i) { return *screen->tweenableElements[i].trans; }
    size_t liveScreens() { return world().findObjectsOfType<LoadingScreen>().size(); }

    LoadingScreen* screen = nullptr;
    static constexpr float kFrame = 1.0f / 60.0f;
};

TEST_F(LoadingScreenTimeline, CoversReloadsAndUncoversAcrossTheReload) {
    EXPECT_FALSE(screen->container->activeSelf());
    const float opened = engine().time().time();
    screen->OpenAnimation();
    EXPECT_TRUE(screen->container->activeSelf());
    EXPECT_EQ(screen->canvasGroup->alpha, 1);
    EXPECT_EQ(piece(0).localScale().x, 0);
    EXPECT_NEAR(piece(0).localEulerAngles().z, 330, 1e-3f);

    // The first piece has popped in after 0.3 s; the last has not started before three waits have passed.
    headless->seconds(0.32f);
    EXPECT_FLOAT_EQ(piece(0).localScale().x, 1);
    EXPECT_NEAR(piece(0).localEulerAngles().z, 0, 1e-3f);
    EXPECT_FLOAT_EQ(screen->tweenableElements[0].image->alpha(), 1);

    // Four waits of 0.05 s and a hold of 1.5 s, then the reload; waits end on frame boundaries.
    eng::Log::Capture log;
    const eng::Ref<DataManager> before = DataManager::Instance();
    const int loads = engine().scenes().loadsCompleted();
    while (engine().scenes().loadsCompleted() == loads && engine().time().time() - opened < 3)
        headless->frames(1);
    const float reloadedAfter = engine().time().time() - opened;
    EXPECT_GE(reloadedAfter, 4 * 0.05f + 1.5f);
    EXPECT_LE(reloadedAfter, 4 * 0.05f + 1.5f + 6 * kFrame);

    // The surviving screen keeps going; the reloaded scene's copy removes itself.
    EXPECT_FALSE(before);
    EXPECT_NE(DataManager::Instance(), nullptr);
    headless->frames(1);
    EXPECT_EQ(LoadingScreen::Instance(), screen);
    EXPECT_EQ(liveScreens(), 1u);

    headless->seconds(0.9f);
    EXPECT_EQ(screen->canvasGroup->alpha, 0);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(piece(i).localScale().x, 0) << i;
    std::vector<std::string> named;
    for (const auto& line : log.lines())
        for (const char* name : {"Backdrop", "Logo", "Train", "Caption"})
            if (line.text == name) named.push_back(name);
    EXPECT_EQ(named, (std::vector<std::string>{"Caption", "Train", "Logo", "Backdrop"}));
}

TEST_F(LoadingScreenTimeline, PopAnimationsRunWhileTheGameIsPaused) {
    engine().time().setTimeScale(0);
    headless->frames(1);
    screen->OpenAnimation();
    headless->seconds(0.35f);
    // Real-time pops finish; the game-time waits between pieces do not move on.
    EXPECT_FLOAT_EQ(piece(0).localScale().x, 1);
    EXPECT_EQ(piece(1).localScale().x, 1);  // not yet reset to zero: its turn has not come
    EXPECT_EQ(engine().scenes().loadsCompleted(), 1);
}

}  // namespace
}  // namespace game
