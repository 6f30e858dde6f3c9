#include <string>

#include "tests/ui/HudScene.h"

namespace game {
namespace {

class EndScreen : public testing::HudScene {
protected:
    void SetUp() override {
        HudScene::SetUp();
        enter();
        ASSERT_TRUE(screen);
        ASSERT_FALSE(screen->object().activeSelf()) << "closed until a run ends";
    }
    // Frames until done() or limit seconds; returns the game seconds that passed.
    template <class F>
    float until(F done, float limit = 6) {
        const float start = now();
        while (!done() && now() - start < limit) frames(1);
        return now() - start;
    }
    size_t screensInWorld() {
        size_t n = 0;
        for (eng::SceneObject* root : world().rootObjects()) n += root->name() == "LevelEndScreen";
        return n;
    }
    // Opens the panel a run ended with, paying `gains` first as the train does.
    void endRun(bool cleared, float gains) {
        game->gains = gains;
        money->cleanMoney.Increment(gains);
        if (cleared)
            screen->ShowLevelClear();
        else
            screen->ShowLevelFailed();
    }

    eng::Text& counter(bool cleared) { return cleared ? *screen->coinReward1 : *screen->coinReward2; }
    eng::Button& button(bool cleared) { return cleared ? *screen->continueButton : *screen->restartButton; }
    eng::CanvasGroup& group(bool cleared) {
        return cleared ? *screen->levelClearGroup : *screen->levelFailedGroup;
    }
};

struct Ending {
    bool cleared;
    float gains;
    const char* counted;  // the counter's last text
};

class EndScreenTimeline : public EndScreen, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndScreenTimeline, FadesInReloadsUnderneathCountsUpThenOffersItsButton) {
    const Ending e = GetParam();
    const float start = now();
    endRun(e.cleared, e.gains);
    EXPECT_TRUE(CanvasManager::levelEndScreenOpen);
    EXPECT_TRUE(screen->object().activeSelf());
    EXPECT_TRUE((e.cleared ? clearPanel() : failedPanel()).activeSelf());
    EXPECT_FALSE((e.cleared ? failedPanel() : clearPanel()).activeSelf());
    EXPECT_FALSE(button(e.cleared).object().activeSelf());
    EXPECT_EQ(counter(e.cleared).text, "0");
    // It blocks touches to the HUD from the start, while still transparent.
    EXPECT_TRUE(group(e.cleared).blocksRaycasts);
    EXPECT_TRUE(group(e.cleared).interactable);

    seconds(0.98f);
    EXPECT_EQ(group(e.cleared).alpha, 0);
    EXPECT_FALSE(engine().scenes().loadPending());

    // Fully shown at 1.3 s: the reload starts there, behind the panel, and the count begins.
    until([&] { return group(e.cleared).alpha == 1; });
    EXPECT_NEAR(now() - start, 1.3f, 2 * kFrame);
    LevelEndScreen* const self = screen;
    ASSERT_TRUE(waitForReload(0.2f));
    EXPECT_EQ(screen, self) << "the screen that came with the old scene is the one shown";
    EXPECT_EQ(screensInWorld(), 1u) << "the reloaded scene's copy removed itself";
    EXPECT_TRUE(screen->object().activeSelf());

    // Halfway through the two-second count the text is neither where it started nor where it ends.
    seconds(2.3f - (now() - start));
    if (e.gains > 0) {
        EXPECT_NE(counter(e.cleared).text, "0");
        EXPECT_NE(counter(e.cleared).text, e.counted);
    }
    EXPECT_FALSE(button(e.cleared).object().activeSelf());
    until([&] { return button(e.cleared).object().activeSelf(); });
    EXPECT_NEAR(now() - start, 3.3f, 2 * kFrame);
    EXPECT_EQ(counter(e.cleared).text, e.counted);

