#include "core/TutorialHooks.h"
#include "tests/tutorial/TutorialFixture.h"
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
    TutorialHooks::ToggleTutorialTrigger(true);  // another screen closing meanwhile
    EXPECT_FALSE(tutorial().canShowTutorial);
    greeting.CloseAnimation();
    seconds(2.5f);
    EXPECT_FALSE(greeting.isOpen);
    EXPECT_TRUE(tutorial().canShowTutorial);
}

}  // namespace
}  // namespace game
