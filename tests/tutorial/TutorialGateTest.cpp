/*
 * Checks two things tied to whether lessons may run: the greeting holds the gate shut until it has
 * closed, and the perks button stays hidden while the first lessons last. Each test writes its
 * record before starting the scene.
 */
#include "core/TutorialHooks.h"
#include "tests/tutorial/TutorialFixture.h"
#include "ui/PerksManager.h"
#include "ui/PrestigeSystem.h"

namespace game {
namespace {

class TutorialGate : public testing::TutorialFixture {};

TEST_F(TutorialGate, TheGreetingAfterAnAscensionKeepsTheLessonsWaitingWhileItShows) {
    record(allBut({}), true);
    start();
    seconds(0.1f);
    ScreenAfterReset& greeting = *ScreenAfterReset::Instance();
    greeting.OpenAnimation();
    EXPECT_FALSE(tutorial().canShowTutorial);
    // A request to open the gate must not win over the greeting that still shows.
    TutorialHooks::ToggleTutorialTrigger(true);  // another screen closing meanwhile
    EXPECT_FALSE(tutorial().canShowTutorial);
    greeting.CloseAnimation();
    seconds(2.5f);
    EXPECT_FALSE(greeting.isOpen);
    EXPECT_TRUE(tutorial().canShowTutorial);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(TutorialGate, ThePerksButtonWaitsForTheFirstLessonsToEnd) {
    for (bool lessonsDone : {false, true}) {
        record(lessonsDone ? allBut({}) : std::vector<TutorialStepName>{}, lessonsDone);
        start();
        seconds(3);  // the welcome has begun by now
        EXPECT_EQ(TutorialHooks::IsDuringTutorial(), !lessonsDone) << current();
        EXPECT_EQ(PerksManager::Instance()->openButton->activeSelf(), lessonsDone);
        // The next pass needs a new scene and record; ending on SetUp leaves the fixture ready for
        // the framework's own TearDown.
        headless.reset();
        TutorialFixture::TearDown();
        TutorialFixture::SetUp();
    }
}

}  // namespace
}  // namespace game