    // Continue: touches pass at once, the fade-out starts 0.5 s later, the screen is closed at 0.8 s.
    const float pressed = now();
    screen->Continue();
    EXPECT_FALSE(group(e.cleared).blocksRaycasts);
    EXPECT_FALSE(group(e.cleared).interactable);
    seconds(0.48f);
    EXPECT_EQ(group(e.cleared).alpha, 1);
    EXPECT_TRUE(CanvasManager::levelEndScreenOpen);
    until([&] { return !screen->object().activeSelf(); });
    EXPECT_NEAR(now() - pressed, 0.8f, 2 * kFrame);
    EXPECT_FALSE(CanvasManager::levelEndScreenOpen);
    EXPECT_EQ(group(e.cleared).alpha, 0);
}

INSTANTIATE_TEST_SUITE_P(Endings, EndScreenTimeline,
                         ::testing::Values(Ending{true, 2468, "2.46K"}, Ending{false, 75.5f, "75"},
                                           Ending{false, 0, "0"}));

TEST_F(EndScreen, TheCountTargetIsReadWhenTheFadeInEnds) {
    endRun(true, 100);
    seconds(0.5f);
    game->gains = 300;  // still in the ended run's scene
    until([&] { return screen->continueButton->object().activeSelf(); });
    EXPECT_EQ(screen->coinReward1->text, "300");
}

TEST_F(EndScreen, WhatChangedAfterTheRunsSaveReachesTheReloadedScene) {
    endRun(false, 50);
    data->SaveData();  // the run's own save, when the train stopped
    money->cleanMoney.Increment(25);
    data->Player_Data.firstTry = true;
    ASSERT_TRUE(waitForReload(2));
    EXPECT_FLOAT_EQ(money->cleanMoney.value, 75);
    EXPECT_TRUE(data->Player_Data.firstTry);
}

TEST_F(EndScreen, AFailedRunMarksItsLevelForARetry) {
    level->currentLevel = 0;
    ASSERT_EQ(data->Player_Data.previousLevelPlayed, -1);
    endRun(false, 10);
    EXPECT_EQ(data->Player_Data.previousLevelPlayed, 0);
    ASSERT_TRUE(waitForReload(2));
    EXPECT_EQ(data->Player_Data.previousLevelPlayed, 0) << "kept by the record across the reload";
}

TEST_F(EndScreen, TheNextScreenShowsOnlyItsOwnPanel) {
    endRun(true, 10);
    ASSERT_TRUE(waitForReload(2));
    until([&] { return screen->continueButton->object().activeSelf(); });
    screen->Continue();
    until([&] { return !screen->object().activeSelf(); });
    EXPECT_FALSE(screen->levelClearGroup->blocksRaycasts);
    EXPECT_FALSE(screen->levelFailedGroup->blocksRaycasts);

    // A later run fails: the clear panel from before must not show through.
    endRun(false, 5);
    EXPECT_TRUE(failedPanel().activeSelf());
    EXPECT_FALSE(clearPanel().activeSelf());
    EXPECT_FALSE(screen->levelClearGroup->blocksRaycasts);
}

// A cleared level reaches the screen through the pool's news: the surviving screen alone listens, so it
// opens once, on its clear panel, however many reloads it has lived through.
TEST_F(EndScreen, AClearedLevelOpensTheSurvivingScreenOnce) {
    LevelEndScreen* const first = screen;
    for (int i = 0; i < 2; ++i) reloadScene();
    frames(1);
    EXPECT_EQ(ItemsManager::OnLevelCleared.subscriberCount(), 1u);
    ASSERT_NE(ItemsManager::Instance(), nullptr);
    ItemsManager::Instance()->UnlockItem({Category::None, ItemType::None});
    EXPECT_TRUE(first->object().activeSelf());
    EXPECT_TRUE(clearPanel().activeSelf());
    EXPECT_FALSE(failedPanel().activeSelf());
    EXPECT_TRUE(CanvasManager::levelEndScreenOpen);
}

TEST_F(EndScreen, AClosedScreenStaysClosedAndSingleThroughLaterReloads) {
    LevelEndScreen* const first = screen;
    for (int i = 0; i < 2; ++i) reloadScene();
    frames(1);
    EXPECT_EQ(LevelEndScreen::Instance(), first);
    EXPECT_EQ(screensInWorld(), 1u);
    EXPECT_FALSE(first->object().activeSelf());
    EXPECT_FALSE(CanvasManager::levelEndScreenOpen);
    // And it still opens on the fresh scene's managers.
    endRun(false, 20);
    EXPECT_TRUE(first->object().activeSelf());
    until([&] { return first->restartButton->object().activeSelf(); });
    EXPECT_EQ(first->coinReward2->text, "20");
}

}  // namespace
}  // namespace game
